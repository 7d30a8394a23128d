#include "abi/Args.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

namespace zelsim {

std::string Args::Str(std::size_t i) const {
    return std::string(View(i));
}

std::string_view Args::View(std::size_t i) const {
    const PelmoraArg& a = args_[i];
    if (a.type != PELMORA_VT_BSTR) return {};
    std::size_t n = 0;
    const char* s = lib_.string_get(static_cast<const PelmoraString*>(a.ref), &n);
    return s ? std::string_view(s, n) : std::string_view();
}

void Args::SetStr(std::size_t i, std::string_view text) const {
    const PelmoraArg& a = args_[i];
    if (a.type != PELMORA_VT_BSTR || byValue(i)) return;
    lib_.string_assign(static_cast<PelmoraString*>(a.ref), text.data(), text.size());
}

std::string Args::Text(std::size_t i) const {
    if (args_[i].type != PELMORA_VT_BSTR) return NumberText(Number(i));
    std::string out = "\"";
    for (char c : Str(i)) {
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out + '"';
}

namespace {

// The count of decimal digits of a whole number below 10^5.
[[gnu::always_inline]] inline int DigitsOfSmall(uint64_t v) {
    return v >= 10000 ? 5 : v >= 1000 ? 4 : v >= 100 ? 3 : v >= 10 ? 2 : 1;
}

// Writes the last `width` decimal digits of v (leading zeros included) to end backwards,
// two at a time: the texts are short, and a copy or fill would cost a call. Returns where
// they start; v is left with the digits not written.
[[gnu::always_inline]] inline char* DigitsBack(char* end, uint64_t& v, int width) {
    static constexpr char kPairs[] =
        "0001020304050607080910111213141516171819202122232425262728293031323334353637383940414243"
        "4445464748495051525354555657585960616263646566676869707172737475767778798081828384858687"
        "888990919293949596979899";
    for (; width >= 2; width -= 2) {
        end -= 2;
        std::memcpy(end, kPairs + 2 * (v % 100), 2);
        v /= 100;
    }
    if (width > 0) {
        *--end = static_cast<char>('0' + v % 10);
        v /= 10;
    }
    return end;
}

[[gnu::always_inline]] inline int DigitCount(uint64_t v) {
    int n = 1;
    for (; v >= 10000; v /= 10000)
        n += 4;
    return n + (v >= 10) + (v >= 100) + (v >= 1000);
}

// Below 2^51 units of a decimal scale the count of units is exact, the decimal it makes
// reads back as the value when dividing it back does, and the double's spacing is under half
// a unit, so no decimal of fewer digits reads back as it.
constexpr double kExact = 2251799813685248.0;  // 2^51

// The shortest text of the value digits * 10^last (digits > 0, below 2^51 units of a
// scale of at most 10^6 as above) as std::to_chars writes it: fixed or scientific, whichever
// is shorter, fixed on a tie.
char* WriteDecimal(char* out, bool negative, uint64_t digits, int last) {
    static constexpr uint64_t kPowers[] = {1,
                                           10,
                                           100,
                                           1000,
                                           10000,
                                           100000,
                                           1000000,
                                           10000000,
                                           100000000,
                                           1000000000,
                                           10000000000,
                                           100000000000,
                                           1000000000000,
                                           10000000000000,
                                           100000000000000,
                                           1000000000000000};
    // The significant digits, and the power of ten of the last of them.
    while (digits % 100 == 0) {
        digits /= 100;
        last += 2;
    }
    if (digits % 10 == 0) {
        digits /= 10;
        ++last;
    }
    const int n = DigitCount(digits);
    const int exponent = last + n - 1;  // of the first digit
    if (negative) *out++ = '-';
    const int fixedLength =
        exponent >= 0 ? std::max(n, exponent + 1) + (n > exponent + 1) : n + 1 - exponent;
    const int scientificLength = n + (n > 1) + 4;  // d.ddde+XX: |exponent| < 100 here
    if (fixedLength <= scientificLength) {
        char* const end = out + fixedLength;
        if (exponent < 0) {  // 0.000ddd
            out[0] = '0';
            out[1] = '.';
            DigitsBack(end, digits, fixedLength - 2);
        } else if (last >= 0) {  // ddd000: below 10^16
            digits *= kPowers[last];
            DigitsBack(end, digits, fixedLength);
        } else {  // ddd.ddd
            char* const point = DigitsBack(end, digits, -last) - 1;
            *point = '.';
            DigitsBack(point, digits, exponent + 1);
        }
        return end;
    }
    // d.ddde+XX
    char* end = out + 1;
    if (n > 1) {
        end = out + n + 1;
        DigitsBack(end, digits, n - 1)[-1] = '.';
    }
    out[0] = static_cast<char>('0' + digits);
    const int e = exponent < 0 ? -exponent : exponent;
    end[0] = 'e';
    end[1] = exponent < 0 ? '-' : '+';
    end[2] = static_cast<char>('0' + e / 10);
    end[3] = static_cast<char>('0' + e % 10);
    return end + 4;
}

// The shortest text of a value that is a whole number of millionths (or thousandths, or
// units, for larger values) small enough for WriteDecimal; nullptr for any other value.
char* WriteFewDecimals(char* out, double value) {
    static constexpr struct {
        double scale;
        int decimals;
    } kScales[] = {{1e6, 6}, {1e3, 3}, {1, 0}};
    const double magnitude = std::fabs(value);
    for (const auto& [scale, decimals] : kScales) {
        const double units = magnitude * scale;
        if (!(units < kExact)) continue;
        // Rounded by hand: units + 0.5 is exact here, and std::nearbyint is a call on the
        // baseline x86-64.
        const auto digits = static_cast<uint64_t>(units + 0.5);
        if (static_cast<double>(digits) / scale != magnitude) return nullptr;  // also 0
        return WriteDecimal(out, value < 0, digits, -decimals);
    }
    return nullptr;
}

}  // namespace

char* WriteNumberText(char* out, double value) {
    if (value == 0) {  // no "-0"
        *out = '0';
        return out + 1;
    }
    // Most numbers the host writes have few decimals (picks, page coordinates in
    // thousandths, heights): those are written directly, at a fraction of the cost of the
    // general shortest conversion. From 1 to below 10^5 a whole number of millionths is
    // never shorter in scientific notation: its units, then its decimals less their
    // trailing zeros.
    const double magnitude = std::fabs(value);
    if (magnitude >= 1 && magnitude < 1e5) {
        const double units = magnitude * 1e6;  // below 2^51: see kExact
        uint64_t digits = static_cast<uint64_t>(units + 0.5);
        if (static_cast<double>(digits) / 1e6 == magnitude) {
            if (value < 0) *out++ = '-';
            uint64_t whole = digits / 1000000;
            const uint64_t fraction = digits % 1000000;
            const int width = DigitsOfSmall(whole);
            out += width;
            DigitsBack(out, whole, width);
            if (fraction == 0) return out;
            *out = '.';
            digits = fraction;
            char* end = out + 7;
            DigitsBack(end, digits, 6);
            while (end[-1] == '0')
                --end;
            return end;
        }
    }
    if (char* end = WriteFewDecimals(out, value)) return end;
    return std::to_chars(out, out + kNumberTextMax, value).ptr;
}

char* WriteThousandths(char* out, double thousandths) {
    const double magnitude = std::fabs(thousandths);
    if (magnitude == 0) {
        *out = '0';
        return out + 1;
    }
    // Below 10^5 units fixed notation is never longer than scientific (at most a tie), so
    // the text is the units, then up to three decimals less their trailing zeros: most page
    // coordinates, written without finding the shortest form.
    if (magnitude < 1e8) {
        const auto whole = static_cast<uint32_t>(magnitude);
        if (static_cast<double>(whole) == magnitude) {
            if (thousandths < 0) *out++ = '-';
            uint64_t units = whole / 1000;
            const uint32_t rest = whole % 1000;
            const int width = DigitsOfSmall(units);
            out += width;
            DigitsBack(out, units, width);
            if (rest == 0) return out;
            out[0] = '.';
            out[1] = static_cast<char>('0' + rest / 100);
            out[2] = static_cast<char>('0' + rest / 10 % 10);
            out[3] = static_cast<char>('0' + rest % 10);
            return out + (rest % 10 ? 4 : rest % 100 ? 3 : 2);
        }
    }
    if (magnitude < kExact) {
        const auto whole = static_cast<uint64_t>(magnitude);
        if (static_cast<double>(whole) == magnitude)
            return WriteDecimal(out, thousandths < 0, whole, -3);
    }
    return WriteNumberText(out, thousandths / 1000);
}

std::string NumberText(double value) {
    char buf[kNumberTextMax];
    return std::string(buf, WriteNumberText(buf, value));
}

std::string TypeName(int32_t type, bool byValue) {
    std::string name;
    switch (type) {
        case PELMORA_VT_I2:
            name = "i2";
            break;
        case PELMORA_VT_I4:
            name = "i4";
            break;
        case PELMORA_VT_R8:
            name = "r8";
            break;
        case PELMORA_VT_BSTR:
            name = "str";
            break;
        case PELMORA_VT_BOOL:
            name = "bool";
            break;
        default:
            name = "vt" + std::to_string(type);
            break;
    }
    return byValue ? name + "-byval" : name;
}

}  // namespace zelsim
