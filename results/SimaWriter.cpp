#include "results/SimaWriter.h"

#include <algorithm>
#include <charconv>
#include <cstring>

#include "command/NumberText.h"
#include "text/Unicode.h"
#include "ui/NumberInput.h"

namespace pelmora {
namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Whether the text is already what FormatFixed(value, 6) makes of its value: an optional
// minus, a whole part without leading zeros, six decimals, at most 15 significant digits
// (which a double keeps exactly, so reading and writing it again gives the same text), and
// not a negative zero. The table writes its cells this way; such a cell is copied.
bool AllDigits(std::string_view t) {
    for (const char c : t)
        if (!IsDigit(c)) return false;
    return true;
}

bool IsFixedSix(std::string_view t) {
    const bool negative = !t.empty() && t.front() == '-';
    if (negative) t.remove_prefix(1);
    // The point is the seventh character from the end, and no other character is one.
    if (t.size() < 8 || t[t.size() - 7] != '.') return false;
    const std::size_t point = t.size() - 7;
    if (!AllDigits(t.substr(0, point)) || !AllDigits(t.substr(point + 1))) return false;
    if (t[0] == '0' && point != 1) return false;
    // The significant digits run from the first that is not a zero.
    std::size_t first = 0;
    while (first < t.size() && (t[first] == '0' || t[first] == '.'))
        ++first;
    if (first == t.size()) return !negative;
    return t.size() - first - (first < point ? 1 : 0) <= 15;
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
    const auto n = static_cast<std::size_t>(
        std::to_chars(digits, digits + sizeof digits, number).ptr - digits);
    const std::size_t nameChars = CountCodePoints(point.name);
    // Spaces in front of the number and the coordinates, behind the name.
    const std::size_t fillNumber = n < 5 ? 5 - n : 0;
    const std::size_t fillName = nameChars < 16 ? 16 - nameChars : 0;
    const std::size_t fillX = point.x.size() < 14 ? 14 - point.x.size() : 0;
    const std::size_t fillY = point.y.size() < 14 ? 14 - point.y.size() : 0;
    constexpr std::string_view kHead = "A01,";
    constexpr std::string_view kTail = ",      0.000000,";
    const std::size_t start = out.size();
    out.resize(start + kHead.size() + fillNumber + n + 1 + point.name.size() + fillName + 1 +
               fillX + point.x.size() + 1 + fillY + point.y.size() + kTail.size());
    char* p = out.data() + start;
    const auto put = [&p](std::string_view text) {
        std::memcpy(p, text.data(), text.size());
        p += text.size();
    };
    const auto spaces = [&p](std::size_t count) {
        std::memset(p, ' ', count);
        p += count;
    };
    put(kHead);
    spaces(fillNumber);
    put({digits, n});
    put(",");
    put(point.name);
    spaces(fillName);
    put(",");
    spaces(fillX);
    put(point.x);
    put(",");
    spaces(fillY);
    put(point.y);
    put(kTail);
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
