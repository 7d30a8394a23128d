// ParseString's two parsers, which give the same status and value on every text: precedence
// climbing, quick but of bounded depth, and the operator precedence stack, of any depth.
// Internal; the fuzz targets compare them.
#pragma once

namespace zelgeo::expression {

// The climbing parser's answer for a text nested deeper than it descends.
constexpr int kTooDeep = -1;

// A status of ParseString with the value in result for status 0, or kTooDeep.
int EvaluateByClimbing(const char* text, double& result);

// A status of ParseString with the value in result for status 0.
int EvaluateByReduction(const char* text, double& result);

}  // namespace zelgeo::expression
