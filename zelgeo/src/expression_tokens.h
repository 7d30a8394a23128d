// The tokens of ParseString's expressions, their priorities, the tokeniser and the
// arithmetic, shared by its two parsers. Internal.
#pragma once

#include <array>
#include <cmath>
#include <cstdint>
#include <utility>

namespace zelgeo::expression {

enum class Kind : std::uint8_t {
    End,
    Number,
    Plus,
    Minus,
    Times,
    Divide,
    Modulo,
    Power,
    Open,
    Close,
    Value,  // a reduced value: never an operator
};

// A token or a reduced value, carrying its two priorities so that the parse loop reads them
// from the entry itself.
struct Entry {
    Kind kind;
    std::int8_t onStack;
    std::int8_t incoming;
    double value;
};

struct Priorities {
    std::int8_t onStack, incoming;
};

// Indexed by Kind. + - * / % group from the left (on the stack above incoming), ^ from the
// right; a reduced value has none.
constexpr Priorities kPriorities[] = {
    {0, 0},    // end marker
    {11, 10},  // number
    {2, 1},    // +
    {2, 1},    // -
    {4, 3},    // *
    {4, 3},    // /
    {4, 3},    // %
    {5, 6},    // ^
    {0, 10},   // (
    {11, 0},   // )
    {-1, -1},  // value
};

constexpr Entry Token(Kind k, double value = 0.0) {
    const Priorities p = kPriorities[static_cast<int>(k)];
    return {k, p.onStack, p.incoming, value};
}

constexpr int kOk = 0;
constexpr int kArithmetic = 1;  // divisor near 0, modulo by 0, % operand beyond 32 bits
constexpr int kBadPower = 2;    // a power without a real value
constexpr int kNoStorage = 0x101;
constexpr int kSyntax = 0x8000;

constexpr double kSmallestDivisor = 5e-14;

// What each byte is to the tokeniser, as a Kind: End for NUL, CR, LF, '=' and everything
// not listed (the text ends there), Number for a digit or '.', an operator's own kind, or
// kSkip for a byte passed over. One byte each, so the table takes four cache lines.
constexpr Kind kSkip = Kind::Value;  // no byte stands for a reduced value

constexpr std::array<Kind, 256> BuildCharTable() {
    std::array<Kind, 256> t{};  // Kind::End
    for (int c = 'A'; c <= 'Z'; ++c)
        t[c] = kSkip;
    for (int c = 'a'; c <= 'z'; ++c)
        t[c] = kSkip;
    t[' '] = t['\t'] = kSkip;
    for (int c = '0'; c <= '9'; ++c)
        t[c] = Kind::Number;
    t['.'] = Kind::Number;
    const std::pair<char, Kind> operators[] = {
        {'+', Kind::Plus},   {'-', Kind::Minus}, {'*', Kind::Times}, {'/', Kind::Divide},
        {'%', Kind::Modulo}, {'^', Kind::Power}, {'(', Kind::Open},  {')', Kind::Close},
    };
    for (const auto& [c, k] : operators)
        t[static_cast<unsigned char>(c)] = k;
    return t;
}

constexpr auto kChars = BuildCharTable();

inline bool IsDigit(unsigned char c) {
    return static_cast<unsigned char>(c - '0') <= 9;
}

// Hands out one token at a time; once the text has ended it gives the end marker for ever,
// which is the end token that closes every token list.
class Tokeniser {
  public:
    explicit Tokeniser(const char* text) : p_(reinterpret_cast<const unsigned char*>(text)) {}

    // The next token's kind; for a number its value is Value() until the next call.
    Kind NextKind() {
        for (;;) {
            const Kind k = kChars[*p_];
            if (k == kSkip) {
                ++p_;
                continue;
            }
            if (k > Kind::Number) {  // an operator
                ++p_;
                return k;
            }
            if (k == Kind::Number && ReadNumber(value_)) return k;
            // NUL, CR, LF, '=', a broken number or any other character: the text ends here,
            // and every later call gives the end marker.
            p_ = reinterpret_cast<const unsigned char*>("");
            return Kind::End;
        }
    }

    double Value() const { return value_; }

    Entry Next() {
        const Kind k = NextKind();
        return Token(k, k == Kind::Number ? value_ : 0.0);
    }

  private:
    // Integer part with commas ignored, then the fraction digit by digit. A second point or a
    // comma in the fraction discards the number (false).
    bool ReadNumber(double& value) {
        // value = value * 10.0 + digit is exact while the value stays within 2^53, so up to
        // there the digits are gathered as an integer, which gives the same double sooner.
        // The scan runs on a local pointer, stored once at the end.
        constexpr std::uint64_t kExactLimit = ((std::uint64_t{1} << 53) - 9) / 10;
        const unsigned char* p = p_;
        std::uint64_t whole = 0;
        for (;; ++p) {
            const unsigned digit = *p - unsigned{'0'};
            if (digit <= 9) {
                if (whole > kExactLimit) break;
                whole = whole * 10 + digit;
            } else if (*p != ',') {
                break;
            }
        }
        value = static_cast<double>(whole);
        for (;; ++p) {
            if (IsDigit(*p))
                value = value * 10.0 + (*p - '0');
            else if (*p != ',')
                break;
        }
        if (*p == '.') {
            double scale = 1.0;
            for (++p; IsDigit(*p); ++p) {
                scale = scale * 0.1;
                value = value + (*p - '0') * scale;
            }
            if (*p == '.' || *p == ',') return false;
        }
        p_ = p;
        return true;
    }

    const unsigned char* p_;
    double value_ = 0.0;
};

inline bool IsBinary(Kind k) {
    return k >= Kind::Plus && k <= Kind::Power;
}

// % on operands truncated toward zero; outside the 32-bit range (or NaN) there is no such
// integer, which is reported like a zero divisor.
inline int Remainder(double left, double right, double& out) {
    constexpr double kMin = -2147483648.0, kMax = 2147483647.0;
    const double l = std::trunc(left), r = std::trunc(right);
    if (!(l >= kMin && l <= kMax && r >= kMin && r <= kMax)) return kArithmetic;
    const auto li = static_cast<std::int64_t>(l), ri = static_cast<std::int64_t>(r);
    if (ri == 0) return kArithmetic;
    out = static_cast<double>(li % ri);  // 64-bit: INT_MIN % -1 is 0, not a trap
    return kOk;
}

// std::pow(base, exponent), multiplied out for a whole base to a whole power from 1 to 64
// (3^2, 2^10, (-5)^3) while the product stays below 2^53: a product of two whole numbers
// that small is exact, and so is pow's result whenever the exact power is a double, so
// both give the same bits. Any product reaching 2^53 leaves the case to pow.
inline double Pow(double base, double exponent) {
    constexpr double kExact = 9007199254740992.0;  // 2^53
    if (exponent >= 1.0 && exponent <= 64.0 && std::fabs(base) < kExact) {
        const int n = static_cast<int>(exponent);
        if (n == exponent && static_cast<double>(static_cast<std::int64_t>(base)) == base) {
            double power = base;
            for (int i = 1; i < n; ++i) {
                power *= base;
                if (!(std::fabs(power) < kExact)) return std::pow(base, exponent);
            }
            return power;
        }
    }
    return std::pow(base, exponent);
}

inline int Apply(Kind op, double left, double right, double& out) {
    switch (op) {
        case Kind::Plus:
            out = left + right;
            return kOk;
        case Kind::Minus:
            out = left - right;
            return kOk;
        case Kind::Times:
            out = left * right;
            return kOk;
        case Kind::Divide:
            if (std::fabs(right) < kSmallestDivisor) return kArithmetic;
            out = left / right;
            return kOk;
        case Kind::Modulo:
            return Remainder(left, right, out);
        case Kind::Power:
            if (left == 0.0 && right < 0.0) return kBadPower;
            // A negative base has no real power for a finite non-integral exponent.
            if (left < 0.0 && std::isfinite(right) && std::trunc(right) != right) return kBadPower;
            out = Pow(left, right);
            return kOk;
        default:
            return kSyntax;
    }
}

}  // namespace zelgeo::expression
