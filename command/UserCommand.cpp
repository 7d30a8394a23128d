#include "command/UserCommand.h"

#include <bit>
#include <cstdint>
#include <exception>
#include <string>
#include <string_view>
#include <vector>

#include "command/CommandState.h"
#include "command/DialogPort.h"
#include "command/Func_1.h"
#include "command/MeasuringStep.h"
#include "control/CommandEndings.h"
#include "control/CurrentEntity.h"
#include "control/RuntimeError.h"
#include "control/ZelOptCmd120.h"

namespace pelmora::UserCommand {
namespace {

constexpr int32_t kPointIndicated = 1;
constexpr int32_t kSecondaryCompletion = 2;
constexpr int32_t kEscapeKey = 27;

// What the machine waits for, from referenceMethod and pickStep.
enum class Stage { None, Origin, KnownPoint1, KnownPoint2, Measuring };

Stage StageOf(const CommandState& s) {
    switch (s.referenceMethod) {
        case 1:
            return s.pickStep <= 0 ? Stage::Origin : Stage::Measuring;
        case 2:
            if (s.pickStep <= 0) return Stage::KnownPoint1;
            return s.pickStep == 1 ? Stage::KnownPoint2 : Stage::Measuring;
        default:
            return Stage::None;
    }
}

// The measuring prompt of the two-point reference, showing the rotation. A run shows the
// same rotation point after point, so its text is made again only for another value; the
// value is compared bit for bit, so that no two doubles ever share a text by accident.
std::string_view RotationPrompt(double rotation) {
    struct Cached {
        bool valid = false;
        std::uint64_t bits = 0;
        std::string text;
    };
    static Cached cached;
    const std::uint64_t bits = std::bit_cast<std::uint64_t>(rotation);
    if (!cached.valid || cached.bits != bits) {
        std::string prompt = "回転角 = ";
        // Unwrapped and often negative: its sign is part of the text.
        prompt += Func_1::FormatSignedDms(Func_1::DegToDms(rotation));
        prompt += " ： 測定点を指示 ： ESC で終了";
        // Kept only once made in full: a value that cannot be shown leaves the last one.
        cached.text = std::move(prompt);
        cached.bits = bits;
        cached.valid = true;
    }
    return cached.text;
}

// The prompt of the current state; valid until the next call.
std::string_view Prompt(const CommandState& s) {
    switch (StageOf(s)) {
        case Stage::Origin:
            return "原点を指示";
        case Stage::KnownPoint1:
            return "既知点1点目を指示";
        case Stage::KnownPoint2:
            return "既知点2点目を指示";
        case Stage::Measuring:
            if (s.referenceMethod == 1) return "測定点を指示 ： ESC で終了";
            return RotationPrompt(s.rotationAngle);
        case Stage::None:
            break;
    }
    return {};
}

ZelOptCmd120& RequireHost() {
    ZelOptCmd120* host = GetCommandState().host;
    if (!host) throw RuntimeError(kErrObjectNotSet);
    return *host;
}

// Counts the openings of the start dialog, so that the command can tell whether the
// results table has already opened it on its own (it does so when it has nothing to show).
unsigned startDialogOpenings = 0;

// A reference pick has been completed in the drawing: the user types its survey data.
void AfterReferencePick(int16_t nextPickStep, bool deriveRotation) {
    CommandState& s = GetCommandState();
    const CommandEndWatch watch;
    CurrentDialogPort().RunReferenceDialog();
    if (watch.ended()) return;
    if (s.referenceDialogAccepted == kFlagFalse) {
        ShowStartDialog();
        return;
    }
    // Labels are written in the text style chosen in the dialog.
    RequireHost().ZelSetCurrentTextAtr();
    if (deriveRotation) DeriveRotationAngle(s);
    s.pickStep = nextPickStep;
    BeginInput();
}

void Measure(bool deriveRotation) {
    CommandState& s = GetCommandState();
    if (deriveRotation) DeriveRotationAngle(s);
    if (MeasurePoint(s, RequireHost())) BeginInput();
}

// Secondary completion while measuring: one step back, then the results table.
void StepBackToResults() {
    CommandState& s = GetCommandState();
    --s.pickStep;  // at least 1 while measuring: no overflow
    const unsigned openingsBefore = startDialogOpenings;
    const CommandEndWatch watch;
    CurrentDialogPort().RunResultsTable();
    if (watch.ended()) return;
    // With nothing to show the table has closed itself and opened the start dialog,
    // leaving continueMeasuring as an earlier table set it: that dialog has decided.
    if (startDialogOpenings != openingsBefore) return;
    if (s.continueMeasuring == kFlagTrue) {
        BeginInput();
    } else {
        ShowStartDialog();
    }
}

void OnPointIndicated(Stage stage) {
    CommandState& s = GetCommandState();
    ZelOptCmd120& host = RequireHost();
    switch (stage) {
        case Stage::Origin:
            s.drawX1 = host.gcx;
            s.drawY1 = host.gcy;
            AfterReferencePick(1, false);
            break;
        case Stage::KnownPoint1:
            s.drawX1 = host.gcx;
            s.drawY1 = host.gcy;
            s.pickStep = 1;
            BeginInput();
            break;
        case Stage::KnownPoint2:
            s.drawX2 = host.gcx;
            s.drawY2 = host.gcy;
            AfterReferencePick(2, true);
            break;
        case Stage::Measuring:
            Measure(s.referenceMethod == 2);
            break;
        case Stage::None:
            break;
    }
}

void OnSecondaryCompletion(Stage stage) {
    CommandState& s = GetCommandState();
    switch (stage) {
        case Stage::Origin:
        case Stage::KnownPoint1:
            ShowStartDialog();
            break;
        case Stage::KnownPoint2:
            s.pickStep = 0;
            BeginInput();
            break;
        case Stage::Measuring:
            StepBackToResults();
            break;
        case Stage::None:
            break;
    }
}

void ControlDestroyed(ZelOptCmd120& control) {
    CommandState& s = GetCommandState();
    if (s.host == &control) s.host = nullptr;
}

// Ending never fails: each step is attempted and whatever it raises is dropped.
template <typename Step>
void Attempt(Step step) noexcept {
    try {
        step();
    } catch (...) {
    }
}

}  // namespace

void StartCommand(ZelOptCmd120& control) {
    CommandState& s = GetCommandState();
    s.host = &control;
    s.pointCount = 0;
    s.referenceMethod = 1;
    s.pickStep = 0;
    s.namingMode = 0;
    s.namePrefix.clear();
    s.rotationAngle = 0.0;
    s.knownX1 = s.knownY1 = s.knownX2 = s.knownY2 = 0.0;

    // No view, or a host too old for the view request (the gate has said so): end at once.
    if (control.ZelGetView() == 0) {
        EndCommand();
        return;
    }
    try {
        ShowStartDialog();
    } catch (const std::exception&) {
        // Up to the first pointing request a failure ends the run instead of the host call.
        EndCommand();
    }
}

void EndCommand() {
    CommandState& s = GetCommandState();
    Attempt([&] {
        if (s.pointCount >= 1) std::vector<MeasuredPoint>().swap(s.points);
    });
    // Let go of the control before telling the host: an end the host asks for while it is
    // being told finds no command left to end.
    ZelOptCmd120* const host = s.host;
    s.host = nullptr;
    Attempt([&] {
        if (host) host->ZelExitCommand();
    });
    Attempt([] { ReleaseCurrentEntity(); });
}

void ShowStartDialog() {
    CommandState& s = GetCommandState();
    ++startDialogOpenings;
    const CommandEndWatch watch;
    CurrentDialogPort().RunStartDialog();
    if (watch.ended()) return;  // the host ended the command while the dialog was open
    if (s.startDialogAccepted == kFlagTrue) {
        s.pickStep = 0;
        BeginInput();
    } else {
        EndCommand();
    }
}

void BeginInput() {
    CommandState& s = GetCommandState();
    if (StageOf(s) == Stage::None) return;
    ZelOptCmd120& host = RequireHost();
    const CommandEndWatch watch;
    host.PrepareGCIN();
    if (watch.ended()) return;
    host.Snap = kTrue;
    host.Rubber = 0;
    host.msg = Prompt(s);
    host.ZelGCINStart();
}

void OnInputEnd() {
    const Stage stage = StageOf(GetCommandState());
    if (stage == Stage::None) return;
    ZelOptCmd120& host = RequireHost();
    const int32_t sw = host.sw;
    if (sw == kPointIndicated) {
        OnPointIndicated(stage);
    } else if (sw == kSecondaryCompletion) {
        OnSecondaryCompletion(stage);
    } else if (host.key == kEscapeKey) {
        EndCommand();
    }
    // Any other completion: nothing is requested; the host calls again.
}

void OnSelectEnd(int16_t, int32_t) {}
void OnDrag() {}
void OnFromDrawingEnd(int16_t) {}

CommandHooks Hooks() {
    CommandHooks hooks{};
    hooks.StartCommand = &StartCommand;
    hooks.OnInputEnd = &OnInputEnd;
    hooks.OnSelectEnd = &OnSelectEnd;
    hooks.OnDrag = &OnDrag;
    hooks.OnFromDrawingEnd = &OnFromDrawingEnd;
    hooks.EndCommand = &EndCommand;
    hooks.ControlDestroyed = &ControlDestroyed;
    return hooks;
}

}  // namespace pelmora::UserCommand
