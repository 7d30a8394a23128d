// GetVal on any text and count: it writes exactly the first min(count, fields) entries of a
// values array of exactly count doubles, each the field's number by the C conversion, and
// nothing at all for a count of zero or less.
#include <cstdlib>
#include <cstring>
#include <vector>

#include "fuzz_input.h"
#include "zelgeo.h"

namespace {

// A bit pattern no conversion produces, to see which entries were written.
constexpr std::uint64_t kUnwritten = 0x7FF4DEADBEEF0001ull;

bool Unwritten(double v) {
    std::uint64_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    return bits == kUnwritten;
}

std::vector<std::string> Fields(const std::string& text) {
    std::vector<std::string> fields(1);
    for (char c : text) {
        if (c == ',')
            fields.emplace_back();
        else
            fields.back() += c;
    }
    return fields;
}

// Whether strtod is the only reasonable reading of the field: plain decimal notation, so
// that choices about hexadecimal, infinity or NaN spellings do not matter.
bool PlainDecimal(const std::string& field) {
    return field.find_first_not_of(" \t+-.0123456789eE") == std::string::npos;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace zelgeo_fuzz;
    Input input(data, size);
    const int count = input.Take<std::int8_t>() % 40;  // -39 to 39
    const std::string text = input.Text();

    // Exactly count doubles, so that a write past them is caught; a count of zero or less
    // still gets a few, which must all stay unwritten.
    const std::size_t slots = count > 0 ? static_cast<std::size_t>(count) : 4;
    auto values = std::make_unique<double[]>(slots);
    for (std::size_t i = 0; i < slots; ++i)
        std::memcpy(&values[i], &kUnwritten, sizeof(double));

    GetVal(Exact(text).get(), values.get(), count);

    const auto fields = Fields(text);
    const std::size_t written =
        count > 0 ? std::min(static_cast<std::size_t>(count), fields.size()) : 0;
    for (std::size_t i = 0; i < slots; ++i) {
        if (i >= written) {
            FUZZ_CHECK(Unwritten(values[i]));
            continue;
        }
        FUZZ_CHECK(!Unwritten(values[i]));
        if (PlainDecimal(fields[i])) {
            const double expected = std::strtod(fields[i].c_str(), nullptr);
            FUZZ_CHECK(std::memcmp(&values[i], &expected, sizeof(double)) == 0);
        }
    }
    return 0;
}
