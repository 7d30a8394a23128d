#include "dxf/MText.h"

#include <cstring>

namespace zelsim {

std::vector<std::string> MTextLines(std::string_view text) {
    std::vector<std::string> lines(1);
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '{' || c == '}') continue;
        if (c != '\\' || i + 1 >= text.size()) {
            lines.back() += c;
            continue;
        }
        const char code = text[++i];
        if (code == 'P') {
            lines.emplace_back();
        } else if (code == '~') {
            lines.back() += ' ';
        } else if (code == '\\' || code == '{' || code == '}') {
            lines.back() += code;
        } else if (code == 'S') {
            // A stacked fraction up to ';': its parts with a slash between.
            for (++i; i < text.size() && text[i] != ';'; ++i)
                lines.back() += text[i] == '^' || text[i] == '#' ? '/' : text[i];
        } else if (std::strchr("ACFfHQTWpa", code)) {
            while (i + 1 < text.size() && text[i + 1] != ';')
                ++i;
            ++i;  // the ';'
        } else if (std::strchr("LlOoKkNX", code)) {
            // a switch without a value
        } else {
            // Anything else (a \U+XXXX escape among them) is left for the escapes.
            lines.back() += '\\';
            lines.back() += code;
        }
    }
    return lines;
}

}  // namespace zelsim
