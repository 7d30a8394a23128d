// The snap modes on a drawing of known geometry: what each mode finds near a pick and what it
// passes over, the filter of entities, and the radius.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>

#include "drawing/Drawing.h"
#include "drawing/SnapIndex.h"

namespace zelsim {
namespace {

// Snap queries on one small fixed drawing are compared with points worked out by hand. Site builds
// that drawing through Make, and each test makes its own copy, so the tests share no state. The
// table test runs each pick through Drawing::Snap and, where a point is found, also demands the
// identical point from ScanSnap, which searches without the index. The other test covers the
// entity filter and the edge of the radius.
Entity Make(EntityKind kind, PointList points, double radius = 0, double s = 0, double e = 0) {
    Entity x;
    x.kind = kind;
    x.points = std::move(points);
    x.radius = radius;
    x.startDeg = s;
    x.endDeg = e;
    return x;
}

// Two lines crossing at (50, 0); a circle at (200, 0) of radius 20 crossed by a line on
// y = 0; a quarter arc at (300, 0) of radius 10 from 0 to 90 degrees; a closed square
// polyline at (400, 0) of side 20; a point; a polyline with a vertex that is not finite.
Drawing Site() {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    Drawing d;
    d.AddUnderlay(Make(EntityKind::Line, {{0, 0}, {100, 0}}));
    // Must stay the second entity added: the filter test leaves it out by number 2. It crosses the
    // first line at the midpoint of both, so (50, 0) answers Midpoint and Intersection alike.
    d.AddUnderlay(Make(EntityKind::Line, {{50, -50}, {50, 50}}));
    d.AddUnderlay(Make(EntityKind::Circle, {{200, 0}}, 20));
    // Runs through the circle's centre, so it cuts the circle at (180, 0) and (220, 0). Its own
    // midpoint is (200, 0), 18 away from the pick at (218, 1), so the case expecting no midpoint
    // on a circle is not disturbed by it.
    d.AddUnderlay(Make(EntityKind::Line, {{150, 0}, {250, 0}}));
    d.AddUnderlay(Make(EntityKind::Arc, {{300, 0}}, 10, 0, 90));
    Entity square = Make(EntityKind::Polyline, {{400, 0}, {420, 0}, {420, 20}, {400, 20}});
    // Adds the side from (400, 20) back to (400, 0), whose middle (400, 10) a midpoint case
    // expects.
    square.closed = true;
    d.AddUnderlay(std::move(square));
    d.AddUnderlay(Make(EntityKind::Point, {{500, 500}}));
    // The NaN vertex spoils the two segments that touch it, yet (600, 0) and (620, 0) on either
    // side must still snap as endpoints.
    d.AddUnderlay(Make(EntityKind::Polyline, {{600, 0}, {nan, 0}, {620, 0}, {630, 0}}));
    return d;
}

struct Case {
    SnapMode mode;
    double x, y, radius;
    // Empty when nothing may snap.
    std::optional<Point2> want;
    const char* what;
};

TEST(SnapModes, EachModeFindsItsPointsAndPassesOverOthers) {
    const Drawing d = Site();
    // The arc's middle lies at 45 degrees, about (307.07, 7.07), some 0.6 from the pick at (307.5,
    // 7.5).
    const double s45 = 10 * std::cos(std::acos(-1.0) / 4);
    // In the Nearest case beside the arc, the pick (295, -2) is 13 from the end (300, 10) and
    // about 15.1 from the end (310, 0), so a radius of 14 reaches just one of them.
    const Case cases[] = {
        {SnapMode::Endpoint, 99, 1, 5, Point2{100, 0}, "a line's end"},
        {SnapMode::Endpoint, 205, 3, 10, Point2{200, 0}, "a centre, as snapping always did"},
        {SnapMode::Endpoint, 30, 1, 5, std::nullopt, "the middle of a line is no end"},
        {SnapMode::Endpoint, 601, 1, 5, Point2{600, 0}, "a vertex beside one not finite"},
        {SnapMode::Endpoint, 619, 1, 5, Point2{620, 0}, "the next finite vertex"},
        {SnapMode::Midpoint, 51, 3, 5, Point2{50, 0}, "the middle of a line"},
        {SnapMode::Midpoint, 99, 1, 5, std::nullopt, "an end is no midpoint"},
        {SnapMode::Midpoint, 307.5, 7.5, 2, Point2{300 + s45, s45}, "the middle of an arc"},
        {SnapMode::Midpoint, 401, 10, 2, Point2{400, 10}, "a closed polyline's closing segment"},
        {SnapMode::Midpoint, 218, 1, 5, std::nullopt, "a circle has no midpoint"},
        {SnapMode::Centre, 205, 3, 10, Point2{200, 0}, "a circle's centre"},
        {SnapMode::Centre, 303, 1, 5, Point2{300, 0}, "an arc's centre"},
        {SnapMode::Centre, 101, 0, 5, std::nullopt, "a line's end is no centre"},
        {SnapMode::Intersection, 52, 1, 5, Point2{50, 0}, "two lines crossing"},
        {SnapMode::Intersection, 181, 1, 3, Point2{180, 0}, "a line through a circle"},
        {SnapMode::Intersection, 221, -1, 3, Point2{220, 0}, "and on its other side"},
        {SnapMode::Intersection, 10, 10, 3, std::nullopt, "nothing crosses there"},
        {SnapMode::Intersection, 418, 1, 5, std::nullopt, "a polyline's own corner"},
        {SnapMode::Nearest, 30, 4, 5, Point2{30, 0}, "the foot on a line"},
        {SnapMode::Nearest, 200, 25, 6, Point2{200, 20}, "the point on a circle"},
        {SnapMode::Nearest, 295, -2, 14, Point2{300 + 10 * std::cos(std::acos(-1.0) / 2), 10},
         "beside an arc: its nearer end"},
        {SnapMode::Nearest, 30, 6, 5, std::nullopt, "beyond the radius"},
        {SnapMode::Nearest, 502, 501, 3, Point2{500, 500}, "a point entity"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(InfoOf(c.mode).word) + ": " + c.what);
        const auto got = d.Snap(c.x, c.y, c.radius, c.mode);
        ASSERT_EQ(got.has_value(), c.want.has_value());
        if (!got) continue;
        EXPECT_NEAR(got->x, c.want->x, 1e-9);
        EXPECT_NEAR(got->y, c.want->y, 1e-9);
        // The hand-worked point allows rounding of 1e-9, but index and scan must agree to the last
        // bit.
        const auto scanned = ScanSnap(d.entities(), c.x, c.y, c.radius, c.mode);
        ASSERT_TRUE(scanned);
        EXPECT_EQ(scanned->x, got->x);
        EXPECT_EQ(scanned->y, got->y);
    }
}

TEST(SnapModes, FilteredEntitiesDoNotSnapAndTheRadiusIsInclusive) {
    const Drawing d = Site();
    const auto notSecond = [](const Entity& e) { return e.number != 2; };
    EXPECT_FALSE(d.Snap(52, 1, 5, SnapMode::Intersection, notSecond)) << "one of two lines left";
    // The end (50, 50) is about 1.4 from this pick, well inside the radius, so the filter alone
    // keeps it out.
    const auto endpoint = d.Snap(51, 49, 5, SnapMode::Endpoint, notSecond);
    EXPECT_FALSE(endpoint) << "the second line's end";
    // (30, 4) lies 4 from the line: a radius of 4 reaches it, a little less does not.
    EXPECT_TRUE(d.Snap(30, 4, 4, SnapMode::Nearest));
    EXPECT_FALSE(d.Snap(30, 4, 3.999, SnapMode::Nearest));
}

}  // namespace
}  // namespace zelsim
