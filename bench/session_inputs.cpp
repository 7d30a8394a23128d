/*
 * Builds session scripts and a matching drawing as text in memory. SessionScript lays its measured
 * picks out row by row, SnappedScript rewrites that script line by line, and SnappedDrawing adds
 * lines placed from the same grid constants. A snapped script and its drawing therefore need the
 * same point count.
 */
#include "session_inputs.h"

#include <sstream>

#include "session/DemoData.h"

namespace zelgeo_bench {
namespace {

// The picks' grid as SessionScript lays it out.
constexpr int kGridX = 145, kGridY = 160;
constexpr int kGridColumns = 200;

}  // namespace

std::string SessionScript(int64_t points, bool table) {
    std::string s =
        "click Op2\ntype Text1 P\nclick OK\n"
        "pick 2010 2490 snap 300\npick 29980 22015 snap 300\n"
        "type txtName1 KP1\ntype txtX -34512.345\ntype txtY 12345.678\n"
        "type txtName2 KP2\ntype txtX2 -34480.912\ntype txtY2 12358.953\n"
        "layer-picker 4\nclick cmdLayer\ncolour-picker 1\nclick cmdColor\n"
        "text-dialog 500\nclick cmdStyle\nclick cmdOK\n";
    // Picks fall between whole millimetres, as a pointer's do.
    for (int64_t i = 0; i < points; ++i)
        s += "pick " + std::to_string(500 + (i % kGridColumns) * kGridX) + ".37 " +
             std::to_string(500 + (i / kGridColumns) * kGridY) + ".61\n";
    return s + (table ? "secondary\nclick cmdOK\nescape\n" : "escape\n");
}

std::string SnappedScript(int64_t points) {
    std::string out;
    std::size_t measured = 0;
    std::istringstream lines(SessionScript(points, false));
    for (std::string line; std::getline(lines, line);) {
        out += line;
        // The two reference picks already carry a snap and pass unchanged. Only the others advance
        // the counter, so the first measured pick gets nearest, the second intersection.
        if (line.starts_with("pick ") && line.find(" snap ") == std::string::npos)
            out += measured++ % 2 ? " snap 100 intersection" : " snap 100 nearest";
        out += '\n';
    }
    return out;
}

std::string SnappedDrawing(int64_t points) {
    std::string text(zelsim::DemoDrawing());
    const std::size_t entities = text.find("ENTITIES");
    const std::size_t end = text.find("ENDSEC", entities);
    // Two steps back from ENDSEC: the first newline ends the "0" line, the one before it precedes
    // that line. Inserting there keeps the "0" and ENDSEC pair together.
    const std::size_t at = text.rfind('\n', text.rfind('\n', end) - 1) + 1;  // its "0" line
    // The extra row covers a last, partly filled one: 1001 points give 6 rows, so top is 1460.
    const int64_t rows = points / kGridColumns + 1;
    const double top = 500 + rows * kGridY, right = 500 + kGridColumns * kGridX;
    std::string grid;
    auto line = [&](double x1, double y1, double x2, double y2) {
        grid += "0\nLINE\n8\nGRID\n10\n" + std::to_string(x1) + "\n20\n" + std::to_string(y1) +
                "\n11\n" + std::to_string(x2) + "\n21\n" + std::to_string(y2) + "\n";
    };
    for (int k = 0; k < kGridColumns; ++k)
        line(500 + k * kGridX + 20, 0, 500 + k * kGridX + 20, top);
    for (int64_t j = 0; j < rows; ++j)
        line(0, 500 + j * kGridY + 30, right, 500 + j * kGridY + 30);
    return text.insert(at, grid);
}

}  // namespace zelgeo_bench
