// The session's GIS outputs beside the SIMA file, made only when a plane rectangular zone
// is given: DRAWING.gpkg (the zone's CRS) and DRAWING.geojson (latitude and longitude),
// both of the measured points as the results table last listed them.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "GeoPort.h"

namespace zelsim {

// The two files' names for a drawing's base name.
std::vector<std::string> GisOutputNames(const std::string& drawingName);

// Writes both into folder; throws geo::GeoError naming the point that does not transform
// (before either file is made) or the file that cannot be written.
void WriteGisOutputs(const std::filesystem::path& folder, const std::string& drawingName,
                     const geo::ZoneTransform& transform, const std::vector<geo::GisPoint>& points);

}  // namespace zelsim
