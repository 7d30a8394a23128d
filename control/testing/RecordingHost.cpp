/*
 * Records and answers events in one pass through OnEvent: it copies the arguments into Values,
 * compares them with the catalogue entry, runs the handler registered for that number, then copies
 * them again. Handlers write through the ArgRefs, so their answers land in the variables the
 * control passed. Parameter names are turned into positions through the same catalogue, both when
 * answers are registered and when a recorded argument is looked up.
 */
#include "control/testing/RecordingHost.h"

#include <stdexcept>

namespace pelmora::testing {

Value ReadValue(const ArgRef& arg) {
    switch (arg.type) {
        case VarType::I2:
        // A Bool is read as its 16-bit integer, so a test finds int16_t in the Value, not bool.
        case VarType::Bool:
            return arg.i2();
        case VarType::I4:
            return arg.i4();
        case VarType::R8:
            return arg.r8();
        case VarType::Str:
            return arg.str();
        case VarType::Empty:
            break;
    }
    return std::monostate{};
}

std::size_t ParamIndex(Event event, std::string_view paramName) {
    const MemberInfo* info = FindEvent(static_cast<int32_t>(event));
    if (info != nullptr) {
        for (std::size_t i = 0; i < info->params.size(); ++i)
            if (info->params[i].name == paramName) return i;
    }
    throw std::out_of_range("no parameter " + std::string(paramName));
}

const Value& RecordedEvent::arg(std::string_view paramName) const {
    const std::size_t i = ParamIndex(static_cast<Event>(number), paramName);
    // The index comes from the declared signature, but an event raised with too few arguments has
    // a shorter list.
    if (i >= sent.size()) throw std::out_of_range("argument missing: " + std::string(paramName));
    return sent[i];
}

RecordingHost::RecordingHost(ZelOptCmd120& control) : control_(&control) {
    control_->SetEventSink(this);
}

RecordingHost::~RecordingHost() {
    // Detaches only while this host is still the sink, so one set later stays in place.
    if (control_ != nullptr && control_->eventSink() == this) control_->SetEventSink(nullptr);
}

void RecordingHost::Answer(Event event, Handler handler) {
    handlers_[static_cast<int32_t>(event)] = std::move(handler);
}

void RecordingHost::AnswerVersion(const std::string& version) {
    Answer(Event::ZelGetZelVersion, [version](std::span<const ArgRef> a) { a[0].str() = version; });
}

void RecordingHost::AnswerView(int32_t view) {
    AnswerI4(Event::ZelGetView, "pView", view);
}

void RecordingHost::AnswerI4(Event event, std::string_view paramName, int32_t value) {
    // Looked up at registration, so an unknown name throws here and not in the middle of a raise.
    const std::size_t i = ParamIndex(event, paramName);
    Answer(event, [i, value](std::span<const ArgRef> a) { a[i].i4() = value; });
}

std::vector<int32_t> RecordingHost::numbers() const {
    std::vector<int32_t> r;
    for (const auto& e : events_)
        r.push_back(e.number);
    return r;
}

std::vector<std::string> RecordingHost::names() const {
    std::vector<std::string> r;
    for (const auto& e : events_)
        r.push_back(e.name);
    return r;
}

void RecordingHost::Clear() {
    // Handlers stay registered; only the records are dropped.
    events_.clear();
    signatureErrors_.clear();
}

void RecordingHost::OnEvent(int32_t number, std::span<const ArgRef> args) {
    RecordedEvent rec;
    rec.number = number;
    const MemberInfo* info = FindEvent(number);
    rec.name = info ? info->name : "?";
    for (const auto& a : args)
        rec.sent.push_back(ReadValue(a));

    // The host's side of the contract: exactly the declared count, types and passing.
    if (info == nullptr) {
        signatureErrors_.push_back("event " + std::to_string(number) + " is not in the catalogue");
    } else if (info->params.size() != args.size()) {
        signatureErrors_.push_back(info->name + ": " + std::to_string(args.size()) +
                                   " arguments, declared " + std::to_string(info->params.size()));
    } else {
        for (std::size_t i = 0; i < args.size(); ++i) {
            const ParamInfo& p = info->params[i];
            // A mismatch in passing alone is reported too, though the message then shows the same
            // type twice.
            if (args[i].type != p.type || args[i].byValue != p.byValue || args[i].ref == nullptr)
                signatureErrors_.push_back(info->name + ": argument " + p.name + " is " +
                                           VarTypeName(args[i].type) + ", declared " +
                                           VarTypeName(p.type));
        }
    }

    auto it = handlers_.find(number);
    // Runs even after a signature error; an empty handler counts as no answer.
    if (it != handlers_.end() && it->second) it->second(args);
    for (const auto& a : args)
        rec.answered.push_back(ReadValue(a));
    // Appended last, so a handler doesn't see its own event in events(), and any event raised from
    // within it is listed first.
    events_.push_back(std::move(rec));
}

}  // namespace pelmora::testing
