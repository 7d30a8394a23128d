// Arithmetic expressions typed by the user: a tokeniser read on demand and an operator
// precedence parser with two priorities per token kind, reducing handles in place.
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "expression_storage.h"
#include "zelgeo.h"

namespace zelgeo::detail {

ExpressionStorage& ExpressionStorageFunctions() {
    static ExpressionStorage functions{&std::malloc, &std::free};
    return functions;
}

}  // namespace zelgeo::detail

namespace {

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

// What each byte is to the tokeniser: an operator token, the start of a number, a byte to
// skip, or the end of the text.
enum class CharClass : std::uint8_t { Stop, Skip, Digit, Operator };

struct CharInfo {
    CharClass cls;
    Entry token;  // for an operator
};

constexpr std::array<CharInfo, 256> BuildCharTable() {
    std::array<CharInfo, 256> t{};  // Stop: NUL, CR, LF, '=' and everything not listed
    for (int c = 'A'; c <= 'Z'; ++c)
        t[c].cls = CharClass::Skip;
    for (int c = 'a'; c <= 'z'; ++c)
        t[c].cls = CharClass::Skip;
    t[' '].cls = t['\t'].cls = CharClass::Skip;
    for (int c = '0'; c <= '9'; ++c)
        t[c].cls = CharClass::Digit;
    t['.'].cls = CharClass::Digit;
    const std::pair<char, Kind> operators[] = {
        {'+', Kind::Plus},   {'-', Kind::Minus}, {'*', Kind::Times}, {'/', Kind::Divide},
        {'%', Kind::Modulo}, {'^', Kind::Power}, {'(', Kind::Open},  {')', Kind::Close},
    };
    for (const auto& [c, k] : operators)
        t[static_cast<unsigned char>(c)] = {CharClass::Operator, Token(k)};
    return t;
}

constexpr auto kChars = BuildCharTable();

bool IsDigit(unsigned char c) {
    return c >= '0' && c <= '9';
}

// Hands out one token at a time; once the text has ended it gives the end marker for ever,
// which is the end token that closes every token list.
class Tokeniser {
  public:
    explicit Tokeniser(const char* text) : p_(reinterpret_cast<const unsigned char*>(text)) {}

    Entry Next() {
        for (;;) {
            const CharInfo info = kChars[*p_];
            if (info.cls == CharClass::Skip) {
                ++p_;
                continue;
            }
            if (info.cls == CharClass::Operator) {
                ++p_;
                return info.token;
            }
            double value = 0.0;
            if (info.cls == CharClass::Digit && ReadNumber(value))
                return Token(Kind::Number, value);
            // NUL, CR, LF, '=', a broken number or any other character: the text ends here,
            // and every later call gives the end marker.
            p_ = reinterpret_cast<const unsigned char*>("");
            return Token(Kind::End);
        }
    }

  private:
    // Integer part with commas ignored, then the fraction digit by digit. A second point or a
    // comma in the fraction discards the number (false).
    bool ReadNumber(double& value) {
        for (;; ++p_) {
            if (IsDigit(*p_))
                value = value * 10.0 + (*p_ - '0');
            else if (*p_ != ',')
                break;
        }
        if (*p_ != '.') return true;
        double scale = 1.0;
        for (++p_;; ++p_) {
            if (IsDigit(*p_)) {
                scale = scale * 0.1;
                value = value + (*p_ - '0') * scale;
            } else if (*p_ == '.' || *p_ == ',') {
                return false;
            } else {
                return true;
            }
        }
    }

    const unsigned char* p_;
};

bool IsBinary(Kind k) {
    return k >= Kind::Plus && k <= Kind::Power;
}

// % on operands truncated toward zero; outside the 32-bit range (or NaN) there is no such
// integer, which is reported like a zero divisor.
int Remainder(double left, double right, double& out) {
    constexpr double kMin = -2147483648.0, kMax = 2147483647.0;
    const double l = std::trunc(left), r = std::trunc(right);
    if (!(l >= kMin && l <= kMax && r >= kMin && r <= kMax)) return kArithmetic;
    const auto li = static_cast<std::int64_t>(l), ri = static_cast<std::int64_t>(r);
    if (ri == 0) return kArithmetic;
    out = static_cast<double>(li % ri);  // 64-bit: INT_MIN % -1 is 0, not a trap
    return kOk;
}

int Apply(Kind op, double left, double right, double& out) {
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
            out = std::pow(left, right);
            return kOk;
        default:
            return kSyntax;
    }
}

// The parse stack's storage beyond the buffer on the machine stack: one block, sized once
// from the text, released when the evaluation ends.
class HeapBlock {
  public:
    HeapBlock() = default;
    ~HeapBlock() {
        if (block_ != nullptr) zelgeo::detail::ExpressionStorageFunctions().release(block_);
    }
    HeapBlock(const HeapBlock&) = delete;
    HeapBlock& operator=(const HeapBlock&) = delete;

    // Every entry above the bottom is a token of at least one character of the text, but for
    // one closing parenthesis added at the end, which is reduced before the next is added:
    // strlen + 2 entries always suffice, so a second block is never needed.
    Entry* Take(const char* text, const Entry* used, std::size_t count, std::size_t& capacity) {
        if (block_ != nullptr) return nullptr;
        const std::size_t length = std::strlen(text);
        if (length > SIZE_MAX / sizeof(Entry) - 3) return nullptr;
        capacity = length + 3;
        block_ = static_cast<Entry*>(
            zelgeo::detail::ExpressionStorageFunctions().allocate(capacity * sizeof(Entry)));
        if (block_ != nullptr) std::memcpy(block_, used, count * sizeof(Entry));
        return block_;
    }

  private:
    Entry* block_ = nullptr;
};

// Rewrites the entries above i, left to right and compactly in place, into values. (Numbers
// never stand on the stack: they become values as they are pushed.)
int Reduce(Entry* st, std::size_t i, std::size_t& top) {
    // The usual handle first: value operator value.
    if (top == i + 3 && st[i + 1].kind == Kind::Value && IsBinary(st[i + 2].kind) &&
        st[i + 3].kind == Kind::Value) {
        top = i + 1;
        return Apply(st[i + 2].kind, st[i + 1].value, st[i + 3].value, st[i + 1].value);
    }
    std::size_t k = i + 1, w = i + 1;
    while (k <= top) {
        const Entry& e = st[k];
        const bool valueNext = k + 1 <= top && st[k + 1].kind == Kind::Value;
        double v = 0.0;
        if ((e.kind == Kind::Minus || e.kind == Kind::Plus) && valueNext) {
            v = e.kind == Kind::Minus ? -st[k + 1].value : st[k + 1].value;
            k += 2;
        } else if (e.kind == Kind::Open && valueNext && k + 2 <= top &&
                   st[k + 2].kind == Kind::Close) {
            v = st[k + 1].value;
            k += 3;
        } else if (e.kind == Kind::Value && k + 2 <= top && IsBinary(st[k + 1].kind) &&
                   st[k + 2].kind == Kind::Value) {
            const int status = Apply(st[k + 1].kind, e.value, st[k + 2].value, v);
            if (status != kOk) return status;
            k += 3;
        } else {
            return kSyntax;
        }
        st[w++] = Token(Kind::Value, v);
    }
    top = w - 1;
    return kOk;
}

constexpr std::size_t kLocalEntries = 64;

int Evaluate(const char* text, double& result) {
    Entry local[kLocalEntries];
    HeapBlock heap;
    Entry* st = local;
    std::size_t capacity = kLocalEntries;
    std::size_t top = 0;
    std::size_t topOperator = 0;  // the highest entry that is not a reduced value
    std::size_t open = 0;         // opening parentheses pushed and not yet closed
    st[0] = Token(Kind::End);
    Tokeniser tokens(text);
    Entry b = tokens.Next();
    for (;;) {
        // At the end every parenthesis still open is closed, innermost first: an end marker
        // pushed above it would end the parse with the values below it unreduced. A text of
        // opening parentheses alone holds no expression.
        if (b.kind == Kind::End && open > 0) {
            if (top == open) break;
            b = Token(Kind::Close);
        }
        // Neither the topmost operator nor a token has a negative priority, so the parse
        // ends only on two end markers.
        if (st[topOperator].onStack <= b.incoming) {
            if (b.kind == Kind::End && st[topOperator].kind == Kind::End) break;
            if (top + 1 == capacity) {
                st = heap.Take(text, st, top + 1, capacity);
                if (st == nullptr) return kNoStorage;
            }
            if (b.kind == Kind::Number) {
                // A number on top outranks every incoming token and the entry below it
                // ranks under a number, so the next step would reduce the number alone: to a
                // value, or to a syntax error when values lie below it. Done here at once.
                if (top != topOperator) return kSyntax;
                st[++top] = Token(Kind::Value, b.value);
            } else {
                topOperator = ++top;
                st[top] = b;
                if (b.kind == Kind::Open) ++open;
                if (b.kind == Kind::Close && open > 0) --open;
            }
            b = tokens.Next();
            continue;
        }
        // The handle: from the topmost operator down to the first operator i that ranks under
        // the one above it. topOperator > 0 here: the bottom marker ranks under every token.
        std::size_t j = topOperator, i;
        for (;;) {
            i = j - 1;
            while (i > 0 && st[i].kind == Kind::Value)
                --i;
            if (st[i].onStack < st[j].incoming) break;
            if (i == 0) return kSyntax;
            j = i;
        }
        const int status = Reduce(st, i, top);
        if (status != kOk) return status;
        topOperator = i;  // only values are left above it
    }
    result = 0.0;
    for (std::size_t k = 1; k <= top; ++k) {
        if (st[k].kind == Kind::Value) {
            result = st[k].value;
            break;
        }
    }
    return kOk;
}

}  // namespace

extern "C" {

ZELGEO_API int ZELGEO_CALL ParseString(const char* text, double* result) {
    if (result != nullptr) *result = 0.0;
    if (text == nullptr) return kOk;
    double value = 0.0;
    const int status = Evaluate(text, value);
    if (status == kOk && result != nullptr) *result = value;
    return status;
}

}  // extern "C"
