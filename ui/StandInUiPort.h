// What the ports that stand in for the user (RecordingUiPort for unit tests, ScriptedUiPort
// for scripted runs) have in common: the record of every message box, input box and save
// dialog shown, and the cursor and screen they report as they were set.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "ui/UiPort.h"

namespace pelmora::ui {

class StandInUiPort : public UiPort {
  public:
    struct ShownMessage {
        std::string text;
        std::optional<std::string> title;
        MsgIcon icon;
        MsgButtons buttons;
        MsgAnswer answer;
    };
    struct ShownInput {
        std::string prompt, title, defaultText;
        std::optional<std::string> answer;
    };
    struct ShownSave {
        std::string title, filter, defaultName;
        std::optional<std::string> answer;
    };

    void SetCursor(CursorPos pos) { cursor_ = pos; }
    void SetScreen(ScreenMetrics metrics) { screen_ = metrics; }

    const std::vector<ShownMessage>& messages() const { return shownMessages_; }
    const std::vector<ShownInput>& inputs() const { return shownInputs_; }
    const std::vector<ShownSave>& saves() const { return shownSaves_; }

    CursorPos GetCursorPos() override { return cursor_; }
    ScreenMetrics GetScreenMetrics() override { return screen_; }

  protected:
    std::vector<ShownMessage> shownMessages_;
    std::vector<ShownInput> shownInputs_;
    std::vector<ShownSave> shownSaves_;

  private:
    CursorPos cursor_{};
    ScreenMetrics screen_{1024, 768, 15, 15};
};

}  // namespace pelmora::ui
