// Number text: a double as decimal text with a chosen number of decimals, and comma-separated
// numbers read back. Neither depends on the process locale: the decimal point is always '.'.
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <limits>
#include <system_error>

#include "zelgeo.h"

namespace {

constexpr int kSignificant = 14;
constexpr std::size_t kOutSize = 128;           // the caller's buffer
constexpr std::size_t kMaxText = kOutSize - 1;  // characters before the NUL
constexpr int kMaxFixedIntegerDigits = 125;     // "-" + 125 digits + "." fits kMaxText

// The value's 14 significant digits, correctly rounded, and the position of the decimal
// point relative to the first of them (value = 0.D x 10^dec).
struct Digits {
    char d[kSignificant];
    int dec;
};

Digits SignificantDigits(double magnitude) {
    Digits out{};
    if (magnitude == 0.0) {
        std::memset(out.d, '0', sizeof out.d);
        out.dec = 0;  // written like the values in [0.1, 1): "0." and fourteen digits
        return out;
    }
    // Scientific form with 13 fraction digits is exactly the 14 rounded digits:
    // "d.ddddddddddddde+XX".
    char sci[32];
    const auto r = std::to_chars(sci, sci + sizeof sci, magnitude, std::chars_format::scientific,
                                 kSignificant - 1);
    out.d[0] = sci[0];
    std::memcpy(out.d + 1, sci + 2, kSignificant - 1);
    const char* e = sci + 2 + (kSignificant - 1) + 1;  // just after 'e'
    const bool negExp = *e == '-';
    int exp = 0;
    for (const char* p = e + 1; p < r.ptr; ++p)
        exp = exp * 10 + (*p - '0');
    out.dec = (negExp ? -exp : exp) + 1;
    return out;
}

// Appends with a bound: the text never grows past kMaxText characters.
class Text {
  public:
    explicit Text(char* buf) : buf_(buf) {}
    void Put(char c) {
        if (len_ < kMaxText) buf_[len_++] = c;
    }
    void Put(const char* s, std::size_t n) {
        for (std::size_t i = 0; i < n; ++i)
            Put(s[i]);
    }
    void Repeat(char c, int n) {
        for (int i = 0; i < n && len_ < kMaxText; ++i)
            buf_[len_++] = c;
    }
    std::size_t size() const { return len_; }
    void Resize(std::size_t n) { len_ = n; }
    char At(std::size_t i) const { return buf_[i]; }
    void Finish() { buf_[len_] = '\0'; }

  private:
    char* buf_;
    std::size_t len_ = 0;
};

// Cuts the characters after the point at `point` as `digits` asks (see the header).
void TrimFraction(Text& t, std::size_t point, int digits) {
    const std::size_t fraction = t.size() - point - 1;
    if (digits >= 0) {
        if (static_cast<std::size_t>(digits) < fraction) t.Resize(point + 1 + digits);
    } else if (digits == -1) {
        t.Resize(point);
    } else {
        std::size_t n = t.size();
        while (n > point + 1 && t.At(n - 1) == '0')
            --n;
        if (digits == -3 && n == point + 1) n = point;
        t.Resize(n);
    }
}

void WriteNonFinite(double value, char* out) {
    const char* s = std::isnan(value) ? "nan" : (value < 0 ? "-inf" : "inf");
    std::memcpy(out, s, std::strlen(s) + 1);
}

// Field parser of GetVal: white space, sign, digits, point, exponent, as the C library reads
// a double in the "C" locale, but only decimal numbers (no hexadecimal, no inf or nan).
bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

double ParseField(const char* p, const char* end) {
    while (p < end && IsSpace(*p))
        ++p;
    bool negative = false;
    if (p < end && (*p == '+' || *p == '-')) negative = *p++ == '-';
    const char* start = p;

    // Order of magnitude of the mantissa, to tell overflow from underflow below.
    long order = 0;
    bool significant = false, anyDigit = false;
    for (; p < end && IsDigit(*p); ++p) {
        anyDigit = true;
        if (*p != '0') significant = true;
        if (significant) ++order;
    }
    if (p < end && *p == '.') {
        for (++p; p < end && IsDigit(*p); ++p) {
            anyDigit = true;
            if (significant) continue;
            if (*p != '0')
                significant = true;
            else
                --order;
        }
    }
    if (!anyDigit) return 0.0;
    long exponent = 0;
    if (p < end && (*p == 'e' || *p == 'E')) {
        const char* q = p + 1;
        bool negExp = false;
        if (q < end && (*q == '+' || *q == '-')) negExp = *q++ == '-';
        if (q < end && IsDigit(*q)) {
            for (; q < end && IsDigit(*q); ++q)
                if (exponent < 100000) exponent = exponent * 10 + (*q - '0');
            if (negExp) exponent = -exponent;
            p = q;
        }
    }

    double v = 0.0;
    const auto r = std::from_chars(start, p, v, std::chars_format::general);
    if (r.ec == std::errc::result_out_of_range)
        v = order + exponent > 0 ? std::numeric_limits<double>::infinity() : 0.0;
    return negative ? -v : v;
}

}  // namespace

extern "C" {

ZELGEO_API void ZELGEO_CALL DoubleToString(double value, char* out, int digits) {
    if (out == nullptr) return;
    if (!std::isfinite(value)) {
        WriteNonFinite(value, out);
        return;
    }
    const Digits d = SignificantDigits(std::fabs(value));
    Text t(out);
    if (value < 0.0) t.Put('-');
    std::size_t point;
    if (d.dec <= 0) {
        t.Put('0');
        point = t.size();
        t.Put('.');
        t.Repeat('0', -d.dec);
        t.Put(d.d, kSignificant);  // cut at kMaxText below about 1e-110
    } else if (d.dec <= kSignificant) {
        t.Put(d.d, d.dec);
        point = t.size();
        t.Put('.');
        t.Put(d.d + d.dec, kSignificant - d.dec);
    } else if (d.dec <= kMaxFixedIntegerDigits) {
        t.Put(d.d, kSignificant);
        t.Repeat('0', d.dec - kSignificant);
        point = t.size();
        t.Put('.');
    } else {
        // Too many integer digits for the buffer: exponent form, trimmed like the others.
        t.Put(d.d[0]);
        point = t.size();
        t.Put('.');
        t.Put(d.d + 1, kSignificant - 1);
        TrimFraction(t, point, digits);
        t.Put('e');
        t.Put('+');
        const int exp = d.dec - 1;  // 125 to 308
        t.Put(static_cast<char>('0' + exp / 100));
        t.Put(static_cast<char>('0' + exp / 10 % 10));
        t.Put(static_cast<char>('0' + exp % 10));
        t.Finish();
        return;
    }
    TrimFraction(t, point, digits);
    t.Finish();
}

ZELGEO_API void ZELGEO_CALL GetVal(const char* text, double* values, int count) {
    if (text == nullptr || values == nullptr || count <= 0) return;
    const char* field = text;
    for (int i = 0; i < count; ++i) {
        const char* end = field;
        while (*end != '\0' && *end != ',')
            ++end;
        values[i] = ParseField(field, end);
        if (*end == '\0') break;
        field = end + 1;
    }
}

}  // extern "C"
