// The measured points read back from the results table's cells as the host saw them
// (heading row, then one row a point: number, name, survey X, survey Y, drawing x, y).
#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "GeoPort.h"

namespace zelsim::geo {

// cell(r, c) gives the text of row r, column c of a table of rows x cols. Throws GeoError
// naming the row and column of a coordinate cell that is not a number (a cell edited in
// the table) or a table without the six columns.
std::vector<GisPoint> PointsFromTable(int rows, int cols,
                                      const std::function<std::string_view(int, int)>& cell);

}  // namespace zelsim::geo
