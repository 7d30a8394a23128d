// The host's geographic edge, in plain types: survey X/Y of a plane rectangular zone to
// latitude and longitude, and the measured points written as GeoPackage and GeoJSON.
// PROJ and GDAL stay behind this header (ZoneTransform.cpp, GisFiles.cpp); nothing that
// includes it sees either.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "Zone.h"

namespace zelsim::geo {

struct LatLon {
    double latitude = 0;   // degrees, north positive
    double longitude = 0;  // degrees, east positive
};

// From the zone's projected CRS to its datum's geographic CRS. The axes are taken in the
// CRSs' own order, which the constructor checks: northing (survey X) before easting
// (survey Y) in, latitude before longitude out.
class ZoneTransform {
  public:
    // Throws GeoError when PROJ has no such CRS or transformation.
    explicit ZoneTransform(Zone zone);
    ~ZoneTransform();
    ZoneTransform(const ZoneTransform&) = delete;
    ZoneTransform& operator=(const ZoneTransform&) = delete;

    Zone zone() const { return zone_; }
    // Throws GeoError with PROJ's reason when the point does not transform.
    LatLon ToGeographic(double surveyX, double surveyY) const;

  private:
    struct Impl;
    Zone zone_;
    std::unique_ptr<Impl> impl_;
};

// A measured point as the results table lists it.
struct GisPoint {
    int number = 0;                   // the running number, from 1
    std::string name;                 // UTF-8
    double surveyX = 0, surveyY = 0;  // metres: northing, easting
    double drawX = 0, drawY = 0;      // millimetres
};

// Each point's latitude and longitude, in order; throws GeoError naming the first point
// that does not transform.
std::vector<LatLon> ToGeographic(const ZoneTransform& transform,
                                 const std::vector<GisPoint>& points);

// A GeoPackage with one layer of points in the zone's projected CRS (x easting, y
// northing); throws GeoError. The file must not exist yet.
void WriteGeoPackage(const std::filesystem::path& path, Zone zone,
                     const std::vector<GisPoint>& points);
// An RFC 7946 GeoJSON file: longitude, latitude in the datum's geographic CRS (named in the
// file), the points' fields as properties; throws GeoError. The file must not exist yet.
void WriteGeoJson(const std::filesystem::path& path, Zone zone, const std::vector<GisPoint>& points,
                  const std::vector<LatLon>& geographic);

// The layer's name in both files, and the fields of a point, in order.
inline constexpr const char* kLayerName = "measured_points";
inline constexpr const char* kFieldNumber = "number";
inline constexpr const char* kFieldName = "name";
inline constexpr const char* kFieldSurveyX = "survey_x";
inline constexpr const char* kFieldSurveyY = "survey_y";
inline constexpr const char* kFieldDrawX = "drawing_x_mm";
inline constexpr const char* kFieldDrawY = "drawing_y_mm";

}  // namespace zelsim::geo
