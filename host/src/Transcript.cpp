/*
 * Joins the recorded lines into one text, ending each with a newline.
 */
#include "Transcript.h"

namespace zelsim {

std::string Transcript::Text() const {
    std::string out;
    for (const auto& line : lines_)
        out += line + '\n';
    return out;
}

}  // namespace zelsim
