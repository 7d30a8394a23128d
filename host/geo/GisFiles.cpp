// GDAL behind the port: the measured points as a GeoPackage and a GeoJSON file. GDAL's
// messages are caught, not printed: a failure becomes one GeoError.
#include <gdal.h>
#include <ogr_api.h>
#include <ogr_srs_api.h>

#include <memory>
#include <mutex>

#include "GeoPort.h"

namespace zelsim::geo {
namespace {

// GDAL's error messages kept while alive, the last one read by Failure().
class QuietGdal {
  public:
    QuietGdal() {
        static std::once_flag registered;
        std::call_once(registered, [] { GDALAllRegister(); });
        CPLPushErrorHandler(CPLQuietErrorHandler);
        CPLErrorReset();
    }
    ~QuietGdal() { CPLPopErrorHandler(); }
    QuietGdal(const QuietGdal&) = delete;
    QuietGdal& operator=(const QuietGdal&) = delete;

    [[noreturn]] static void Fail(const std::filesystem::path& path, const std::string& what) {
        const char* reason = CPLGetLastErrorMsg();
        throw GeoError("cannot write " + path.filename().string() + ": " + what +
                       (reason && *reason ? std::string(" (") + reason + ")" : std::string()));
    }
};

struct Srs {
    OGRSpatialReferenceH h = OSRNewSpatialReference(nullptr);
    ~Srs() { OSRDestroySpatialReference(h); }
};

// One file of one point layer, written and closed; the caller fills the features.
class PointFile {
  public:
    PointFile(const char* driverName, const std::filesystem::path& path, int epsg,
              char** layerOptions)
        : path_(path) {
        GDALDriverH driver = GDALGetDriverByName(driverName);
        if (!driver) QuietGdal::Fail(path, std::string("GDAL has no ") + driverName + " driver");
        ds_.reset(GDALCreate(driver, path.c_str(), 0, 0, 0, GDT_Unknown, nullptr));
        if (!ds_) QuietGdal::Fail(path, "GDAL could not create it");
        Srs srs;
        if (OSRImportFromEPSG(srs.h, epsg) != OGRERR_NONE)
            QuietGdal::Fail(path, "GDAL does not know " + EpsgText(epsg));
        // x easting or longitude, y northing or latitude, whatever the CRS's own order.
        OSRSetAxisMappingStrategy(srs.h, OAMS_TRADITIONAL_GIS_ORDER);
        layer_ = GDALDatasetCreateLayer(ds_.get(), kLayerName, srs.h, wkbPoint, layerOptions);
        if (!layer_) QuietGdal::Fail(path, "GDAL could not make its layer");
        Field(kFieldNumber, OFTInteger);
        Field(kFieldName, OFTString);
        for (const char* name : {kFieldSurveyX, kFieldSurveyY, kFieldDrawX, kFieldDrawY})
            Field(name, OFTReal);
    }
    PointFile(const PointFile&) = delete;
    PointFile& operator=(const PointFile&) = delete;

    void Add(const GisPoint& p, double x, double y) {
        OGRFeatureH f = OGR_F_Create(OGR_L_GetLayerDefn(layer_));
        OGR_F_SetFieldInteger(f, 0, p.number);
        OGR_F_SetFieldString(f, 1, p.name.c_str());
        OGR_F_SetFieldDouble(f, 2, p.surveyX);
        OGR_F_SetFieldDouble(f, 3, p.surveyY);
        OGR_F_SetFieldDouble(f, 4, p.drawX);
        OGR_F_SetFieldDouble(f, 5, p.drawY);
        OGRGeometryH g = OGR_G_CreateGeometry(wkbPoint);
        OGR_G_SetPoint_2D(g, 0, x, y);
        OGR_F_SetGeometryDirectly(f, g);
        const OGRErr err = OGR_L_CreateFeature(layer_, f);
        OGR_F_Destroy(f);
        if (err != OGRERR_NONE) QuietGdal::Fail(path_, "GDAL could not add the point " + p.name);
    }

    // Closes the file; a failure to finish it is a failure to write it.
    void Finish() {
        CPLErrorReset();
        ds_.reset();
        if (CPLGetLastErrorType() >= CE_Failure) QuietGdal::Fail(path_, "GDAL could not finish it");
    }

  private:
    void Field(const char* name, OGRFieldType type) {
        OGRFieldDefnH d = OGR_Fld_Create(name, type);
        const OGRErr err = OGR_L_CreateField(layer_, d, TRUE);
        OGR_Fld_Destroy(d);
        if (err != OGRERR_NONE)
            QuietGdal::Fail(path_, std::string("GDAL could not make the field ") + name);
    }

    // Closed also when the constructor gives up half-way.
    struct Close {
        void operator()(void* ds) const { GDALClose(ds); }
    };
    std::filesystem::path path_;
    std::unique_ptr<void, Close> ds_;
    OGRLayerH layer_ = nullptr;
};

}  // namespace

void WriteGeoPackage(const std::filesystem::path& path, Zone zone,
                     const std::vector<GisPoint>& points) {
    const QuietGdal quiet;
    PointFile file("GPKG", path, ProjectedEpsg(zone), nullptr);
    for (const GisPoint& p : points)
        file.Add(p, p.surveyY, p.surveyX);
    file.Finish();
}

void WriteGeoJson(const std::filesystem::path& path, Zone zone, const std::vector<GisPoint>& points,
                  const std::vector<LatLon>& geographic) {
    const QuietGdal quiet;
    if (geographic.size() != points.size())
        throw GeoError("cannot write " + path.filename().string() +
                       ": not every point has its latitude and longitude");
    // The geographic CRS of the zone's datum is named in the file (JGD2000 is not WGS 84),
    // so RFC 7946's fixed CRS is not asked for; the rest is as that RFC says.
    const char* options[] = {"RFC7946=NO", "WRITE_BBOX=NO", "SIGNIFICANT_FIGURES=15", nullptr};
    PointFile file("GeoJSON", path, GeographicEpsg(zone), const_cast<char**>(options));
    for (std::size_t i = 0; i < points.size(); ++i)
        file.Add(points[i], geographic[i].longitude, geographic[i].latitude);
    file.Finish();
}

}  // namespace zelsim::geo
