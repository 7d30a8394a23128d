/*
 * Works on the text of a filter and a file name alone, without touching the disk. The name offered
 * is built on the extension found in the filter, and an empty extension leaves the name unchanged.
 */
#include "ui/SaveNames.h"

#include <algorithm>
#include <cctype>

namespace pelmora::ui {

std::string DefaultExtension(std::string_view filter) {
    const std::size_t bar = filter.find('|');
    if (bar == std::string_view::npos) return {};
    std::string_view pattern = filter.substr(bar + 1);
    // Stops at the end of the first pattern: "Data|*.sim;*.txt|All|*.*" gives "*.sim".
    pattern = pattern.substr(0, pattern.find_first_of("|;"));
    if (!pattern.starts_with("*.")) return {};
    const std::string_view ext = pattern.substr(2);
    // A second dot also rules the pattern out, so "*.tar.gz" gives no extension.
    if (ext.empty() || ext.find_first_of("*?.") != std::string_view::npos) return {};
    return std::string(ext);
}

std::string SuggestedName(std::string_view defaultName, std::string_view filter) {
    const std::string ext = DefaultExtension(filter);
    if (ext.empty() || defaultName.empty()) return std::string(defaultName);
    // The extension is what follows the last dot of the last path element, a leading dot
    // (a hidden file's name) not counting.
    const std::size_t slash = defaultName.find_last_of("/\\");
    const std::size_t base = slash == std::string_view::npos ? 0 : slash + 1;
    std::size_t dot = defaultName.rfind('.');
    // For "runs.v1/a" the last dot (4) lies before base (8), so it belongs to the folder and the
    // result is "runs.v1/a.sim".
    if (dot == std::string_view::npos || dot <= base) dot = defaultName.size();
    // Without a dot, dot + 1 would pass the end and substr would throw; the clamp makes the
    // extension empty.
    const std::string_view own = defaultName.substr(std::min(dot + 1, defaultName.size()));
    const bool same =
        std::equal(own.begin(), own.end(), ext.begin(), ext.end(), [](char a, char b) {
            return std::tolower(static_cast<unsigned char>(a)) ==
                   std::tolower(static_cast<unsigned char>(b));
        });
    if (same) return std::string(defaultName);
    return std::string(defaultName.substr(0, dot)) + '.' + ext;
}

}  // namespace pelmora::ui
