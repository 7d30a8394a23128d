/*
 * Drives the control through Invoke with numeric identifiers and typed argument references. The
 * tests cover property round trips, numeric conversion on a put, and the error code for calls that
 * do not fit the member. Two kinds of failure are kept apart: a value that cannot be converted
 * raises RuntimeError, while a wrong member, argument count or argument type raises DispatchError.
 */
#include <iomanip>
#include <limits>

#include <gtest/gtest.h>

#include "ControlFixture.h"
#include "control/Dispatch.h"
#include "control/RuntimeError.h"
#include "control/testing/CaseName.h"

namespace pelmora::testing {
namespace {

// The name must belong to the default interface, because the lookup result is dereferenced
// directly.
int32_t DispIdOf(const char* name) {
    return FindDefaultMemberByName(name)->dispid;
}

// Taking a vector lets the tests write arguments as a braced list. The references inside point at
// the caller's variables, so a PropertyGet leaves its answer there.
void Call(ZelOptCmd120& c, int32_t dispid, InvokeKind kind, std::vector<ArgRef> args) {
    Invoke(c, dispid, kind, args);
}

TEST_F(ControlTest, PropertiesReadBackWhatWasWritten) {
    int32_t i4 = 42;
    double r8 = 1.5;
    std::string s = "測定点";
    int16_t b = kTrue;
    Call(*control, DispIdOf("key"), InvokeKind::PropertyPut, {ArgRef(i4)});
    Call(*control, DispIdOf("gcx"), InvokeKind::PropertyPut, {ArgRef(r8)});
    Call(*control, DispIdOf("msg"), InvokeKind::PropertyPut, {ArgRef(s)});
    // A plain ArgRef on an int16_t would describe a 16-bit integer, so the boolean needs its own
    // wrapper.
    Call(*control, DispIdOf("Snap"), InvokeKind::PropertyPut, {BoolRef(b)});
    EXPECT_EQ(control->key, 42);
    EXPECT_EQ(control->gcx, 1.5);
    EXPECT_EQ(control->msg, "測定点");
    EXPECT_EQ(control->Snap, kTrue);

    std::string back;
    Call(*control, DispIdOf("msg"), InvokeKind::PropertyGet, {ArgRef(back)});
    EXPECT_EQ(back, "測定点");
    EXPECT_TRUE(host->events().empty());
}

struct ConversionCase {
    const char* property;
    double put;       // sent as a double
    double readBack;  // read back as a double
    int32_t error;    // 0 when the put succeeds
};
void PrintTo(const ConversionCase& c, std::ostream* os) {
    *os << c.property << " " << std::setprecision(15) << c.put;
}

class NumericPut : public ControlTest, public ::testing::WithParamInterface<ConversionCase> {};

TEST_P(NumericPut, ConvertsOrOverflows) {
    const auto c = GetParam();
    double v = c.put;
    const int32_t id = DispIdOf(c.property);
    // Read before the put, so that a failed conversion can be shown to leave the property as it
    // was.
    double before = 0;
    Call(*control, id, InvokeKind::PropertyGet, {ArgRef(before)});
    try {
        Call(*control, id, InvokeKind::PropertyPut, {ArgRef(v)});
        // Reached when the put did not throw, so a case that expects an error fails here.
        EXPECT_EQ(c.error, 0);
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.number(), c.error);
    }
    double after = 0;
    Call(*control, id, InvokeKind::PropertyGet, {ArgRef(after)});
    EXPECT_EQ(after, c.error ? before : c.readBack);
}

// Rounding goes to the even neighbour, so 2.5 becomes 2 and 3.5 becomes 4. 2147483648 is one more
// than the largest 32-bit integer and NaN has no integer value, so both overflow. A true Snap
// reads back as -1, whatever non-zero number was put.
INSTANTIATE_TEST_SUITE_P(
    Values, NumericPut,
    ::testing::Values(ConversionCase{"sw", 2.5, 2, 0},  // halves to even
                      ConversionCase{"sw", 3.5, 4, 0}, ConversionCase{"sw", -1, -1, 0},
                      ConversionCase{"sw", 2147483648.0, 0, kErrOverflow},
                      ConversionCase{"sw", std::numeric_limits<double>::quiet_NaN(), 0,
                                     kErrOverflow},
                      ConversionCase{"Snap", 1, -1, 0},  // any non-zero is true
                      ConversionCase{"Snap", 0, 0, 0}, ConversionCase{"gcy", -0.25, -0.25, 0}),
    PrintedCaseName());

TEST_F(ControlTest, DispatchRefusesWhatTheMemberDoesNotTake) {
    std::string s;
    int32_t i = 0;
    int16_t i2 = 0;
    auto code = [&](int32_t id, InvokeKind kind, std::vector<ArgRef> args) {
        try {
            Invoke(*control, id, kind, args);
        } catch (const DispatchError& e) {
            return e.code();
        }
        // Recording the failure here matters because the value returned next is itself one of the
        // expected codes and could otherwise hide a call that succeeded.
        ADD_FAILURE() << "no dispatch error";
        return DispatchError::Code::MemberNotFound;
    };
    using Code = DispatchError::Code;
    EXPECT_EQ(code(DispIdOf("gcx"), InvokeKind::PropertyPut, {ArgRef(s)}), Code::TypeMismatch);
    // Numbers convert into each other, as the cases above show, but text and numbers do not
    // convert in either direction.
    EXPECT_EQ(code(DispIdOf("msg"), InvokeKind::PropertyGet, {ArgRef(i)}), Code::TypeMismatch);
    EXPECT_EQ(code(DispIdOf("gcx"), InvokeKind::PropertyGet, {}), Code::BadParamCount);
    // The kind of call is part of the match: a property's number used as a method, or a method's
    // number used as a property get, counts as not found.
    EXPECT_EQ(code(DispIdOf("gcx"), InvokeKind::Method, {ArgRef(i)}), Code::MemberNotFound);
    EXPECT_EQ(code(DispIdOf("ZelEscape"), InvokeKind::PropertyGet, {ArgRef(i)}),
              Code::MemberNotFound);
    EXPECT_EQ(code(999, InvokeKind::Method, {}), Code::MemberNotFound);
    EXPECT_EQ(code(DispIdOf("ZelRestartCommand"), InvokeKind::Method, {}), Code::BadParamCount);
    // Entry parameters are references of exactly their type: a 16-bit sw for ZelSelectEnd.
    EXPECT_EQ(code(DispIdOf("ZelSelectEnd"), InvokeKind::Method, {ArgRef(i), ArgRef(i)}),
              Code::TypeMismatch);
    EXPECT_EQ(
        code(DispIdOf("ZelRestartCommand"), InvokeKind::Method, {ArgRef(VarType::I4, &i, true)}),
        Code::TypeMismatch);
    // The accepted counterpart of the refusal above: with a 16-bit first argument the same call
    // goes through, and an exception here would fail the test.
    Call(*control, DispIdOf("ZelSelectEnd"), InvokeKind::Method, {ArgRef(i2), ArgRef(i)});
}

}  // namespace
}  // namespace pelmora::testing
