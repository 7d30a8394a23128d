// Seeded inputs shared by every contender of a benchmark, so that all of them work on the
// same cases in one run. Each generator mixes the kinds of case that take different paths.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace zelgeo_bench {

struct Line {
    double x1, y1, x2, y2;
};

struct Arc {
    double x, y, r, s, e;  // the circle functions read centre and radius only
};

// Crossing segments, lines that meet outside a segment, and exactly parallel pairs.
struct LinePair {
    Line a, b;
};
std::vector<LinePair> LinePairs(std::size_t n);

// Lines through the circle with both ends outside, segments with one end inside, lines
// that miss; arc angles anywhere in [0, 360).
struct ArcLine {
    Arc arc;
    Line line;
};
std::vector<ArcLine> ArcLines(std::size_t n);

// Crossing circles, circles apart, one inside the other, and the odd concentric pair.
struct ArcPair {
    Arc a, b;
};
std::vector<ArcPair> ArcPairs(std::size_t n);

// Values of magnitudes 1e-8 to 1e13 with both signs, with the digits settings the
// formatting takes different paths for.
struct NumberCase {
    double value;
    int digits;
};
std::vector<NumberCase> NumberCases(std::size_t n);

// Expressions of + - * / ^ and parentheses that every evaluator reads alike; short ones
// typed by a user, and seeded long ones of about `length` characters.
std::vector<std::string> ShortExpressions();
std::vector<std::string> LongExpressions(std::size_t count, std::size_t length);

// The number of cases every intersection benchmark iterates over.
constexpr std::size_t kPairs = 1024;

}  // namespace zelgeo_bench
