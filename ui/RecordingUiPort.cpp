/*
 * Answers message boxes, input boxes, save dialogs and modal forms from queues filled beforehand,
 * without waiting for a user. Each call takes the front entry of its own queue, so the order
 * counts within one kind of box but not between kinds. The three box calls also record what was
 * asked together with the answer given.
 */
#include "ui/RecordingUiPort.h"

#include <stdexcept>

#include "ui/ButtonSets.h"

namespace pelmora::ui {

namespace {

template <typename T>
std::optional<T> TakeFront(std::deque<T>& queue) {
    if (queue.empty()) return std::nullopt;
    T v = std::move(queue.front());
    queue.pop_front();
    return v;
}

}  // namespace

MsgAnswer RecordingUiPort::MessageBox(const std::string& text,
                                      const std::optional<std::string>& title, MsgIcon icon,
                                      MsgButtons buttons) {
    // The answer leaves the queue before it is checked, so a misfit is used up and its box is not
    // recorded.
    const MsgAnswer answer = TakeFront(messageAnswers_).value_or(DefaultAnswer(buttons));
    // A queued answer the box has no button for is a mistake in the test, not a user's choice.
    if (!Offers(buttons, answer))
        throw std::logic_error("queued answer " + std::to_string(static_cast<int>(answer)) +
                               " is not a button of the box \"" + text + "\"");
    shownMessages_.push_back({text, title, icon, buttons, answer});
    return answer;
}

std::optional<std::string> RecordingUiPort::InputBox(const std::string& prompt,
                                                     const std::string& title,
                                                     const std::string& defaultText) {
    // The queue holds optionals, so two empty cases meet here: a queued cancel and an empty queue
    // both give nullopt.
    std::optional<std::string> answer = TakeFront(inputs_).value_or(std::nullopt);
    shownInputs_.push_back({prompt, title, defaultText, answer});
    return answer;
}

std::optional<std::string> RecordingUiPort::SaveFileDialog(const std::string& title,
                                                           const std::string& filter,
                                                           const std::string& defaultName) {
    std::optional<std::string> answer = TakeFront(saves_).value_or(std::nullopt);
    shownSaves_.push_back({title, filter, defaultName, answer});
    return answer;
}

void RecordingUiPort::RunModal(FormModel& form) {
    ++modalRuns_;
    // The action is off the queue before it runs, so a form it opens in turn takes the next one.
    // With none queued the form is left open, which ShowModal treats as its close box.
    if (auto action = TakeFront(modals_)) (*action)(form);
}

}  // namespace pelmora::ui
