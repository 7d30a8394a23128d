/*
 * Turns bulged segments, elliptical arcs and splines into polyline points appended to or returned
 * as plain vectors. Arcs and ellipses share one rule for the number of steps, which depends on the
 * angle swept and not on the size of the curve. A spline is first checked as a whole; only data
 * that pass reach the evaluator, which indexes knots and weights without checks of its own. Data
 * that fail fall back to the points given with the spline.
 */
#include "drawing/Curves.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace zelsim {
namespace {

constexpr double kTurn = 2 * std::numbers::pi;

// A quarter turn gives 0.25 * 64 = 16 steps. The lower bound of 1 keeps callers from dividing by
// zero, and the upper one absorbs rounding near a whole turn.
int Steps(double sweep) {
    const double n = std::ceil(std::fabs(sweep) / kTurn * kPointsPerTurn);
    return static_cast<int>(std::clamp(n, 1.0, static_cast<double>(kPointsPerTurn)));
}

// The degree the evaluation takes: de Boor costs the square of it at every point.
constexpr int kDegreeLimit = 25;

// Guards every index used in At: 4 control points of degree 3 need 8 knots, for example. The
// degree is tested before it is cast, since a negative one would become huge.
bool Usable(const SplineData& s) {
    const std::size_t n = s.control.size();
    if (s.degree < 1 || s.degree > kDegreeLimit || n < static_cast<std::size_t>(s.degree) + 1)
        return false;
    if (s.knots.size() != n + s.degree + 1) return false;
    if (!s.weights.empty() && s.weights.size() != n) return false;
    // Positive weights keep the divisor at the end of At above zero.
    for (double w : s.weights)
        if (!(w > 0) || !std::isfinite(w)) return false;
    for (std::size_t i = 0; i < s.knots.size(); ++i)
        if (!std::isfinite(s.knots[i]) || (i && s.knots[i] < s.knots[i - 1])) return false;
    return s.knots[n] > s.knots[s.degree];
}

// de Boor's algorithm in homogeneous coordinates at u of the domain.
Point2 At(const SplineData& s, double u, std::vector<double>& x, std::vector<double>& y,
          std::vector<double>& w) {
    const int p = s.degree;
    const std::size_t n = s.control.size();
    // The span: knots[k] <= u < knots[k + 1], k in [p, n - 1].
    std::size_t k =
        std::upper_bound(s.knots.begin() + p, s.knots.begin() + n, u) - s.knots.begin() - 1;
    // At the end of the domain the search stops at knot n, so k is n - 1 and the last span is
    // used.
    k = std::clamp<std::size_t>(k, p, n - 1);
    x.assign(p + 1, 0);
    y.assign(p + 1, 0);
    w.assign(p + 1, 0);
    for (int j = 0; j <= p; ++j) {
        const std::size_t i = k - p + j;
        const double wi = s.weights.empty() ? 1 : s.weights[i];
        x[j] = s.control[i].x * wi;
        y[j] = s.control[i].y * wi;
        w[j] = wi;
    }
    // j runs downwards because x[j - 1] must still hold the value of the previous round.
    for (int r = 1; r <= p; ++r)
        for (int j = p; j >= r; --j) {
            const std::size_t i = k - p + j;
            const double span = s.knots[i + p - r + 1] - s.knots[i];
            // Repeated knots make a span of zero width; a = 0 then avoids dividing by it.
            const double a = span > 0 ? (u - s.knots[i]) / span : 0;
            x[j] = (1 - a) * x[j - 1] + a * x[j];
            y[j] = (1 - a) * y[j - 1] + a * y[j];
            w[j] = (1 - a) * w[j - 1] + a * w[j];
        }
    return {x[p] / w[p], y[p] / w[p]};
}

// A bulge that draws the straight segment.
bool Straight(double chord, double bulge) {
    // Written as a negation so that a NaN chord counts as straight too.
    return bulge == 0 || !std::isfinite(bulge) || !(chord > 0);
}

}  // namespace

// Must keep the same test and sweep as AppendBulgeArc, which appends n - 1 computed points and
// then b.
std::size_t BulgeArcPoints(Point2 a, Point2 b, double bulge) {
    if (Straight(std::hypot(b.x - a.x, b.y - a.y), bulge)) return 1;
    return static_cast<std::size_t>(Steps(4 * std::atan(bulge)));
}

void AppendBulgeArc(std::vector<Point2>& out, Point2 a, Point2 b, double bulge) {
    const double chord = std::hypot(b.x - a.x, b.y - a.y);
    if (Straight(chord, bulge)) {
        out.push_back(b);
        return;
    }
    const double sweep = 4 * std::atan(bulge);  // signed, within a turn
    // The centre lies off the chord's midpoint, to the left for a counterclockwise arc.
    const double offset = chord / 2 / std::tan(sweep / 2);
    const double ux = (b.x - a.x) / chord, uy = (b.y - a.y) / chord;
    // From (0, 0) to (2, 0) with a sweep of 90 degrees, the offset is 1 and the centre (1, 1).
    // Past half a turn the tangent is negative and the centre changes sides.
    const Point2 c{(a.x + b.x) / 2 - uy * offset, (a.y + b.y) / 2 + ux * offset};
    const double r = std::hypot(a.x - c.x, a.y - c.y);
    const double start = std::atan2(a.y - c.y, a.x - c.x);
    const int n = Steps(sweep);
    for (int i = 1; i < n; ++i) {
        const double t = start + sweep * i / n;
        out.push_back({c.x + r * std::cos(t), c.y + r * std::sin(t)});
    }
    // The given end is used instead of a computed one, so the next segment joins without a
    // rounding gap.
    out.push_back(b);
}

void AppendEllipse(std::vector<Point2>& out, Point2 centre, Point2 major, double ratio, double t0,
                   double t1) {
    if (!std::isfinite(t0) || !std::isfinite(t1)) return;
    double sweep = std::fmod(t1 - t0, kTurn);
    // From 270 to 90 degrees the remainder is -180, which becomes 180. Equal angles, or a full 0
    // to 360, leave about 0 and become a whole turn.
    if (sweep <= 1e-12) sweep += kTurn;
    const Point2 minor{-major.y * ratio, major.x * ratio};
    const int n = Steps(sweep);
    for (int i = 0; i <= n; ++i) {
        const double t = t0 + sweep * i / n;
        out.push_back({centre.x + major.x * std::cos(t) + minor.x * std::sin(t),
                       centre.y + major.y * std::cos(t) + minor.y * std::sin(t)});
    }
}

std::vector<Point2> SplinePoints(const SplineData& s) {
    if (!Usable(s)) return s.fit.empty() ? s.control : s.fit;
    const std::size_t n = s.control.size();
    const std::size_t count = std::min(std::max<std::size_t>(8 * n, 16), kSplinePointsLimit);
    const double u0 = s.knots[s.degree], u1 = s.knots[n];
    std::vector<Point2> out;
    out.reserve(count + 1);
    // Scratch space shared by the calls of At, so that it is not allocated anew for each point.
    std::vector<double> x, y, w;
    for (std::size_t i = 0; i <= count; ++i)
        out.push_back(At(s, i == count ? u1 : u0 + (u1 - u0) * i / count, x, y, w));
    return out;
}

}  // namespace zelsim
