// A multi-line text (MTEXT) as the lines it shows: its inline formatting taken out.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace zelsim {

// The paragraphs of an MTEXT's text (its chunks joined), without formatting codes: \P ends
// a paragraph, \~ is a space, \\ \{ \} are the characters, the codes with a value up to ';'
// (\A \C \F \H \Q \T \W \p and the like) and the switches (\L \O \K ...) go, a stacked
// fraction \S a^b; reads a/b, and braces that group go.
std::vector<std::string> MTextLines(std::string_view text);

}  // namespace zelsim
