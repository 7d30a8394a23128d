// core::AccurateQuotients decides on the bits of det and the numerators what GetIntersection
// once decided on the quotients t = nt / det and u = nu / det themselves: whether det, nt,
// nu and the rounded t and u all have magnitudes of at least core::kAccurateBelowMin; and
// core::InUnitInterval decides without dividing whether the rounded u lies in [0, 1]. Both are
// checked against those definitions on seeded random operands, many of them placed so that
// the quotient falls within a few units in the last place of the bound or of 0 and 1, where
// the rounding of the division decides.
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <random>

#include <gtest/gtest.h>

#include "plane_core.h"

namespace {

namespace core = zelgeo::core;

bool ByQuotient(double det, double nt, double nu) {
    const double t = nt / det, u = nu / det;
    return std::fmin(std::fmin(std::fabs(det), std::fmin(std::fabs(nt), std::fabs(nu))),
                     std::fmin(std::fabs(t), std::fabs(u))) >= core::kAccurateBelowMin;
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
        switch (i % 5) {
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
            case 3:  // u at the bound, t anywhere
                det = Random(g, -20, 1024);
                nt = Random(g, -1074, 1024);
                nu = Nudged(g, det * core::kAccurateBelowMin);
                break;
            default:  // operands at the bound themselves
                det = Nudged(g, std::copysign(core::kAccurateBelowMin, det));
                nt = Nudged(g, core::kAccurateBelowMin);
                nu = Nudged(g, -core::kAccurateBelowMin);
                break;
        }
        if (!std::isfinite(det) || det == 0.0 || !std::isfinite(nt)) continue;
        for (const double q : {std::fabs(nt / det), std::fabs(nu / det)})
            if (q >= std::nextafter(core::kAccurateBelowMin, 0.0) &&
                q <= std::nextafter(core::kAccurateBelowMin, 1.0))
                ++nearBound;
        ASSERT_EQ(core::AccurateQuotients(det, nt, nu), ByQuotient(det, nt, nu))
            << std::hexfloat << "det " << det << " nt " << nt << " nu " << nu;
    }
    EXPECT_GT(nearBound, 20000);  // the cases near the bound were reached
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

// InUnitInterval against the rounded quotient itself, wherever AccurateQuotients holds:
// quotients within a few units of rounding of 1 (on both sides) and of 0, and anywhere, for
// every magnitude of det the bound allows, both signs.
TEST(InUnitInterval, AgreesWithTheRoundedQuotient) {
    std::mt19937_64 g(20270106);
    int nearOne = 0, checked = 0;
    for (int i = 0; i < 600000; ++i) {
        const double det = Random(g, -969, 1023);
        double nu = 0.0;
        switch (i % 4) {
            case 0:  // u a few units of rounding above 1 (or below -1)
                nu = Nudged(g, det * (1.0 + 0x1p-51) * (g() & 1 ? 1.0 : -1.0));
                break;
            case 1:  // u at 1 exactly or next to it
                nu = Nudged(g, det);
                break;
            case 2:  // u near 0 on either side
                nu = Random(g, -1074, 1024) * 0x1p-40;
                break;
            default:  // u anywhere, often within [0, 1]
                nu = det * std::uniform_real_distribution<double>(-0.5, 1.5)(g);
                break;
        }
        if (!std::isfinite(nu) || !core::AccurateQuotients(det, det, nu)) continue;
        const double u = nu / det;
        if (std::fabs(std::fabs(u) - 1.0) <= 0x1p-50) ++nearOne;
        ++checked;
        ASSERT_EQ(core::InUnitInterval(nu, det), u >= 0.0 && u <= 1.0)
            << std::hexfloat << "det " << det << " nu " << nu << " u " << u;
    }
    EXPECT_GT(nearOne, 200000);
    EXPECT_GT(checked, 500000);
}

}  // namespace
