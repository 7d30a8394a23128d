/*
 * Receives the library's events, checks their arguments against the catalogue and has them
 * answered. Sink is the entry from the library and passes each event to OnEvent. Mismatches and
 * failed handlers are collected in protocolErrors_ while the host carries on, and an enabled
 * transcript gets the arguments before and after the answer.
 */
#include "Host.h"

#include "GenericAnswers.h"
#include "GeometryEvents.h"
#include "HostEvents.h"

namespace zelsim {

Host::Host(const AbiLibrary& lib, const Catalogue& catalogue, HostSettings settings)
    : lib_(lib), catalogue_(catalogue), settings_(std::move(settings)) {}

// context must be the Host itself. A negative count is taken as no arguments.
void Host::Sink(void* context, int32_t eventNumber, PelmoraArg* args, int32_t count) {
    Host& host = *static_cast<Host*>(context);
    // Nothing may unwind through the library: a failing handler is recorded instead.
    try {
        host.OnEvent(eventNumber, std::span<PelmoraArg>(args, count < 0 ? 0 : count));
    } catch (const std::exception& e) {
        host.protocolErrors_.push_back("event " + std::to_string(eventNumber) + ": " + e.what());
    } catch (...) {
        host.protocolErrors_.push_back("event " + std::to_string(eventNumber) + " failed");
    }
}

// The number of arguments is compared first, so that e.params[i] exists in the loop. Stops at the
// first mismatch, which why then describes.
bool Host::Matches(const EventInfo& e, std::span<PelmoraArg> args, std::string& why) const {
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

// Without a catalogue entry the values stand alone, without their names.
std::string Host::ArgsText(const EventInfo* e, const Args& args) const {
    std::string out = "(";
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (i) out += ' ';
        if (e && i < e->params.size()) out += e->params[i].name + '=';
        out += args.Text(i);
    }
    return out + ')';
}

void Host::OnEvent(int32_t number, std::span<PelmoraArg> raw) {
    const EventInfo* e = catalogue_.Find(number);
    const std::string name = e ? e->name : "event" + std::to_string(number);
    std::string why;
    if (e == nullptr) {
        protocolErrors_.push_back("event " + std::to_string(number) + " is not in the catalogue");
    } else if (!Matches(*e, raw, why)) {
        protocolErrors_.push_back(why);
        e = nullptr;  // answered by nobody: its arguments are not what we would write into
    }
    for (const PelmoraArg& a : raw)
        if (a.ref == nullptr) return;  // nothing to read or write safely
    const Args args(lib_, raw);
    const bool recording = transcript_.enabled();
    const std::string head = recording ? std::to_string(number) + ' ' + name : std::string();
    if (recording) transcript_.Add("> " + head + ArgsText(e, args));
    // The handlers are tried in order, and the first to return true ends the search; AnswerGeneric
    // takes what is left.
    if (e != nullptr && !AnswerHostEvent(*this, name, args) && !AnswerGeometryEvent(name, args))
        AnswerGeneric(*this, *e, args);
    // Written after the answer, so a difference from the ">" line shows what was changed.
    if (recording) transcript_.Add("< " + head + ArgsText(e, args));
}

}  // namespace zelsim
