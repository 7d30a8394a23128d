// A plain recursive-descent evaluator of + - * / ^ and parentheses, the limit ParseString
// is measured against: one pass over the text, no tokens stored, no allocation. It reads
// numbers the way ParseString does (digit by digit, the fraction by a scale of 0.1), so both
// give the same doubles on the benchmark's expressions.
#pragma once

#include <cmath>

namespace plain {

class Evaluator {
  public:
    // The value of text, or false when it is not a well-formed expression.
    bool Evaluate(const char* text, double* value) {
        p_ = text;
        ok_ = true;
        const double v = Sum();
        if (!ok_ || *p_ != '\0') return false;
        *value = v;
        return true;
    }

  private:
    // A sign is allowed only first in a sum: at the start and after an opening parenthesis.
    double Sum() {
        double sign = 1.0;
        if (*p_ == '-' || *p_ == '+') sign = *p_++ == '-' ? -1.0 : 1.0;
        double v = sign * Product();
        while (*p_ == '+' || *p_ == '-') {
            const char op = *p_++;
            const double r = Product();
            v = op == '+' ? v + r : v - r;
        }
        return v;
    }

    double Product() {
        double v = Power();
        while (*p_ == '*' || *p_ == '/') {
            const char op = *p_++;
            const double r = Power();
            v = op == '*' ? v * r : v / r;
        }
        return v;
    }

    double Power() {
        const double base = Primary();
        if (*p_ != '^') return base;
        ++p_;
        const double exponent = Power();  // right to left: 2^3^2 = 2^9
        return std::pow(base, exponent);
    }

    double Primary() {
        if (*p_ == '(') {
            ++p_;
            const double v = Sum();
            if (*p_ != ')')
                ok_ = false;
            else
                ++p_;
            return v;
        }
        if (!IsDigit(*p_) && *p_ != '.') {
            ok_ = false;
            return 0.0;
        }
        double v = 0.0;
        while (IsDigit(*p_))
            v = v * 10.0 + (*p_++ - '0');
        if (*p_ == '.') {
            ++p_;
            double scale = 1.0;
            while (IsDigit(*p_)) {
                scale = scale * 0.1;
                v = v + (*p_++ - '0') * scale;
            }
        }
        return v;
    }

    static bool IsDigit(char c) { return c >= '0' && c <= '9'; }

    const char* p_ = nullptr;
    bool ok_ = true;
};

}  // namespace plain
