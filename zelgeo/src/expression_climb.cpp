// ParseString's precedence climbing parser: recursive descent over the tokens, evaluating as
// it goes, with no stack of its own. It answers exactly as the operator precedence stack
// does, failures included: the stack performs its reductions in the order this parser
// applies its operators, and it finds some syntax errors only when a handle is reduced,
// after what stands inside that handle has been evaluated; those are the "deferred" cases
// below, which evaluate the same part first. Texts nested deeper than kMaxDepth are left to
// the stack (kTooDeep).
#include "expression_parsers.h"
#include "expression_tokens.h"

namespace zelgeo::expression {
namespace {

constexpr int kMaxDepth = 48;

// The priority on the stack of the operator left of an operand: what a token met where an
// operand belongs is compared with.
constexpr int kAtStart = 0;  // start of the text or just inside '('
constexpr int kAfterSum = 2;
constexpr int kAfterProduct = 4;
constexpr int kAfterPower = 5;

// The kinds are declared in the order + - * / %: one comparison pair for each group.
constexpr bool IsSum(Kind k) {
    return k >= Kind::Plus && k <= Kind::Minus;
}
constexpr bool IsProduct(Kind k) {
    return k >= Kind::Times && k <= Kind::Modulo;
}
static_assert(IsSum(Kind::Plus) && IsSum(Kind::Minus) && !IsSum(Kind::Times));
static_assert(IsProduct(Kind::Times) && IsProduct(Kind::Divide) && IsProduct(Kind::Modulo) &&
              !IsProduct(Kind::Power) && !IsProduct(Kind::Minus));

class Climber {
  public:
    explicit Climber(const char* text) : text_(text), tokens_(text) { Advance(); }

    int Run(double& result) {
        result = 0.0;
        if (next_ == Kind::End) return kOk;
        const double v = Sum();
        if (status_ == kOk && next_ == Kind::Close) Fail(kSyntax);  // unmatched
        if (status_ == kNoExpression) return kOk;
        if (status_ == kOk) result = v;
        return status_;
    }

  private:
    // Ends the parse like a failure, for a text of opening parentheses alone: no expression,
    // status 0 and the value 0.0.
    static constexpr int kNoExpression = -2;

    // Whether the text's tokens are opening parentheses alone; asked only where an operand
    // is missing at the end, so the usual texts never pay for it.
    bool OnlyOpening() const {
        Tokeniser probe(text_);
        Kind k = probe.NextKind();
        while (k == Kind::Open)
            k = probe.NextKind();
        return k == Kind::End;
    }

    void Advance() { next_ = tokens_.NextKind(); }
    void Fail(int status) {
        if (status_ == kOk) status_ = status;
    }
    bool Failed() const { return status_ != kOk; }

    // A sum; a sign may open it and applies to its first term.
    double Sum() {
        double v;
        if (IsSum(next_)) {
            const bool minus = next_ == Kind::Minus;
            Advance();
            v = Term(kAfterSum);
            if (minus) v = -v;
        } else {
            v = Term(kAtStart);
        }
        while (!Failed() && IsSum(next_)) {
            const Kind op = next_;
            Advance();
            const double r = Term(kAfterSum);
            if (Failed()) break;
            v = op == Kind::Plus ? v + r : v - r;
        }
        return v;
    }

    double Term(int left) {
        double v = Power(left);
        while (!Failed() && IsProduct(next_)) {
            const Kind op = next_;
            Advance();
            const double r = Power(kAfterProduct);
            if (Failed()) break;
            double out = 0.0;
            Fail(Apply(op, v, r, out));
            v = out;
        }
        return v;
    }

    // A primary with powers to its right, from the right.
    double Power(int left) {
        if (++depth_ > kMaxDepth) {
            Fail(kTooDeep);
            return 0.0;
        }
        const double base = Primary(left);
        double v = base;
        if (!Failed() && next_ == Kind::Power) {
            Advance();
            const double exponent = Power(kAfterPower);
            if (!Failed()) Fail(Apply(Kind::Power, base, exponent, v));
        }
        --depth_;
        return v;
    }

    // An operand: a number or a parenthesised sum, and what may follow it directly.
    double Primary(int left) {
        double v = 0.0;
        switch (next_) {
            case Kind::Number:
                v = tokens_.Value();
                Advance();
                break;
            case Kind::Open:
                v = Group();
                break;
            case Kind::Times:
            case Kind::Divide:
            case Kind::Modulo:
            case Kind::Power:
                // An operator where an operand belongs. The stack takes it when it ranks
                // above the operator on its left, evaluates the operand it then gets, and
                // fails on reducing the two; otherwise it fails at once.
                if (left <= kPriorities[static_cast<int>(next_)].incoming) {
                    const int own = kPriorities[static_cast<int>(next_)].onStack;
                    Advance();
                    Power(own);
                }
                Fail(kSyntax);
                return 0.0;
            default:  // a sign not first in a sum, ')' or the end: an operand is missing
                Fail(next_ == Kind::End && OnlyOpening() ? kNoExpression : kSyntax);
                return 0.0;
        }
        if (Failed()) return 0.0;
        // Directly after an operand: a number fails at once; a parenthesis is taken and its
        // sum evaluated, the failure coming as the two are reduced.
        if (next_ == Kind::Number) {
            Fail(kSyntax);
        } else if (next_ == Kind::Open) {
            Group();
            Fail(kSyntax);
        }
        return v;
    }

    // '(' sum ')', the closing parenthesis taken as given at the end of the text.
    double Group() {
        Advance();
        const double v = Sum();
        if (Failed()) return 0.0;
        if (next_ == Kind::Close) Advance();
        // Else the end: every parenthesis still open closes there. (Nothing else can follow
        // a sum: each level stops only at a token that no level above it takes.)
        return v;
    }

    const char* text_;
    Tokeniser tokens_;
    Kind next_ = Kind::End;  // the next token; a number's value is tokens_.Value()
    int status_ = kOk;
    int depth_ = 0;
};

}  // namespace

int EvaluateByClimbing(const char* text, double& result) {
    return Climber(text).Run(result);
}

}  // namespace zelgeo::expression
