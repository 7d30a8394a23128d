// ParseString against an evaluator written independently from the header: the same status
// and the same bits of the value on every text the reference accepts, and a failure (never a
// success) on every text it rejects. Texts as expression_texts.h makes them.
#include <cstring>
#include <string>

#include "expression_reference.h"
#include "expression_texts.h"
#include "fuzz_input.h"
#include "zelgeo.h"

namespace {

constexpr int kArithmetic = 1, kBadPower = 2, kSyntax = 0x8000;

bool SameBits(double a, double b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace zelgeo_fuzz;
    if (size == 0) return 0;
    const std::string text =
        (data[0] & 1) != 0 ? FromFragments(data + 1, size - 1) : Input(data + 1, size - 1).Text();
    const ReferenceOutcome expected = ExpressionReference::Evaluate(text);
    // Far beyond the parse stack's buffer nothing new is reached (the plain target covers
    // such texts for memory safety).
    if (expected.tooDeep) return 0;

    double result = 123.0;
    const int status = ParseString(Exact(text).get(), &result);
    switch (expected.kind) {
        case ReferenceOutcome::Value:
            FUZZ_CHECK(status == 0);
            FUZZ_CHECK(SameBits(result, expected.value) ||
                       (result != result && expected.value != expected.value));
            return 0;
        case ReferenceOutcome::Arithmetic:
            FUZZ_CHECK(status == kArithmetic);
            break;
        case ReferenceOutcome::BadPower:
            FUZZ_CHECK(status == kBadPower);
            break;
        case ReferenceOutcome::Syntax:
            FUZZ_CHECK(status == kSyntax || (status == kArithmetic && expected.mayDivide) ||
                       (status == kBadPower && expected.mayRaise));
            break;
    }
    FUZZ_CHECK(SameBits(result, 0.0));
    return 0;
}
