// Survey geometry and angle text. Each floating-point step goes through Checked(), which
// turns an overflow or an invalid operation into the numbered run-time error instead of
// letting an infinity or a NaN travel on into the store and the files.
#include "command/Func_1.h"

#include <charconv>
#include <cmath>

#include "command/NumberText.h"
#include "control/RuntimeError.h"
#include "text/Unicode.h"

namespace pelmora::Func_1 {
namespace {

constexpr double kDegToRad = kPi / 180.0;

double Checked(double v) {
    if (std::isnan(v)) throw RuntimeError(kErrInvalidCall);
    if (std::isinf(v)) throw RuntimeError(kErrOverflow);
    return v;
}

// Arguments come from the host and the dialogs; a NaN or an infinity among them is an
// invalid argument, whatever the formula would make of it.
void CheckArgs(std::initializer_list<double> args) {
    for (double v : args) {
        if (!std::isfinite(v)) throw RuntimeError(kErrInvalidCall);
    }
}

// A plain decimal text of our own making, read without regard to the process locale.
double ParseDecimal(std::string_view text) {
    double v = 0.0;
    std::from_chars(text.data(), text.data() + text.size(), v);
    return v;
}

struct DmsParts {
    double d, m, s;
};

// Splits a packed angle on the decimal value it stands for: the double is first rounded
// to 15 significant digits, which is what a typed or computed D.MMSS value means, so that
// 30.15 (stored as 30.1499999...) gives 15 minutes and 0 seconds, not 14 and 99.99...
DmsParts SplitDms(double x) {
    CheckArgs({x});
    const bool negative = std::signbit(x);
    const double ax = std::fabs(x);
    // From 1e15 on a double holds no digit after the point within 15 significant digits.
    if (ax >= 1e15) return {x, 0.0, 0.0};

    const SignificantDigits dec = RoundToSignificant(ax, 15);
    // dec.digits (15 of them) stand for 0.d1d2...d15 * 10^(dec.pointPos).
    std::string whole;
    std::string frac;
    if (dec.pointPos > 0) {
        const size_t point = static_cast<size_t>(dec.pointPos);
        whole = dec.digits.substr(0, point);
        // Rounding may carry up to 1e15, one digit more than the digits hold.
        if (point > whole.size()) whole.append(point - whole.size(), '0');
        if (point < dec.digits.size()) frac = dec.digits.substr(point);
    } else {
        whole = "0";
        frac = std::string(static_cast<size_t>(-dec.pointPos), '0') + dec.digits;
    }
    // Two digits of minutes, two of whole seconds, then the fraction of a second.
    if (frac.size() < 4) frac.append(4 - frac.size(), '0');

    double d = ParseDecimal(whole);
    double m = (frac[0] - '0') * 10.0 + (frac[1] - '0');
    std::string secText = frac.substr(2, 2);
    secText += '.';
    secText.append(frac, 4, std::string::npos);
    double s = ParseDecimal(secText);
    if (negative) {
        d = -d;
        m = -m;
        s = -s;
    }
    return {d, m, s};
}

// A whole number as text without a sign for zero ("0", never "-0").
std::string WholeText(double v) {
    return FormatFixed(v + 0.0, 0);
}

}  // namespace

double NormalizeAngle(double& a) {
    CheckArgs({a});
    if (a > 360.0) a = Checked(a - 360.0);
    if (a < 0.0) a = Checked(a + 360.0);
    return a;
}

double DmsToDeg(double x) {
    const DmsParts p = SplitDms(x);
    return Checked(p.d + (p.m / 60.0 + p.s / 3600.0));
}

double DegToDms(double x) {
    CheckArgs({x});
    const double d = std::trunc(x);
    const double m = Checked((x - d) * 60.0);
    const double mm = std::trunc(m);
    const double s = Checked((m - mm) * 60.0);
    return Checked(d + mm / 100.0 + s / 10000.0);
}

double DirectionAngle(double x1, double y1, double x2, double y2) {
    CheckArgs({x1, y1, x2, y2});
    const double dx = Checked(x2 - x1);
    const double dy = Checked(y2 - y1);
    if (dy == 0.0) return dx < 0.0 ? 180.0 : 0.0;
    if (dx == 0.0) return dy > 0.0 ? 90.0 : 270.0;
    double a = Checked(std::atan(Checked(dy / dx)) / kDegToRad);
    if (dx < 0.0) a += 180.0;
    if (dy < 0.0) a += 360.0;
    if (a >= 360.0) a -= 360.0;
    return a;
}

double PointDistance(double x1, double y1, double x2, double y2) {
    CheckArgs({x1, y1, x2, y2});
    const double dx = Checked(x2 - x1);
    const double dy = Checked(y2 - y1);
    return Checked(std::sqrt(Checked(Checked(dx * dx) + Checked(dy * dy))));
}

double PolarX(double x0, double a, double d) {
    CheckArgs({x0, a, d});
    return Checked(x0 + Checked(d * std::cos(Checked(a * kDegToRad))));
}

double PolarY(double y0, double a, double d) {
    CheckArgs({y0, a, d});
    return Checked(y0 + Checked(d * std::sin(Checked(a * kDegToRad))));
}

std::string FormatDms(double x) {
    DmsParts p = SplitDms(x);
    // The carry looks at the seconds as they will be shown; the value itself stays.
    if (ParseDecimal(FormatFixed(p.s, 2)) >= 60.0) {
        p.s -= 60.0;
        p.m += 1.0;
    }
    if (p.m >= 60.0) {
        p.m -= 60.0;
        p.d += 1.0;
    }
    if (p.d >= 360.0) p.d -= 360.0;

    const std::string deg = WholeText(p.d);
    const std::string min = WholeText(std::fabs(p.m));
    const std::string sec = FormatFixed(std::fabs(p.s), 2);
    std::string out;
    if (deg.size() < 3) out.append(3 - deg.size(), ' ');
    out += deg;
    out += '-';
    if (min.size() == 1) out += '0';
    out += min;
    out += '-';
    if (sec.size() == 4) out += '0';
    out += sec;
    return out;
}

std::string FormatSignedDms(double x) {
    CheckArgs({x});
    std::string text = FormatDms(std::fabs(x));
    if (!std::signbit(x)) return text;
    static const std::string zero = FormatDms(0.0);
    if (text == zero) return text;
    // The sign takes a filling space of the degrees where there is one.
    const size_t digit = text.find_first_not_of(' ');
    if (digit > 0) {
        text[digit - 1] = '-';
    } else {
        text.insert(0, 1, '-');
    }
    return text;
}

namespace {

std::string_view TrimSpaces(std::string_view v) {
    const size_t first = v.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    const size_t last = v.find_last_not_of(' ');
    return v.substr(first, last - first + 1);
}

std::string Pad(std::string_view v, std::int32_t width, bool spacesInFront) {
    const std::string_view s = TrimSpaces(v);
    const std::int64_t n =
        static_cast<std::int64_t>(width) - static_cast<std::int64_t>(CountCodePoints(s));
    std::string out;
    if (n <= 0) return out.append(s);
    if (spacesInFront) out.append(static_cast<size_t>(n), ' ');
    out.append(s);
    if (!spacesInFront) out.append(static_cast<size_t>(n), ' ');
    return out;
}

}  // namespace

std::string PadLeft(std::string_view v, std::int32_t width) {
    return Pad(v, width, true);
}
std::string PadRight(std::string_view v, std::int32_t width) {
    return Pad(v, width, false);
}
std::string PadLeft(double v, std::int32_t width) {
    return Pad(NumberText(v), width, true);
}
std::string PadRight(double v, std::int32_t width) {
    return Pad(NumberText(v), width, false);
}

}  // namespace pelmora::Func_1
