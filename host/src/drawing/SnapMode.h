// What a pick snaps to: an entity's own points (as snapping always did: points, line and
// polyline vertices, arc ends, circle and arc centres, text insertion points), the midpoints
// of lines, polyline segments and arcs, the centres of circles and arcs, the crossings of two
// entities, or the nearest point on an entity. Named once here, for session scripts and the
// window alike.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace zelsim {

enum class SnapMode : uint8_t { Endpoint, Midpoint, Centre, Intersection, Nearest };

struct SnapModeInfo {
    SnapMode mode;
    std::string_view word;     // in session scripts
    std::string_view caption;  // in the window
};

inline constexpr std::array<SnapModeInfo, 5> kSnapModes = {{
    {SnapMode::Endpoint, "endpoint", "端点"},
    {SnapMode::Midpoint, "midpoint", "中点"},
    {SnapMode::Centre, "centre", "中心"},
    {SnapMode::Intersection, "intersection", "交点"},
    {SnapMode::Nearest, "nearest", "近接点"},
}};

const SnapModeInfo& InfoOf(SnapMode mode);
// The mode of that script word; nullopt for none.
std::optional<SnapMode> SnapModeNamed(std::string_view word);

}  // namespace zelsim
