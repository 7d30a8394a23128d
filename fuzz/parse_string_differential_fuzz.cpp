// ParseString against an evaluator written independently from the header: the same status
// and the same bits of the value on every text the reference accepts, and a failure (never a
// success) on every text it rejects. The first byte chooses how the rest becomes a text: as
// it stands, or byte by byte through a table of fragments, so that short inputs already
// reach every kind of text (numbers with fractions and commas, broken numbers, signs, every
// operator, open, unclosed and surplus parentheses, skipped letters and blanks, the bytes
// that end an expression or the text, failing divisions, remainders and powers, and nesting
// deep enough for the parse stack to leave its buffer).
#include <cstring>
#include <string>

#include "expression_reference.h"
#include "fuzz_input.h"
#include "zelgeo.h"

namespace {

constexpr int kArithmetic = 1, kBadPower = 2, kSyntax = 0x8000;

const char* const kFragments[] = {
    "0",
    "1",
    "2",
    "7",
    "10",
    "0.5",
    ".25",
    "3.",
    "1,234",
    "1,5.5",
    "1.2.3",
    "4.5,6",
    "99999999999999999999",
    "0.00000000000001",
    "+",
    "-",
    "*",
    "/",
    "%",
    "^",
    "(",
    ")",
    "((((((((((((((((",
    "))))",
    " ",
    "\t",
    "x",
    "Ab",
    "=",
    "\r",
    "\n",
    "#",
    "\x82\x50",
    "/0",
    "%0",
    "0^-1",
    "0^(0-1)",
    "(-2)^0.5",
    "(0-8)^(1/3)",
    "5000000000%3",
    "2147483647.9%10",
    "(-2147483648)%(-1)",
    "1/0.00000000000004",
    "2^1024",
    "(1-1)",
};
constexpr std::size_t kFragmentCount = sizeof kFragments / sizeof kFragments[0];

std::string FromFragments(const std::uint8_t* data, std::size_t size) {
    std::string text;
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == 0xFF) break;  // the NUL no fragment can hold: the text ends there
        text += kFragments[data[i] % kFragmentCount];
    }
    return text;
}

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
