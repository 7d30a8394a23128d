// Text style transfers between the host and currentEntity, the host's picker dialogs and
// the setters of the current layer and colour.
#include "control/CatalogueParams.h"
#include "control/CurrentEntity.h"
#include "control/ZelOptCmd120.h"

namespace pelmora {

namespace {

// The 28 values as the text events carry them; numbers 0 and the font name empty.
struct TextAttributeSet {
#define PELMORA_TEXT_VAR(type, name) FieldType_##type name{};
    PELMORA_TEXT_ATTRIBUTES(PELMORA_TEXT_VAR)
#undef PELMORA_TEXT_VAR
};

TextAttributeSet ReadTextStyle(const MPZ_Class& e) {
    TextAttributeSet v;
#define PELMORA_TEXT_LOAD(type, name) v.name = e.name;
    PELMORA_TEXT_ATTRIBUTES(PELMORA_TEXT_LOAD)
#undef PELMORA_TEXT_LOAD
    return v;
}

// Writing a text style also makes the record an empty text entity at the origin.
void WriteTextStyle(const TextAttributeSet& v, MPZ_Class& e) {
    e.id = 5;
    e.text.clear();
    e.genten = 0;
    e.cx1 = e.cy1 = e.cx2 = e.cy2 = 0;
    e.kaiten = 0;
#define PELMORA_TEXT_STORE(type, name) e.name = v.name;
    PELMORA_TEXT_ATTRIBUTES(PELMORA_TEXT_STORE)
#undef PELMORA_TEXT_STORE
}

}  // namespace

#define PELMORA_TEXT_ARG(type, name) v.name,

void ZelOptCmd120::ZelGetCurrentTextAtr() {
    TextAttributeSet v;
    Raise(Event::ZelGetCurrentTextAtr, {PELMORA_TEXT_ATTRIBUTES(PELMORA_TEXT_ARG)});
    WriteTextStyle(v, EnsureCurrentEntity());
}

bool ZelOptCmd120::ZelTextAtrFromDialog() {
    TextAttributeSet v = ReadTextStyle(EnsureCurrentEntity());
    v.style = 0;  // the dialog starts from style 0, not from the record's
    int32_t result = 0;
    Raise(Event::ZelTextAtrFromDialog, {PELMORA_TEXT_ATTRIBUTES(PELMORA_TEXT_ARG) result});
    // Written back whatever the outcome: the record takes what the host left.
    WriteTextStyle(v, EnsureCurrentEntity());
    return result == 1;
}

void ZelOptCmd120::ZelSetCurrentTextAtr() {
    TextAttributeSet v = ReadTextStyle(EnsureCurrentEntity());
    Raise(Event::ZelSetCurrentTextAtr, {PELMORA_TEXT_ATTRIBUTES(PELMORA_TEXT_ARG)});
}

#undef PELMORA_TEXT_ARG

int32_t ZelOptCmd120::Picker(Event event, int32_t& x, int32_t& y) {
    int32_t no = 0;
    Raise(event, {x, y, no});
    return no;
}

int32_t ZelOptCmd120::ZelGetLayerfromDialog(int32_t& x, int32_t& y) {
    return Picker(Event::ZelGetLayerfromDialog, x, y);
}

int32_t ZelOptCmd120::ZelGetColorfromDialog(int32_t& x, int32_t& y) {
    int32_t sw = 0, rgb = 0, no = 0;
    Raise(Event::ZelGetColorfromDialog, {x, y, sw, rgb, no});
    return no;
}

int32_t ZelOptCmd120::ZelGetColorfromDialog(int32_t& x, int32_t& y, int32_t& rgb) {
    int32_t sw = 1, no = 0;
    Raise(Event::ZelGetColorfromDialog, {x, y, sw, rgb, no});
    return no;
}

int32_t ZelOptCmd120::ZelGetLtypefromDialog(int32_t& x, int32_t& y) {
    return Picker(Event::ZelGetLtypefromDialog, x, y);
}

int32_t ZelOptCmd120::ZelGetWidthfromDialog(int32_t& x, int32_t& y) {
    return Picker(Event::ZelGetWidthfromDialog, x, y);
}

int16_t ZelOptCmd120::ZelAtrfromDialog(int32_t& layer, int32_t& color, int32_t& ltype,
                                       int32_t& width, int32_t& group, int32_t& segment,
                                       double& Height, double& Thickness, int32_t& fillcolor,
                                       int32_t& page, std::string& Name) {
    int16_t result = 0;
    Raise(Event::ZelAtrfromDialog, {layer, color, ltype, width, group, segment, Height, Thickness,
                                    fillcolor, page, Name, result});
    return result;
}

void ZelOptCmd120::ZelFromDrawingStart(int32_t& nPoint, bool snap) {
    int16_t bSnap = snap ? 1 : 0;
    Raise(Event::ZelFromDrawingStart, {nPoint, bSnap});
}

void ZelOptCmd120::ZelSetCLayer(int32_t& layer) {
    Raise(Event::ZelSetCLayer, {layer});
}

void ZelOptCmd120::ZelSetCColor(int32_t& color) {
    Raise(Event::ZelSetCColor, {color});
}

}  // namespace pelmora
