// The SIMA coordinate file of the results table: a header record, a start record, one
// coordinate record per table row (from the texts of its cells) and an end record.
#pragma once

#include <deque>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "results/Cp932.h"
#include "results/LineSink.h"

namespace pelmora {

// The texts of one table row: its "測点名", "測量X座標" and "測量Y座標" cells.
struct SimaRow {
    std::string_view name;
    std::string_view x;
    std::string_view y;
};

// A row ready to be written: the name as it stands in the cell, the coordinates as numbers
// written "#0.000000".
struct SimaPoint {
    std::string_view name;
    std::string_view x;
    std::string_view y;
};

// The rows ready to be written. The texts point into the rows' cells where a cell already
// reads as the number's text, and into `texts` where a cell had to be written anew.
struct SimaTable {
    std::vector<SimaPoint> points;
    std::deque<std::string> texts;
};

// Reads every row into `table`. A row that would make a wrong or unreadable file (a
// coordinate cell that is not a number, a name with a comma, a control character or a
// character code page 932 cannot hold) gives a message naming the row and the fault, and
// nothing should be written.
std::optional<std::string> PrepareSimaRows(std::span<const SimaRow> rows, SimaTable& table,
                                           Cp932Encoder& encoder);

// The whole file, record by record; row numbers count from 1.
void WriteSima(LineSink& sink, std::span<const SimaPoint> points);

// One coordinate record: "A01," then number (5), name (16, not trimmed), X and Y (14 each),
// the elevation and a final comma; widths count characters and a longer value is written
// whole.
void AppendSimaRecord(std::string& out, int number, const SimaPoint& point);

}  // namespace pelmora
