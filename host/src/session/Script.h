// Session scripts: what a user does, one action a line. Blank lines and everything from a
// # that starts a word are ignored; a word with spaces (or starting with #) is written in
// double quotes, inside which \" and \\ stand for " and \. Text is UTF-8.
//
//   pick X Y [snap R [MODE]]
//                         a point indicated at drawing millimetres X Y; with snap, moved to
//                         the nearest point of the snap mode within R millimetres: endpoint
//                         (an entity's own points, the default), midpoint, centre,
//                         intersection (of two entities) or nearest (on an entity)
//   secondary             the secondary completion of the pointing input
//   escape                the Escape key at the pointing input (key 27)
//   key KEY               the pointing input ended by another key
//   urgent-exit           the host ends the command
//   type [CONTROL] TEXT   text typed into a text box (no control: the focused one)
//   press [CONTROL] KEY   a key in a control: enter, escape, tab, space, backspace or a code
//   click CONTROL         a button, an option button or a text box
//   cell ROW COL [GRID]   a click on a cell of the grid
//   resize WIDTH HEIGHT   the window's client area resized, in twips
//   close                 the window's close box
//   answer [BUTTON]       the message box answered: ok, cancel, abort, retry, ignore, yes,
//                         no (no button: the box's first)
//   input TEXT            text typed into the text-input box, then OK
//   input-cancel          the text-input box cancelled
//   save-as FILE          the save dialog answered with a file of the output folder
//   save-cancel           the save dialog cancelled
//   layer-picker N        the host's layer picker, when it next opens, answers layer N
//   colour-picker N       the host's colour picker, when it next opens, answers colour N
//   text-dialog HEIGHT    the host's text dialog, when it next opens, answers OK with
//                         this character height (millimetres)
//   text-dialog cancel    the host's text dialog, when it next opens, is cancelled
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "drawing/SnapMode.h"

namespace zelsim {

// The largest session script read (a script is held in memory with its steps).
inline constexpr std::uintmax_t kScriptSizeLimit = std::uintmax_t{16} << 20;

// A length that may be missing, in the room of the length: missing is a NaN, which no
// length read from a script is.
class OptionalLength {
  public:
    OptionalLength() = default;
    OptionalLength(double v) : value_(v) {}
    OptionalLength(std::nullopt_t) {}

    bool has_value() const { return !std::isnan(value_); }
    explicit operator bool() const { return has_value(); }
    double operator*() const { return value_; }
    double value_or(double other) const { return has_value() ? value_ : other; }

  private:
    double value_ = std::numeric_limits<double>::quiet_NaN();
};

// A step is held for every line of a script, so the pick, by far the most frequent, keeps
// its members in place and small, and the rarer dialog steps keep theirs apart (Dialog).
struct ScriptStep {
    enum class Kind : uint8_t {
        Pick,
        Secondary,
        Key,
        UrgentExit,
        Ui,  // an action for the dialogs: uiKind and the members it uses
        LayerPicker,
        ColourPicker,
        TextDialog,
    };

    // The members of the Ui steps, the pickers and the text dialog.
    struct Dialog {
        int32_t uiKind = 0;  // PELMORA_UI_
        std::string control;
        std::string text;
        int32_t row = 0, col = 0, width = 0, height = 0;
        int32_t answer = 0;
        // pickers and the text dialog
        int32_t number = 0;
        std::optional<double> textHeight;  // nullopt: cancelled
    };

    int32_t line = 0;
    int32_t key = 0;  // Key; Ui press
    Kind kind = Kind::Pick;
    SnapMode snapMode = SnapMode::Endpoint;
    // The line as written, for messages: a view into the text parsed, which the steps
    // must not outlive when it is read.
    std::string_view source;
    double x = 0, y = 0;
    OptionalLength snapRadius;

    // The dialog members (all empty for the other steps).
    const Dialog& dialog() const;
    Dialog& dialog();  // made on first use

    // True for the steps that end a pointing input or the command (the host's own calls).
    bool IsHostCall() const {
        return kind == Kind::Pick || kind == Kind::Secondary || kind == Kind::Key ||
               kind == Kind::UrgentExit;
    }

  private:
    // The dialog members, made on first use; a copy of the step copies them.
    struct DialogRoom {
        std::unique_ptr<Dialog> dialog;
        DialogRoom() = default;
        DialogRoom(const DialogRoom& o)
            : dialog(o.dialog ? std::make_unique<Dialog>(*o.dialog) : nullptr) {}
        DialogRoom& operator=(const DialogRoom& o) {
            if (this != &o) dialog = o.dialog ? std::make_unique<Dialog>(*o.dialog) : nullptr;
            return *this;
        }
        DialogRoom(DialogRoom&&) noexcept = default;
        DialogRoom& operator=(DialogRoom&&) noexcept = default;
    };
    DialogRoom dialog_;
};

// Parses a whole script (the steps' sources are views into text); throws HostError "script line N:
// ..." saying what was expected.
std::vector<ScriptStep> ParseScript(std::string_view text, const std::string& scriptName);

// The words of one line, quotes resolved; throws HostError for an unclosed quote.
std::vector<std::string> SplitWords(std::string_view line, int lineNumber,
                                    const std::string& scriptName);
// The same as views into words: into the line, or, for a quoted word, into unquoted, which
// the call fills (a caller splitting line after line reuses the room of both).
void SplitWords(std::string_view line, int lineNumber, const std::string& scriptName,
                std::vector<std::string_view>& words, std::string& unquoted);

}  // namespace zelsim
