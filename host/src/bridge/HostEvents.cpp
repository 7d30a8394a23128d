/*
 * Answers host events by name through one table of small handlers. A caller either looks a handler
 * up once and keeps the pointer, or has the name looked up and run in one call. Handlers read
 * their inputs from numbered argument slots and write results back into slots of the same Args,
 * while lasting effects go to the Host, mainly its drawing. Picker events take answers queued
 * beforehand on the Host, so a dialog needs nobody to answer it.
 */
#include "bridge/HostEvents.h"

#include <functional>
#include <map>

#include "bridge/Host.h"

namespace zelsim {
namespace {

using Handler = HostEventHandler;

// The 28 text-attribute values from the first argument on.
void WriteTextStyle(const TextStyle& s, const Args& a) {
    // Slot 0 holds the style, the sizes start at 1, the flags at 6 and the font is in 27.
    // ReadTextStyle uses the same offsets, so the two must change together.
    a.SetNumber(0, s.style);
    for (std::size_t i = 0; i < s.sizes.size(); ++i)
        a.SetNumber(1 + i, s.sizes[i]);
    for (std::size_t i = 0; i < s.flags.size(); ++i)
        a.SetNumber(6 + i, s.flags[i]);
    a.SetStr(27, s.font);
}

TextStyle ReadTextStyle(const Args& a) {
    TextStyle s;
    s.style = static_cast<int16_t>(a.Int(0));
    for (std::size_t i = 0; i < s.sizes.size(); ++i)
        s.sizes[i] = a.Number(1 + i);
    for (std::size_t i = 0; i < s.flags.size(); ++i)
        s.flags[i] = static_cast<int16_t>(a.Int(6 + i));
    s.font = a.Str(27);
    return s;
}

// Hands out the queued answers in order and consumes each one; the int paired with an answer is
// not looked at. With 3 and 5 queued, successive calls give 3, then 5, then the fallback.
template <typename T>
T Take(std::deque<std::pair<int, T>>& answers, T fallback) {
    if (answers.empty()) return fallback;
    const T v = answers.front().second;
    answers.pop_front();
    return v;
}

// An id the drawing does not find is passed over without an error; Draw does the same.
void Stamp(Host& h, const Args& a) {
    if (Entity* e = h.drawing().Find(a.Int(0))) e->createDate = a.Int(1);
}

void Draw(Host& h, const Args& a) {
    if (Entity* e = h.drawing().Find(a.Int(0))) e->drawn = a.Int(1) != 0;
}

// Built once, on the first call. The transparent std::less<> lets find take a string_view without
// making a std::string, and the lambdas capture nothing, so they convert to plain function
// pointers.
const std::map<std::string, Handler, std::less<>>& Handlers() {
    static const std::map<std::string, Handler, std::less<>> table = {
        {"ZelGetZelVersion", [](Host& h, const Args& a) { a.SetStr(0, h.settings().version); }},
        {"ZelGetView", [](Host& h, const Args& a) { a.SetNumber(0, h.settings().view); }},
        {"ZelInitGCINVal", [](Host&, const Args&) {}},
        {"ZelGetCursorColor", [](Host&, const Args& a) { a.SetNumber(0, 7); }},
        {"ZelPreGCINStart", [](Host&, const Args&) {}},
        {"ZelGCINStart",
         [](Host& h, const Args& a) {
             // Stays set until the ZelExitCommand handler clears it.
             h.inputPending = true;
             h.prompt.assign(a.View(0));  // into the room the last prompt left
             h.snap = a.Int(1) != 0;
         }},
        {"ZelGetActiveZelwinTitle",
         [](Host& h, const Args& a) {
             a.SetStr(0, h.settings().documentTitle);
             a.SetStr(1, h.viewTitle());
             a.SetNumber(2, 1);
         }},
        {"ZelGetRestGCIN",
         [](Host& h, const Args& a) {
             // View coordinates at scale 1 are the drawing's; the drawing is flat.
             a.SetNumber(0, h.lastX);
             a.SetNumber(1, h.lastY);
         }},
        {"ZelNewGroup", [](Host& h, const Args& a) { a.SetNumber(1, h.drawing().NewGroup()); }},
        {"ZelSetCGroup", [](Host& h, const Args& a) { h.drawing().currentGroup = a.Int(0); }},
        {"ZelIncNumberUndo", [](Host& h, const Args&) { ++h.drawing().undoCounter; }},
        {"ZelSetPoint",
         [](Host& h, const Args& a) {
             // The result goes into the slot after the inputs: 0 and 1 are the coordinates, 3
             // receives what AddPoint returns.
             a.SetNumber(3, h.drawing().AddPoint(a.Number(0), a.Number(1)));
         }},
        {"ZelSetText",
         [](Host& h, const Args& a) {
             a.SetNumber(6, h.drawing().AddText(a.View(0), a.Number(1), a.Number(2), a.Number(3),
                                                a.Number(4), a.Int(5)));
         }},
        {"ZelSetCreateDate", Stamp},
        {"ZelDrawObject", Draw},
        {"ZelGetLayerfromDialog",
         [](Host& h, const Args& a) {
             // With no answer queued the current layer is returned, as if the dialog had been
             // accepted unchanged. The pick itself does not alter the current layer; ZelSetCLayer
             // does.
             a.SetNumber(2, Take(h.pickers().layers, h.drawing().currentLayer));
         }},
        {"ZelGetColorfromDialog",
         [](Host& h, const Args& a) {
             a.SetNumber(4, Take(h.pickers().colours, h.drawing().currentColour));
         }},
        {"ZelSetCLayer", [](Host& h, const Args& a) { h.drawing().currentLayer = a.Int(0); }},
        {"ZelSetCColor", [](Host& h, const Args& a) { h.drawing().currentColour = a.Int(0); }},
        {"ZelGetCurrentTextAtr",
         [](Host& h, const Args& a) { WriteTextStyle(h.drawing().textStyle, a); }},
        {"ZelTextAtrFromDialog",
         [](Host& h, const Args& a) {
             // The host's text dialog opens on the values passed and answers with its OK.
             std::optional<double> height;
             // Three cases: no queued answer accepts the values passed, a queued height accepts
             // with that height, and a queued empty optional cancels. Cancelling writes 0 to slot
             // 28 and leaves the style slots alone.
             if (auto& texts = h.pickers().texts; !texts.empty()) {
                 height = texts.front().second;
                 const bool cancelled = !height;
                 texts.pop_front();
                 if (cancelled) {
                     a.SetNumber(28, 0);
                     return;
                 }
             }
             TextStyle s = ReadTextStyle(a);
             // The style number comes from the drawing's current text style, whatever slot 0 held
             // on entry.
             s.style = h.drawing().textStyle.style;
             if (height) s.sizes[0] = s.sizes[1] = *height;
             WriteTextStyle(s, a);
             a.SetNumber(28, 1);
         }},
        {"ZelSetCurrentTextAtr",
         [](Host& h, const Args& a) { h.drawing().textStyle = ReadTextStyle(a); }},
        {"ZelExitCommand",
         [](Host& h, const Args&) {
             ++h.exitCount;
             h.inputPending = false;
         }},
    };
    return table;
}

}  // namespace

// The table lives until the program ends and is never changed, so the returned pointer may be
// kept.
HostEventHandler FindHostEvent(std::string_view name) {
    const auto& table = Handlers();
    auto it = table.find(name);
    return it == table.end() ? nullptr : it->second;
}

bool AnswerHostEvent(Host& host, const std::string& name, const Args& args) {
    const HostEventHandler handler = FindHostEvent(name);
    if (handler == nullptr) return false;
    handler(host, args);
    return true;
}

}  // namespace zelsim
