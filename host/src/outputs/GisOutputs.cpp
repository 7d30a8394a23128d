/*
 * Turns one list of measured points into a GeoPackage and a GeoJSON file that share a base name.
 */
#include "outputs/GisOutputs.h"

namespace zelsim {

std::vector<std::string> GisOutputNames(const std::string& drawingName) {
    return {drawingName + ".gpkg", drawingName + ".geojson"};
}

void WriteGisOutputs(const std::filesystem::path& folder, const std::string& drawingName,
                     const geo::ZoneTransform& transform,
                     const std::vector<geo::GisPoint>& points) {
    const std::vector<geo::LatLon> geographic = geo::ToGeographic(transform, points);
    const std::vector<std::string> names = GisOutputNames(drawingName);
    // The indices follow the order of the list in GisOutputNames: "site" gives site.gpkg at 0 and
    // site.geojson at 1.
    geo::WriteGeoPackage(folder / names[0], transform.zone(), points);
    geo::WriteGeoJson(folder / names[1], transform.zone(), points, geographic);
}

}  // namespace zelsim
