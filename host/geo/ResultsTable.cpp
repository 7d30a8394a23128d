/*
 * Turns the text cells of a results table into measured points, strictly, so that one unreadable
 * coordinate stops the whole read. PointsFromTable walks the rows below the heading and hands four
 * cells of each to Number, whose GeoError names the row and the column.
 */
#include "ResultsTable.h"

#include <charconv>
#include <cmath>
#include <string>

namespace zelsim::geo {
namespace {

constexpr int kColumns = 6;
constexpr const char* kColumnNames[kColumns] = {"測定No",    "測点名",   "測量X座標",
                                                "測量Y座標", "CADX座標", "CADY座標"};

double Number(std::string_view text, int row, int col) {
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    double v = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    // from_chars stops at the first foreign character, so the end test refuses "12abc"; it also
    // reads "inf" and "nan", which isfinite refuses.
    if (text.empty() || ec != std::errc() || end != text.data() + text.size() || !std::isfinite(v))
        throw GeoError("the results table's row " + std::to_string(row) + " has " +
                       kColumnNames[col] + " \"" + std::string(text) + "\", not a number");
    return v;
}

}  // namespace

std::vector<GisPoint> PointsFromTable(int rows, int cols,
                                      const std::function<std::string_view(int, int)>& cell) {
    // Tested before the columns, so a table of 0 x 0 gives no points rather than an error.
    if (rows <= 0) return {};
    if (cols < kColumns)
        throw GeoError("the results table has " + std::to_string(cols) + " columns, not " +
                       std::to_string(kColumns));
    std::vector<GisPoint> points;
    for (int r = 1; r < rows; ++r) {
        GisPoint p;
        p.number = r;  // grid row r is always point r
        p.name = std::string(cell(r, 1));
        p.surveyX = Number(cell(r, 2), r, 2);
        p.surveyY = Number(cell(r, 3), r, 3);
        p.drawX = Number(cell(r, 4), r, 4);
        p.drawY = Number(cell(r, 5), r, 5);
        points.push_back(std::move(p));
    }
    return points;
}

}  // namespace zelsim::geo
