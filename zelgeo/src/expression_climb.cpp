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

    // A sum; a sign may open it and applies to its first term. (Each loop below has its
    // operand parsed at one place, which lets the compiler fold the levels together.)
    double Sum() {
        bool negate = false;
        int left = kAtStart;
        if (IsSum(next_)) {
            negate = next_ == Kind::Minus;
            Advance();
            left = kAfterSum;
        }
        double v = 0.0;
        Kind op = Kind::End;  // the operator before the term to come; End for the first
        for (;;) {
            const double r = Term(left);
            if (Failed()) return v;
            if (op == Kind::End)
                v = negate ? -r : r;
            else
                v = op == Kind::Plus ? v + r : v - r;
            if (!IsSum(next_)) return v;
            op = next_;
            Advance();
            left = kAfterSum;
        }
    }

    double Term(int left) {
        double v = 0.0;
        Kind op = Kind::End;  // the operator before the factor to come; End for the first
        for (;;) {
            const double r = Factor(left);
            if (Failed()) return v;
            if (op == Kind::End) {
                v = r;
            } else {
                double out = 0.0;
                Fail(Apply(op, v, r, out));
                if (Failed()) return v;
                v = out;
            }
            if (!IsProduct(next_)) return v;
            op = next_;
            Advance();
            left = kAfterProduct;
        }
    }

    // A primary with powers to its right, from the right. A number followed by none of ^, a
    // number or '(', the usual operand, is taken without descending.
    double Factor(int left) {
        if (next_ != Kind::Number) return Power(left);
        const double v = tokens_.Value();
        Advance();
        if (next_ != Kind::Power && next_ != Kind::Number && next_ != Kind::Open) return v;
        if (!Descend()) return 0.0;
        const double raised = Raise(Followed(v));
        --depth_;
        return raised;
    }

    double Power(int left) {
        if (!Descend()) return 0.0;
        const double v = Raise(Primary(left));
        --depth_;
        return v;
    }

    bool Descend() {
        if (++depth_ <= kMaxDepth) return true;
        Fail(kTooDeep);
        return false;
    }

    // base, or base ^ the factor after a ^ that follows it.
    double Raise(double base) {
        if (Failed() || next_ != Kind::Power) return base;
        Advance();
        const double exponent = Factor(kAfterPower);
        double v = base;
        if (!Failed()) Fail(Apply(Kind::Power, base, exponent, v));
        return v;
    }

    // An operand: a number or a parenthesised sum, and what may follow it directly.
    double Primary(int left) {
        switch (next_) {
            case Kind::Number: {
                const double v = tokens_.Value();
                Advance();
                return Followed(v);
            }
            case Kind::Open: {
                const double v = Group();
                if (Failed()) return 0.0;
                return Followed(v);
            }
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
                    Factor(own);
                }
                Fail(kSyntax);
                return 0.0;
            default:  // a sign not first in a sum, ')' or the end: an operand is missing
                Fail(next_ == Kind::End && OnlyOpening() ? kNoExpression : kSyntax);
                return 0.0;
        }
    }

    // Directly after an operand: a number fails at once; a parenthesis is taken and its sum
    // evaluated, the failure coming as the two are reduced.
    double Followed(double v) {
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

    // Each of next_, status_ and depth_ in its own 8 bytes: a test of two of them at once is
    // otherwise compiled into one wide load over their separate narrow stores, which the
    // processor cannot forward from the stores and waits for.
    alignas(8) Kind next_ = Kind::End;  // the next token; a number's value is tokens_.Value()
    alignas(8) int status_ = kOk;
    alignas(8) int depth_ = 0;
    const char* text_;
    Tokeniser tokens_;
};

}  // namespace

int EvaluateByClimbing(const char* text, double& result) {
    return Climber(text).Run(result);
}

}  // namespace zelgeo::expression
