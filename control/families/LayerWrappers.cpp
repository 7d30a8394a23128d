// Family 4, layers, groups, segments and the attribute tables of layers, colours, line
// types and line widths.
#include "control/ZelOptCmd120.h"
#include "control/families/WrapperKit.h"

namespace pelmora {

using namespace wrappers;

namespace {

// One row of each attribute table, as its read and write events carry it. Every field
// starts at 0 (the name empty); a setter sends what the host read, with the caller's
// values in place of the fields it replaces.
struct LayerRow {
    // id and flag are not offered to callers by the setters below; they are read from the host and
    // sent back unchanged.
    int32_t id = 0, flag = 0, Priority = 0, ColorNo = 0, LTypeNo = 0;
    double Height = 0, Thickness = 0;
    std::string Name;
};
struct ColorRow {
    // Two colours per row: the two-argument ZelSetColorStr replaces rgb and carries rgbOutput over
    // from the read.
    int32_t id = 0, flag = 0, PenWidth = 0, rgb = 0, rgbOutput = 0;
    std::string Name;
};
struct LtypeRow {
    int32_t id = 0, flag = 0, PenStyle = 0;
    // The 14 elements travel as 14 separate event arguments, so the size must match the list in
    // RaiseLtypeRow.
    int32_t Pen[14] = {};
    std::string Name;
};
struct WidthRow {
    // No setter here replaces PenWidthDot; both forms of ZelSetWidthStr write back what the host
    // read.
    int32_t id = 0, flag = 0, PenWidth = 0, PenWidthDot = 0;
    std::string Name;
};

// Keeps the low 24 bits of a colour: 0x01FF8040 becomes 0xFF8040.
constexpr int32_t kLow24 = 0xFFFFFF;

// Each raises a table event with the row's fields, except the fields a setter replaces,
// which are passed in their place.
void RaiseLayerRow(ZelOptCmd120& c, Event e, int32_t& no, LayerRow& r, std::string& Name) {
    c.Raise(e, {no, r.id, r.flag, r.Priority, r.ColorNo, r.LTypeNo, r.Height, r.Thickness, Name});
}

// When reading, callers pass the row's own fields so that the host fills the row. When writing, a
// caller's variable takes the place of a field, and the slot order stays the same for both events.
void RaiseColorRow(ZelOptCmd120& c, Event e, int32_t& no, ColorRow& r, int32_t& PenWidth,
                   int32_t& rgb, int32_t& rgbOutput) {
    c.Raise(e, {no, r.id, r.flag, PenWidth, rgb, rgbOutput, r.Name});
}

void RaiseLtypeRow(ZelOptCmd120& c, Event e, int32_t& no, LtypeRow& r, int32_t& PenStyle) {
    // The slot order is fixed by position, so the pen elements are spelled out one by one between
    // PenStyle and the name.
    c.Raise(e, {no, r.id, r.flag, PenStyle, r.Pen[0], r.Pen[1], r.Pen[2], r.Pen[3], r.Pen[4],
                r.Pen[5], r.Pen[6], r.Pen[7], r.Pen[8], r.Pen[9], r.Pen[10], r.Pen[11], r.Pen[12],
                r.Pen[13], r.Name});
}

void RaiseWidthRow(ZelOptCmd120& c, Event e, int32_t& no, WidthRow& r, int32_t& PenWidth,
                   std::string& Name) {
    c.Raise(e, {no, r.id, r.flag, PenWidth, r.PenWidthDot, Name});
}

}  // namespace

void ZelOptCmd120::ZelAllLayer(int32_t& OnOff, bool Disp) {
    Raise(Event::ZelAllLayer, {OnOff, Flag16(Disp)});
}

void ZelOptCmd120::ZelAllLayerLock(int32_t& OnOff, bool Disp) {
    Raise(Event::ZelAllLayerLock, {OnOff, Flag16(Disp)});
}

bool ZelOptCmd120::ZelAskLayer(int32_t& no) {
    int16_t result = 0;
    Raise(Event::ZelAskLayer, {no, result});
    // Exactly 1 is true, here and in the other layer calls that return a Boolean; another nonzero
    // answer would read as false.
    return result == 1;
}

bool ZelOptCmd120::ZelAskLayerLock(int32_t& no) {
    int16_t result = 0;
    Raise(Event::ZelAskLayerLock, {no, result});
    return result == 1;
}

bool ZelOptCmd120::ZelLayerOn(int32_t& no, int32_t& OnOff, bool Disp) {
    int16_t result = 0;
    Raise(Event::ZelLayerOn, {no, OnOff, Flag16(Disp), result});
    return result == 1;
}

bool ZelOptCmd120::ZelLayerLock(int32_t& no, int32_t& OnOff, bool Disp) {
    int16_t result = 0;
    Raise(Event::ZelLayerLock, {no, OnOff, Flag16(Disp), result});
    return result == 1;
}

bool ZelOptCmd120::ZelPushLayer() {
    int16_t result = 0;
    Raise(Event::ZelPushLayer, {result});
    return result == 1;
}

bool ZelOptCmd120::ZelPopLayer() {
    int16_t result = 0;
    Raise(Event::ZelPopLayer, {result});
    return result == 1;
}

// no is passed by reference and the new number comes back separately in newLayer, which is 0 if
// the host writes nothing.
int32_t ZelOptCmd120::ZelNewLayer(int32_t& no) {
    int32_t newLayer = 0;
    Raise(Event::ZelNewLayer, {no, newLayer});
    return newLayer;
}

int32_t ZelOptCmd120::ZelNewSegment(int32_t& no) {
    int32_t newSegment = 0;
    Raise(Event::ZelNewSegment, {no, newSegment});
    return newSegment;
}

// ---- Readers: one field of the row -------------------------------------------------

std::string ZelOptCmd120::ZelGetLayerStr(int32_t& no) {
    LayerRow r;
    // The event delivers the whole row and the other fields are dropped. If the host writes
    // nothing, the name stays empty.
    RaiseLayerRow(*this, Event::ZelGetLayerStr, no, r, r.Name);
    return r.Name;
}

int32_t ZelOptCmd120::ZelGetColorStr(int32_t& no) {
    ColorRow r;
    RaiseColorRow(*this, Event::ZelGetColorStr, no, r, r.PenWidth, r.rgb, r.rgbOutput);
    // The mask clears the top byte, so the returned colour lies between 0 and 0xFFFFFF. The
    // four-argument form below hands out rgb unmasked.
    return r.rgb & kLow24;
}

int32_t ZelOptCmd120::ZelGetLtypeStr(int32_t& no) {
    LtypeRow r;
    RaiseLtypeRow(*this, Event::ZelGetLtypeStr, no, r, r.PenStyle);
    return r.PenStyle;
}

std::string ZelOptCmd120::ZelGetWidthStr(int32_t& no) {
    WidthRow r;
    RaiseWidthRow(*this, Event::ZelGetWidthStr, no, r, r.PenWidth, r.Name);
    return r.Name;
}

int32_t ZelOptCmd120::ZelGetWidthStr_PenWidth(int32_t& no) {
    WidthRow r;
    // Raises the same event as ZelGetWidthStr and returns another field of the row.
    RaiseWidthRow(*this, Event::ZelGetWidthStr, no, r, r.PenWidth, r.Name);
    return r.PenWidth;
}

bool ZelOptCmd120::ZelGetColorStr(int32_t& no, int32_t& PenWidth, int32_t& rgb,
                                  int32_t& rgbOutput) {
    // This overload is gated while the one-argument form is not. On refusal the three output
    // variables keep their values.
    if (!Passes(*this, kGate2026)) return false;
    ColorRow r;
    // The caller's variables take the slots of the row's fields, so the host writes straight into
    // them and r.rgb stays 0. The id, flag and name it reads are discarded.
    RaiseColorRow(*this, Event::ZelGetColorStr, no, r, PenWidth, rgb, rgbOutput);
    return true;
}

// ---- Setters: read the row, write it back with the caller's values -----------------

bool ZelOptCmd120::ZelSetLayerStr(int32_t& no, std::string& Name) {
    // The gate comes before the read, so a refusal raises neither event.
    if (!Passes(*this, kGate2026)) return false;
    LayerRow r;
    // The read must come first: without it the write would send 0 for flag, Priority, ColorNo,
    // LTypeNo and the rest, overwriting the layer's settings.
    RaiseLayerRow(*this, Event::ZelGetLayerStr, no, r, r.Name);
    RaiseLayerRow(*this, Event::ZelSetLayerStr, no, r, Name);
    // True means that the gate passed and both events were raised. It does not report whether the
    // host accepted the values.
    return true;
}

bool ZelOptCmd120::ZelSetColorStr(int32_t& no, int32_t& rgb) {
    if (!Passes(*this, kGate2026)) return false;
    ColorRow r;
    RaiseColorRow(*this, Event::ZelGetColorStr, no, r, r.PenWidth, r.rgb, r.rgbOutput);
    // Only rgb changes: with a stored PenWidth of 25, the write sends 25 again beside the new
    // colour.
    RaiseColorRow(*this, Event::ZelSetColorStr, no, r, r.PenWidth, rgb, r.rgbOutput);
    return true;
}

bool ZelOptCmd120::ZelSetColorStr(int32_t& no, int32_t& PenWidth, int32_t& rgb,
                                  int32_t& rgbOutput) {
    if (!Passes(*this, kGate2026)) return false;
    ColorRow r;
    RaiseColorRow(*this, Event::ZelGetColorStr, no, r, r.PenWidth, r.rgb, r.rgbOutput);
    // Three fields are replaced, so the preceding read matters for id, flag and the name.
    RaiseColorRow(*this, Event::ZelSetColorStr, no, r, PenWidth, rgb, rgbOutput);
    return true;
}

bool ZelOptCmd120::ZelSetLtypeStr(int32_t& no, int32_t& PenStyle) {
    if (!Passes(*this, kGate2026)) return false;
    LtypeRow r;
    RaiseLtypeRow(*this, Event::ZelGetLtypeStr, no, r, r.PenStyle);
    // The pen elements just read go back unchanged with the new PenStyle; an unread row would send
    // 14 zeros.
    RaiseLtypeRow(*this, Event::ZelSetLtypeStr, no, r, PenStyle);
    return true;
}

// The two overloads differ in the type of the second argument: a std::string replaces the name, an
// int32_t the pen width. Both bind to non-const references, so the caller needs a variable, not a
// literal.
bool ZelOptCmd120::ZelSetWidthStr(int32_t& no, std::string& Name) {
    if (!Passes(*this, kGate2026)) return false;
    WidthRow r;
    RaiseWidthRow(*this, Event::ZelGetWidthStr, no, r, r.PenWidth, r.Name);
    RaiseWidthRow(*this, Event::ZelSetWidthStr, no, r, r.PenWidth, Name);
    return true;
}

bool ZelOptCmd120::ZelSetWidthStr(int32_t& no, int32_t& PenWidth) {
    if (!Passes(*this, kGate2026)) return false;
    WidthRow r;
    RaiseWidthRow(*this, Event::ZelGetWidthStr, no, r, r.PenWidth, r.Name);
    // Mirror of the overload above: the name read from the host is kept and the width is the
    // caller's.
    RaiseWidthRow(*this, Event::ZelSetWidthStr, no, r, PenWidth, r.Name);
    return true;
}

}  // namespace pelmora
