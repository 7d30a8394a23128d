#include "results/SimaWriter.h"

#include <algorithm>
#include <charconv>

#include "command/NumberText.h"
#include "command/Utf8Text.h"
#include "ui/NumberInput.h"

namespace pelmora {
namespace {

void AppendFilled(std::string& out, std::string_view text, std::size_t chars, std::size_t width,
                  bool inFront) {
    const std::size_t fill = chars < width ? width - chars : 0;
    if (inFront) out.append(fill, ' ');
    out.append(text);
    if (!inFront) out.append(fill, ' ');
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Whether the text is already what FormatFixed(value, 6) makes of its value: an optional
// minus, a whole part without leading zeros, six decimals, at most 15 significant digits
// (which a double keeps exactly, so reading and writing it again gives the same text), and
// not a negative zero. The table writes its cells this way; such a cell is copied.
bool IsFixedSix(std::string_view t) {
    const bool negative = !t.empty() && t.front() == '-';
    if (negative) t.remove_prefix(1);
    const std::size_t point = t.find('.');
    if (point == std::string_view::npos || point == 0 || t.size() - point != 7) return false;
    if (t[0] == '0' && point != 1) return false;
    bool nonZero = false;
    std::size_t significant = 0;
    for (std::size_t i = 0; i < t.size(); ++i) {
        if (i == point) continue;
        if (!IsDigit(t[i])) return false;
        nonZero = nonZero || t[i] != '0';
        if (nonZero) ++significant;
    }
    return significant <= 15 && (nonZero || !negative);
}

// The "#0.000000" text of a cell, kept in `texts` when it is not the cell itself; false
// when the cell is not a number.
bool FixedSix(std::string_view cell, std::deque<std::string>& texts, std::string_view& text) {
    if (IsFixedSix(cell)) {
        text = cell;
        return true;
    }
    const std::optional<double> v = ui::ParseUserNumber(cell);
    if (!v) return false;
    text = texts.emplace_back(FormatFixed(*v, 6));
    return true;
}

std::string RowName(std::size_t index) {
    return "測定No " + std::to_string(index + 1) + " の";
}

const char* const kFixName = "。\r\n表で点名を修正してください";

// Comma and control characters; whether the name has any non-ASCII character.
std::optional<std::string> SeparatorProblem(std::string_view name, bool& nonAscii) {
    nonAscii = false;
    for (char c : name) {
        const auto b = static_cast<unsigned char>(c);
        if (c == ',')
            return "測点名「" + std::string(name) +
                   "」にカンマ（,）があります。SIMA ファイルではカンマが項目の区切りです";
        if (b < 0x20 || b == 0x7F) return std::string("測点名に改行などの制御文字があります");
        nonAscii = nonAscii || b >= 0x80;
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::string> PrepareSimaRows(std::span<const SimaRow> rows, SimaTable& table,
                                           Cp932Encoder& encoder) {
    table.points.clear();
    table.texts.clear();
    constexpr std::size_t kNone = static_cast<std::size_t>(-1);
    // The first row whose name has a separator; names beyond ASCII before it are checked
    // against the code page together, in one conversion.
    std::size_t separatorRow = kNone;
    std::string separatorProblem;
    std::string names;
    std::vector<std::size_t> starts, indexes;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        bool nonAscii = false;
        if (auto problem = SeparatorProblem(rows[i].name, nonAscii)) {
            separatorRow = i;
            separatorProblem = std::move(*problem);
            break;
        }
        if (nonAscii) {
            starts.push_back(names.size());
            indexes.push_back(i);
            names.append(rows[i].name);
            names.push_back('\n');
        }
    }
    std::size_t encodingRow = kNone;
    std::string encodingProblem;
    std::string scratch;
    std::size_t bad = 0;
    if (!names.empty() && !encoder.Append(names, scratch, &bad)) {
        const auto k = static_cast<std::size_t>(
            std::upper_bound(starts.begin(), starts.end(), bad) - starts.begin() - 1);
        encodingRow = indexes[k];
        encodingProblem = "測点名「" + std::string(rows[encodingRow].name) + "」の「" +
                          CharacterAt(names, bad) + "」はシフトJISで表せない文字です";
    }

    // The coordinates of the rows before the first bad name; the first fault in table order
    // is the one reported.
    const std::size_t end = std::min({separatorRow, encodingRow, rows.size()});
    table.points.resize(end);
    for (std::size_t i = 0; i < end; ++i) {
        const SimaRow& row = rows[i];
        SimaPoint& p = table.points[i];
        p.name = row.name;
        const bool x = FixedSix(row.x, table.texts, p.x);
        if (!x || !FixedSix(row.y, table.texts, p.y)) {
            table.points.clear();
            return RowName(i) + (x ? "測量Y座標「" : "測量X座標「") +
                   std::string(x ? row.y : row.x) +
                   "」は数字ではありません。\r\n表で修正してください";
        }
    }
    if (end == rows.size()) return std::nullopt;
    table.points.clear();
    return RowName(end) + (end == encodingRow ? encodingProblem : separatorProblem) + kFixName;
}

void AppendSimaRecord(std::string& out, int number, const SimaPoint& point) {
    char digits[16];
    const std::string_view n(
        digits, static_cast<std::size_t>(std::to_chars(digits, digits + sizeof digits, number).ptr -
                                         digits));
    out.append("A01,");
    AppendFilled(out, n, n.size(), 5, true);
    out.push_back(',');
    AppendFilled(out, point.name, CountCodePoints(point.name), 16, false);
    out.push_back(',');
    AppendFilled(out, point.x, point.x.size(), 14, true);
    out.push_back(',');
    AppendFilled(out, point.y, point.y.size(), 14, true);
    out.append(",      0.000000,");
}

void WriteSima(LineSink& sink, std::span<const SimaPoint> points) {
    sink.Line("G00,01,Zelora For Windows,");
    sink.Line("A00,");
    std::string record;
    for (std::size_t i = 0; i < points.size(); ++i) {
        record.clear();
        AppendSimaRecord(record, static_cast<int>(i + 1), points[i]);
        sink.Line(record);
    }
    sink.Line("A99,");
}

}  // namespace pelmora
