/*
 * Looks modes up in kSnapModes, by enum value as the index, so its rows must keep the enum's
 * order.
 */
#include "drawing/SnapMode.h"

namespace zelsim {

const SnapModeInfo& InfoOf(SnapMode mode) {
    return kSnapModes[static_cast<std::size_t>(mode)];
}

std::optional<SnapMode> SnapModeNamed(std::string_view word) {
    for (const SnapModeInfo& m : kSnapModes)
        if (m.word == word) return m.mode;
    return std::nullopt;
}

}  // namespace zelsim
