// The control frame of the uniform cubic B-spline through given points, found by passes
// that correct one frame point at a time towards (P[i-1] + 4 P[i] + P[i+1]) / 6 = data.
#include "curves_frame.h"

#include <cmath>
#include <memory>
#include <new>

#include "zelgeo.h"

namespace zelgeo::curves {
namespace {

// The end points P[0] and P[n+1] from the frame points P[1..n].
void SetEnds(double* P, int n, bool closed) {
    if (closed) {
        P[0] = P[n];
        P[n + 1] = P[1];
    } else {
        P[0] = 2.0 * P[1] - P[2];
        P[n + 1] = 2.0 * P[n] - P[n - 1];
    }
}

bool DataFinite(int n, const double* v) {
    for (int i = 0; i < n; ++i)
        if (!std::isfinite(v[i])) return false;
    return true;
}

}  // namespace

int SolveFrame(int n, const double* x, const double* y, int closed, int* count, double* fx,
               double* fy, double eps, double* work) {
    // A single point has no segment to interpolate, and open data need two points for
    // their end rule; a NaN tolerance would end after one pass with a frame that does not
    // interpolate.
    if (n < 2 || !x || !y || !count || !fx || !fy || std::isnan(eps)) return 0;
    if (!DataFinite(n, x) || !DataFinite(n, y) || !work) return 0;

    const bool isClosed = closed != 0;
    double* Px = work;
    double* Py = work + FrameWorkPerCoordinate(n);
    for (int i = 0; i < n; ++i) {
        Px[i + 1] = x[i];
        Py[i + 1] = y[i];
    }
    SetEnds(Px, n, isClosed);
    SetEnds(Py, n, isClosed);

    int passes = 0;
    double maxd;
    do {
        maxd = 0.0;
        for (int i = 1; i <= n; ++i) {
            const double dx = (x[i - 1] - (Px[i - 1] + Px[i + 1]) * 0.5) * 0.5 + (x[i - 1] - Px[i]);
            const double dy = (y[i - 1] - (Py[i - 1] + Py[i + 1]) * 0.5) * 0.5 + (y[i - 1] - Py[i]);
            Px[i] += dx;
            Py[i] += dy;
            const double d = std::sqrt(dx * dx + dy * dy);
            // Data so large that the frame overflows: there is no frame to give.
            if (!std::isfinite(d)) return 0;
            if (maxd <= d) maxd = d;
        }
        SetEnds(Px, n, isClosed);
        SetEnds(Py, n, isClosed);
        ++passes;
        // A pass without any correction changes nothing, so every further pass would too.
    } while (eps < maxd && maxd != 0.0 && passes < kMaxFramePasses);

    *count = n;
    for (int i = 0; i < n; ++i) {
        fx[i] = Px[i + 1];
        fy[i] = Py[i + 1];
    }
    return passes;
}

}  // namespace zelgeo::curves

extern "C" {

ZELGEO_API int ZELGEO_CALL CalcSpline3Frame(int n, const double* x, const double* y, int closed,
                                            int* count, double* fx, double* fy, double eps) {
    if (n < 2) return 0;  // rejected anyway; no storage to ask for
    using zelgeo::curves::FrameWorkPerCoordinate;
    std::unique_ptr<double[]> work(new (std::nothrow) double[2 * FrameWorkPerCoordinate(n)]);
    zelgeo::curves::SolveFrame(n, x, y, closed, count, fx, fy, eps, work.get());
    return 0;
}

}  // extern "C"
