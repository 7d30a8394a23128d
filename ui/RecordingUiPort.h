// A port for tests: answers from queues filled beforehand and records everything shown.
// An empty queue answers as the headless port does (first button, cancel); a queued
// message answer must be one of the box's buttons (ui/ButtonSets.h).
#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "ui/StandInUiPort.h"

namespace pelmora::ui {

class RecordingUiPort : public StandInUiPort {
  public:
    void QueueMessageAnswer(MsgAnswer answer) { messageAnswers_.push_back(answer); }
    void QueueInput(std::optional<std::string> answer) { inputs_.push_back(std::move(answer)); }
    void QueueSaveFile(std::optional<std::string> answer) { saves_.push_back(std::move(answer)); }
    // What the next modal run does to its form (set fields, close it).
    void QueueModal(std::function<void(FormModel&)> action) {
        modals_.push_back(std::move(action));
    }
    int modalRuns() const { return modalRuns_; }

    MsgAnswer MessageBox(const std::string& text, const std::optional<std::string>& title,
                         MsgIcon icon, MsgButtons buttons) override;
    std::optional<std::string> InputBox(const std::string& prompt, const std::string& title,
                                        const std::string& defaultText) override;
    std::optional<std::string> SaveFileDialog(const std::string& title, const std::string& filter,
                                              const std::string& defaultName) override;
    void RunModal(FormModel& form) override;

  private:
    std::deque<MsgAnswer> messageAnswers_;
    std::deque<std::optional<std::string>> inputs_;
    std::deque<std::optional<std::string>> saves_;
    std::deque<std::function<void(FormModel&)>> modals_;
    int modalRuns_ = 0;
};

}  // namespace pelmora::ui
