// zelora-sim's session-script parser on any bytes: it either refuses with one message that
// starts "<script> line N: " for a line that exists, or gives steps that each come from a
// line of the script in order, with no NUL in any text, finite coordinates, a snap radius
// of 0 or more, key codes of 16 bits and save names without a folder.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "abi/AbiLibrary.h"
#include "fuzz_input.h"
#include "session/Script.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::size_t lines = 1;
    for (char c : text)
        lines += c == '\n';
    try {
        const auto steps = zelsim::ParseScript(text, "f.zsim");
        int last = 0;
        for (const zelsim::ScriptStep& s : steps) {
            FUZZ_CHECK(s.line > last && static_cast<std::size_t>(s.line) <= lines);
            last = s.line;
            FUZZ_CHECK(s.source.find('\n') == std::string::npos);
            FUZZ_CHECK(s.source.find('\0') == std::string::npos);
            FUZZ_CHECK(s.dialog().text.find('\0') == std::string::npos);
            FUZZ_CHECK(s.dialog().control.find('\0') == std::string::npos);
            FUZZ_CHECK(std::isfinite(s.x) && std::isfinite(s.y));
            if (s.snapRadius) FUZZ_CHECK(std::isfinite(*s.snapRadius) && *s.snapRadius >= 0);
            FUZZ_CHECK(s.key >= 0 && s.key <= 0xFFFF);
            if (s.dialog().textHeight)
                FUZZ_CHECK(std::isfinite(*s.dialog().textHeight) && *s.dialog().textHeight > 0);
            if (s.kind == zelsim::ScriptStep::Kind::Ui && s.dialog().uiKind == PELMORA_UI_SAVE_AS)
                FUZZ_CHECK(!s.dialog().text.empty() &&
                           s.dialog().text.find('/') == std::string::npos &&
                           s.dialog().text != "." && s.dialog().text != "..");
        }
    } catch (const zelsim::HostError& e) {
        const std::string what = e.what();
        const std::string prefix = "f.zsim line ";
        FUZZ_CHECK(what.rfind(prefix, 0) == 0);
        std::size_t end = prefix.size();
        std::size_t line = 0;
        while (end < what.size() && what[end] >= '0' && what[end] <= '9' && line <= lines)
            line = line * 10 + static_cast<std::size_t>(what[end++] - '0');
        FUZZ_CHECK(line >= 1 && line <= lines);
        FUZZ_CHECK(what.compare(end, 2, ": ") == 0);
        FUZZ_CHECK(what.find('\n') == std::string::npos);
    }
    return 0;
}
