// An evaluator of ParseString's expressions written from the header's description alone, in
// two plain passes: the text to a token list, then recursive descent over the list. It shares
// nothing with the library's parser, so the two disagree only where one of them is wrong.
#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace zelgeo_fuzz {

struct ReferenceOutcome {
    enum Kind { Value, Syntax, Arithmetic, BadPower };
    Kind kind = Value;
    double value = 0.0;
    // For a syntax error: whether the text holds an operator that can fail on its own (/ or %
    // for the arithmetic failure, ^ for the power without a value). The library evaluates as
    // it reads, so it may meet such a failure before it sees the error in the syntax.
    bool mayDivide = false;
    bool mayRaise = false;
    // The descent recurses once per parenthesis and per ^: texts with more than
    // kMaxRecursion of them are not evaluated (tooDeep), to keep off the stack's limit.
    bool tooDeep = false;
};

class ExpressionReference {
  public:
    static constexpr std::size_t kMaxRecursion = 2000;

    static ReferenceOutcome Evaluate(const std::string& text) {
        ExpressionReference r;
        r.Tokenise(text);
        return r.Parse();
    }

  private:
    struct Token {
        char op;  // one of + - * / % ^ ( ) or 'n' for a number
        double number;
    };

    // Letters, spaces and tabs are skipped; CR, LF and '=' end the expression; operators are
    // tokens; a digit or '.' starts a number; anything else ends the text. A number's integer
    // part ignores commas; a second point or a comma in its fraction drops the number and
    // ends the text.
    void Tokenise(const std::string& text) {
        std::size_t i = 0;
        const auto at = [&](std::size_t k) { return k < text.size() ? text[k] : '\0'; };
        const auto digit = [](char c) { return c >= '0' && c <= '9'; };
        for (;;) {
            const char c = at(i);
            if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == ' ' || c == '\t') {
                ++i;
            } else if (c == '+' || c == '-' || c == '*' || c == '/' || c == '%' || c == '^' ||
                       c == '(' || c == ')') {
                tokens_.push_back({c, 0.0});
                ++i;
            } else if (digit(c) || c == '.') {
                double value = 0.0;
                while (digit(at(i)) || at(i) == ',') {
                    if (at(i) != ',') value = value * 10.0 + (at(i) - '0');
                    ++i;
                }
                if (at(i) == '.') {
                    double scale = 1.0;
                    for (++i; digit(at(i)); ++i) {
                        scale = scale * 0.1;
                        value = value + (at(i) - '0') * scale;
                    }
                    if (at(i) == '.' || at(i) == ',') return;
                }
                tokens_.push_back({'n', value});
            } else {
                return;
            }
        }
    }

    ReferenceOutcome Parse() {
        ReferenceOutcome out;
        std::size_t level = 0, recursion = 0;
        for (const Token& t : tokens_) {
            if (t.op == '/' || t.op == '%') out.mayDivide = true;
            if (t.op == '^') out.mayRaise = true;
            if (t.op == '(' || t.op == '^') ++recursion;
            if (t.op == '(') ++level;
            if (t.op == ')' && level > 0) --level;
        }
        if (recursion > kMaxRecursion) {
            out.tooDeep = true;
            return out;
        }
        // Opening parentheses alone are no expression; any other parenthesis left open is
        // closed at the end.
        bool onlyOpening = true;
        for (const Token& t : tokens_)
            onlyOpening = onlyOpening && t.op == '(';
        if (onlyOpening) return out;
        for (std::size_t k = 0; k < level; ++k)
            tokens_.push_back({')', 0.0});

        const double v = Sum();
        if (!syntaxOk_ || p_ != tokens_.size()) {
            out.kind = ReferenceOutcome::Syntax;
        } else if (failure_ != ReferenceOutcome::Value) {
            out.kind = failure_;
        } else {
            out.value = v;
        }
        return out;
    }

    char Peek() const { return p_ < tokens_.size() ? tokens_[p_].op : '\0'; }

    // A sign may open a sum (the start of the text or just inside '('); it applies to the
    // first term.
    double Sum() {
        double v;
        if (Peek() == '-' || Peek() == '+') {
            const bool minus = tokens_[p_++].op == '-';
            v = Term();
            if (minus) v = -v;
        } else {
            v = Term();
        }
        while (syntaxOk_ && (Peek() == '+' || Peek() == '-')) {
            const char op = tokens_[p_++].op;
            const double r = Term();
            v = op == '+' ? v + r : v - r;
        }
        return v;
    }

    double Term() {
        double v = Power();
        while (syntaxOk_ && (Peek() == '*' || Peek() == '/' || Peek() == '%')) {
            const char op = tokens_[p_++].op;
            const double r = Power();
            if (op == '*') {
                v = v * r;
            } else if (op == '/') {
                if (std::fabs(r) < 5e-14) Fail(ReferenceOutcome::Arithmetic);
                v = v / r;
            } else {
                v = Remainder(v, r);
            }
        }
        return v;
    }

    // Right to left: the exponent is itself a power, without a sign.
    double Power() {
        const double base = Primary();
        if (!syntaxOk_ || Peek() != '^') return base;
        ++p_;
        const double exponent = Power();
        const bool integral = std::trunc(exponent) == exponent;
        if ((base == 0.0 && exponent < 0.0) || (base < 0.0 && std::isfinite(exponent) && !integral))
            Fail(ReferenceOutcome::BadPower);
        return std::pow(base, exponent);
    }

    double Primary() {
        if (Peek() == 'n') return tokens_[p_++].number;
        if (Peek() == '(') {
            ++p_;
            const double v = Sum();
            if (Peek() != ')') {
                syntaxOk_ = false;
                return 0.0;
            }
            ++p_;
            return v;
        }
        syntaxOk_ = false;
        return 0.0;
    }

    // Both operands truncated toward zero must be 32-bit integers, the right one not 0; the
    // remainder has the sign of the left.
    double Remainder(double left, double right) {
        const double l = std::trunc(left), r = std::trunc(right);
        const auto in32 = [](double x) { return x >= -2147483648.0 && x <= 2147483647.0; };
        if (!in32(l) || !in32(r) || r == 0.0) {
            Fail(ReferenceOutcome::Arithmetic);
            return 0.0;
        }
        return static_cast<double>(static_cast<std::int64_t>(l) % static_cast<std::int64_t>(r));
    }

    // The first failure in the order of evaluation is the one reported.
    void Fail(ReferenceOutcome::Kind kind) {
        if (failure_ == ReferenceOutcome::Value) failure_ = kind;
    }

    std::vector<Token> tokens_;
    std::size_t p_ = 0;
    bool syntaxOk_ = true;
    ReferenceOutcome::Kind failure_ = ReferenceOutcome::Value;
};

}  // namespace zelgeo_fuzz
