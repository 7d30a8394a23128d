// A fresh process in which dxflib alone parses a drawing, keeping nothing but a count: the
// peer of read_drawing. Exit 0 when it found the expected number of entities.
//   dxflib_parse DRAWING.dxf ENTITIES
#include <cstdlib>

#include "dxflib/dl_creationadapter.h"
#include "dxflib/dl_dxf.h"

namespace {

struct CountingAdapter final : DL_CreationAdapter {
    unsigned long long entities = 0;
    void addLine(const DL_LineData&) override { ++entities; }
    void addPolyline(const DL_PolylineData&) override { ++entities; }
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) return 2;
    CountingAdapter adapter;
    DL_Dxf dxf;
    if (!dxf.in(argv[1], &adapter)) return 1;
    return adapter.entities == std::strtoull(argv[2], nullptr, 10) ? 0 : 1;
}
