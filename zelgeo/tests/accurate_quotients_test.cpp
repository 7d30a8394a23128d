// core::AccurateQuotients decides on the bits of det and the numerators what GetIntersection
// once decided on the quotient t = nt / det itself: whether det, nt, nu and the rounded t all
// have magnitudes of at least core::kAccurateBelowMin. Checked against that definition on
// seeded random operands, many of them placed so that t falls within a few units in the last
// place of the bound, where the rounding of the division decides.
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <random>

#include <gtest/gtest.h>

#include "plane_core.h"

namespace {

namespace core = zelgeo::core;

bool ByQuotient(double det, double nt, double nu) {
    const double t = nt / det;
    return std::fmin(std::fmin(std::fabs(det), std::fabs(nt)),
                     std::fmin(std::fabs(nu), std::fabs(t))) >= core::kAccurateBelowMin;
}

// A finite double of random sign and significand whose exponent is drawn from [lo, hi].
double Random(std::mt19937_64& g, int lo, int hi) {
    std::uniform_real_distribution<double> significand(0.5, 1.0);
    std::uniform_int_distribution<int> exponent(lo, hi);
    const double v = std::ldexp(significand(g), exponent(g));
    return g() & 1 ? v : -v;
}

// v moved by up to four units in the last place either way.
double Nudged(std::mt19937_64& g, double v) {
    for (int steps = static_cast<int>(g() % 9) - 4; steps != 0; steps += steps < 0 ? 1 : -1)
        v = std::nextafter(v, steps < 0 ? -INFINITY : INFINITY);
    return v;
}

TEST(AccurateQuotients, AgreeWithTheBoundOnTheRoundedQuotient) {
    std::mt19937_64 g(20270105);
    int nearBound = 0;
    for (int i = 0; i < 400000; ++i) {
        double det = Random(g, -1074, 1024), nu = Random(g, -1074, 1024), nt = 0.0;
        switch (i % 4) {
            case 0:  // anywhere
                nt = Random(g, -1074, 1024);
                break;
            case 1:  // t at the bound, within a few units of rounding
                det = Random(g, -20, 1024);
                nt = Nudged(g, det * core::kAccurateBelowMin);
                break;
            case 2:  // t at the midpoint under the bound, exactly as far as doubles allow
                det = Random(g, -20, 1024);
                nt = Nudged(g, det * std::nextafter(core::kAccurateBelowMin, 0.0));
                break;
            default:  // operands at the bound themselves
                det = Nudged(g, std::copysign(core::kAccurateBelowMin, det));
                nt = Nudged(g, core::kAccurateBelowMin);
                nu = Nudged(g, -core::kAccurateBelowMin);
                break;
        }
        if (!std::isfinite(det) || det == 0.0 || !std::isfinite(nt)) continue;
        const double t = std::fabs(nt / det);
        if (t >= std::nextafter(core::kAccurateBelowMin, 0.0) &&
            t <= std::nextafter(core::kAccurateBelowMin, 1.0))
            ++nearBound;
        ASSERT_EQ(core::AccurateQuotients(det, nt, nu), ByQuotient(det, nt, nu))
            << std::hexfloat << "det " << det << " nt " << nt << " nu " << nu;
    }
    EXPECT_GT(nearBound, 10000);  // the cases near the bound were reached
}

// Zeros, subnormals and the largest doubles, each against each.
TEST(AccurateQuotients, AgreeAtTheEndsOfTheRange) {
    const double values[] = {
        0.0,      -0.0, DBL_TRUE_MIN, -DBL_TRUE_MIN,           DBL_MIN,  DBL_MAX,
        -DBL_MAX, 1.0,  -0.5,         core::kAccurateBelowMin, 0x1p-968, 0x1.fffffffffffffp-970};
    for (double det : values)
        for (double nt : values)
            for (double nu : values) {
                if (det == 0.0) continue;
                EXPECT_EQ(core::AccurateQuotients(det, nt, nu), ByQuotient(det, nt, nu))
                    << std::hexfloat << "det " << det << " nt " << nt << " nu " << nu;
            }
}

}  // namespace
