// GetIntersection over seeded random lines whose coordinates mix magnitudes from 1e-300 to
// 1e300, so that the formula's products overflow or underflow in doubles in many cases,
// against its own formula evaluated in long double (whose range holds every such product),
// with a bound of the rounding error a double evaluation may make. Wherever the formula's
// point is finite, the export must give it and its result within that bound; where it lies
// beyond the doubles, 0 with nothing written.
//
// Cases whose lines are parallel within the bound are skipped; where t or u lies within it
// of 0 or 1 only the point is checked, as rounding may decide the result either way.
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <limits>
#include <random>
#include <string>

#include <gtest/gtest.h>

#include "zelgeo.h"

namespace {

using Real = long double;
static_assert(std::numeric_limits<Real>::max_exponent >= 2 * DBL_MAX_EXP,
              "the reference needs a range that holds the products of two doubles");

constexpr int kCases = 30000;
constexpr unsigned kSeed = 20270105;
constexpr Real kEps = DBL_EPSILON;
// The error allowed, in units of the bound computed for each value.
constexpr Real kSlack = 64;
// Below the smallest normal double a point may lose all of its digits.
constexpr Real kFloor = 4 * DBL_MIN;
constexpr double kUntouched = 7.0;

// The formula's values for one case and the bounds of the error a double evaluation makes.
struct Reference {
    Real x, y, t, u;
    Real ex, ey, et, eu;
    bool parallel;   // parallel within the bound
    bool undecided;  // t or u within the bound of 0 or 1: the result may be either
};

Reference Evaluate(const double (&c)[8]) {
    const Real x1 = c[0], y1 = c[1], x2 = c[2], y2 = c[3], x3 = c[4], y3 = c[5], x4 = c[6],
               y4 = c[7];
    const Real A = x2 - x1, B = y2 - y1, C = x4 - x3, D = y4 - y3, E = x3 - x1, F = y3 - y1;
    const Real det = C * B - D * A;
    // Each difference is rounded once and each product sum adds two roundings of its own.
    const Real edet = 4 * kEps * (std::fabs(C * B) + std::fabs(D * A));
    const Real nt = C * F - E * D, nu = A * F - B * E;
    const Real ent = 4 * kEps * (std::fabs(C * F) + std::fabs(E * D));
    const Real enu = 4 * kEps * (std::fabs(A * F) + std::fabs(B * E));
    Reference r{};
    if (std::fabs(det) <= kSlack * edet) {
        r.parallel = true;
        return r;
    }
    r.t = nt / det;
    r.u = nu / det;
    r.et = (ent + std::fabs(r.t) * edet) / std::fabs(det) + kEps * std::fabs(r.t);
    r.eu = (enu + std::fabs(r.u) * edet) / std::fabs(det) + kEps * std::fabs(r.u);
    r.x = x1 + r.t * A;
    r.y = y1 + r.t * B;
    r.ex = 2 * kEps * (std::fabs(x1) + std::fabs(r.t * A)) + std::fabs(A) * r.et;
    r.ey = 2 * kEps * (std::fabs(y1) + std::fabs(r.t * B)) + std::fabs(B) * r.et;
    const auto near = [](Real v, Real target, Real e) {
        return std::fabs(v - target) <= kSlack * e;
    };
    r.undecided =
        near(r.t, 0, r.et) || near(r.t, 1, r.et) || near(r.u, 0, r.eu) || near(r.u, 1, r.eu);
    return r;
}

// A coordinate of one of the case's three magnitudes (one in eight is 0), random sign.
class Generator {
  public:
    Generator() : rng_(kSeed) {}

    void NewCase(double (&c)[8]) {
        std::uniform_int_distribution<int> decade(-300, 300);
        const int decades[3] = {decade(rng_), decade(rng_), decade(rng_)};
        for (double& v : c) {
            if (Uniform(0, 1) < 0.125) {
                v = 0.0;
                continue;
            }
            const int k = decades[std::uniform_int_distribution<int>(0, 2)(rng_)];
            v = (Uniform(0, 1) < 0.5 ? -1 : 1) * Uniform(1, 10) * std::pow(10.0, k);
        }
    }

  private:
    double Uniform(double lo, double hi) { return std::uniform_real_distribution<>(lo, hi)(rng_); }
    std::mt19937_64 rng_;
};

std::string Describe(const double (&c)[8]) {
    std::string s = "GetIntersection(";
    char buf[32];
    for (int i = 0; i < 8; ++i) {
        std::snprintf(buf, sizeof buf, "%s%.17g", i ? ", " : "", c[i]);
        s += buf;
    }
    return s + ")";
}

TEST(IntersectionMagnitudes, TheFormulasPointWhereverItIsFinite) {
    Generator gen;
    int parallel = 0, undecided = 0, beyond = 0, failures = 0;
    for (int i = 0; i < kCases; ++i) {
        double c[8];
        gen.NewCase(c);
        const Reference r = Evaluate(c);
        if (r.parallel) {
            ++parallel;
            continue;
        }
        double x = kUntouched, y = kUntouched;
        const short got = GetIntersection(c[0], c[1], c[2], c[3], c[4], c[5], c[6], c[7], &x, &y);
        // Near the largest double the rounding decides whether the point is representable.
        const Real big = std::fmax(std::fabs(r.x), std::fabs(r.y));
        if (big > DBL_MAX / 4) {
            ++beyond;
            if (big > 4 * static_cast<Real>(DBL_MAX) &&
                (got != 0 || x != kUntouched || y != kUntouched)) {
                ++failures;
                ADD_FAILURE() << Describe(c) << " gave " << got << " for a point beyond range";
            }
            continue;
        }
        // The parameters as doubles: one whose magnitude is below the doubles' is 0.
        const double t = static_cast<double>(r.t), u = static_cast<double>(r.u);
        const short want = (t >= 0 && t <= 1 && u >= 0 && u <= 1) ? 1 : -1;
        undecided += r.undecided;
        const bool ok = (r.undecided ? got != 0 : got == want) &&
                        std::fabs(x - r.x) <= kSlack * r.ex + kFloor &&
                        std::fabs(y - r.y) <= kSlack * r.ey + kFloor;
        if (!ok && ++failures <= 10) {
            ADD_FAILURE() << Describe(c) << " gave " << got << " (" << x << ", " << y
                          << "), the formula " << want << " (" << static_cast<double>(r.x) << ", "
                          << static_cast<double>(r.y) << ")";
        }
    }
    EXPECT_EQ(failures, 0);
    // Most cases must test the point, and many the result too.
    EXPECT_LT(parallel + beyond, kCases / 20);
    EXPECT_LT(undecided, kCases / 2);
    std::printf(
        "%d cases: %d parallel, %d near or beyond the largest double, %d with the result"
        " undecided\n",
        kCases, parallel, beyond, undecided);
}

// The case that shows the fault most plainly: only u overflows, and the careful path used
// to answer line 1's first point, which is not on line 2.
TEST(IntersectionMagnitudes, OnlyTheUnusedParameterOverflows) {
    double x = kUntouched, y = kUntouched;
    EXPECT_EQ(GetIntersection(0, 1e250, 1e200, 1e300, 0, 0, 1, 0, &x, &y), -1);
    EXPECT_NEAR(x, -1e150, 1e136);
    EXPECT_NEAR(y, 0.0, 1e236);  // y1 + t*B cancels: its rounding is that of 1e250
}

}  // namespace
