// A host for tests: attached to a control as its event sink, it records every event with
// the values the control sent, checks each against its declared signature, and answers
// the events a test asks it to answer.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "control/Catalogue.h"
#include "control/EventSink.h"
#include "control/ZelOptCmd120.h"

namespace pelmora::testing {

using Value = std::variant<std::monostate, int16_t, int32_t, double, std::string>;

// The value a reference points to, by its type.
Value ReadValue(const ArgRef& arg);

struct RecordedEvent {
    int32_t number = 0;
    std::string name;
    std::vector<Value> sent;      // the arguments as the control raised them
    std::vector<Value> answered;  // the same after the handler

    // A sent argument by its parameter name; throws std::out_of_range when there is none.
    const Value& arg(std::string_view paramName) const;
};

class RecordingHost : public EventSink {
  public:
    using Handler = std::function<void(std::span<const ArgRef> args)>;

    // A sink to set on a control by hand (SetEventSink), e.g. to outlive the control.
    RecordingHost() = default;
    // Attaches as the control's sink; the destructor detaches again, so the control must
    // outlive the host.
    explicit RecordingHost(ZelOptCmd120& control);
    ~RecordingHost() override;
    RecordingHost(const RecordingHost&) = delete;
    RecordingHost& operator=(const RecordingHost&) = delete;

    // Answers every later raise of the event (replacing an earlier handler).
    void Answer(Event event, Handler handler);
    // Common answers: the version text, the active view handle, a 32-bit answer written
    // into the named parameter of an event.
    void AnswerVersion(const std::string& version);
    void AnswerView(int32_t view);
    void AnswerI4(Event event, std::string_view paramName, int32_t value);

    const std::vector<RecordedEvent>& events() const { return events_; }
    std::vector<int32_t> numbers() const;
    std::vector<std::string> names() const;
    // One line for every event whose arguments did not match its declared signature, or
    // whose number is not in the catalogue. Empty when all matched.
    const std::vector<std::string>& signatureErrors() const { return signatureErrors_; }
    void Clear();

    void OnEvent(int32_t number, std::span<const ArgRef> args) override;

  private:
    ZelOptCmd120* control_ = nullptr;
    std::map<int32_t, Handler> handlers_;
    std::vector<RecordedEvent> events_;
    std::vector<std::string> signatureErrors_;
};

// The index of a parameter in an event's declared signature; throws std::out_of_range.
std::size_t ParamIndex(Event event, std::string_view paramName);

}  // namespace pelmora::testing
