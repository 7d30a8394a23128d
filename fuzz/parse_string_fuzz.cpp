// ParseString on any text: it answers one of its documented statuses, leaves the result at
// 0.0 unless it succeeds, frees what it allocates, and ignores everything after the "=" that
// ends an expression.
#include <cstring>

#include "fuzz_input.h"
#include "zelgeo.h"

namespace {

bool Documented(int status) {
    return status == 0 || status == 1 || status == 2 || status == 0x101 || status == 0x8000;
}

bool SameBits(double a, double b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace zelgeo_fuzz;
    Input input(data, size);
    const std::string text = input.Text();
    // Whatever follows the NUL that ends the text becomes a tail after "=".
    const std::size_t rest = text.size() < size ? text.size() + 1 : size;
    const std::string tail = Input(data + rest, size - rest).Text();
    std::string withTail = text;
    withTail += '=';
    withTail += tail;

    double result = 123.0;
    const int status = ParseString(Exact(text).get(), &result);
    FUZZ_CHECK(Documented(status));
    if (status != 0) FUZZ_CHECK(SameBits(result, 0.0));

    double tailResult = 456.0;
    const int tailStatus = ParseString(Exact(withTail).get(), &tailResult);
    FUZZ_CHECK(tailStatus == status);
    FUZZ_CHECK(SameBits(tailResult, result) || (result != result && tailResult != tailResult));
    return 0;
}
