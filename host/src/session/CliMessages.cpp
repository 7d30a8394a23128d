#include "session/CliMessages.h"

#include <array>
#include <cctype>
#include <utility>

namespace zelsim {
namespace {

// The parser's wordings that read differently in ours; the rest only lose their capitals.
constexpr std::array<std::pair<std::string_view, std::string_view>, 3> kRewrites{{
    {"Could not convert: ", "cannot read the value of "},
    {"The following arguments were not expected: ", "unexpected arguments: "},
    {"The following argument was not expected: ", "unexpected argument: "},
}};

bool Upper(char c) {
    return c >= 'A' && c <= 'Z';
}

// A word in capitals is a name (an option's TEXT, a value), not the start of a sentence.
bool StartsSentence(std::string_view text, std::size_t at) {
    return Upper(text[at]) && at + 1 < text.size() && !Upper(text[at + 1]);
}

}  // namespace

std::string ParserMessage(std::string_view text) {
    std::string out;
    for (const auto& [from, to] : kRewrites)
        if (text.starts_with(from)) {
            out = std::string(to) + std::string(text.substr(from.size()));
            break;
        }
    if (out.empty()) out = std::string(text);
    // "Could not convert: --view = abc" reads "... of --view: abc".
    if (text.starts_with(kRewrites[0].first))
        if (const std::size_t eq = out.find(" = "); eq != std::string::npos)
            out.replace(eq, 3, ": ");
    // The first letter, and the first after "NAME: ", lower case.
    for (std::size_t at : {std::size_t{0}, out.find(": ")}) {
        if (at == std::string::npos) continue;
        if (at > 0) at += 2;
        if (at < out.size() && StartsSentence(out, at))
            out[at] = static_cast<char>(std::tolower(static_cast<unsigned char>(out[at])));
    }
    for (char& c : out)
        if (c == '\n' || c == '\r') c = ' ';
    return out;
}

std::string UsageLines(std::string_view usage, std::string_view name) {
    std::string out(usage);
    if (out.starts_with("Usage:")) out[0] = 'u';
    if (!out.empty() && out.back() != '\n') out += '\n';
    return out + std::string(name) + " --help lists the options\n";
}

}  // namespace zelsim
