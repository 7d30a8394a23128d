#include "bridge/Host.h"

#include <cstddef>
#include <cstring>

#include "bridge/GenericAnswers.h"

namespace zelsim {
namespace {

// Event numbers are small: a table by number answers an event without a look-up by name.
constexpr int32_t kMaxTabledEvent = 4095;

// The type and flags of an argument as one word (they lie side by side).
uint64_t TypeAndFlags(const PelmoraArg& a) {
    static_assert(offsetof(PelmoraArg, flags) == offsetof(PelmoraArg, type) + sizeof(int32_t));
    uint64_t word = 0;
    std::memcpy(&word, &a.type, sizeof word);
    return word;
}

}  // namespace

Host::Host(const AbiLibrary& lib, const Catalogue& catalogue, HostSettings settings)
    : lib_(lib),
      catalogue_(catalogue),
      settings_(std::move(settings)),
      viewTitle_(settings_.documentTitle + ":1") {
    for (const auto& [number, e] : catalogue_.events()) {
        if (number < 0 || number > kMaxTabledEvent) continue;
        if (answers_.size() <= static_cast<std::size_t>(number))
            answers_.resize(static_cast<std::size_t>(number) + 1);
        answers_[static_cast<std::size_t>(number)] = AnswerFor(&e);
    }
}

Host::Answer Host::AnswerFor(const EventInfo* e) {
    if (e == nullptr) return {};
    Answer a{e, FindHostEvent(e->name), FindGeometryEvent(e->name), {}};
    for (const ParamInfo& p : e->params) {
        const PelmoraArg declared{p.type, p.byValue ? PELMORA_ARG_BYVALUE : 0, nullptr};
        a.signature.push_back(TypeAndFlags(declared));
    }
    return a;
}

const Host::Answer& Host::AnswerOf(int32_t number, Answer& looked) const {
    if (number >= 0 && static_cast<std::size_t>(number) < answers_.size())
        return answers_[static_cast<std::size_t>(number)];
    // Beyond the table (a catalogue of unusual numbers): looked up on each event.
    looked = AnswerFor(catalogue_.Find(number));
    return looked;
}

bool Host::Fits(const Answer& answer, std::span<const PelmoraArg> args) {
    if (answer.event == nullptr || args.size() != answer.signature.size()) return false;
    // Flags other than PELMORA_ARG_BYVALUE fail here and are judged by Matches.
    for (std::size_t i = 0; i < args.size(); ++i)
        if (TypeAndFlags(args[i]) != answer.signature[i] || args[i].ref == nullptr) return false;
    return true;
}

void Host::Sink(void* context, int32_t eventNumber, PelmoraArg* args, int32_t count) {
    InPlaceSink(context, eventNumber, args, count);
}

void Host::InPlaceSink(void* context, int32_t eventNumber, const PelmoraArg* args, int32_t count) {
    Host& host = *static_cast<Host*>(context);
    // Nothing may unwind through the library: a failing handler is recorded instead.
    try {
        host.OnEvent(eventNumber, std::span<const PelmoraArg>(args, count < 0 ? 0 : count));
    } catch (const std::exception& e) {
        host.protocolErrors_.push_back("event " + std::to_string(eventNumber) + ": " + e.what());
    } catch (...) {
        host.protocolErrors_.push_back("event " + std::to_string(eventNumber) + " failed");
    }
}

bool Host::Matches(const EventInfo& e, std::span<const PelmoraArg> args, std::string& why) const {
    if (args.size() != e.params.size()) {
        why = e.name + " came with " + std::to_string(args.size()) + " arguments, declared " +
              std::to_string(e.params.size());
        return false;
    }
    for (std::size_t i = 0; i < args.size(); ++i) {
        const bool byValue = (args[i].flags & PELMORA_ARG_BYVALUE) != 0;
        if (args[i].type != e.params[i].type || byValue != e.params[i].byValue ||
            args[i].ref == nullptr) {
            why = e.name + " argument " + e.params[i].name + " came as " +
                  TypeName(args[i].type, byValue) + ", declared " +
                  TypeName(e.params[i].type, e.params[i].byValue);
            return false;
        }
    }
    return true;
}

std::string Host::ArgsText(const EventInfo* e, const Args& args) const {
    std::string out = "(";
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (i) out += ' ';
        if (e && i < e->params.size()) out += e->params[i].name + '=';
        out += args.Text(i);
    }
    return out + ')';
}

void Host::OnEvent(int32_t number, std::span<const PelmoraArg> raw) {
    // The common case first: a tabled event with a handler of its own, its arguments as
    // declared, no transcript.
    if (number >= 0 && static_cast<std::size_t>(number) < answers_.size() &&
        !transcript_.enabled()) {
        const Answer& answer = answers_[static_cast<std::size_t>(number)];
        if (answer.handler && Fits(answer, raw)) {
            answer.handler(*this, Args(lib_, raw));
            return;
        }
    }
    Answer looked;
    const Answer& answer = AnswerOf(number, looked);
    const EventInfo* e = answer.event;
    if (!Fits(answer, raw)) {
        std::string why;
        if (e == nullptr) {
            protocolErrors_.push_back("event " + std::to_string(number) +
                                      " is not in the catalogue");
        } else if (!Matches(*e, raw, why)) {
            protocolErrors_.push_back(why);
            e = nullptr;  // answered by nobody: its arguments are not what we would write into
        }
        for (const PelmoraArg& a : raw)
            if (a.ref == nullptr) return;  // nothing to read or write safely
    }
    const Args args(lib_, raw);
    const bool recording = transcript_.enabled();
    std::string head;
    if (recording) {
        head = std::to_string(number) + ' ' +
               (answer.event ? answer.event->name : "event" + std::to_string(number));
        transcript_.Add("> " + head + ArgsText(e, args));
    }
    if (e != nullptr) {
        if (answer.handler)
            answer.handler(*this, args);
        else if (answer.geometry.call && answer.geometry.argCount == args.size())
            answer.geometry.call(args);
        else
            AnswerGeneric(*this, *e, args);
    }
    if (recording) transcript_.Add("< " + head + ArgsText(e, args));
}

}  // namespace zelsim
