/*
 * Tests the conversion of a four-part version text into one comparable number, and the gate that
 * compares the host's number with a required one. The conversion tables come first, one for values
 * and one for errors, because the gate depends on both outcomes. The gate tests set the host's
 * version, call the check and then look at the recorded messages. A version that is too low gives
 * one message and false, while a malformed one lets the conversion error through.
 */
#include <gtest/gtest.h>

#include "ControlFixture.h"
#include "control/RuntimeError.h"
#include "control/VersionGate.h"
#include "control/testing/CaseName.h"

namespace pelmora::testing {
namespace {

struct VersionCase {
    const char* text;
    // The parts weigh 1000000, 10000, 100 and 1: "3, 1, 0, 3" gives 3000000 + 10000 + 0 + 3 =
    // 3010003.
    int32_t number;
};
void PrintTo(const VersionCase& c, std::ostream* os) {
    *os << "'" << c.text << "'";
}

class VersionNumberOf : public ::testing::TestWithParam<VersionCase> {};

TEST_P(VersionNumberOf, Text) {
    EXPECT_EQ(VersionNumber(GetParam().text), GetParam().number);
}

// The texts here of three characters or fewer give 0 instead of an error. The largest case adds up
// to exactly the int32_t maximum: 2147000000 + 480000 + 3600 + 47.
INSTANTIATE_TEST_SUITE_P(
    Values, VersionNumberOf,
    ::testing::Values(VersionCase{"2, 0, 2, 8", 2000208}, VersionCase{"2, 0, 3, 9", 2000309},
                      VersionCase{"2,0,1,9", 2000109}, VersionCase{"", 0}, VersionCase{"2.0", 0},
                      VersionCase{"abc", 0}, VersionCase{"あいう", 0},  // characters, not bytes
                      VersionCase{"2147, 48, 36, 47", 2147483647},
                      VersionCase{" 3 , 1 , 0 , 3 ", 3010003}, VersionCase{"-1, 0, 0, 0", -1000000},
                      // parts convert as numbers do, halves to even
                      VersionCase{"2, 0, 2.5, 8", 2000208}, VersionCase{"2, 0, 3.5, 8", 2000408}),
    PrintedCaseName());

struct FailureCase {
    const char* text;
    int32_t error;
};
void PrintTo(const FailureCase& c, std::ostream* os) {
    *os << "'" << c.text << "'";
}

class VersionNumberFails : public ::testing::TestWithParam<FailureCase> {};

TEST_P(VersionNumberFails, WithNumberedError) {
    try {
        VersionNumber(GetParam().text);
        FAIL() << "no error for \"" << GetParam().text << "\"";
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.number(), GetParam().error);
    }
}

// "2028" has four characters, so it is not taken as 0 and fails for want of commas. "2147, 48, 36,
// 48" comes to 2147483648, one more than an int32_t holds.
INSTANTIATE_TEST_SUITE_P(
    Errors, VersionNumberFails,
    ::testing::Values(FailureCase{"2, 0, 2", kErrTypeMismatch},  // three parts only
                      FailureCase{"2028", kErrTypeMismatch},
                      FailureCase{"x, 0, 2, 8", kErrTypeMismatch},
                      FailureCase{"2, 0, , 8", kErrTypeMismatch},
                      FailureCase{"2, 0, 2, 8, 1", kErrTypeMismatch},  // d would be "8, 1"
                      FailureCase{"2148, 0, 0, 0", kErrOverflow},
                      FailureCase{"-2148, 0, 0, 0", kErrOverflow},
                      FailureCase{"2147, 48, 36, 48", kErrOverflow},
                      FailureCase{"99999999999, 0, 0, 0", kErrOverflow}),
    PrintedCaseName());

struct GateCase {
    const char* host;
    const char* required;
    bool passes;
};
void PrintTo(const GateCase& c, std::ostream* os) {
    *os << "host '" << c.host << "' needs '" << c.required << "'";
}

class Gate : public ControlTest, public ::testing::WithParamInterface<GateCase> {};

TEST_P(Gate, PassesOrShowsItsMessage) {
    // Has to be set before the check, which reads it during the call.
    hostVersion() = GetParam().host;
    EXPECT_EQ(control->CheckHostVersion(GetParam().required), GetParam().passes);
    if (GetParam().passes) {
        EXPECT_TRUE(ui.messages().empty());
    } else {
        ASSERT_EQ(ui.messages().size(), 1u);
        const auto& m = ui.messages()[0];
        // The message repeats the required text as it was passed in, not the number made from it.
        EXPECT_EQ(m.text, std::string("このオプションコマンドはZelora for Windows Ver ") +
                              GetParam().required + "以上で使用して下さい");
        EXPECT_EQ(m.title, std::nullopt);
        EXPECT_EQ(m.buttons, ui::MsgButtons::OK);
        EXPECT_EQ(m.icon, ui::MsgIcon::None);
    }
    EXPECT_TRUE(host->events().empty()) << "the gate raises nothing";
}

// Compared as numbers: 2000300 passes against 2000208, 2000109 does not. An empty host version
// counts as 0, so it fails against 2000107 but meets an empty requirement.
INSTANTIATE_TEST_SUITE_P(Hosts, Gate,
                         ::testing::Values(GateCase{"2, 0, 2, 8", "2, 0, 2, 8", true},
                                           GateCase{"2, 0, 3, 0", "2, 0, 2, 8", true},
                                           GateCase{"2, 0, 1, 9", "2, 0, 2, 8", false},
                                           GateCase{"", "2, 0, 1, 7", false},
                                           GateCase{"", "", true}),
                         PrintedCaseName());

TEST_F(ControlTest, GateFailsWithTheConversionErrorOfAMalformedHostVersion) {
    // Dots instead of commas, and too long to count as 0, so the conversion throws before anything
    // is compared and no message appears.
    hostVersion() = "2.0.2.8";
    try {
        control->CheckHostVersion("2, 0, 2, 8");
        FAIL();
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.number(), kErrTypeMismatch);
    }
    EXPECT_TRUE(ui.messages().empty());
}

}  // namespace
}  // namespace pelmora::testing
