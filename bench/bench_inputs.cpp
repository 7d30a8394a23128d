#include "bench_inputs.h"

#include <cmath>
#include <random>

namespace zelgeo_bench {
namespace {

constexpr double kPi = 3.141592653589793;

// One generator per kind of input, each with its own fixed seed.
class Draw {
  public:
    explicit Draw(unsigned seed) : rng_(seed) {}
    double Uniform(double lo, double hi) { return std::uniform_real_distribution<>(lo, hi)(rng_); }
    int Int(int lo, int hi) { return std::uniform_int_distribution<>(lo, hi)(rng_); }
    // A value on a 1/16 grid: exact in binary, so differences of such values are exact.
    double Grid(double lo, double hi) { return std::round(Uniform(lo, hi) * 16.0) / 16.0; }

  private:
    std::mt19937_64 rng_;
};

// A segment of length len in direction angle, whose parameter t lands on (px, py).
Line Through(double px, double py, double angle, double len, double t) {
    const double dx = std::cos(angle) * len, dy = std::sin(angle) * len;
    return {px - t * dx, py - t * dy, px + (1.0 - t) * dx, py + (1.0 - t) * dy};
}

}  // namespace

std::vector<LinePair> LinePairs(std::size_t n) {
    Draw d(20240611);
    std::vector<LinePair> pairs;
    for (std::size_t i = 0; i < n; ++i) {
        const double px = d.Uniform(-100, 100), py = d.Uniform(-100, 100);
        const double a1 = d.Uniform(0, 2 * kPi);
        const double a2 = a1 + d.Uniform(0.2, kPi - 0.2);
        LinePair p;
        switch (i % 3) {
            case 0:  // crossing inside both segments
                p.a = Through(px, py, a1, d.Uniform(1, 50), d.Uniform(0.1, 0.9));
                p.b = Through(px, py, a2, d.Uniform(1, 50), d.Uniform(0.1, 0.9));
                break;
            case 1:  // the lines meet beyond the end of the second segment
                p.a = Through(px, py, a1, d.Uniform(1, 50), d.Uniform(0.1, 0.9));
                p.b = Through(px, py, a2, d.Uniform(1, 50), d.Uniform(1.2, 3.0));
                break;
            default: {  // exactly parallel: the second is the first moved on the grid
                const double x1 = d.Grid(-100, 100), y1 = d.Grid(-100, 100);
                const double x2 = d.Grid(-100, 100), y2 = d.Grid(-100, 100);
                const double ox = d.Grid(-10, 10), oy = d.Grid(-10, 10);
                p.a = {x1, y1, x2, y2};
                p.b = {x1 + ox, y1 + oy, x2 + ox, y2 + oy};
                break;
            }
        }
        pairs.push_back(p);
    }
    return pairs;
}

std::vector<ArcLine> ArcLines(std::size_t n) {
    Draw d(20240612);
    std::vector<ArcLine> cases;
    for (std::size_t i = 0; i < n; ++i) {
        ArcLine c;
        c.arc = {d.Uniform(-100, 100), d.Uniform(-100, 100), d.Uniform(1, 30), d.Uniform(0, 360),
                 d.Uniform(0, 360)};
        const double angle = d.Uniform(0, 2 * kPi);
        // The foot of the perpendicular from the centre, at a distance below or above r.
        const double dist = c.arc.r * (i % 3 == 2 ? d.Uniform(1.1, 3.0) : d.Uniform(0.0, 0.9));
        const double fx = c.arc.x + dist * std::cos(angle + kPi / 2);
        const double fy = c.arc.y + dist * std::sin(angle + kPi / 2);
        // Through the circle with both ends outside, or ending inside it.
        const double len = c.arc.r * (i % 3 == 1 ? d.Uniform(0.6, 1.0) : d.Uniform(2.5, 4.0));
        c.line = Through(fx, fy, angle, len, i % 3 == 1 ? d.Uniform(0.0, 0.3) : 0.5);
        cases.push_back(c);
    }
    return cases;
}

std::vector<ArcPair> ArcPairs(std::size_t n) {
    Draw d(20240613);
    std::vector<ArcPair> cases;
    for (std::size_t i = 0; i < n; ++i) {
        ArcPair c;
        const double r1 = d.Uniform(1, 30), r2 = d.Uniform(1, 30);
        double dist;
        switch (i % 8) {
            case 0:
            case 1:
            case 2:
            case 3:  // crossing
                dist = d.Uniform(std::fabs(r1 - r2) + 0.01, r1 + r2 - 0.01);
                break;
            case 4:
            case 5:  // apart
                dist = d.Uniform(r1 + r2 + 0.01, 2 * (r1 + r2));
                break;
            case 6:  // one inside the other
                dist = d.Uniform(0.0, std::fabs(r1 - r2) * 0.9);
                break;
            default:  // concentric
                dist = 0.0;
                break;
        }
        const double angle = d.Uniform(0, 2 * kPi);
        c.a = {d.Uniform(-100, 100), d.Uniform(-100, 100), r1, d.Uniform(0, 360),
               d.Uniform(0, 360)};
        c.b = {c.a.x + dist * std::cos(angle), c.a.y + dist * std::sin(angle), r2,
               d.Uniform(0, 360), d.Uniform(0, 360)};
        if (dist == 0.0) {
            c.b.x = c.a.x;
            c.b.y = c.a.y;
        }
        cases.push_back(c);
    }
    return cases;
}

std::vector<NumberCase> NumberCases(std::size_t n) {
    static constexpr int kDigits[] = {-3, -2, -1, 0, 2, 3, 6};
    Draw d(20240614);
    std::vector<NumberCase> cases;
    for (std::size_t i = 0; i < n; ++i) {
        const double magnitude = std::pow(10.0, d.Int(-8, 12));
        const double sign = d.Int(0, 1) ? -1.0 : 1.0;
        cases.push_back({sign * d.Uniform(1.0, 10.0) * magnitude,
                         kDigits[i % (sizeof kDigits / sizeof kDigits[0])]});
    }
    return cases;
}

std::vector<std::string> ShortExpressions() {
    return {"1+2*3", "(1.5+2)*3^2", "10/4-1", "2^3^2", "(7-2)*(3+4)", "-3+12.25/5"};
}

namespace {

// A number as a user types it: up to four integer digits and up to three decimals.
std::string Number(Draw& d) {
    std::string s = std::to_string(d.Int(1, 9999));
    if (d.Int(0, 1)) {
        s += '.';
        s += std::to_string(d.Int(1, 999));
    }
    return s;
}

// Built by appending pieces one at a time (GCC 12 warns falsely on chains of string +).
// factor := number | number ^ small power | ( expr ); divisors are numbers only, so no
// expression divides by something close to zero.
std::string Expression(Draw& d, int depth) {
    std::string s;
    const int terms = d.Int(2, 4);
    for (int t = 0; t < terms; ++t) {
        if (t) s += d.Int(0, 1) ? "+" : "-";
        const int factors = d.Int(1, 3);
        for (int f = 0; f < factors; ++f) {
            const bool divide = f && d.Int(0, 2) == 0;
            if (f) s += divide ? "/" : "*";
            if (!divide && depth > 0 && d.Int(0, 3) == 0) {
                s += '(';
                s += Expression(d, depth - 1);
                s += ')';
            } else {
                s += Number(d);
                if (!divide && d.Int(0, 5) == 0) {
                    s += '^';
                    s += std::to_string(d.Int(2, 3));
                }
            }
        }
    }
    return s;
}

}  // namespace

std::vector<std::string> LongExpressions(std::size_t count, std::size_t length) {
    Draw d(20240615);
    std::vector<std::string> out;
    while (out.size() < count) {
        std::string s = Expression(d, 2);
        while (s.size() < length) {
            s += '+';
            s += Expression(d, 2);
        }
        if (s.size() <= length + length / 4) out.push_back(s);
    }
    return out;
}

}  // namespace zelgeo_bench
