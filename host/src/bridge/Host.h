// The simulated host: binds its event sink to a control of the loaded library, answers
// every event (the command's services from the drawing store, the plane geometry with
// zelgeo, everything else with plausible values of the declared types) and keeps the
// transcript.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "abi/AbiLibrary.h"
#include "abi/Args.h"
#include "bridge/Catalogue.h"
#include "bridge/GeometryEvents.h"
#include "bridge/HostEvents.h"
#include "bridge/Transcript.h"
#include "drawing/Drawing.h"

namespace zelsim {

struct HostSettings {
    std::string version = "2, 0, 3, 9";  // answered on ZelGetZelVersion
    int32_t view = 1;                    // answered on ZelGetView; 0: no view is open
    std::string documentTitle = "site";  // answered on ZelGetActiveZelwinTitle
};

// What the host's own dialogs (layer and colour pickers, text dialog) answer when they
// next open, each with the script line that set it; a dialog with no answer waiting keeps
// the current value (and the text dialog answers OK without a change).
struct PickerAnswers {
    std::deque<std::pair<int, int32_t>> layers;
    std::deque<std::pair<int, int32_t>> colours;
    std::deque<std::pair<int, std::optional<double>>> texts;  // nullopt: cancelled
    bool empty() const { return layers.empty() && colours.empty() && texts.empty(); }
};

class Host {
  public:
    Host(const AbiLibrary& lib, const Catalogue& catalogue, HostSettings settings);

    const AbiLibrary& lib() const { return lib_; }
    const Catalogue& catalogue() const { return catalogue_; }
    const HostSettings& settings() const { return settings_; }
    // The title of the document's view, answered on ZelGetActiveZelwinTitle.
    const std::string& viewTitle() const { return viewTitle_; }
    Drawing& drawing() { return drawing_; }
    const Drawing& drawing() const { return drawing_; }
    Transcript& transcript() { return transcript_; }
    PickerAnswers& pickers() { return pickers_; }

    // The sink the control calls. The host writes its answers through the references only,
    // never into the array: the in-place sink, which spares the control a copy of the
    // references for every event, does as well.
    static void Sink(void* context, int32_t eventNumber, PelmoraArg* args, int32_t count);
    static void InPlaceSink(void* context, int32_t eventNumber, const PelmoraArg* args,
                            int32_t count);
    void OnEvent(int32_t number, std::span<const PelmoraArg> args);

    // The pointing input the command asked for, if one is pending.
    bool inputPending = false;
    std::string prompt;
    bool snap = false;
    int exitCount = 0;  // ZelExitCommand notifications
    // Set by the pointing input's end: what ZelGetRestGCIN answers.
    double lastX = 0, lastY = 0;

    // Events whose arguments did not match the catalogue (a fault of the control).
    const std::vector<std::string>& protocolErrors() const { return protocolErrors_; }

    // Host state behind the families the command does not use.
    std::map<std::pair<std::string, std::string>, std::string> profile;
    std::vector<std::array<double, 6>> valueArray;

  private:
    // How an event of the catalogue is answered, looked up once by its name: by its own
    // handler, by zelgeo, or else from its declared parameters.
    struct Answer {
        const EventInfo* event = nullptr;  // nullptr: not in the catalogue
        HostEventHandler handler = nullptr;
        GeometryCall geometry;
        // Each declared parameter as its argument must come: its type and flags as they lie
        // in a PelmoraArg, one word to compare.
        std::vector<uint64_t> signature;
    };
    static Answer AnswerFor(const EventInfo* e);
    // Into `looked` when the number is beyond the table.
    const Answer& AnswerOf(int32_t number, Answer& looked) const;

    // The arguments as the signature says, every reference set (the common case, checked
    // first); else whether they match the event's declaration at all, and why not.
    static bool Fits(const Answer& answer, std::span<const PelmoraArg> args);
    bool Matches(const EventInfo& e, std::span<const PelmoraArg> args, std::string& why) const;
    std::string ArgsText(const EventInfo* e, const Args& args) const;

    const AbiLibrary& lib_;
    const Catalogue& catalogue_;
    HostSettings settings_;
    std::string viewTitle_;
    Drawing drawing_;
    Transcript transcript_;
    PickerAnswers pickers_;
    std::vector<std::string> protocolErrors_;
    std::vector<Answer> answers_;  // by event number
};

}  // namespace zelsim
