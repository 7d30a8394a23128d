// The session scripts and drawings the session benchmarks run, in this program and in
// processes of their own (host_process_bench).
#pragma once

#include <cstdint>
#include <string>

namespace zelgeo_bench {

// The demonstration's start and reference dialogs on the site drawing, then `points`
// measured points on a grid over the site, the results table opened and closed when asked,
// Escape.
std::string SessionScript(int64_t points, bool table);

// As SessionScript, every measurement pick snapped within 100 mm (8 pixels with about 12 m
// in view) to the nearest point on a line or to a crossing of two, in turn.
std::string SnappedScript(int64_t points);

// The site with a grid of lines over the picks' grid, each a little beside the picks: a
// line 20 mm to the right of every column of picks and 30 mm above every row.
std::string SnappedDrawing(int64_t points);

}  // namespace zelgeo_bench
