// Families 2 and 3, program settings and current drawing attributes: the get/set wrappers
// generated from their table, and the saving and restoring of the active attributes.
#include "control/ZelOptCmd120.h"
#include "control/families/WrapperKit.h"

namespace pelmora {

using namespace wrappers;

// Turns each row of the setting table into a getter and a setter: the row's two form names are
// pasted onto the macro prefixes, so the form macros must be defined before the table is included.
// A generated wrapper first asks Passes about the host version, then raises the event of its own
// name with references to its variables, and the host answers by writing through them before Raise
// returns. A refused gate raises nothing: value getters give zero, false or an empty string, and
// forward wrappers leave the caller's variables as they were.
#define PELMORA_SETTING_GET_DEF_Read(name, type, gate) \
    PELMORA_VALUE_##type ZelOptCmd120::name() {        \
        PELMORA_VALUE_##type value{};                  \
        if (!Passes(*this, gate)) return value;        \
        Raise(Event::name, {value});                   \
        return value;                                  \
    }
// Just the answer 1 counts as true: -1, 2 or an unanswered event give false.
#define PELMORA_SETTING_GET_DEF_ReadIsOne(name, type, gate) \
    bool ZelOptCmd120::name() {                             \
        if (!Passes(*this, gate)) return false;             \
        int16_t value = 0;                                  \
        Raise(Event::name, {value});                        \
        return value == 1;                                  \
    }
// Drops the top 8 bits: 0x01FF8040 comes back as 0x00FF8040, and -1 as 16777215.
#define PELMORA_SETTING_GET_DEF_ReadLow24(name, type, gate) \
    int32_t ZelOptCmd120::name() {                          \
        if (!Passes(*this, gate)) return 0;                 \
        int32_t value = 0;                                  \
        Raise(Event::name, {value});                        \
        return value & 0xFFFFFF;                            \
    }
#define PELMORA_SETTING_GET_DEF_Forward(name, type, gate)    \
    void ZelOptCmd120::name(PELMORA_SETTING_PARAMS_##type) { \
        if (!Passes(*this, gate)) return;                    \
        Raise(Event::name, {PELMORA_SETTING_ARGS_##type});   \
    }
#define PELMORA_SETTING_GET_DEF_None(name, type, gate)
#define PELMORA_SETTING_GET_DEF_Elsewhere(name, type, gate)

// Without a parameter list, the pasted name becomes the getter's macro, which then takes the
// arguments that follow it in PELMORA_SETTING.
#define PELMORA_SETTING_SET_DEF_Forward PELMORA_SETTING_GET_DEF_Forward
// True goes out as 1, not -1, in a temporary, so a value the host writes back is lost.
#define PELMORA_SETTING_SET_DEF_Flag(name, type, gate) \
    void ZelOptCmd120::name(bool value) {              \
        if (!Passes(*this, gate)) return;              \
        Raise(Event::name, {Flag16(value)});           \
    }
// The host rebuilds its tool bar for the new icon size.
#define PELMORA_SETTING_SET_DEF_ForwardReCreateToolBar(name, type, gate) \
    void ZelOptCmd120::name(PELMORA_SETTING_PARAMS_##type) {             \
        if (!Passes(*this, gate)) return;                                \
        Raise(Event::name, {PELMORA_SETTING_ARGS_##type});               \
        Raise(Event::ZelReCreateToolBar, {});                            \
    }
#define PELMORA_SETTING_SET_DEF_None(name, type, gate)
#define PELMORA_SETTING_SET_DEF_Elsewhere(name, type, gate)

#define PELMORA_SETTING(getter, setter, type, getForm, setForm, gate) \
    PELMORA_SETTING_GET_DEF_##getForm(getter, type, gate)             \
        PELMORA_SETTING_SET_DEF_##setForm(setter, type, gate)
#include "control/families/SettingTable.inc"
#undef PELMORA_SETTING

bool ZelOptCmd120::ZelPushActiveAtr() {
    int16_t result = 0;
    Raise(Event::ZelPushActiveAtr, {result});
    // No gate here, so false means that the host answered something other than 1 or did not
    // answer.
    return result == 1;
}

bool ZelOptCmd120::ZelPopActiveAtr() {
    int16_t result = 0;
    Raise(Event::ZelPopActiveAtr, {result});
    return result == 1;
}

}  // namespace pelmora
