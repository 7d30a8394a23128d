/*
 * Converts between typed text, drawing millimetres and survey metres. A reference is an anchor
 * point in both frames plus a rotation; the two-point method derives that rotation and then builds
 * the same object as the origin method. The typed-number parser also serves the packed angles, and
 * the distance check is computed apart from the reference and does not alter it.
 */
#include "SurveyReference.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <numbers>
#include <string>

namespace zelsim::gui {
namespace {

constexpr double kMillimetresPerMetre = 1000;
constexpr double kDegree = std::numbers::pi / 180;

// The drawing point in the survey frame's axes before rotation: northing, easting.
SurveyPoint Axes(Point2 p) {
    // The axes swap here: drawing (6000, 5000) becomes northing 5, easting 6.
    return {p.y / kMillimetresPerMetre, p.x / kMillimetresPerMetre};
}

// Direction from a to b in degrees, from +X (northing) towards +Y (easting).
double Direction(SurveyPoint a, SurveyPoint b) {
    // Easting goes in as atan2's first argument, so due north is 0 and due east is 90.
    return std::atan2(b.y - a.y, b.x - a.x) / kDegree;
}

}  // namespace

std::optional<double> TypedNumber(std::string_view text) {
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    // from_chars does not accept a leading plus, so it is removed first.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    double v = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    // The whole text must be used up, so "12m" is refused; from_chars reads "inf" and "nan", hence
    // the isfinite test.
    if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(v))
        return std::nullopt;
    return v;
}

SurveyReference SurveyReference::FromOrigin(Point2 drawn, SurveyPoint known, double rotationDeg) {
    SurveyReference r;
    r.drawn_ = drawn;
    r.known_ = known;
    r.rotationDeg_ = rotationDeg;
    return r;
}

std::optional<SurveyReference> SurveyReference::FromKnownPoints(Point2 drawn1, SurveyPoint known1,
                                                                Point2 drawn2, SurveyPoint known2) {
    const SurveyPoint a = Axes(drawn1), b = Axes(drawn2);
    // Coincident points have no direction, and atan2(0, 0) would yield a meaningless rotation
    // instead of an error.
    if ((a.x == b.x && a.y == b.y) || (known1.x == known2.x && known1.y == known2.y))
        return std::nullopt;
    // A drawn direction of 90 and a survey direction of 60 give 30, which ToSurvey subtracts
    // again. Only the direction is fitted, not the scale, so the second pick keeps its drawn
    // distance from the first.
    return FromOrigin(drawn1, known1, Direction(a, b) - Direction(known1, known2));
}

SurveyPoint SurveyReference::ToSurvey(Point2 drawing) const {
    const SurveyPoint from = Axes(drawn_), to = Axes(drawing);
    const double d = std::hypot(to.x - from.x, to.y - from.y);
    // With no rotation and (2000, 2500) known as 0, 0, the point (6000, 5000) comes out as 2.5, 4.
    // At the anchor itself d is 0, so the angle does not matter.
    const double t = (Direction(from, to) - rotationDeg_) * kDegree;
    return {known_.x + d * std::cos(t), known_.y + d * std::sin(t)};
}

std::optional<ReferenceCheck> CheckKnownPoints(Point2 drawn1, SurveyPoint known1, Point2 drawn2,
                                               SurveyPoint known2) {
    ReferenceCheck c;
    c.drawnMetres = std::hypot(drawn2.x - drawn1.x, drawn2.y - drawn1.y) / kMillimetresPerMetre;
    if (c.drawnMetres == 0) return std::nullopt;
    c.surveyMetres = std::hypot(known2.x - known1.x, known2.y - known1.y);
    // 10.005 m drawn against 10 m surveyed gives +5 mm and a ratio of about 0.9995.
    c.differenceMm = (c.drawnMetres - c.surveyMetres) * kMillimetresPerMetre;
    c.ratio = c.surveyMetres / c.drawnMetres;
    return c;
}

namespace {

std::string Fixed(double v, int decimals, bool sign = false) {
    char buffer[64];
    char* at = buffer;
    // to_chars writes a minus but never a plus.
    if (sign && v >= 0) *at++ = '+';
    const auto r = std::to_chars(at, buffer + sizeof buffer, v, std::chars_format::fixed, decimals);
    return std::string(buffer, r.ptr);
}

}  // namespace

std::string ReferenceCheckText(const ReferenceCheck& c) {
    return "既知点間の距離　図面 " + Fixed(c.drawnMetres, 3) + " m、測量 " +
           Fixed(c.surveyMetres, 3) + " m、差 " + Fixed(c.differenceMm, 1, true) + " mm、比 " +
           Fixed(c.ratio, 6);
}

std::optional<double> PackedDmsDegrees(std::string_view text) {
    const auto value = TypedNumber(text);
    if (!value) return std::nullopt;
    // The digits as typed: minutes and seconds are the decimal places, not a binary fraction.
    std::string s(text);
    const auto point = s.find('.');
    std::string fraction = point == std::string::npos ? std::string() : s.substr(point + 1);
    while (!fraction.empty() && fraction.back() == ' ')
        fraction.pop_back();
    // The sign is set aside until the end, so that minutes and seconds increase the magnitude of a
    // negative angle too.
    const double whole = std::trunc(std::fabs(*value));
    if (fraction.find_first_not_of("0123456789") != std::string::npos) {
        // An exponent: the places of the value itself.
        const double m = (std::fabs(*value) - whole) * 100;
        const double degrees = whole + std::trunc(m) / 60 + (m - std::trunc(m)) * 100 / 3600;
        return std::signbit(*value) ? -degrees : degrees;
    }
    // Missing places are trailing zeros: "30.5" becomes "5000", which is 50 minutes, not 5.
    fraction.resize(std::max<std::size_t>(fraction.size(), 4), '0');
    const double minutes = std::stoi(fraction.substr(0, 2));
    // For 30.15205 the fraction "15205" splits into 15 minutes and "20.5" seconds, about 30.255694
    // degrees. With just four places the text ends in a point, as in "20.", which still parses.
    const auto seconds = TypedNumber(fraction.substr(2, 2) + "." + fraction.substr(4));
    if (!seconds) return std::nullopt;
    const double degrees = whole + minutes / 60 + *seconds / 3600;
    return std::signbit(*value) ? -degrees : degrees;
}

}  // namespace zelsim::gui
