// zelora-sim's drawing path on any text, as the program reads a drawing: each group checked
// and taken into the drawing store in one pass. It ends in time and within memory on every
// input (run.sh limits both), refuses with one line naming the drawing and the line at fault
// (but for a text that is no drawing at all, and a unit conversion that would overflow) and
// keeps nothing of a refused drawing, and what it keeps is sound: finite coordinates, every
// entity's points and layer, UTF-8 texts. Read again from a copy of exactly its size behind a
// UTF-8 byte-order mark, it reads the same or is refused the same.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

#include "abi/AbiLibrary.h"
#include "drawing/Drawing.h"
#include "dxf/DxfReader.h"
#include "dxf/TextCodec.h"
#include "fuzz_input.h"

namespace {

bool Finite(double v) {
    return std::isfinite(v);
}

std::size_t MinimumPoints(zelsim::EntityKind kind) {
    return kind == zelsim::EntityKind::Line ? 2 : 1;
}

// The refusal, or "" when the text reads.
std::string Read(std::string_view text, zelsim::Drawing& drawing) {
    try {
        zelsim::ReadDxfText(text, "fuzz.dxf", drawing);
    } catch (const zelsim::HostError& e) {
        return e.what();
    }
    return "";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    zelsim::Drawing drawing;
    const std::string refusal = Read(text, drawing);
    if (!text.starts_with("\xEF\xBB\xBF")) {
        const std::string marked = "\xEF\xBB\xBF" + std::string(text);
        const auto copy = std::make_unique<char[]>(marked.size());
        std::memcpy(copy.get(), marked.data(), marked.size());
        zelsim::Drawing again;
        FUZZ_CHECK(Read(std::string_view(copy.get(), marked.size()), again) == refusal);
        FUZZ_CHECK(again.entities().size() == drawing.entities().size());
    }
    if (!refusal.empty()) {
        FUZZ_CHECK(refusal.starts_with("cannot read the drawing fuzz.dxf"));
        FUZZ_CHECK(refusal.starts_with("cannot read the drawing fuzz.dxf line ") ||
                   refusal == "cannot read the drawing fuzz.dxf: it is not a DXF drawing" ||
                   refusal.find("to be converted from") != std::string::npos);
        FUZZ_CHECK(refusal.find('\n') == std::string::npos &&
                   refusal.find('\r') == std::string::npos);
        FUZZ_CHECK(drawing.entities().empty());
        return 0;
    }
    // Each entity takes two groups at least: its name and a coordinate.
    // (Lines end in line feeds, or in carriage returns alone.)
    const auto lines =
        static_cast<std::size_t>(std::max(std::count(text.begin(), text.end(), '\n'),
                                          std::count(text.begin(), text.end(), '\r'))) +
        1;
    FUZZ_CHECK(drawing.entities().size() * 4 <= lines);
    for (const zelsim::Entity& e : drawing.entities()) {
        FUZZ_CHECK(e.underlay);
        FUZZ_CHECK(e.points.size() >= MinimumPoints(e.kind));
        for (const zelsim::Point2& p : e.points)
            FUZZ_CHECK(Finite(p.x) && Finite(p.y));
        FUZZ_CHECK(Finite(e.radius) && Finite(e.startDeg) && Finite(e.endDeg));
        FUZZ_CHECK(Finite(e.height) && Finite(e.angleDeg));
        FUZZ_CHECK(drawing.layerNames().count(e.layer) == 1);
        FUZZ_CHECK(zelsim::IsUtf8(e.text));
        FUZZ_CHECK(e.colour >= 1 && e.colour <= 255);
    }
    for (const auto& [number, name] : drawing.layerNames())
        FUZZ_CHECK(zelsim::IsUtf8(name));
    return 0;
}
