// Seeded random cases for the intersection exports: every reported point must lie on both
// figures, and the counts must agree with an independent classification computed here in
// long double (distance from centre to line against the radius, centre distance against the
// sum and difference of the radii, segment parameters of the quadratic's roots, and arc
// membership by the counterclockwise offset from the start angle).
//
// Cases within a small margin of a tangency, a segment end or an arc end are skipped: there
// rounding may legitimately decide either way. Each test counts them and requires that they
// stay a small fraction.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <initializer_list>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "zelgeo.h"

namespace {

using Real = long double;

constexpr int kCases = 4000;
constexpr unsigned kSeed = 20240611;
// A point lies on a figure when its distance from it is at most kOnFigure times the scale
// of the case (the largest magnitude among the figures' coordinates and radii).
constexpr double kOnFigure = 1e-9;
// Skip margins: distances relative to the scale, segment parameters, and degrees.
constexpr Real kNearDistance = 1e-9L;
constexpr Real kNearParameter = 1e-7L;
constexpr Real kNearDegrees = 1e-6L;
// At most this fraction of the cases may be skipped.
constexpr double kMaxSkipped = 0.02;

constexpr Real kDegPerRad = 57.295779513082320876798154814105L;

struct Pt {
    Real x, y;
};

Real Cross(Pt a, Pt b) {
    return a.x * b.y - a.y * b.x;
}
Real Dot(Pt a, Pt b) {
    return a.x * b.x + a.y * b.y;
}
Pt Sub(Pt a, Pt b) {
    return {a.x - b.x, a.y - b.y};
}
Real Length(Pt a) {
    return std::sqrt(Dot(a, a));
}

struct Circle {
    double x, y, r;
};
struct Arc {
    double x, y, r, s, e;
};
struct Line {
    double x1, y1, x2, y2;
};

// Expected points of one case, in the order the exports report them.
struct Expected {
    std::vector<Pt> points;
    bool skip = false;
};

class Generator {
  public:
    Generator() : rng_(kSeed) {}

    double Uniform(double lo, double hi) { return std::uniform_real_distribution<>(lo, hi)(rng_); }
    bool Chance(double p) { return Uniform(0, 1) < p; }

    // A scale spanning seven decades, so that tolerances are tested relative to it.
    double NewScale() { return std::pow(10.0, Uniform(-3, 4)); }

    Circle NewCircle(double scale) {
        const double r = Uniform(0.01, 1) * scale;
        return {Uniform(-scale, scale), Uniform(-scale, scale), Chance(0.1) ? -r : r};
    }

    // A signed relative offset of 1e-6 to 1e-3, one time in twenty exactly 0: rounding
    // decides the cases at 0 (they are skipped), the others must come out right.
    double Closeness() {
        if (Chance(0.05)) return 0.0;
        const double m = std::pow(10.0, Uniform(-6, -3));
        return Chance(0.5) ? m : -m;
    }

    // A line passing near the circle, its ends sometimes inside it; one in ten nearly
    // touches it, one in ten ends near it.
    Line NearLine(const Circle& c) {
        const double r = std::fabs(c.r);
        const double a = Uniform(0, 6.283185307179586);
        const double dx = std::cos(a) * r, dy = std::sin(a) * r;
        double qx = c.x + Uniform(-2, 2) * r, qy = c.y + Uniform(-2, 2) * r;
        if (Chance(0.1)) {  // through the point at distance r*(1 + closeness), square to (dx, dy)
            const double k = 1 + Closeness();
            qx = c.x - dy * k;
            qy = c.y + dx * k;
        }
        const double back = Uniform(0, 3);
        double ahead = Uniform(0, 3);
        if (Chance(0.1)) {  // the end near where the line meets the circle going ahead
            const double bx = qx - c.x, by = qy - c.y;  // |q + t*d - c| = r, d of length r
            const double half = -(bx * dx + by * dy) / (r * r);
            const double disc = half * half - (bx * bx + by * by - r * r) / (r * r);
            if (disc > 0) {
                const double t = half + std::sqrt(disc);
                if (t > 0) ahead = t * (1 + Closeness());
            }
        }
        return {qx - back * dx, qy - back * dy, qx + ahead * dx, qy + ahead * dy};
    }

    // A second circle placed so that cases with 0 and 2 points are both common; one in ten
    // nearly touches the first from outside or inside.
    Circle NearCircle(const Circle& c) {
        const double r = std::fabs(c.r);
        const double a = Uniform(0, 6.283185307179586);
        const double r2 = Uniform(0.05, 1.5) * r;
        double d = Uniform(0, 2.5) * r;
        if (Chance(0.1)) d = (Chance(0.5) ? r + r2 : std::fabs(r - r2)) * (1 + Closeness());
        return {c.x + std::cos(a) * d, c.y + std::sin(a) * d, Chance(0.1) ? -r2 : r2};
    }

    // Start and end anywhere in two turns either way; now and then the same angle.
    void NewAngles(double& s, double& e) {
        s = Uniform(-720, 720);
        e = Chance(0.05) ? s : Uniform(-720, 720);
    }

    // One in ten arcs gets an end close to the direction of a point it may hold.
    void EndNear(double& s, double& e, double cx, double cy, const std::vector<Pt>& points) {
        if (points.empty() || !Chance(0.1)) return;
        const Pt& p = points[Chance(0.5) ? 0 : points.size() - 1];
        const double deg = static_cast<double>(std::atan2(p.y - cy, p.x - cx) * kDegPerRad);
        const double near = deg + 1e3 * Closeness();  // up to one degree off
        (Chance(0.5) ? s : e) = near;
    }

  private:
    std::mt19937 rng_;
};

// The roots of |p1 + t*(p2 - p1) - c|^2 = r^2 in increasing t.
struct LineRoots {
    int n = 0;
    Real t[2] = {0, 0};
    bool nearTangent = false;
};

LineRoots CircleLineRoots(const Circle& c, const Line& l, double scale) {
    const Pt p1{l.x1, l.y1}, d{Real(l.x2) - l.x1, Real(l.y2) - l.y1}, q{c.x, c.y};
    const Real r = std::fabs(Real(c.r));
    const Real dist = std::fabs(Cross(Sub(q, p1), d)) / Length(d);  // centre to line
    LineRoots out;
    out.nearTangent = std::fabs(dist - r) < kNearDistance * scale;
    if (dist >= r) return out;
    const Pt w = Sub(p1, q);
    const Real a = Dot(d, d), b = 2 * Dot(d, w), cc = Dot(w, w) - r * r;
    const Real root = std::sqrt(b * b - 4 * a * cc);
    out.n = 2;
    out.t[0] = (-b - root) / (2 * a);
    out.t[1] = (-b + root) / (2 * a);
    return out;
}

Pt At(const Line& l, Real t) {
    return {l.x1 + t * (Real(l.x2) - l.x1), l.y1 + t * (Real(l.y2) - l.y1)};
}

Expected OnLine(const Circle& c, const Line& l, double scale) {
    const LineRoots roots = CircleLineRoots(c, l, scale);
    Expected out;
    out.skip = roots.nearTangent;
    for (int i = 0; i < roots.n; ++i)
        out.points.push_back(At(l, roots.t[i]));
    return out;
}

Expected OnSegment(const Circle& c, const Line& l, double scale) {
    const LineRoots roots = CircleLineRoots(c, l, scale);
    Expected out;
    out.skip = roots.nearTangent;
    for (int i = 0; i < roots.n; ++i) {
        const Real t = roots.t[i];
        if (std::fabs(t) < kNearParameter || std::fabs(t - 1) < kNearParameter) out.skip = true;
        if (t >= 0 && t <= 1) out.points.push_back(At(l, t));
    }
    return out;
}

// Left of the direction from centre 1 to centre 2 first, then right.
Expected OnCircles(const Circle& c1, const Circle& c2, double scale) {
    const Pt p{c1.x, c1.y}, u0{Real(c2.x) - c1.x, Real(c2.y) - c1.y};
    const Real r1 = std::fabs(Real(c1.r)), r2 = std::fabs(Real(c2.r)), d = Length(u0);
    Expected out;
    out.skip = std::fabs(d - (r1 + r2)) < kNearDistance * scale ||
               std::fabs(d - std::fabs(r1 - r2)) < kNearDistance * scale;
    if (d == 0 || d >= r1 + r2 || d <= std::fabs(r1 - r2)) return out;
    const Pt u{u0.x / d, u0.y / d};
    const Real a = (d * d + r1 * r1 - r2 * r2) / (2 * d);
    const Real h = std::sqrt(r1 * r1 - a * a);
    const Pt m{p.x + a * u.x, p.y + a * u.y};
    out.points.push_back({m.x - h * u.y, m.y + h * u.x});
    out.points.push_back({m.x + h * u.y, m.y - h * u.x});
    return out;
}

Real Turn(Real a) {
    Real r = std::fmod(a, Real(360));
    return r < 0 ? r + 360 : r;
}

// Keeps the points on the arc: those whose counterclockwise offset from the start angle
// lies strictly between 0 and the arc's span (a zero span being the full turn less its
// start direction).
void KeepOnArc(Expected& ex, const Arc& arc) {
    const Real span = Turn(Real(arc.e) - arc.s);
    std::vector<Pt> kept;
    for (const Pt& p : ex.points) {
        const Real deg = std::atan2(p.y - arc.y, p.x - arc.x) * kDegPerRad;
        const Real pos = Turn(deg - arc.s);
        const bool on = span == 0 ? pos != 0 : (pos > 0 && pos < span);
        const Real toEnd = std::min({pos, std::fabs(pos - span), 360 - pos});
        if (toEnd < kNearDegrees) ex.skip = true;
        if (on) kept.push_back(p);
    }
    ex.points = kept;
}

Real DistanceToCircle(Pt p, double x, double y, double r) {
    return std::fabs(Length(Sub(p, Pt{x, y})) - std::fabs(Real(r)));
}

Real DistanceToLine(Pt p, const Line& l) {
    const Pt p1{l.x1, l.y1}, d{Real(l.x2) - l.x1, Real(l.y2) - l.y1};
    return std::fabs(Cross(Sub(p, p1), d)) / Length(d);
}

Real DistanceToSegment(Pt p, const Line& l) {
    const Pt p1{l.x1, l.y1}, d{Real(l.x2) - l.x1, Real(l.y2) - l.y1};
    const Real t = std::clamp(Dot(Sub(p, p1), d) / Dot(d, d), Real(0), Real(1));
    return Length(Sub(p, At(l, t)));
}

double Scale(std::initializer_list<double> values) {
    double s = 0;
    for (double v : values)
        s = std::max(s, std::fabs(v));
    return s;
}

// Tallies of one property test.
struct Tally {
    int checked = 0, skipped = 0, byCount[3] = {0, 0, 0};

    // `outcomes` lists the counts the generator must give often enough to mean something.
    void Finish(const char* what, std::initializer_list<int> outcomes) const {
        const int total = checked + skipped;
        EXPECT_EQ(total, kCases) << what;
        EXPECT_LE(skipped, kMaxSkipped * total) << what << ": too many cases skipped";
        for (int n : outcomes)
            EXPECT_GE(byCount[n], total / 50) << what << ": few cases with " << n << " points";
        ::testing::Test::RecordProperty(std::string(what) + "_skipped", skipped);
        std::printf("%s: %d checked (%d, %d, %d with 0, 1, 2 points), %d skipped\n", what, checked,
                    byCount[0], byCount[1], byCount[2], skipped);
    }
};

// Checks one reported answer against the expected points: count, order and position.
// `onFigures` gives the largest distance of a reported point from the two figures.
template <typename OnFigures>
void CheckAnswer(short n, const double* out, const Expected& ex, double scale, OnFigures onFigures,
                 Tally& tally) {
    if (ex.skip) {
        ++tally.skipped;
        return;
    }
    ++tally.checked;
    ASSERT_EQ(n, static_cast<short>(ex.points.size()));
    ++tally.byCount[n];
    const double tol = kOnFigure * scale;
    for (int i = 0; i < n; ++i) {
        const Pt got{out[2 * i], out[2 * i + 1]};
        EXPECT_LE(onFigures(got), tol) << "point " << i + 1 << " off a figure";
        EXPECT_LE(Length(Sub(got, ex.points[i])), tol) << "point " << i + 1 << " misplaced";
    }
}

TEST(IntersectionProperties, LineWithLine) {
    Generator g;
    Tally tally;
    int parallel = 0;
    for (int k = 0; k < kCases; ++k) {
        const double scale = g.NewScale();
        Line a{}, b{};
        if (g.Chance(0.05)) {
            // Integer coordinates times a power of two: the second direction is an exact
            // multiple of the first, so the lines are parallel without rounding.
            const double unit = std::ldexp(1.0, static_cast<int>(g.Uniform(-10, 10)));
            auto n = [&] { return std::round(g.Uniform(-1000, 1000)) * unit; };
            const double ax = n(), ay = n(), dy = n(), bx = n(), by = n();
            const double dx = dy == 0 ? unit : n();  // never a zero direction
            const double m = std::round(g.Uniform(-4, 4));
            a = {ax, ay, ax + dx, ay + dy};
            b = {bx, by, bx + m * dx, by + m * dy};
            double x = -777, y = -777;
            EXPECT_EQ(GetIntersection(a.x1, a.y1, a.x2, a.y2, b.x1, b.y1, b.x2, b.y2, &x, &y), 0);
            EXPECT_EQ(x, -777);
            ++parallel;
            ++tally.checked;
            ++tally.byCount[0];
            continue;
        }
        auto p = [&] { return g.Uniform(-scale, scale); };
        a = {p(), p(), p(), p()};
        b = {p(), p(), p(), p()};
        if (g.Chance(0.1)) {
            // The second segment starts close beside the first one (or on it, and skipped).
            const double t = g.Uniform(0, 1), k = g.Closeness();
            const double dx = a.x2 - a.x1, dy = a.y2 - a.y1;
            b.x1 = a.x1 + t * dx - k * dy;
            b.y1 = a.y1 + t * dy + k * dx;
        }
        // Orientations of each segment's ends against the other segment's line.
        const Pt a1{a.x1, a.y1}, a2{a.x2, a.y2}, b1{b.x1, b.y1}, b2{b.x2, b.y2};
        const Pt da = Sub(a2, a1), db = Sub(b2, b1);
        const Real o[4] = {Cross(da, Sub(b1, a1)), Cross(da, Sub(b2, a1)), Cross(db, Sub(a1, b1)),
                           Cross(db, Sub(a2, b1))};
        const Real near = kNearDistance * scale * std::max(Length(da), Length(db));
        double x = -777, y = -777;
        const short r = GetIntersection(a.x1, a.y1, a.x2, a.y2, b.x1, b.y1, b.x2, b.y2, &x, &y);
        if (std::any_of(o, o + 4, [&](Real v) { return std::fabs(v) < near; })) {
            ++tally.skipped;
            continue;
        }
        ++tally.checked;
        const bool crossing = (o[0] > 0) != (o[1] > 0) && (o[2] > 0) != (o[3] > 0);
        ASSERT_EQ(r, crossing ? 1 : -1) << k;
        ++tally.byCount[crossing ? 1 : 2];
        // Far crossings of nearly parallel lines are as precise as their distance allows.
        const double tol = kOnFigure * std::max({scale, std::fabs(x), std::fabs(y)});
        EXPECT_LE(DistanceToLine({x, y}, a), tol) << k;
        EXPECT_LE(DistanceToLine({x, y}, b), tol) << k;
    }
    EXPECT_GT(parallel, kCases / 50);
    tally.Finish("line_line",
                 {0, 1, 2});  // counts 0, 1, 2 stand for parallel, crossing, apart here
}

TEST(IntersectionProperties, CircleWithLineAndSegment) {
    Generator g;
    Tally line, segment;
    for (int k = 0; k < kCases; ++k) {
        const double scale0 = g.NewScale();
        const Circle c = g.NewCircle(scale0);
        const Line l = g.NearLine(c);
        const double scale = Scale({c.x, c.y, c.r, l.x1, l.y1, l.x2, l.y2});

        double out[4] = {-777, -777, -777, -777};
        short n = GetInterCircleLine(c.x, c.y, c.r, l.x1, l.y1, l.x2, l.y2, &out[0], &out[1],
                                     &out[2], &out[3]);
        auto onCircleAndLine = [&](Pt p) {
            return static_cast<double>(
                std::max(DistanceToCircle(p, c.x, c.y, c.r), DistanceToLine(p, l)));
        };
        CheckAnswer(n, out, OnLine(c, l, scale), scale, onCircleAndLine, line);

        n = GetInterCircleSegment(c.x, c.y, c.r, l.x1, l.y1, l.x2, l.y2, &out[0], &out[1], &out[2],
                                  &out[3]);
        auto onCircleAndSegment = [&](Pt p) {
            return static_cast<double>(
                std::max(DistanceToCircle(p, c.x, c.y, c.r), DistanceToSegment(p, l)));
        };
        CheckAnswer(n, out, OnSegment(c, l, scale), scale, onCircleAndSegment, segment);
        if (HasFatalFailure()) return;
    }
    line.Finish("circle_line", {0, 2});
    segment.Finish("circle_segment", {0, 1, 2});
}

TEST(IntersectionProperties, CircleWithCircle) {
    Generator g;
    Tally tally;
    for (int k = 0; k < kCases; ++k) {
        const double scale0 = g.NewScale();
        const Circle a = g.NewCircle(scale0), b = g.NearCircle(a);
        const double scale = Scale({a.x, a.y, a.r, b.x, b.y, b.r});
        double out[4] = {-777, -777, -777, -777};
        const short n =
            GetInterCircleCircle(a.x, a.y, a.r, b.x, b.y, b.r, &out[0], &out[1], &out[2], &out[3]);
        auto onBoth = [&](Pt p) {
            return static_cast<double>(
                std::max(DistanceToCircle(p, a.x, a.y, a.r), DistanceToCircle(p, b.x, b.y, b.r)));
        };
        CheckAnswer(n, out, OnCircles(a, b, scale), scale, onBoth, tally);
        if (HasFatalFailure()) return;
    }
    tally.Finish("circle_circle", {0, 2});
}

TEST(IntersectionProperties, ArcWithLineAndSegment) {
    Generator g;
    Tally line, segment;
    for (int k = 0; k < kCases; ++k) {
        const double scale0 = g.NewScale();
        const Circle c = g.NewCircle(scale0);
        Arc arc{c.x, c.y, c.r, 0, 0};
        g.NewAngles(arc.s, arc.e);
        const Line l = g.NearLine(c);
        const double scale = Scale({c.x, c.y, c.r, l.x1, l.y1, l.x2, l.y2});
        g.EndNear(arc.s, arc.e, c.x, c.y, OnLine(c, l, scale).points);

        double out[4] = {-777, -777, -777, -777};
        short n = GetInterArcLine(arc.x, arc.y, arc.r, arc.s, arc.e, l.x1, l.y1, l.x2, l.y2,
                                  &out[0], &out[1], &out[2], &out[3]);
        Expected ex = OnLine(c, l, scale);
        KeepOnArc(ex, arc);
        auto onArcAndLine = [&](Pt p) {
            return static_cast<double>(
                std::max(DistanceToCircle(p, c.x, c.y, c.r), DistanceToLine(p, l)));
        };
        CheckAnswer(n, out, ex, scale, onArcAndLine, line);

        n = GetInterArcSegment(arc.x, arc.y, arc.r, arc.s, arc.e, l.x1, l.y1, l.x2, l.y2, &out[0],
                               &out[1], &out[2], &out[3]);
        ex = OnSegment(c, l, scale);
        KeepOnArc(ex, arc);
        auto onArcAndSegment = [&](Pt p) {
            return static_cast<double>(
                std::max(DistanceToCircle(p, c.x, c.y, c.r), DistanceToSegment(p, l)));
        };
        CheckAnswer(n, out, ex, scale, onArcAndSegment, segment);
        if (HasFatalFailure()) return;
    }
    line.Finish("arc_line", {0, 1, 2});
    segment.Finish("arc_segment", {0, 1, 2});
}

TEST(IntersectionProperties, CircleAndArcWithArc) {
    Generator g;
    Tally circleArc, arcArc;
    for (int k = 0; k < kCases; ++k) {
        const double scale0 = g.NewScale();
        const Circle a = g.NewCircle(scale0), b = g.NearCircle(a);
        Arc arcA{a.x, a.y, a.r, 0, 0}, arcB{b.x, b.y, b.r, 0, 0};
        g.NewAngles(arcA.s, arcA.e);
        g.NewAngles(arcB.s, arcB.e);
        const double scale = Scale({a.x, a.y, a.r, b.x, b.y, b.r});
        const std::vector<Pt> meet = OnCircles(a, b, scale).points;
        g.EndNear(arcA.s, arcA.e, a.x, a.y, meet);
        g.EndNear(arcB.s, arcB.e, b.x, b.y, meet);
        auto onBoth = [&](Pt p) {
            return static_cast<double>(
                std::max(DistanceToCircle(p, a.x, a.y, a.r), DistanceToCircle(p, b.x, b.y, b.r)));
        };

        double out[4] = {-777, -777, -777, -777};
        short n = GetInterCircleArc(a.x, a.y, a.r, b.x, b.y, b.r, arcB.s, arcB.e, &out[0], &out[1],
                                    &out[2], &out[3]);
        Expected ex = OnCircles(a, b, scale);
        KeepOnArc(ex, arcB);
        CheckAnswer(n, out, ex, scale, onBoth, circleArc);

        n = GetInterArcArc(a.x, a.y, a.r, arcA.s, arcA.e, b.x, b.y, b.r, arcB.s, arcB.e, &out[0],
                           &out[1], &out[2], &out[3]);
        ex = OnCircles(a, b, scale);
        KeepOnArc(ex, arcA);
        KeepOnArc(ex, arcB);
        CheckAnswer(n, out, ex, scale, onBoth, arcArc);
        if (HasFatalFailure()) return;
    }
    circleArc.Finish("circle_arc", {0, 1, 2});
    arcArc.Finish("arc_arc", {0, 1, 2});
}

}  // namespace
