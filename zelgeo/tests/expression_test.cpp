/*
 * Checks ParseString, the evaluator of arithmetic texts, for its status code and for the value it
 * stores. Fixed tables of texts go through ParseString and then through the two parsers in
 * zelgeo::expression, which must give the same answers. Random well-formed texts from Generator
 * are compared with Reference, an independent evaluator that repeats the same number reading and
 * failure rules, while random character strings are checked for a known status alone. The last
 * part replaces the process-wide storage functions to count or refuse allocations, and the fixture
 * has to put them back after each test.
 */
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "case_names.h"
#include "expression_parsers.h"
#include "expression_storage.h"
#include "zelgeo.h"

namespace {

// These are the failure statuses the tests expect: division and remainder failures, powers without
// a real value, working storage that could not be had, and malformed texts. Success is 0.
constexpr int kArithmetic = 1;
constexpr int kBadPower = 2;
constexpr int kNoStorage = 257;
constexpr int kSyntax = 32768;

struct ExpressionCase {
    const char* text;
    int status;
    // Failing cases carry 0 here, because ParseString is expected to store 0 along with a failure
    // status and the value is compared either way.
    double value;
};

// gtest finds this by argument-dependent lookup, so it must stay in the namespace of
// ExpressionCase. Without it a failing case would be reported as the raw bytes of the struct.
void PrintTo(const ExpressionCase& c, std::ostream* os) {
    *os << case_names::Quoted(c.text);
}

// gtest wants names of letters, digits and underscores that are unique within one instantiation,
// which raw texts such as "1+2*3" are not. The same text must therefore not be listed twice in one
// table.
std::string ExpressionName(const ::testing::TestParamInfo<ExpressionCase>& info) {
    return case_names::Text(info.param.text);
}

// The TEST_P cases register under a prefix, as in Documented/Expression, so the plain
// TEST(Expression, ...) cases below form a suite of their own and do not clash with this fixture
// class.
class Expression : public ::testing::TestWithParam<ExpressionCase> {};

TEST_P(Expression, StatusAndValue) {
    const auto& c = GetParam();
    // No case expects 99, so a result that was never written fails the comparison below.
    double result = 99.0;
    EXPECT_EQ(ParseString(c.text, &result), c.status) << '"' << c.text << '"';
    EXPECT_EQ(result, c.value) << '"' << c.text << '"';
}

// Each of the two parsers alone: the precedence climbing one and the operator precedence
// stack it stands in for answer every case alike.
TEST_P(Expression, BothParsersAnswerAlike) {
    namespace ex = zelgeo::expression;
    const auto& c = GetParam();
    // Unlike the test above, this one compares values only when the status is 0, so what a parser
    // leaves in its output on failure is not fixed here.
    double reduced = 99.0, climbed = 99.0;
    EXPECT_EQ(ex::EvaluateByReduction(c.text, reduced), c.status);
    if (c.status == 0) {
        EXPECT_EQ(reduced, c.value);
    }
    const int status = ex::EvaluateByClimbing(c.text, climbed);
    // The cases must stay shallow enough for the climbing parser to finish. Should one answer
    // kTooDeep, the test stops here, before status and value are compared.
    ASSERT_NE(status, ex::kTooDeep);
    EXPECT_EQ(status, c.status);
    if (c.status == 0) {
        EXPECT_EQ(climbed, c.value);
    }
}

// 2^3^2 groups from the right, 2^9 = 512. Remainders drop the fractions first, so 7.5%2 is 7%2 =
// 1. Letters are skipped, which turns 2x+y3 into 2+3, whereas '=' and '#' end the text: 2+3#4 is
// 5, and no syntax error arises from the 4. A text without any token gives 0 with status 0.
INSTANTIATE_TEST_SUITE_P(
    Documented, Expression,
    ::testing::Values(ExpressionCase{"1+2*3", 0, 7}, ExpressionCase{"2^3^2", 0, 512},
                      ExpressionCase{"(1+2)*3", 0, 9}, ExpressionCase{"-2", 0, -2},
                      ExpressionCase{"10%3", 0, 1}, ExpressionCase{"-7%3", 0, -1},
                      ExpressionCase{"7.5%2", 0, 1}, ExpressionCase{"1/0", kArithmetic, 0},
                      ExpressionCase{"0^(-1)", kBadPower, 0}, ExpressionCase{"0^-1", kSyntax, 0},
                      ExpressionCase{"2*-3", kSyntax, 0}, ExpressionCase{"", 0, 0},
                      ExpressionCase{"abc", 0, 0}, ExpressionCase{"1,234.5", 0, 1234.5},
                      ExpressionCase{"3=4", 0, 3}, ExpressionCase{"2+3#4", 0, 5},
                      ExpressionCase{"--2", kSyntax, 0}, ExpressionCase{"2*(-3)", 0, -6},
                      ExpressionCase{"2x+y3", 0, 5}, ExpressionCase{"2 3", kSyntax, 0},
                      ExpressionCase{"2(3)", kSyntax, 0}),
    ExpressionName);

// How the tokeniser and the parse treat texts around the documented ones.
INSTANTIATE_TEST_SUITE_P(
    Tokens, Expression,
    ::testing::Values(
        ExpressionCase{"+5", 0, 5}, ExpressionCase{"-2^2", 0, -4}, ExpressionCase{"(-2)^2", 0, 4},
        ExpressionCase{"-2*3+1", 0, -5}, ExpressionCase{"10-4-3", 0, 3},
        ExpressionCase{"100/10/5", 0, 2}, ExpressionCase{"2*3%4", 0, 2},
        ExpressionCase{"\t1 +\t2 ", 0, 3}, ExpressionCase{"1+2\n+3", 0, 3},
        ExpressionCase{"1+2\r5", 0, 3}, ExpressionCase{"=1", 0, 0},
        ExpressionCase{"1e3", kSyntax, 0},  // letters are skipped: two numbers, no exponent
        ExpressionCase{".5+5.", 0, 5.5}, ExpressionCase{".", 0, 0}, ExpressionCase{"1,5", 0, 15},
        ExpressionCase{"1.2.3", 0, 0},          // the broken number ends the text before any token
        ExpressionCase{"1.5,2", 0, 0},          // a comma in the fraction does the same
        ExpressionCase{"5+1.2.3", kSyntax, 0},  // ... leaving "5+"
        ExpressionCase{"1 000", kSyntax, 0}, ExpressionCase{"2+\x82\x50", kSyntax, 0},
        ExpressionCase{"(1+2", 0, 3},  // every unclosed parenthesis is closed by the end
        ExpressionCase{"2*(3+4", 0, 14}, ExpressionCase{"1-(5", 0, -4},
        ExpressionCase{"2^(1+(2", 0, 8}, ExpressionCase{"((1+2)*3", 0, 9},
        ExpressionCase{"(2*(3+4)-1", 0, 13}, ExpressionCase{"2*(3+4=5)", 0, 14},
        ExpressionCase{"2*(", kSyntax, 0}, ExpressionCase{"(1+(", kSyntax, 0},
        ExpressionCase{"2(3", kSyntax, 0}, ExpressionCase{"1/(0", kArithmetic, 0},
        ExpressionCase{"((2", 0, 2}, ExpressionCase{"(", 0, 0}, ExpressionCase{"1+2)", kSyntax, 0},
        ExpressionCase{"()", kSyntax, 0}, ExpressionCase{"1+", kSyntax, 0},
        ExpressionCase{"*2", kSyntax, 0}, ExpressionCase{"1/-0", kSyntax, 0}),
    ExpressionName);

// Which failure comes first when a text has several: the stack meets some syntax errors only
// when it reduces them, after evaluating what they enclose (an operator where an operand
// belongs, an operand directly before '('), others at once (a number after an operand, a
// sign inside a sum).
INSTANTIATE_TEST_SUITE_P(FailureOrder, Expression,
                         ::testing::Values(ExpressionCase{"*(1/0)", kArithmetic, 0},
                                           ExpressionCase{"2(1/0)", kArithmetic, 0},
                                           ExpressionCase{"2(3)", kSyntax, 0},
                                           ExpressionCase{"1/0 2", kSyntax, 0},
                                           ExpressionCase{"1+*2/0", kSyntax, 0},
                                           ExpressionCase{"(1/0)3", kArithmetic, 0},
                                           ExpressionCase{"1^^(0^(0-1))", kBadPower, 0},
                                           ExpressionCase{"1*/(1/0)", kSyntax, 0},
                                           ExpressionCase{"1/0+*2", kArithmetic, 0},
                                           ExpressionCase{"2*-(1/0)", kSyntax, 0}),
                         ExpressionName);

// The arithmetic failures and the choices for powers and remainders without a value.
INSTANTIATE_TEST_SUITE_P(Arithmetic, Expression,
                         ::testing::Values(ExpressionCase{"1/0.00000000000004", kArithmetic, 0},
                                           ExpressionCase{"1%0.5", kArithmetic, 0},
                                           ExpressionCase{"0^0", 0, 1},
                                           ExpressionCase{"(-8)^3", 0, -512},
                                           ExpressionCase{"(-8)^(1/3)", kBadPower, 0},
                                           ExpressionCase{"(-2)^0.5", kBadPower, 0},
                                           ExpressionCase{"2^0.5", 0, std::sqrt(2.0)},
                                           ExpressionCase{"5000000000%3", kArithmetic, 0},
                                           ExpressionCase{"3%5000000000", kArithmetic, 0},
                                           ExpressionCase{"2147483647.9%10", 0, 7},
                                           ExpressionCase{"(-2147483648)%(-1)", 0, 0},
                                           ExpressionCase{"(-2147483649)%7", kArithmetic, 0}),
                         ExpressionName);

// A null text counts as an empty one, with status 0 and value 0. A null result pointer does not
// change the status, whether the text succeeds or, as in the last call, fails.
TEST(Expression, NullArgumentsAreHarmless) {
    EXPECT_EQ(ParseString(nullptr, nullptr), 0);
    double result = 5;
    EXPECT_EQ(ParseString(nullptr, &result), 0);
    EXPECT_EQ(result, 0.0);
    EXPECT_EQ(ParseString("1+", nullptr), kSyntax);
}

// A plain recursive-descent evaluator of the well-formed texts the generator below writes:
// a sign only at the start or after '(' and applying to the first term, ^ from the right,
// the other operators from the left, with the same number reading and the same failures.
class Reference {
  public:
    // Keeps a reference to the text, so the string must outlive this object.
    explicit Reference(const std::string& text) : s_(text) {}
    // Call it once per object, since position and status are not reset. The value is written even
    // after a failure and then means nothing, so callers look at the status first.
    int Evaluate(double& out) {
        out = Signed();
        return status_;
    }

  private:
    // The sign is applied after Term has worked out the whole first term, hence -2^2 is -(2^2) =
    // -4 and -2*3+1 is -6+1 = -5.
    double Signed() {
        if (Peek() == '-' || Peek() == '+') {
            const bool minus = s_[p_++] == '-';
            const double t = Term();
            return Rest(minus ? -t : t);
        }
        return Rest(Term());
    }
    // Folding into left gives grouping from the left: 10-4-3 becomes 6-3 = 3. Operands are also
    // evaluated from left to right, which decides which of several failures is met first.
    double Rest(double left) {
        while (Peek() == '+' || Peek() == '-') {
            const char op = s_[p_++];
            const double right = Term();
            left = op == '+' ? left + right : left - right;
        }
        return left;
    }
    double Term() {
        double left = Factor();
        while (Peek() == '*' || Peek() == '/' || Peek() == '%') {
            const char op = s_[p_++];
            const double right = Factor();
            if (op == '*') {
                left = left * right;
            } else if (op == '/') {
                // Divisors closer to zero than 5e-14 count as zero, so 1/0.00000000000004 fails as
                // 1/0 does.
                if (std::fabs(right) < 5e-14) Fail(kArithmetic);
                // The division is carried out even after a failure. Its infinity or NaN does no
                // harm, because the status is already set and the rest of the text still has to be
                // walked through.
                left = left / right;
            } else {
                // Both operands are cut to whole numbers before any check. That makes 1%0.5 fail,
                // its divisor becoming 0, and lets 2147483647.9%10 pass as 2147483647%10 = 7.
                const double l = std::trunc(left), r = std::trunc(right);
                // The ranges are written as negated conditions so that a NaN operand fails too.
                // The remainder is then taken in long long, because -2147483648 % -1 overflows in
                // 32 bits, while here it is 0.
                if (r == 0 || !(l >= -2147483648.0 && l <= 2147483647.0) ||
                    !(r >= -2147483648.0 && r <= 2147483647.0))
                    Fail(kArithmetic);
                else
                    left =
                        static_cast<double>(static_cast<long long>(l) % static_cast<long long>(r));
            }
        }
        return left;
    }
    // Recursing for the exponent groups powers from the right. It also means that a failure inside
    // the exponent is recorded before this power's own checks run.
    double Factor() {
        const double base = Primary();
        if (Peek() != '^') return base;
        ++p_;
        const double exponent = Factor();
        if (base == 0 && exponent < 0) Fail(kBadPower);
        // A negative base with a fractional exponent has no real value, as in (-8)^(1/3). The
        // isfinite test lets a NaN exponent through to std::pow; since NaN differs from its own
        // truncation, it would otherwise count as fractional.
        if (base < 0 && std::isfinite(exponent) && std::trunc(exponent) != exponent)
            Fail(kBadPower);
        return std::pow(base, exponent);
    }
    // Reads either a parenthesised expression, through Signed again, or an unsigned number. Commas
    // are not handled, so texts given to Reference must be ungrouped.
    double Primary() {
        if (Peek() == '(') {
            ++p_;
            const double v = Signed();
            ++p_;  // ')'
            return v;
        }
        double v = 0;
        // Converting with std::strtod would not do here: it rounds once for the whole number,
        // while this rounds at each step as soon as the value outgrows 2^53.
        while (p_ < s_.size() && s_[p_] >= '0' && s_[p_] <= '9')
            v = v * 10 + (s_[p_++] - '0');
        if (Peek() == '.') {
            double scale = 1.0;
            for (++p_; p_ < s_.size() && s_[p_] >= '0' && s_[p_] <= '9'; ++p_) {
                // The scale must be built by repeated multiplication. 0.1 * 0.1 is not the double
                // nearest to 0.01, so dividing by 100 instead could differ in the last bits from
                // the expected result.
                scale = scale * 0.1;
                v = v + (s_[p_] - '0') * scale;
            }
        }
        return v;
    }
    // The '\0' given at the end matches no operator, which ends the loops above. It also means
    // that s_[p_++] after a matching Peek is within the text.
    char Peek() const { return p_ < s_.size() ? s_[p_] : '\0'; }
    // The first failure in evaluation order counts, as in the parser's reductions.
    void Fail(int status) {
        // Evaluation goes on after a failure, so later ones must not replace the first:
        // (1/0)+0^(0-1) records kArithmetic at the division and keeps it when the power fails.
        if (status_ == 0 && !failedBefore_) status_ = status;
        failedBefore_ = true;
    }

    const std::string& s_;
    // The methods share this one position, and each leaves it just behind what it has read.
    std::size_t p_ = 0;
    int status_ = 0;
    bool failedBefore_ = false;
};

class Generator {
  public:
    // The sequence of std::mt19937 is fixed by the standard, and the choices below use plain
    // remainders rather than library distributions, so a seed gives the same texts on every
    // platform.
    explicit Generator(unsigned seed) : rng_(seed) {}
    // Writes one to four operands joined by random operators. A sign appears in one of four
    // expressions and only in front, which is at the start of the text or right after '(', the two
    // places Reference accepts it.
    std::string Expression(int depth) {
        std::string s;
        if (Chance(4)) s += Chance(2) ? '-' : '+';
        s += Operand(depth);
        const int terms = static_cast<int>(rng_() % 4);
        for (int i = 0; i < terms; ++i) {
            s += "+-*/%^"[rng_() % 6];
            s += Operand(depth);
        }
        return s;
    }

  private:
    // At depth 0 this always writes a number, which ends the recursion. Starting from depth 3,
    // parentheses nest at most three deep.
    std::string Operand(int depth) {
        if (depth > 0 && Chance(3)) {
            std::string nested = "(";
            nested += Expression(depth - 1);
            nested += ')';
            return nested;
        }
        // Small numbers from 0 to 11 make zero divisors and zero bases frequent enough to reach
        // the failures. The ".5" adds fractional exponents, and divisors of '%' that truncate to
        // 0.
        std::string n = std::to_string(rng_() % 12);
        if (Chance(5)) n += ".5";
        return n;
    }
    bool Chance(unsigned oneIn) { return rng_() % oneIn == 0; }
    std::mt19937 rng_;
};

// NaN does not equal itself, yet a successful text can yield it: 11^11^11 overflows to infinity,
// and the difference of two infinities is NaN.
bool SameValue(double a, double b) {
    return a == b || (std::isnan(a) && std::isnan(b));
}

TEST(Expression, AgreesWithRecursiveDescentOnWellFormedTexts) {
    Generator gen(20240611);
    int failures = 0;
    for (int n = 0; n < 20000; ++n) {
        const std::string text = gen.Expression(3);
        double expected = 0;
        // A new Reference for every text, as it carries its position and status with it.
        const int expectedStatus = Reference(text).Evaluate(expected);
        double result = 99;
        const int status = ParseString(text.c_str(), &result);
        ASSERT_EQ(status, expectedStatus) << text;
        if (status == 0) {
            ASSERT_TRUE(SameValue(result, expected))
                << text << " = " << result << ", not " << expected;
        } else {
            // Counted so that the test cannot pass without ever having taken this branch.
            ++failures;
            ASSERT_EQ(result, 0.0) << text;
        }
    }
    EXPECT_GT(failures, 0) << "the generator should also reach the failures";
}

// Any text: a defined status, and no result unless it is 0. Meant for the sanitizer build.
TEST(Expression, ArbitraryTextsGiveADefinedStatus) {
    std::mt19937 rng(7);
    // The repeated parentheses raise their share, so that deep and unbalanced nesting comes up
    // often.
    const std::string alphabet = "0123456789.,+-*/%^() =x#\t(((())))";
    for (int n = 0; n < 20000; ++n) {
        // Lengths run from 0 to 299, so the empty text is included.
        std::string text(rng() % 300, ' ');
        for (auto& c : text)
            c = alphabet[rng() % alphabet.size()];
        double result = 99;
        const int status = ParseString(text.c_str(), &result);
        // kNoStorage is not accepted, so an allocation failure with the normal storage functions
        // would show up here as well.
        ASSERT_TRUE(status == 0 || status == kArithmetic || status == kBadPower ||
                    status == kSyntax)
            << text << ": " << status;
        if (status != 0) {
            ASSERT_EQ(result, 0.0);
        }
    }
}

// Numbers are read digit by digit (value * 10 + digit, then the fraction by a scale of 0.1)
// at every length: around 2^53, where that stops being exact, and far beyond, where the
// result differs from the nearest double to the decimal text. Commas in the integer part
// change nothing.
TEST(Expression, NumbersOfEveryLengthAreReadDigitByDigit) {
    // 9007199254740993 is 2^53 + 1, the first whole number without a double of its own, so adding
    // its last digit has to round.
    std::vector<std::string> numbers = {
        "900719925474098",  "900719925474099",   "9007199254740989",         "9007199254740993",
        "9007199254740995", "18014398509481987", "0000000000000000000000012"};
    // Takes each prefix of these strings as a number, which moves the length one digit at a time
    // across the limit of exact reading.
    for (const char* digits : {"99999999999999999999999999999", "12345678901234567890123456789",
                               "90071992547409939007199254740"})
        for (std::size_t n = 1; n <= std::strlen(digits); ++n)
            numbers.emplace_back(digits, n);
    for (const auto& number : numbers) {
        // The strings in the braces live until this loop ends, which Reference needs. The long
        // fraction takes the scale through ten steps.
        for (const std::string& text : {number, number + ".7", number + ".0123456789"}) {
            double expected = 0, result = 99, withCommas = 99;
            ASSERT_EQ(Reference(text).Evaluate(expected), 0);
            ASSERT_EQ(ParseString(text.c_str(), &result), 0) << text;
            EXPECT_EQ(result, expected) << text;
            std::string grouped = text;
            // Inserts from right to left, so that positions still to come do not shift:
            // "1234567.7" gets a comma at 4, then at 1, giving "1,234,567.7". Without a '.', find
            // returns npos and std::min picks the length. The bound of 3 prevents a leading comma
            // and keeps the unsigned position from wrapping.
            for (std::size_t at = std::min(grouped.find('.'), grouped.size()); at > 3; at -= 3)
                grouped.insert(at - 3, ",");
            ASSERT_EQ(ParseString(grouped.c_str(), &withCommas), 0) << grouped;
            EXPECT_EQ(withCommas, expected) << grouped;
        }
    }
}

// Whole powers are multiplied out only while that is exact: the bits of std::pow on each side
// of 2^53, for negative and zero bases, at the largest exponent so handled and beyond it.
TEST(Expression, WholePowersHaveTheBitsOfPow) {
    struct PowerCase {
        const char* text;
        double base, exponent;
    };
    // Neighbouring cases lie on either side of 2^53 = 9007199254740992: 3^33 is 5559060566555523
    // and 3^34 is 16677181699666569, and likewise 94906265 is the largest whole number whose
    // square stays below it.
    const PowerCase cases[] = {
        {"3^2", 3, 2},
        {"3^33", 3, 33},
        {"3^34", 3, 34},
        {"(-3)^33", -3, 33},
        {"(-3)^34", -3, 34},
        {"7^18", 7, 18},
        {"7^19", 7, 19},
        {"2^52", 2, 52},
        {"2^53", 2, 53},
        {"2^64", 2, 64},
        {"2^65", 2, 65},
        {"94906265^2", 94906265, 2},
        {"94906266^2", 94906266, 2},
        {"9007199254740991^1", 9007199254740991.0, 1},
        {"1^64", 1, 64},
        {"(-1)^63", -1, 63},
        {"0^7", 0, 7},
        {"(-0)^3", -0.0, 3},
        {"(-0)^2", -0.0, 2},
        {"2.5^2", 2.5, 2},
        {"3^2.5", 3, 2.5},
        {"10^(-2)", 10, -2},
        {"5^0", 5, 0},
    };
    for (const auto& c : cases) {
        double result = 99;
        ASSERT_EQ(ParseString(c.text, &result), 0) << c.text;
        const double expected = std::pow(c.base, c.exponent);
        // Compares bytes because == treats -0.0 and 0.0 as equal, and (-0)^3 must keep the minus
        // sign that (-0)^2 loses.
        EXPECT_EQ(std::memcmp(&result, &expected, sizeof result), 0)
            << c.text << " = " << result << ", pow gives " << expected;
    }
}

// Counts the working storage requested, and can refuse it.
class Storage : public ::testing::Test {
  protected:
    // The current functions must be saved before they are replaced. The counters are static and
    // would otherwise carry over from the previous test.
    void SetUp() override {
        saved_ = zelgeo::detail::ExpressionStorageFunctions();
        allocations_ = 0;
        refuse_ = false;
        // The two functions belong together: what Allocate takes from malloc has to be released by
        // free.
        zelgeo::detail::ExpressionStorageFunctions() = {&Allocate, &std::free};
    }
    void TearDown() override { zelgeo::detail::ExpressionStorageFunctions() = saved_; }

    static void* Allocate(std::size_t bytes) {
        // Counts refused requests too.
        ++allocations_;
        return refuse_ ? nullptr : std::malloc(bytes);
    }
    // Static because Allocate is passed as a plain function pointer and has no object to reach.
    static inline int allocations_ = 0;
    static inline bool refuse_ = false;
    zelgeo::detail::ExpressionStorage saved_{};
};

std::string Nested(int depth, const std::string& inner) {
    return std::string(depth, '(') + inner + std::string(depth, ')');
}

// Since '^' groups from the right, no power can be worked out before the last operand is read, so
// the pending operators grow with n.
std::string PowerChain(int n) {
    std::string s = "1";
    for (int i = 0; i < n; ++i)
        s += "^1";
    return s;
}

// Sums group from the left, so each one can be reduced when the next '+' arrives and the stack
// stays flat however long the text is.
TEST_F(Storage, LongTextsWithShallowStacksAllocateNothing) {
    std::string sum = "1";
    for (int i = 0; i < 99999; ++i)
        sum += "+1";
    double result = 0;
    EXPECT_EQ(ParseString(sum.c_str(), &result), 0);
    EXPECT_EQ(result, 100000.0);
    EXPECT_EQ(allocations_, 0);
}

TEST_F(Storage, DeepStacksTakeOneBlockSizedFromTheText) {
    // The 200 levels of the last entry already need a block, so the limit of the built-in storage
    // lies below that.
    const struct {
        std::string text;
        double value;
    } deep[] = {{Nested(100000, "-1"), -1}, {PowerChain(50000), 1}, {Nested(200, "2*3"), 6}};
    for (const auto& c : deep) {
        allocations_ = 0;
        double result = 0;
        EXPECT_EQ(ParseString(c.text.c_str(), &result), 0);
        EXPECT_EQ(result, c.value);
        EXPECT_EQ(allocations_, 1);
    }
    // Unclosed and unbalanced deep texts end without overrunning anything.
    double result = 5;
    // Opening parentheses alone give 0 with status 0, just as a single "(" does. In the text after
    // it, one ')' too many is a syntax error.
    EXPECT_EQ(ParseString(std::string(100000, '(').c_str(), &result), 0);
    EXPECT_EQ(result, 0.0);
    EXPECT_EQ(
        ParseString((std::string(50000, '(') + "7" + std::string(50001, ')')).c_str(), &result),
        kSyntax);
}

TEST_F(Storage, RefusedStorageGivesStatus257) {
    refuse_ = true;
    double result = 5;
    // The old value 5 must be replaced by 0 here too, as with the other failures.
    EXPECT_EQ(ParseString(Nested(1000, "1").c_str(), &result), kNoStorage);
    EXPECT_EQ(result, 0.0);
    EXPECT_EQ(ParseString("(1+2)*3", &result), 0) << "short texts need no storage";
    EXPECT_EQ(result, 9.0);
}

}  // namespace
