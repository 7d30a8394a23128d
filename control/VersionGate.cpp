/*
 * Turns version texts of the form "a, b, c, d" into single 32-bit numbers and refuses a feature,
 * with a message box, when the host is older than required. CheckHostVersion passes the required
 * text and the shared host text through VersionNumber, which splits at the commas, converts the
 * parts with ToWholeNumber and adds them up by weight. Text that cannot be converted leaves as a
 * RuntimeError, not as a refusal. The shared text has to be filled before a gate is asked, because
 * an empty one counts as version 0.
 */
#include "control/VersionGate.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "control/RuntimeError.h"
#include "control/ZelOptCmd120.h"
#include "text/Unicode.h"
#include "ui/UiPort.h"

namespace pelmora {

namespace {

// A function-local static is built on first use, so callers do not depend on the order of static
// initialisation.
std::string& HostVersionStorage() {
    static std::string version;
    return version;
}

// Takes 64 bits so that a result too large for 32 still exists to be tested.
int32_t Checked32(int64_t v) {
    if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max())
        throw RuntimeError(kErrOverflow);
    return static_cast<int32_t>(v);
}

[[noreturn]] void NotANumber(std::string_view part) {
    throw RuntimeError(kErrTypeMismatch,
                       "バージョンの「" + std::string(part) + "」が数値ではありません");
}

// The ordinary conversion of a text to a 32-bit whole number: surrounding blanks are
// ignored, a sign and a decimal fraction are allowed, halves round to even.
int32_t ToWholeNumber(std::string_view part) {
    std::size_t b = 0, e = part.size();
    while (b < e && (part[b] == ' ' || part[b] == '\t'))
        ++b;
    while (e > b && (part[e - 1] == ' ' || part[e - 1] == '\t'))
        --e;
    std::string_view t = part.substr(b, e - b);
    std::size_t i = 0;
    bool negative = false;
    // The sign is consumed either way; only '-' sets negative.
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) negative = t[i++] == '-';
    // Counts digits on both sides of the point, so "5." and ".5" pass while "-", "." and an empty
    // part fail.
    std::size_t digits = 0;
    double value = 0;
    for (; i < t.size() && t[i] >= '0' && t[i] <= '9'; ++i, ++digits)
        value = value * 10 + (t[i] - '0');
    if (i < t.size() && t[i] == '.') {
        double scale = 0.1;
        for (++i; i < t.size() && t[i] >= '0' && t[i] <= '9'; ++i, ++digits, scale /= 10)
            value += (t[i] - '0') * scale;
    }
    // Leftover characters also fail, as in "1 2" or "1e3". The message quotes the part with its
    // blanks.
    if (digits == 0 || i != t.size()) NotANumber(part);
    // Must come before the cast, since converting a double beyond the 64-bit range is undefined.
    // Values between the 32-bit limit and 4e9 are left to Checked32.
    if (value > 4e9) throw RuntimeError(kErrOverflow);  // far beyond 32 bits either way
    // For example, 2.5 becomes 2 and 3.5 becomes 4, under the default rounding mode.
    const double rounded = std::nearbyint(negative ? -value : value);  // ties to even
    return Checked32(static_cast<int64_t>(rounded));
}

}  // namespace

std::string& hostVersion() {
    return HostVersionStorage();
}

void ResetHostVersionForTests() {
    HostVersionStorage().clear();
}

// "2, 0, 2, 8" gives 2000000 + 0 + 200 + 8 = 2000208. Parts may exceed 99 and then carry over: "1,
// 0, 100, 0" equals "1, 1, 0, 0".
int32_t VersionNumber(std::string_view text) {
    if (CountCodePoints(text) <= 3) return 0;
    std::size_t commas[3];
    std::size_t from = 0;
    for (auto& p : commas) {
        p = text.find(',', from);
        if (p == std::string_view::npos)
            throw RuntimeError(kErrTypeMismatch,
                               "バージョン「" + std::string(text) + "」のコンマが三つありません");
        from = p + 1;
    }
    const int64_t a = ToWholeNumber(text.substr(0, commas[0]));
    const int64_t b = ToWholeNumber(text.substr(commas[0] + 1, commas[1] - commas[0] - 1));
    const int64_t c = ToWholeNumber(text.substr(commas[1] + 1, commas[2] - commas[1] - 1));
    // Takes everything after the third comma, so a fourth comma makes this part fail as not a
    // number.
    const int64_t d = ToWholeNumber(text.substr(commas[2] + 1));
    // Each step in 32 bits, as the sum is evaluated from the left.
    int64_t sum = Checked32(a * 1000000);
    sum = Checked32(sum + Checked32(b * 10000));
    sum = Checked32(sum + Checked32(c * 100));
    return Checked32(sum + d);
}

std::string VersionGateMessage(const std::string& required) {
    return "このオプションコマンドはZelora for Windows Ver " + required + "以上で使用して下さい";
}

bool ZelOptCmd120::CheckHostVersion(const std::string& required) {
    const int32_t need = VersionNumber(required);
    const int32_t have = VersionNumber(hostVersion());
    // An equal version passes. Both texts are converted by now, so a malformed one throws before
    // any box appears.
    if (need > have) {
        ui::CurrentUiPort().MessageBox(VersionGateMessage(required), std::nullopt,
                                       ui::MsgIcon::None, ui::MsgButtons::OK);
        return false;
    }
    return true;
}

}  // namespace pelmora
