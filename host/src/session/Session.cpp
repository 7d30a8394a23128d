/*
 * Replays a parsed script against a control from a loaded library and collects the files that
 * result. Session::Run refuses what it can up front, loads the drawing and creates the control;
 * then, for each host call, Queue lays ready the dialog actions and picker answers that follow it,
 * Pointing makes the call, and CheckCall turns whatever went wrong into a HostError, naming the
 * script line where one is known. The control's dialogs are reported to OnNotice, which prints and
 * records them and leaves notes in the session's members for the steps after the call. EntryCall
 * does the calling underneath, with arguments built from the type information and reused from call
 * to call. Files go to the folder's staging path and are committed last, once the control is
 * destroyed.
 */
#include "session/Session.h"

#include <unistd.h>
#include <algorithm>
#include <array>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <ostream>

#include "ResultsTable.h"
#include "dxf/DrawingLoad.h"
#include "dxf/DxfReader.h"
#include "dxf/DxfWriter.h"
#include "dxf/TextCodec.h"
#include "outputs/GisOutputs.h"
#include "outputs/OutputFolder.h"
#include "outputs/SvgWriter.h"
#include "reference/ReferenceWatch.h"
#include "session/ProgressLine.h"

namespace zelsim {
namespace {

namespace fs = std::filesystem;

// The answer code is the index into names, so their order is fixed: 6 gives "Yes". Codes outside 1
// to 7 give "?", as index 0 does.
const char* AnswerName(int32_t answer) {
    static const char* const names[] = {"?",     "OK",     "Cancel", "Abort",
                                        "Retry", "Ignore", "Yes",    "No"};
    return answer >= 1 && answer <= 7 ? names[answer] : "?";
}

// Keeps a text on one line in double quotes: a carriage return is dropped and a newline becomes a
// blank, so CR LF leaves a single blank. A null text gives the bare word none, which tells it from
// an empty text, shown as two quotes.
std::string Quote(const char* text) {
    if (text == nullptr) return "none";
    std::string out = "\"";
    for (const char* p = text; *p; ++p) {
        if (*p == '"' || *p == '\\') out += '\\';
        if (*p == '\r') continue;
        out += *p == '\n' ? ' ' : *p;
    }
    return out + '"';
}

// A table as text lines, columns aligned by display width: names (the second column) left,
// numbers right, no blanks at the ends of lines. cols(r) is the number of cells of row r,
// cell(r, c) their text; emit receives each line with its newline.
template <typename Cols, typename Cell, typename Emit>
void LayOutTable(std::size_t rows, Cols cols, Cell cell, Emit emit) {
    // Grows as longer rows turn up, since rows may differ in their number of cells. Both passes
    // ask cols and cell again, and they must answer the same each time, because the second pass
    // walks cellWidths by position alone.
    std::vector<std::size_t> widths;
    std::vector<uint32_t> cellWidths;  // of every cell in order, measured once
    for (std::size_t r = 0; r < rows; ++r)
        for (std::size_t c = 0; c < cols(r); ++c) {
            if (widths.size() <= c) widths.push_back(0);
            const std::size_t w = DisplayWidth(cell(r, c));
            cellWidths.push_back(static_cast<uint32_t>(w));
            widths[c] = std::max(widths[c], w);
        }
    std::string line;
    std::size_t k = 0;
    for (std::size_t r = 0; r < rows; ++r) {
        line.clear();
        for (std::size_t c = 0; c < cols(r); ++c) {
            // Cannot go below zero, widths[c] being the greatest width measured in the column: in
            // a column 5 wide, a cell of 3 gets 2 blanks.
            const std::size_t pad = widths[c] - cellWidths[k++];
            const bool left = c == 1;
            if (c) line += "  ";
            if (!left) line.append(pad, ' ');
            line += cell(r, c);
            if (left) line.append(pad, ' ');
        }
        // Blanks come last when the row ends in the left-aligned column or in empty cells.
        while (!line.empty() && line.back() == ' ')
            line.pop_back();
        line += '\n';
        // The view is into line, which the next row overwrites, so emit must use or copy it before
        // returning.
        emit(std::string_view(line));
    }
}

// Writes a file of the drawing straight from its writer.
void WriteFile(const fs::path& path, void (*write)(const Drawing&, std::ostream&),
               const Drawing& drawing) {
    // A successful call need not clear errno, so an old value would otherwise be reported as the
    // reason.
    errno = 0;
    std::ofstream f(path, std::ios::binary);
    write(drawing, f);
    // Closing writes out what is still buffered, and a full disk may show only then; the stream is
    // therefore tested after it, which covers opening and writing too.
    f.close();
    // The stream keeps no reason; the failed system call left it in errno.
    if (!f)
        throw HostError("cannot write " + path.filename().string() +
                        (errno ? std::string(": ") + std::strerror(errno) : std::string()));
}

// One run of one script. It keeps references and pointers to the options, the output stream and
// the steps, so all of them must outlive it.
class Session {
  public:
    Session(const SessionOptions& options, std::ostream& out)
        : options_(options),
          out_(out),
          lib_(fs::absolute(options.libraryPath).string()),
          catalogue_(lib_),
          host_(lib_, catalogue_, options.settings) {}

    SessionResult Run(const std::vector<ScriptStep>& steps, OutputFolder& folder);

  private:
    // The library takes a plain function and a context pointer; the context is the session that
    // Run passes to ui_use_script.
    static void Observe(void* context, const PelmoraUiNotice* notice) {
        static_cast<Session*>(context)->OnNotice(*notice);
    }
    void OnNotice(const PelmoraUiNotice& n);
    // A message box after a file was chosen in the save dialog tells how the save went.
    void TrackSave(const PelmoraUiNotice& n);
    std::string Where(const ScriptStep& s) const {
        return options_.scriptName + " line " + std::to_string(s.line) + ": ";
    }
    // Calls an entry method with its parameters from the type information, each 0 (or
    // empty) unless given by name; transcribed. Returns the result code.
    int Call(std::string_view method, std::span<const NamedValue> values = {});
    // Queues the script's dialog actions and host answers from index i up to the next call.
    std::size_t Queue(const std::vector<ScriptStep>& steps, std::size_t i);
    // After an entry call: the dialogs' failure, actions left over, answers left over.
    void CheckCall(const ScriptStep* call, int rc, std::string_view method);
    // Makes the entry call for one host-call step: the urgent exit at any time before the command
    // has ended, the others only while a pointing input is pending.
    void Pointing(const ScriptStep& s);
    // Follows the reference as the window does, from the prompts, the points handed over
    // and the values typed into the reference dialog; prints the check of two known points
    // as one line once they are fixed.
    void FollowReference(const ScriptStep& call, const std::string& prompt);

    const SessionOptions& options_;
    std::ostream& out_;
    // Declared before catalogue_, host_ and methods_: members are built in this order and
    // destroyed in reverse, so the library is there when the first two are made from it and when
    // the EntryCalls free their strings through it.
    AbiLibrary lib_;
    Catalogue catalogue_;
    Host host_;
    // Null before the control is created and again once it is destroyed; the guard in Run goes by
    // that.
    PelmoraControl* control_ = nullptr;
    // The transparent comparison lets Call search with a string_view without making a string for
    // each call.
    std::map<std::string, EntryCall, std::less<>> methods_;  // looked up once
    // The dialog actions handed to the library for the current call, in order; pointers into the
    // steps given to Run. CheckCall counts in it to find the line to blame.
    std::vector<const ScriptStep*> queued_;
    std::string lastError_;
    bool started_ = false;
    // The file the command is saving, from its save dialog until it says how it went; and
    // the first save it reported as failed, with its message.
    std::optional<std::string> saving_;
    std::optional<std::pair<std::string, std::string>> saveFailure_;
    // The results table's cells as it last closed, row by row: the measured points.
    std::vector<std::string> tableCells_;
    // Both stay 0 if no such table closes, and their product is the size of tableCells_.
    int tableRows_ = 0, tableCols_ = 0;
    gui::ReferenceWatch reference_;
    bool referenceFormShown_ = false;  // during the last entry call
    std::string prompt_;               // of the pointing input the step ends
};

// Transcript lines are put together only when the transcript is enabled; the notes for later steps
// and the printed output do not depend on it.
void Session::OnNotice(const PelmoraUiNotice& n) {
    Transcript& t = host_.transcript();
    const bool recording = t.enabled();
    switch (n.kind) {
        case PELMORA_UI_FORM_SHOWN:
            if (n.name != nullptr && std::string_view(n.name) == "frmPos1")
                referenceFormShown_ = true;
            if (recording)
                t.Add(std::string("ui form ") + (n.name ? n.name : "?") + " shown " +
                      Quote(n.text));
            break;
        case PELMORA_UI_FORM_CLOSED: {
            if (recording) t.Add(std::string("ui form ") + (n.name ? n.name : "?") + " closed");
            // From here on the form needs a grid with cells; the others were only worth a
            // transcript line.
            if (n.gridRows <= 0 || n.gridCols <= 0 || n.gridCells == nullptr) break;
            // Copied because the cells are read only after the control is destroyed, and only when
            // there is a zone to transform them. Each closing replaces the table before it, so the
            // last one counts.
            if (options_.zone && n.name && std::string_view(n.name) == "frmGrid") {
                tableRows_ = n.gridRows;
                tableCols_ = n.gridCols;
                tableCells_.clear();
                // A null cell is kept as an empty one so that positions hold: with 4 columns, row
                // 2 column 1 is cell 9, counting from 0.
                for (int k = 0; k < n.gridRows * n.gridCols; ++k)
                    tableCells_.emplace_back(n.gridCells[k] ? n.gridCells[k] : "");
            }
            if (!options_.printTables) break;
            // Straight from the grid's cells, a line at a time: no copy of the table.
            const auto cols = static_cast<std::size_t>(n.gridCols);
            out_ << (n.text ? n.text : "") << '\n';
            LayOutTable(
                static_cast<std::size_t>(n.gridRows), [cols](std::size_t) { return cols; },
                [&](std::size_t r, std::size_t c) {
                    const char* cell = n.gridCells[r * cols + c];
                    return std::string_view(cell ? cell : "");
                },
                [&](std::string_view line) { out_ << line; });
            out_ << '\n';
            break;
        }
        case PELMORA_UI_MESSAGE:
            TrackSave(n);
            if (recording)
                t.Add(std::string("ui message ") + Quote(n.text) + " title " + Quote(n.title) +
                      " -> " + AnswerName(n.answer));
            out_ << '[' << (n.title ? n.title : "") << "] " << Quote(n.text) << " -> "
                 << AnswerName(n.answer) << '\n';
            break;
        case PELMORA_UI_INPUT:
            if (recording)
                t.Add(std::string("ui input ") + Quote(n.text) + " title " + Quote(n.title) +
                      " -> " + Quote(n.answerText));
            break;
        case PELMORA_UI_SAVE:
            // From here the next message box is taken as news of this file. A dialog that gave no
            // file name starts no such watch.
            if (n.answerText && *n.answerText) saving_ = n.answerText;
            if (recording)
                t.Add(std::string("ui save ") + Quote(n.text) + " -> " + Quote(n.answerText));
            break;
        default:
            break;
    }
}

// Judges the message boxes between a chosen file name and the word on how its save went. Boxes
// that come when no save is under way are passed over.
void Session::TrackSave(const PelmoraUiNotice& n) {
    // The two texts mean "saved" and "a file of the same name exists, overwrite it?". They are
    // compared whole, line break included, so a change of wording in the control would make either
    // count as a failure.
    static const std::string saved = "保存しました";
    static const std::string replace = "同名ファイルがあります\r\n上書きしますか";
    if (!saving_) return;
    const std::string text = n.text ? n.text : "";
    // saving_ stays set, so the box after this one tells the outcome. Another answer to the same
    // question ends the save below without counting as a failure.
    if (text == replace && n.answer == PELMORA_MSG_YES) return;  // the save goes on
    // Whatever is neither of the two known texts is taken as the reason the save failed. Only the
    // first failure is kept, as CheckCall reports one.
    if (text != saved && text != replace && !saveFailure_) {
        std::string oneLine;
        // Makes the message fit one line of an error: CR LF becomes "; " and a lone CR or LF a
        // blank, so "A", CR LF, "B" reads "A; B". The extra step of i passes over the LF of the
        // pair.
        for (std::size_t i = 0; i < text.size(); ++i) {
            if (text.compare(i, 2, "\r\n") == 0) {
                oneLine += "; ";
                ++i;
            } else {
                oneLine += text[i] == '\n' || text[i] == '\r' ? ' ' : text[i];
            }
        }
        saveFailure_.emplace(*saving_, oneLine);
    }
    // The save is settled, so later boxes are no longer read as news of it.
    saving_.reset();
}

// The entry is built in its place in the map at the first call and reused after that. An unknown
// method throws from FindEntryMethod before anything is added. The error text of a failed call is
// left in lastError_, where CheckCall finds it.
int Session::Call(std::string_view method, std::span<const NamedValue> values) {
    auto it = methods_.find(method);
    if (it == methods_.end()) {
        const std::string name(method);
        it = methods_.try_emplace(name, lib_, FindEntryMethod(lib_, name)).first;
    }
    return it->second.Invoke(control_, values, lastError_, &host_.transcript());
}

// Must run before the call whose dialogs will take these actions. Returns the index of the next
// host call, or the number of steps if there is none: for pick, type, press, pick, starting at 1,
// it queues steps 1 and 2 and returns 3.
std::size_t Session::Queue(const std::vector<ScriptStep>& steps, std::size_t i) {
    queued_.clear();
    for (; i < steps.size() && !steps[i].IsHostCall(); ++i) {
        const ScriptStep& s = steps[i];
        switch (s.kind) {
            case ScriptStep::Kind::Ui: {
                if (!lib_.hasScriptedUi())
                    throw HostError(Where(s) +
                                    "the control library offers no scripted user "
                                    "interface for `" +
                                    std::string(s.source) + "`");
                const ScriptStep::Dialog& d = s.dialog();
                // The action borrows the step's strings, which stay in place for the whole run
                // because the steps are not changed.
                PelmoraUiAction a{};
                a.kind = d.uiKind;
                a.control = d.control.c_str();
                a.text = d.text.c_str();
                a.key = s.key;
                a.row = d.row;
                a.col = d.col;
                a.width = d.width;
                a.height = d.height;
                a.answer = d.answer;
                if (int rc = lib_.ui_queue(&a); rc != PELMORA_OK)
                    throw HostError(Where(s) + "the control library refused `" +
                                    std::string(s.source) + "`: " + ResultText(rc));
                // Only after the library has accepted the action, so that queued_ matches the
                // library's queue one for one; CheckCall's counting rests on that.
                queued_.push_back(&s);
                break;
            }
            // The answer goes with its line number, so that one nobody asked for can be reported
            // by line.
            case ScriptStep::Kind::LayerPicker:
                host_.pickers().layers.emplace_back(s.line, s.dialog().number);
                break;
            case ScriptStep::Kind::ColourPicker:
                host_.pickers().colours.emplace_back(s.line, s.dialog().number);
                break;
            case ScriptStep::Kind::TextDialog:
                host_.pickers().texts.emplace_back(s.line, s.dialog().textHeight);
                break;
            default:
                break;
        }
    }
    return i;
}

// Throws for the first trouble found, in an order that puts causes before consequences: contract,
// dialogs, a failed save, the result code, then leftovers. call is null for calls that no script
// line asked for, and the message may then name the script alone.
void Session::CheckCall(const ScriptStep* call, int rc, std::string_view method) {
    // Made only for a message.
    const auto where = [&] { return call ? Where(*call) : options_.scriptName + ": "; };
    if (!host_.protocolErrors().empty())
        throw HostError(where() +
                        "the control broke the host contract: " + host_.protocolErrors().front());
    if (lib_.hasScriptedUi()) {
        std::size_t length = 0;
        // Asked first without a buffer, for the length only; 0 means no dialog failed. The second
        // call gets one more byte for the terminator, which the resize cuts off again.
        lib_.ui_failure(nullptr, 0, &length);
        if (length > 0) {
            std::string failure(length + 1, '\0');
            lib_.ui_failure(failure.data(), failure.size(), &length);
            failure.resize(length);
            int32_t pending = 0;
            lib_.ui_pending(&pending);
            // Actions are used up in order, so those pending are the last ones queued: with 5
            // queued and 2 pending, 3 were taken and queued_[2] was the last of them.
            const std::size_t taken = queued_.size() - static_cast<std::size_t>(pending);
            // Nothing is pending and the failure's text begins so: the script stopped short. The
            // line named is that of the last action queued, after which the missing one belongs,
            // or the call's own if there were no actions.
            const bool ranOut = pending == 0 && failure.rfind("no action left", 0) == 0;
            if (ranOut) {
                const ScriptStep* last = queued_.empty() ? call : queued_.back();
                const std::string at = last ? Where(*last) : options_.scriptName + ": ";
                throw HostError(at + "the script has no more actions for the dialog (" + failure +
                                "); expected an action for it after this line");
            }
            // The last action taken is the one that was being carried out when the dialog failed;
            // if none was taken, the call itself is blamed.
            const ScriptStep* culprit = taken > 0 ? queued_[taken - 1] : call;
            throw HostError((culprit ? Where(*culprit) : where()) + failure);
        }
    }
    if (saveFailure_) {
        // Points the message at the save-as line that gave the file name. The loop runs to the
        // end, so of several lines with the same name the last is reported; with no match it stays
        // the call.
        const ScriptStep* save = call;
        for (const ScriptStep* q : queued_)
            if (q->dialog().uiKind == PELMORA_UI_SAVE_AS && q->dialog().text == saveFailure_->first)
                save = q;
        throw HostError((save ? Where(*save) : where()) + "the command could not save " +
                        saveFailure_->first + ": " + saveFailure_->second);
    }
    // A failed call first: what was left over is its consequence, not its cause.
    if (rc != PELMORA_OK)
        throw HostError(where() + "the control's " + std::string(method) +
                        " failed: " + lastError_);
    if (lib_.hasScriptedUi()) {
        int32_t pending = 0;
        lib_.ui_pending(&pending);
        if (pending > 0) {
            // The first action not taken: with 5 queued and 2 pending, queued_[3].
            const ScriptStep* left = queued_[queued_.size() - static_cast<std::size_t>(pending)];
            throw HostError(Where(*left) + "`" + std::string(left->source) +
                            "` was left over: no dialog or box was open to take it");
        }
    }
    // Throws, so of several answers left over only the first one checked is reported: layers, then
    // colours, then texts.
    auto leftover = [&](int line, const char* what) {
        throw HostError(options_.scriptName + " line " + std::to_string(line) + ": " + what +
                        " was left over: the host's dialog did not open");
    };
    if (!host_.pickers().layers.empty())
        leftover(host_.pickers().layers.front().first, "layer-picker");
    if (!host_.pickers().colours.empty())
        leftover(host_.pickers().colours.front().first, "colour-picker");
    if (!host_.pickers().texts.empty())
        leftover(host_.pickers().texts.front().first, "text-dialog");
}

void Session::Pointing(const ScriptStep& s) {
    if (host_.exitCount > 0)
        throw HostError(Where(s) + "`" + std::string(s.source) +
                        "` was left over: the command has ended; expected the end of the script");
    // Handled before the test for a pending input, since the host may end the command when it is
    // not waiting for one.
    if (s.kind == ScriptStep::Kind::UrgentExit) {
        const int rc = Call("ZelUrgentExit");
        CheckCall(&s, rc, "ZelUrgentExit");
        return;
    }
    if (!host_.inputPending)
        throw HostError(Where(s) + "`" + std::string(s.source) +
                        "` does not fit: the command is not waiting for a pointing input");
    // Seven is the most a kind needs; count says how many are filled, and only those are passed
    // on.
    std::array<NamedValue, 7> v;
    std::size_t count = 0;
    if (s.kind == ScriptStep::Kind::Pick) {
        double x = s.x, y = s.y;
        // A snap that finds nothing stops the run rather than falling back to the bare point,
        // which would quietly measure something else.
        if (s.snapRadius) {
            auto p = host_.drawing().Snap(x, y, *s.snapRadius, s.snapMode);
            if (!p)
                throw HostError(Where(s) + "no " +
                                (s.snapMode == SnapMode::Endpoint
                                     ? std::string("entity point")
                                     : std::string(InfoOf(s.snapMode).word) + " point") +
                                " within " + NumberText(*s.snapRadius) + " mm of (" +
                                NumberText(x) + ", " + NumberText(y) +
                                ") to snap to; expected a point near an entity");
            x = p->x;
            y = p->y;
        }
        // The point goes out as it is in the pg and pd pairs and rounded to whole numbers in the
        // pm pair, halves away from zero: x 12.5 gives pmcx 13. Parameters not named here, pkey
        // for one, are passed as 0.
        v = {{{"psw", 1},
              {"pgcx", x},
              {"pgcy", y},
              {"pdcx", x},
              {"pdcy", y},
              {"pmcx", std::round(x)},
              {"pmcy", std::round(y)}}};
        count = 7;
        // The point after snapping, which FollowReference hands on once the call is over.
        host_.lastX = x;
        host_.lastY = y;
    } else if (s.kind == ScriptStep::Kind::Secondary) {
        v[0] = {"psw", 2};
        count = 1;
    } else {
        // Only Key steps come here: the urgent exit has returned above and the dialog steps are
        // never passed to Pointing.
        v[0] = {"psw", 0};
        v[1] = {"pkey", static_cast<double>(s.key)};
        count = 2;
    }
    // Cleared before the call because the control may ask for its next input during it; clearing
    // afterwards would wipe out that request, and the next step would be refused.
    host_.inputPending = false;
    const int rc = Call("ZelGCINEnd", std::span(v).first(count));
    CheckCall(&s, rc, "ZelGCINEnd");
}

// Works through one finished call in the order things happened: the point given at the old prompt,
// the reference dialog, then the prompt now showing. prompt has to be the one from before the
// call, as host_.prompt may already hold the next.
void Session::FollowReference(const ScriptStep& call, const std::string& prompt) {
    if (call.kind == ScriptStep::Kind::Pick && !prompt.empty()) {
        reference_.OnPrompt(prompt);
        reference_.OnPick({host_.lastX, host_.lastY});
    }
    if (referenceFormShown_) {
        // The reference dialog took this call's actions: its boxes hold what was typed.
        gui::ReferenceForm form;
        const std::pair<const char*, std::string*> boxes[] = {{"txtX", &form.x},
                                                              {"txtY", &form.y},
                                                              {"txtAng", &form.angle},
                                                              {"txtX2", &form.x2},
                                                              {"txtY2", &form.y2}};
        // Text typed later into the same box replaces the earlier, and steps for controls other
        // than these five are passed over. A box nobody typed in keeps the form's initial value.
        for (const ScriptStep* s : queued_)
            if (s->dialog().uiKind == PELMORA_UI_TYPE)
                for (const auto& [name, value] : boxes)
                    if (s->dialog().control == name) *value = s->dialog().text;
        reference_.OnReferenceForm(form);
        // Otherwise the next call would be taken to have shown the form as well.
        referenceFormShown_ = false;
    }
    // The command has ended, so what was gathered about its reference no longer applies.
    if (host_.exitCount > 0) {
        reference_.Reset();
        return;
    }
    // The order of the tests matters: OnPrompt must see the new prompt before check() is asked,
    // and it is not called at all when no input is pending.
    if (host_.inputPending && reference_.OnPrompt(host_.prompt) && reference_.check())
        out_ << gui::ReferenceCheckText(*reference_.check()) << '\n';
}

// Runs the script from start to finish. The checks on names, paths, drawing and zone come before
// the control is created, so that a mistake in them shows before the command has done anything.
SessionResult Session::Run(const std::vector<ScriptStep>& steps, OutputFolder& folder) {
    // Refused before anything runs: a save that the host's own outputs would overwrite,
    // and outputs that would replace files not to be replaced.
    std::vector<std::string> hostFiles = {options_.drawingName + ".svg",
                                          options_.drawingName + ".dxf"};
    if (options_.zone)
        for (const std::string& name : GisOutputNames(options_.drawingName))
            hostFiles.push_back(name);
    // Two lists: hostFiles are names a save-as may not use, while outputs also takes in the
    // script's own files and is what the folder checks for files already there.
    std::vector<std::string> outputs = hostFiles;
    for (const ScriptStep& s : steps) {
        if (s.kind != ScriptStep::Kind::Ui || s.dialog().uiKind != PELMORA_UI_SAVE_AS) continue;
        const std::string& file = s.dialog().text;
        if (std::find(hostFiles.begin(), hostFiles.end(), file) != hostFiles.end())
            throw HostError(Where(s) + "`" + std::string(s.source) +
                            "`: the host writes its own drawing to " + file +
                            "; expected another file name");
        // The output folder's lock and working folders go by such names.
        if (file.rfind(kStagingPrefix, 0) == 0)
            throw HostError(Where(s) + "`" + std::string(s.source) + "`: names beginning " +
                            kStagingPrefix + " are the host's own; expected another file name");
        outputs.push_back(file);
    }
    // Before the working folder changes: the drawing and the transcript by absolute paths.
    std::optional<fs::path> transcriptPath;
    if (options_.transcriptPath) transcriptPath = fs::absolute(*options_.transcriptPath);
    std::optional<std::string> drawingPath;
    if (options_.drawingPath) drawingPath = fs::absolute(*options_.drawingPath).string();
    if (drawingPath || options_.drawingText) {
        // Indexed for snapping as it loads when a pick will snap: every snap then costs the
        // same. A large drawing's progress goes to the terminal, if stderr is one.
        LoadProgress progress;
        const LoadOptions load{std::any_of(steps.begin(), steps.end(),
                                           [](const ScriptStep& s) {
                                               return s.kind == ScriptStep::Kind::Pick &&
                                                      s.snapRadius;
                                           }),
                               &progress};
        // A drawing given as text has no file name; it goes by the name of the drawing the host
        // will write.
        const std::string name = drawingPath ? fs::path(*drawingPath).filename().string()
                                             : options_.drawingName + ".dxf";
        // Lives to the end of this block, so for the whole load, and is destroyed before progress,
        // being declared after it.
        const ProgressLine line(progress, name, STDERR_FILENO);
        if (drawingPath)
            LoadDrawingFile(*drawingPath, host_.drawing(), load);
        else
            LoadDrawingText(*options_.drawingText, name, host_.drawing(), load);
    } else {
        // With no drawing at all a snap could never succeed, so the first such pick is refused
        // here and not halfway through the script.
        for (const ScriptStep& s : steps)
            if (s.kind == ScriptStep::Kind::Pick && s.snapRadius)
                throw HostError(Where(s) + "`" + std::string(s.source) +
                                "` has nothing to snap to: no drawing was given (--drawing FILE)");
    }

    // The zone's transformation before anything runs: a PROJ that cannot make it stops here.
    std::optional<geo::ZoneTransform> zone;
    if (options_.zone) zone.emplace(*options_.zone);

    folder.Stage();
    folder.RefuseExisting(outputs);
    if (transcriptPath) host_.transcript().Open(*transcriptPath, *options_.transcriptPath);
    if (int rc = lib_.create(options_.progId.c_str(), &control_); rc != PELMORA_OK)
        throw HostError("the control library " + lib_.path() + " has no control '" +
                        options_.progId + "' (" + ResultText(rc) + ")");
    // Destroys the control when an exception leaves Run, while lib_ and host_ still exist. It
    // holds a reference to the pointer, so once the normal path has set control_ to null it does
    // nothing.
    struct Control {
        const AbiLibrary& lib;
        PelmoraControl*& control;
        Host& host;
        ~Control() {
            if (control == nullptr) return;
            host.transcript().Add("destroy");
            lib.destroy(control);
        }
    } guard{lib_, control_, host_};
    // The in-place sink is used where the library offers one, the plain sink otherwise; either
    // gets the host as its context. It is set before the first entry call, so that call can
    // already reach the host.
    if (lib_.set_in_place_sink)
        lib_.set_in_place_sink(control_, &Host::InPlaceSink, &host_);
    else
        lib_.set_sink(control_, &Host::Sink, &host_);
    if (lib_.hasScriptedUi()) lib_.ui_use_script(1, &Session::Observe, this);

    // Actions written before the first pointing step belong to dialogs that the start of the
    // command opens, so they are queued before ZelInitCommand.
    std::size_t i = Queue(steps, 0);
    CheckCall(nullptr, Call("ZelInitCommand"), "ZelInitCommand");
    // steps[i] is a host call each time round, because Queue stops nowhere else short of the end.
    // The actions after it are queued before it is made, since its dialogs need them: with pick,
    // type, press, pick, i goes from 0 to 3 and then to 4.
    while (i < steps.size()) {
        const ScriptStep& call = steps[i];
        i = Queue(steps, i + 1);
        // The prompt the call answers, into room kept from step to step.
        if (host_.inputPending)
            prompt_ = host_.prompt;
        else
            prompt_.clear();
        Pointing(call);
        FollowReference(call, prompt_);
    }
    // The script ran out with the command still open; it is ended as an urgent-exit line would end
    // it.
    if (host_.exitCount == 0) {
        host_.transcript().Add("end of script: the host ends the command");
        CheckCall(nullptr, Call("ZelUrgentExit"), "ZelUrgentExit");
    }
    host_.transcript().Add("destroy");
    lib_.destroy(control_);
    // Keeps the guard from destroying the control a second time.
    control_ = nullptr;
    // Asked once more after the destroy, as the control may still call the host while it goes.
    if (!host_.protocolErrors().empty())
        throw HostError("the control broke the host contract: " + host_.protocolErrors().front());
    if (lib_.hasScriptedUi()) lib_.ui_use_script(0, nullptr, nullptr);
    host_.transcript().Finish();

    // The drawing is written only now, when the control is gone and can no longer change it.
    WriteFile(fs::path(folder.staging()) / (options_.drawingName + ".svg"), &WriteSvg,
              host_.drawing());
    WriteFile(fs::path(folder.staging()) / (options_.drawingName + ".dxf"), &WriteDxf,
              host_.drawing());
    if (zone) {
        const auto cols = static_cast<std::size_t>(tableCols_);
        // The points come from the copy OnNotice made of the last table closed; if there was none,
        // the table has 0 rows and 0 columns.
        WriteGisOutputs(
            folder.staging(), options_.drawingName, *zone,
            geo::PointsFromTable(tableRows_, tableCols_, [&](int r, int c) {
                return std::string_view(
                    tableCells_[static_cast<std::size_t>(r) * cols + static_cast<std::size_t>(c)]);
            }));
    }
    SessionResult result;
    result.files = folder.Commit();
    result.outDir = folder.target();
    result.warning = folder.warning();
    return result;
}

}  // namespace

// Goes through the methods in the type information for an exact match, capitals included; one that
// cannot be read or has no name is passed over. The struct returned still points to name and
// parameters in the library's keeping, so it is good only while the library is loaded.
PelmoraMemberInfo FindEntryMethod(const AbiLibrary& lib, const std::string& method) {
    PelmoraTypeLibraryInfo info{};
    lib.get_type_library(&info);
    PelmoraMemberInfo m{};
    for (int32_t i = 0; i < info.methodCount; ++i)
        if (lib.get_member(PELMORA_MEMBER_METHOD, i, &m) == PELMORA_OK && m.name &&
            method == m.name)
            return m;
    throw HostError("the control has no entry method " + method);
}

// Finds the method by name and builds its arguments anew on every call; being a map, values can
// hold each name only once.
int CallEntryMethod(const AbiLibrary& lib, PelmoraControl* control, const std::string& method,
                    const std::map<std::string, double>& values, std::string& error,
                    Transcript* transcript) {
    std::vector<NamedValue> named;
    for (const auto& [name, value] : values)
        named.push_back({name, value});
    return CallEntryMethod(lib, control, FindEntryMethod(lib, method), named, error, transcript);
}

// For a single call: the argument room is made and freed around it. Whoever calls a method
// repeatedly keeps an EntryCall, as Session::Call does.
int CallEntryMethod(const AbiLibrary& lib, PelmoraControl* control, const PelmoraMemberInfo& m,
                    std::span<const NamedValue> values, std::string& error,
                    Transcript* transcript) {
    EntryCall call(lib, m);
    return call.Invoke(control, values, error, transcript);
}

// Gives every parameter a slot of its type and an argument that points to it. The vectors get
// their full size before any address is taken and must not grow later, or the ref pointers would
// be left pointing at freed memory.
EntryCall::EntryCall(const AbiLibrary& lib, const PelmoraMemberInfo& method)
    : lib_(lib), method_(method) {
    // A negative count is taken as no parameters.
    const auto n = static_cast<std::size_t>(std::max(method.paramCount, 0));
    names_.resize(n);
    slots_.resize(n);
    args_.resize(n);
    // npos marks a parameter with no value given, which is passed as 0. It is set here because a
    // first call without values returns early from Resolve.
    resolved_.assign(n, std::string_view::npos);
    // The destructor does not run for an object whose constructor throws, so the strings made so
    // far have to be freed here.
    try {
        for (std::size_t i = 0; i < n; ++i) {
            const PelmoraParamInfo& p = method.params[i];
            names_[i] = p.name ? p.name : "";
            args_[i].type = p.type;
            args_[i].flags = p.flags;
            switch (p.type) {
                case PELMORA_VT_I2:
                case PELMORA_VT_BOOL:
                    args_[i].ref = &slots_[i].i2;
                    break;
                case PELMORA_VT_I4:
                    args_[i].ref = &slots_[i].i4;
                    break;
                case PELMORA_VT_R8:
                    args_[i].ref = &slots_[i].r8;
                    break;
                default:
                    // Every type other than the four above is passed as a library string, empty at
                    // first. strings_ holds just these, so its indices are not those of the
                    // parameters.
                    strings_.push_back(lib.string_new("", 0));
                    args_[i].ref = strings_.back();
                    break;
            }
        }
    } catch (...) {
        for (PelmoraString* s : strings_)
            lib_.string_free(s);
        throw;
    }
}

EntryCall::~EntryCall() {
    for (PelmoraString* s : strings_)
        lib_.string_free(s);
}

// Works out, for each parameter, which of the values it takes. The result is kept while the same
// names come in the same order; the numbers themselves are read afresh in Invoke. A name that
// matches no parameter is ignored without an error.
void EntryCall::Resolve(std::span<const NamedValue> values) {
    if (std::equal(values.begin(), values.end(), resolvedNames_.begin(), resolvedNames_.end(),
                   [](const NamedValue& v, const std::string& name) { return v.name == name; }))
        return;
    resolvedNames_.assign(values.size(), {});
    for (std::size_t k = 0; k < values.size(); ++k)
        resolvedNames_[k] = values[k].name;
    // Each parameter takes the last value given for its name.
    resolved_.assign(names_.size(), std::string_view::npos);
    // For parameters psw, pgcx, pkey and values named psw, pkey, resolved_ becomes 0, npos, 1. The
    // inner loop does not stop at a match, which is how the last value wins.
    for (std::size_t i = 0; i < names_.size(); ++i)
        for (std::size_t k = 0; k < values.size(); ++k)
            if (values[k].name == names_[i]) resolved_[i] = k;
}

// Returns the library's result code and does not throw for a failed call: error then holds the
// text, and it is emptied when the call succeeds.
int EntryCall::Invoke(PelmoraControl* control, std::span<const NamedValue> values,
                      std::string& error, Transcript* transcript) {
    Resolve(values);
    // Every argument afresh: nothing the last call left in them counts.
    for (std::size_t i = 0; i < args_.size(); ++i) {
        const std::size_t k = resolved_[i];
        const double v = k == std::string_view::npos ? 0 : values[k].value;
        switch (args_[i].type) {
            case PELMORA_VT_I2:
            case PELMORA_VT_BOOL:
                // The conversion cuts off the fraction, 12.9 giving 12, and is undefined for a
                // value the type cannot hold, so callers must keep within its range.
                slots_[i].i2 = static_cast<int16_t>(v);
                break;
            case PELMORA_VT_I4:
                slots_[i].i4 = static_cast<int32_t>(v);
                break;
            case PELMORA_VT_R8:
                slots_[i].r8 = v;
                break;
            default:
                break;
        }
    }
    // The arguments are passed by reference, so a call may have left text in them; a string that
    // is already empty is left alone.
    for (PelmoraString* s : strings_) {
        std::size_t length = 0;
        lib_.string_get(s, &length);
        if (length > 0) lib_.string_assign(s, "", 0);
    }
    const char* method = method_.name ? method_.name : "";
    // From here a null pointer means nothing is recorded, and the text of the line is not put
    // together for nothing.
    if (transcript && !transcript->enabled()) transcript = nullptr;
    // Recorded before the call, so that whatever is recorded during it stands between the call
    // line and its return line.
    if (transcript) {
        const Args view(lib_, args_);
        std::string line = std::string("call ") + method + "(";
        for (std::size_t i = 0; i < args_.size(); ++i)
            line += (i ? " " : "") + std::string(names_[i]) + "=" + view.Text(i);
        transcript->Add(line + ")");
    }
    // Zeroed so that a failure the library does not describe reads as number 0 and an empty
    // description, both of which the message leaves out.
    PelmoraErrorInfo failure{};
    const int rc = lib_.invoke(control, method_.dispid, PELMORA_DISPATCH_METHOD, args_.data(),
                               static_cast<int32_t>(args_.size()), &failure);
    if (rc == PELMORA_OK)
        error.clear();
    else
        error = ResultText(rc) +
                (failure.number ? ", error " + std::to_string(failure.number) : std::string()) +
                (failure.description[0] ? ": " + std::string(failure.description) : std::string());
    if (transcript)
        transcript->Add(std::string("return ") + method + " " + (rc == PELMORA_OK ? "ok" : error));
    return rc;
}

// The session lives only for this call, so the library, the host and the prepared calls are gone
// when it returns; the folder stays with the caller.
SessionResult RunSession(const SessionOptions& options, OutputFolder& folder,
                         const std::vector<ScriptStep>& steps, std::ostream& out) {
    Session session(options, out);
    return session.Run(steps, folder);
}

// Makes the output folder itself, before the session and so outliving it.
SessionResult RunSession(const SessionOptions& options, const std::vector<ScriptStep>& steps,
                         std::ostream& out) {
    OutputFolder folder(options.outDir, options.replace);
    return RunSession(options, folder, steps, out);
}

// Collects in one string the layout used for printed tables; no rows give an empty string. With
// first cells "1" and "10" the column is 2 wide and the "1" gets a blank before it, while in the
// second column the blanks come after the text.
std::string FormatTable(const std::vector<std::vector<std::string>>& rows) {
    std::string out;
    LayOutTable(
        rows.size(), [&](std::size_t r) { return rows[r].size(); },
        [&](std::size_t r, std::size_t c) { return std::string_view(rows[r][c]); },
        [&](std::string_view line) { out += line; });
    return out;
}

}  // namespace zelsim
