// ParseString's precedence climbing parser against its operator precedence stack, the
// algorithm it stands in for: on every text the climber takes, the same status and the same
// bits of the value (failures included, so the order in which each meets them must agree).
// Texts as expression_texts.h makes them, nested up to and beyond the climber's depth.
#include <cstring>
#include <string>

#include "expression_parsers.h"
#include "expression_texts.h"
#include "fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace zelgeo_fuzz;
    namespace ex = zelgeo::expression;
    const std::string text = ExpressionText(data, size);
    const auto copy = Exact(text);
    double climbed = 123.0, reduced = 456.0;
    const int climbStatus = ex::EvaluateByClimbing(copy.get(), climbed);
    const int reduceStatus = ex::EvaluateByReduction(copy.get(), reduced);
    if (climbStatus == ex::kTooDeep) return 0;
    FUZZ_CHECK(climbStatus == reduceStatus);
    if (climbStatus == 0)
        FUZZ_CHECK(std::memcmp(&climbed, &reduced, sizeof climbed) == 0 ||
                   (climbed != climbed && reduced != reduced));
    return 0;
}
