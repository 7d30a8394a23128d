#include "dxf/DxfReader.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "drawing/DrawingUnits.h"
#include "drawing/PointBudget.h"
#include "dxf/DxfBuild.h"
#include "dxf/DxfCheck.h"
#include "dxf/InputFile.h"

namespace zelsim {
namespace {

// The entities the store keeps, by their names in the file: how many there are sizes the
// store before the reading.
constexpr std::string_view kKeptEntities[] = {"POINT",  "LINE", "LWPOLYLINE", "POLYLINE",
                                              "CIRCLE", "ARC",  "TEXT",       "MTEXT"};

// The byte that ends the text's lines: a line feed (carriage returns before it are part of
// the line), or a carriage return alone where the first line ends with one.
char LineEndOf(std::string_view text) {
    std::size_t at = text.find_first_of("\r\n");
    if (at == std::string_view::npos || text[at] == '\n') return '\n';
    while (at < text.size() && text[at] == '\r')
        ++at;
    return at < text.size() && text[at] == '\n' ? '\n' : '\r';
}

const char* LineEnd(const char* p, const char* end, char eol) {
    const void* at = std::memchr(p, eol, static_cast<std::size_t>(end - p));
    return at ? static_cast<const char*>(at) : end;
}

bool HasNul(std::string_view line) {
    return std::memchr(line.data(), 0, line.size()) != nullptr;
}

// A value as the reader takes it: without the carriage returns that end its line.
std::string_view Stripped(std::string_view value) {
    while (!value.empty() && value.back() == '\r')
        value.remove_suffix(1);
    return value;
}

// Every group of the text checked, then taken by the builder, up to the EOF.
void Scan(std::string_view text, char eol, DxfChecker& checker, DxfBuilder& builder) {
    const char* p = text.data();
    const char* const end = p + text.size();
    int line = 0;
    // A line as checked: with its carriage return where that ends it.
    auto checked = [&](const char* begin, const char* lineEnd) {
        const bool cr = eol == '\r' && lineEnd < end;
        return std::string_view(begin, static_cast<std::size_t>(lineEnd - begin) + (cr ? 1 : 0));
    };
    DxfChecker::Parsed parsed;
    while (p < end && !checker.ended()) {
        const char* codeEnd = LineEnd(p, end, eol);
        const std::string_view code = checked(p, codeEnd);
        const int codeLine = ++line;
        if (codeEnd == end) checker.Cut(codeLine);
        checker.Line(code, HasNul(code), codeLine);
        if (codeEnd == end || codeEnd + 1 == end) checker.Unpaired(codeLine);
        const char* value = codeEnd + 1;
        const char* valueEnd = LineEnd(value, end, eol);
        const std::string_view valueLine = checked(value, valueEnd);
        const int valueNumber = ++line;
        if (valueEnd == end) checker.Cut(valueNumber);
        checker.Line(valueLine, HasNul(valueLine), valueNumber);
        checker.Group(code, codeLine, valueLine, valueNumber, parsed);
        if (!builder.InReach(parsed.code, parsed.number))
            checker.BeyondReach(parsed.code, valueLine, valueNumber, builder.Beyond());
        builder.Group(parsed.code, Stripped(valueLine), parsed.number, codeLine);
        p = valueEnd < end ? valueEnd + 1 : end;
    }
    if (!checker.ended()) checker.End(line);
}

void Read(std::string_view text, const std::string& name, Drawing& drawing) {
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);  // a UTF-8 byte-order mark
    const char eol = LineEndOf(text);
    std::size_t count = 0;
    if (eol == '\n') {
        DxfCounter counter(kKeptEntities);
        counter.Feed(text);
        count = counter.counted();
    }
    const Drawing::Mark mark = drawing.Marked();
    try {
        // Every entity takes at least a point of the budget: more would be refused anyway,
        // and the store's room for them is made at once.
        drawing.Reserve(std::min(count, kPointBudget));
        DxfChecker checker(name, kKeptEntities);
        DxfBuilder builder(drawing, name);
        Scan(text, eol, checker, builder);
        builder.Done();
        // The builder has refused what lies beyond reach, in the unit as stated so far, at
        // its line; this stays as the net behind it, for whatever it may miss.
        ConvertToMillimetres(drawing, mark.entities, name);
    } catch (...) {
        drawing.Rollback(mark);
        throw;
    }
}

}  // namespace

void ReadDxfText(std::string_view text, const std::string& name, Drawing& drawing) {
    Read(text, name, drawing);
}

void ReadDxfFile(const std::string& path, Drawing& drawing) {
    // The whole file in one buffer of its size, read at once; the text is read from there.
    InputFile file(path, kDrawingSizeLimit, "drawing");
    std::size_t capacity = static_cast<std::size_t>(file.size()) + 1;
    auto buffer = std::make_unique_for_overwrite<char[]>(capacity);
    std::size_t size = 0;
    while (const std::size_t n = file.Read(buffer.get() + size, capacity - size)) {
        size += n;
        if (size == capacity) {  // grown since it was opened (Read stops it at the limit)
            auto grown = std::make_unique_for_overwrite<char[]>(capacity * 2);
            std::memcpy(grown.get(), buffer.get(), size);
            buffer = std::move(grown);
            capacity *= 2;
        }
    }
    Read(std::string_view(buffer.get(), size), path, drawing);
}

}  // namespace zelsim
