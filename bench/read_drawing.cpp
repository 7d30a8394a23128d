// A fresh process that reads a drawing as zelora-sim does and keeps it, for the benchmark
// of reading from start to exit. Exit 0 when it holds the expected number of entities.
//   read_drawing DRAWING.dxf ENTITIES
#include <cstdio>
#include <cstdlib>
#include <exception>

#include "drawing/Drawing.h"
#include "dxf/DxfReader.h"

int main(int argc, char** argv) {
    if (argc != 3) return 2;
    try {
        zelsim::Drawing drawing;
        zelsim::ReadDxfFile(argv[1], drawing);
        return drawing.entities().size() == std::strtoull(argv[2], nullptr, 10) ? 0 : 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
}
