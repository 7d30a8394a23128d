// Prints what the reader takes from a drawing file, one entity a line, for the tests that
// compare it with an independent reader:
//   KIND LAYER COLOUR CLOSED RADIUS START END HEIGHT ANGLE POINTS X Y ... | TEXT
// numbers with all their digits; "error MESSAGE" and status 1 when the drawing is refused.
#include <cstdio>
#include <exception>

#include "abi/AbiLibrary.h"
#include "drawing/Drawing.h"
#include "dxf/DxfReader.h"

namespace {

const char* KindName(zelsim::EntityKind kind) {
    switch (kind) {
        case zelsim::EntityKind::Point:
            return "POINT";
        case zelsim::EntityKind::Line:
            return "LINE";
        case zelsim::EntityKind::Polyline:
            return "POLYLINE";
        case zelsim::EntityKind::Circle:
            return "CIRCLE";
        case zelsim::EntityKind::Arc:
            return "ARC";
        case zelsim::EntityKind::Text:
            return "TEXT";
    }
    return "?";
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: drawing_dump DRAWING.dxf\n");
        return 2;
    }
    zelsim::Drawing d;
    try {
        zelsim::ReadDxfFile(argv[1], d);
    } catch (const std::exception& e) {
        std::printf("error %s\n", e.what());
        return 1;
    }
    for (const zelsim::Entity& e : d.entities()) {
        // An arc's angles and a text's height and rotation share their room: 0 for the others.
        const bool arc = e.kind == zelsim::EntityKind::Arc;
        const bool text = e.kind == zelsim::EntityKind::Text;
        std::printf("%s %s %d %d %.17g %.17g %.17g %.17g %.17g %zu", KindName(e.kind),
                    d.LayerName(e.layer).c_str(), static_cast<int>(e.colour), e.closed ? 1 : 0,
                    e.radius, arc ? e.startDeg : 0.0, arc ? e.endDeg : 0.0, text ? e.height : 0.0,
                    text ? e.angleDeg : 0.0, e.points.size());
        for (const zelsim::Point2& p : e.points)
            std::printf(" %.17g %.17g", p.x, p.y);
        std::printf(" | %s\n", e.text.c_str());
    }
    return 0;
}
