// The interpolating cubic B-spline frame behind CalcSpline3Frame, on storage the caller
// provides. Internal to the library; the unit tests reach it to see the pass count and the
// path taken when no working storage could be obtained.
#pragma once

#include <cstddef>

namespace zelgeo::curves {

// Passes stop here even when the corrections never fall to eps. Each pass leaves at most
// half of the remaining error in the long run, so data reach the limit of rounding within
// about 60 passes (1e-9 takes 20 to 40); further passes only move the last bits about.
inline constexpr int kMaxFramePasses = 200;

// Doubles of working storage per coordinate for n data points: the frame with its two end
// points and two spare places.
inline std::size_t FrameWorkPerCoordinate(int n) {
    return static_cast<std::size_t>(n) + 4;
}

// CalcSpline3Frame on `work`, 2 * FrameWorkPerCoordinate(n) doubles, or nullptr when none
// could be obtained. Returns the number of passes run, or 0 when the input was rejected or
// the frame could not be computed; nothing is written then.
int SolveFrame(int n, const double* x, const double* y, int closed, int* count, double* fx,
               double* fy, double eps, double* work);

}  // namespace zelgeo::curves
