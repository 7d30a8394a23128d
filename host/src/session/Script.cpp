/*
 * Parses a script's text into steps, one for each line that holds an action. ParseScript cuts the
 * text into lines, SplitWords cuts a line into words, and the first word picks a builder from the
 * Actions table, which checks the remaining words and fills in the step. Builders complain with
 * LineError, which knows nothing of the place; ParseScript turns it into a HostError that names
 * the script and line. Parsing stops at the first error, so a caller gets either the steps of the
 * whole script or none. The words are views into the line and a buffer that is reused from line to
 * line, so they hold only until the next line is split.
 */
#include "session/Script.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <functional>
#include <map>

#include "abi/AbiLibrary.h"
#include "drawing/Drawing.h"
#include "pelmora/host_abi.h"

namespace zelsim {
namespace {

// Carries a builder's complaint up to ParseScript. It has no base class, so a handler for
// std::exception would not catch it: builders have to run inside ParseScript's try block.
class LineError {
  public:
    explicit LineError(std::string what) : what_(std::move(what)) {}
    const std::string& what() const { return what_; }

  private:
    std::string what_;
};

// The whole word must be the number: "5mm" and "1,5" stop short of the end and give nothing.
// from_chars reads "inf" and "nan" as numbers, hence the isfinite check, and reports "1e999" as
// out of range. It takes no leading plus, so "+5" has its sign skipped first, while "+-5" keeps it
// and is refused.
std::optional<double> ToNumber(std::string_view word) {
    double v = 0;
    const char* end = word.data() + word.size();
    const char* begin = word.data();
    // One plus sign of the number's own, not a second sign after it.
    if (end - begin > 1 && *begin == '+' && begin[1] != '-' && begin[1] != '+') ++begin;
    const auto r = std::from_chars(begin, end, v);
    if (r.ec != std::errc() || r.ptr != end || !std::isfinite(v)) return std::nullopt;
    return v;
}

// Decimal digits with an optional minus. Unlike ToNumber it takes no plus sign, so "+3" is
// refused, as are "3.0" and numbers beyond 32 bits.
std::optional<int32_t> ToInt(std::string_view word) {
    int32_t v = 0;
    const char* end = word.data() + word.size();
    const auto r = std::from_chars(word.data(), end, v);
    if (r.ec != std::errc() || r.ptr != end) return std::nullopt;
    return v;
}

// The words after the action's name, with a check of their count.
struct Words {
    // Refers to the caller's vector, which must outlive this object and hold at least the action's
    // name: with an empty one, count() would wrap round to a huge number.
    const std::vector<std::string_view>& all;
    std::size_t count() const { return all.size() - 1; }
    // The index is not checked, so a builder calls Expect, or tests count(), before it reads a
    // word.
    std::string_view operator[](std::size_t i) const { return all[i + 1]; }
    // The action's name and the word i after it, for messages.
    std::string Name() const { return std::string(all[0]); }
    std::string Text(std::size_t i) const { return std::string((*this)[i]); }

    // Both bounds are inclusive. Forms that allow only some of the counts in between need a check
    // of their own, as pick does.
    void Expect(std::size_t min, std::size_t max, const char* usage) const {
        if (count() < min || count() > max)
            throw LineError(Name() + ": expected `" + usage + "`, got " + std::to_string(count()) +
                            (count() == 1 ? " word" : " words") + " after " + Name());
    }
    // A length in millimetres, within the host's range.
    double Number(std::size_t i, const char* what) const {
        auto v = ToNumber((*this)[i]);
        if (!v) throw LineError(Name() + ": expected " + what + ", got '" + Text(i) + "'");
        // ToNumber lets any finite value through, so a number beyond the drawing's reach is caught
        // only here.
        if (!(std::fabs(*v) <= kDrawingReach))
            throw LineError(Name() + ": expected " + what + " within ±1e300, got '" + Text(i) +
                            "'");
        return *v;
    }
    int32_t Int(std::size_t i, const char* what) const {
        auto v = ToInt((*this)[i]);
        if (!v) throw LineError(Name() + ": expected " + what + ", got '" + Text(i) + "'");
        return *v;
    }
};

// Names are tried first and are case-sensitive, then a character code from 0 to 65535. A digit is
// thus a code, not the key that bears it: "5" gives code 5, while the character 5 is "53".
std::optional<int32_t> KeyCode(std::string_view word) {
    static const std::map<std::string, int32_t, std::less<>> names = {
        {"enter", 13}, {"escape", 27}, {"esc", 27}, {"tab", 9}, {"space", 32}, {"backspace", 8}};
    if (auto it = names.find(word); it != names.end()) return it->second;
    auto v = ToInt(word);
    if (v && *v >= 0 && *v <= 0xFFFF) return v;
    return std::nullopt;
}

int32_t Key(const Words& w, std::size_t i) {
    auto k = KeyCode(w[i]);
    if (!k)
        throw LineError(w.Name() +
                        ": expected a key (enter, escape, tab, space, backspace or a "
                        "character code), got '" +
                        w.Text(i) + "'");
    return *k;
}

using Build = void (*)(const Words&, ScriptStep&);

// Marks the step as a dialog action of the given kind. The call to dialog() also creates the
// step's Dialog, which the builders then fill in.
void Ui(ScriptStep& s, int32_t kind) {
    s.kind = ScriptStep::Kind::Ui;
    s.dialog().uiKind = kind;
}

// Built on the first call and shared afterwards. The lambdas capture nothing, which is what lets
// them convert to the plain function pointer Build. An action added here also belongs in the list
// that ParseScript's "expected an action" message spells out by hand.
const std::map<std::string, Build, std::less<>>& Actions() {
    static const std::map<std::string, Build, std::less<>> table = {
        {"pick",
         [](const Words& w, ScriptStep& s) {
             // Two, four or five words are valid. Three pass this check, as in "pick 1 2 snap",
             // and are refused below for want of a radius.
             w.Expect(2, 5, "pick X Y [snap R [MODE]]");
             s.kind = ScriptStep::Kind::Pick;
             s.x = w.Number(0, "X in drawing millimetres");
             s.y = w.Number(1, "Y in drawing millimetres");
             if (w.count() == 2) return;
             if (w.count() < 4 || w[2] != "snap")
                 throw LineError("pick: expected `pick X Y` or `pick X Y snap R [MODE]`");
             s.snapRadius = w.Number(3, "a snap radius in millimetres");
             if (*s.snapRadius < 0) throw LineError("pick: expected a snap radius of 0 or more");
             if (w.count() == 4) return;
             const auto mode = SnapModeNamed(w[4]);
             if (!mode) {
                 std::string modes;
                 // The list comes from the mode table itself, so the message follows when a mode
                 // is added there.
                 for (const SnapModeInfo& m : kSnapModes)
                     modes += std::string(modes.empty() ? "" : ", ") + std::string(m.word);
                 throw LineError("pick: expected a snap mode (" + modes + "), got '" + w.Text(4) +
                                 "'");
             }
             s.snapMode = *mode;
         }},
        {"secondary",
         [](const Words& w, ScriptStep& s) {
             w.Expect(0, 0, "secondary");
             s.kind = ScriptStep::Kind::Secondary;
         }},
        {"escape",
         [](const Words& w, ScriptStep& s) {
             w.Expect(0, 0, "escape");
             s.kind = ScriptStep::Kind::Key;
             // The same step as "key escape" gives.
             s.key = 27;
         }},
        {"key",
         [](const Words& w, ScriptStep& s) {
             w.Expect(1, 1, "key KEY");
             s.kind = ScriptStep::Kind::Key;
             s.key = Key(w, 0);
         }},
        {"urgent-exit",
         [](const Words& w, ScriptStep& s) {
             w.Expect(0, 0, "urgent-exit");
             s.kind = ScriptStep::Kind::UrgentExit;
         }},
        {"type",
         [](const Words& w, ScriptStep& s) {
             w.Expect(1, 2, "type [CONTROL] TEXT");
             Ui(s, PELMORA_UI_TYPE);
             // The optional control comes first, so the text is the last word whatever the count:
             // in "type 12.5" it is word 0, in "type Name 12.5" word 1, with Name as the control.
             if (w.count() == 2) s.dialog().control = w[0];
             s.dialog().text = w[w.count() - 1];
         }},
        {"press",
         [](const Words& w, ScriptStep& s) {
             w.Expect(1, 2, "press [CONTROL] KEY");
             Ui(s, PELMORA_UI_KEY);
             if (w.count() == 2) s.dialog().control = w[0];
             // The key goes into the step itself, as for the key action, not into its Dialog.
             s.key = Key(w, w.count() - 1);
         }},
        {"click",
         [](const Words& w, ScriptStep& s) {
             w.Expect(1, 1, "click CONTROL");
             Ui(s, PELMORA_UI_CLICK);
             s.dialog().control = w[0];
         }},
        {"cell",
         [](const Words& w, ScriptStep& s) {
             w.Expect(2, 3, "cell ROW COL [GRID]");
             Ui(s, PELMORA_UI_CLICK_CELL);
             // Only the form of the numbers is checked here; negative ones pass.
             s.dialog().row = w.Int(0, "a row number");
             s.dialog().col = w.Int(1, "a column number");
             if (w.count() == 3) s.dialog().control = w[2];
         }},
        {"resize",
         [](const Words& w, ScriptStep& s) {
             w.Expect(2, 2, "resize WIDTH HEIGHT");
             Ui(s, PELMORA_UI_RESIZE);
             s.dialog().width = w.Int(0, "a width in twips");
             s.dialog().height = w.Int(1, "a height in twips");
         }},
        {"close",
         [](const Words& w, ScriptStep& s) {
             w.Expect(0, 0, "close");
             Ui(s, PELMORA_UI_CLOSE_BOX);
         }},
        {"answer",
         [](const Words& w, ScriptStep& s) {
             static const std::map<std::string, int32_t, std::less<>> buttons = {
                 {"ok", PELMORA_MSG_OK},         {"cancel", PELMORA_MSG_CANCEL},
                 {"abort", PELMORA_MSG_ABORT},   {"retry", PELMORA_MSG_RETRY},
                 {"ignore", PELMORA_MSG_IGNORE}, {"yes", PELMORA_MSG_YES},
                 {"no", PELMORA_MSG_NO}};
             w.Expect(0, 1, "answer [BUTTON]");
             Ui(s, PELMORA_UI_ANSWER);
             // Without a button the answer keeps the value a new Dialog has.
             if (w.count() == 0) return;
             auto it = buttons.find(w[0]);
             if (it == buttons.end())
                 throw LineError(
                     "answer: expected ok, cancel, abort, retry, ignore, yes or no, got '" +
                     w.Text(0) + "'");
             s.dialog().answer = it->second;
         }},
        {"input",
         [](const Words& w, ScriptStep& s) {
             w.Expect(1, 1, "input TEXT");
             Ui(s, PELMORA_UI_INPUT_TEXT);
             s.dialog().text = w[0];
         }},
        {"input-cancel",
         [](const Words& w, ScriptStep& s) {
             w.Expect(0, 0, "input-cancel");
             Ui(s, PELMORA_UI_INPUT_CANCEL);
         }},
        {"save-as",
         [](const Words& w, ScriptStep& s) {
             w.Expect(1, 1, "save-as FILE");
             Ui(s, PELMORA_UI_SAVE_AS);
             const std::string& file = s.dialog().text = w[0];
             // An empty name can get here as a quoted "". Both kinds of slash are refused on every
             // platform, but dots within a name are fine: "a..b" passes, ".." alone does not.
             const bool plain = !file.empty() && file.find('/') == std::string::npos &&
                                file.find('\\') == std::string::npos && file != "." && file != "..";
             if (!plain)
                 throw LineError(
                     "save-as: expected a file name without a folder (files go to "
                     "the output folder), got '" +
                     file + "'");
         }},
        {"save-cancel",
         [](const Words& w, ScriptStep& s) {
             w.Expect(0, 0, "save-cancel");
             Ui(s, PELMORA_UI_SAVE_CANCEL);
         }},
        {"layer-picker",
         [](const Words& w, ScriptStep& s) {
             w.Expect(1, 1, "layer-picker N");
             s.kind = ScriptStep::Kind::LayerPicker;
             s.dialog().number = w.Int(0, "a layer number");
         }},
        {"colour-picker",
         [](const Words& w, ScriptStep& s) {
             w.Expect(1, 1, "colour-picker N");
             s.kind = ScriptStep::Kind::ColourPicker;
             s.dialog().number = w.Int(0, "a colour number");
         }},
        {"text-dialog",
         [](const Words& w, ScriptStep& s) {
             w.Expect(1, 1, "text-dialog HEIGHT|cancel");
             s.kind = ScriptStep::Kind::TextDialog;
             // Returns before any Dialog is created, so a cancelled text dialog is a step whose
             // height was not set.
             if (w[0] == "cancel") return;
             const double height = w.Number(0, "a character height in millimetres or cancel");
             // Zero is refused here, though pick accepts it as a snap radius.
             if (height <= 0) throw LineError("text-dialog: expected a character height above 0");
             s.dialog().textHeight = height;
         }},
    };
    return table;
}

std::string Prefix(const std::string& scriptName, int line) {
    return scriptName + " line " + std::to_string(line) + ": ";
}

}  // namespace

// Reading a step without a Dialog gives one shared default object, so steps that need none, such
// as a pick, carry no allocation.
const ScriptStep::Dialog& ScriptStep::dialog() const {
    static const Dialog none;
    return dialog_.dialog ? *dialog_.dialog : none;
}

// Creates the Dialog on first use. Overloads go by constness, so even a mere read through a
// non-const step lands here and allocates; read through a const reference to avoid that.
ScriptStep::Dialog& ScriptStep::dialog() {
    if (!dialog_.dialog) dialog_.dialog = std::make_unique<Dialog>();
    return *dialog_.dialog;
}

// Plain words become views into line, quoted ones views into unquoted, so both must stay alive and
// unchanged while the words are in use. Another call with the same buffers ends the earlier words.
void SplitWords(std::string_view line, int lineNumber, const std::string& scriptName,
                std::vector<std::string_view>& words, std::string& unquoted) {
    // The words go to the library as C text, where a NUL would end them early.
    if (const auto nul = line.find('\0'); nul != std::string_view::npos)
        throw HostError(Prefix(scriptName, lineNumber) + "a NUL byte at column " +
                        std::to_string(nul + 1) + "; expected text without one");
    words.clear();
    unquoted.clear();
    // Room for every quoted word of the line at once: the views into it stay where they are.
    unquoted.reserve(line.size());
    std::size_t i = 0;
    while (i < line.size()) {
        const char c = line[i];
        if (c == ' ' || c == '\t') {
            ++i;
            continue;
        }
        // A comment starts only where a word could: "a#b" is one word, and a # inside quotes is
        // text.
        if (c == '#') break;
        if (c == '"') {
            ++i;
            // Kept as an offset because the quoted words of a line share one buffer, one after
            // another.
            const std::size_t start = unquoted.size();
            bool closed = false;
            while (i < line.size()) {
                const char d = line[i++];
                if (d == '"') {
                    closed = true;
                    break;
                }
                if (d == '\\' && i < line.size() && (line[i] == '"' || line[i] == '\\')) {
                    unquoted += line[i++];
                    continue;
                }
                unquoted += d;
            }
            if (!closed)
                throw HostError(Prefix(scriptName, lineNumber) +
                                "expected a closing \" for the quoted text");
            if (i < line.size() && line[i] != ' ' && line[i] != '\t')
                throw HostError(Prefix(scriptName, lineNumber) +
                                "expected a space after the quoted text");
            // Empty quotes still make a word, of length 0, so type "" passes as one word. Each
            // character added to unquoted used up at least one of the line, so the reserved room
            // suffices and earlier views stay valid.
            words.emplace_back(unquoted.data() + start, unquoted.size() - start);
        } else {
            const std::size_t start = i;
            while (i < line.size() && line[i] != ' ' && line[i] != '\t') {
                if (line[i] == '"')
                    throw HostError(Prefix(scriptName, lineNumber) +
                                    "expected a quote only at the start of a word");
                ++i;
            }
            words.push_back(line.substr(start, i - start));
        }
    }
}

// Copies the words out, since the views would point into the local buffer, which is gone on
// return.
std::vector<std::string> SplitWords(std::string_view line, int lineNumber,
                                    const std::string& scriptName) {
    std::vector<std::string_view> views;
    std::string unquoted;
    SplitWords(line, lineNumber, scriptName, views, unquoted);
    return std::vector<std::string>(views.begin(), views.end());
}

std::vector<ScriptStep> ParseScript(std::string_view text, const std::string& scriptName) {
    // A UTF-8 byte order mark would otherwise become part of the first word, and the first action
    // would not be found.
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    std::vector<ScriptStep> steps;
    // A step a line at most: no room grown twice over for a long script.
    steps.reserve(static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) + 1);
    int lineNumber = 0;
    // A line's words, and its quoted words' text, their room kept from line to line.
    std::vector<std::string_view> words;
    std::string unquoted;
    while (!text.empty()) {
        ++lineNumber;
        const std::size_t nl = text.find('\n');
        std::string_view line = text.substr(0, nl);
        // A line break at the very end leaves nothing over, so it adds no further line.
        text = nl == std::string_view::npos ? std::string_view() : text.substr(nl + 1);
        // Words end only at spaces and tabs, so with CRLF line ends the carriage return would
        // stick to the last word.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        SplitWords(line, lineNumber, scriptName, words, unquoted);
        // Blank and comment lines give no step but have been counted, so the numbers in messages
        // match those an editor shows.
        if (words.empty()) continue;
        ScriptStep step;
        step.line = lineNumber;
        // The line as written, with its indentation and any trailing comment.
        step.source = line;
        const auto& actions = Actions();
        auto it = actions.find(words[0]);
        if (it == actions.end())
            throw HostError(Prefix(scriptName, lineNumber) +
                            "expected an action (pick, secondary, "
                            "escape, key, urgent-exit, type, press, click, cell, resize, close, "
                            "answer, input, input-cancel, save-as, save-cancel, layer-picker, "
                            "colour-picker, text-dialog), got '" +
                            std::string(words[0]) + "'");
        try {
            it->second(Words{words}, step);
        } catch (const LineError& e) {
            throw HostError(Prefix(scriptName, lineNumber) + e.what());
        }
        steps.push_back(std::move(step));
    }
    return steps;
}

}  // namespace zelsim
