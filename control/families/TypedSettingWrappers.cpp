// Family 14, typed settings by identifier: a get and a set wrapper for each identifier of
// the table, generated from it.
#include "control/ZelOptCmd120.h"
#include "control/families/WrapperKit.h"

namespace pelmora {

using namespace wrappers;

// Builds methods per identifier on top of events shared by a whole kind: the identifier is part of
// the method name but travels to the host as the first argument, and the kind picks both the event
// and the C++ type. Getters pass a zeroed local and return what the host left in it; setters pass
// the caller's variable itself. The gate is asked first, and a refusal raises no event.
#define PELMORA_TYPED_GET_DEF(kind, id, gate)                        \
    PELMORA_TYPED_VALUE_##kind ZelOptCmd120::ZelGet##kind##_##id() { \
        PELMORA_TYPED_VALUE_##kind value{};                          \
        if (!Passes(*this, gate)) return value;                      \
        Raise(Event::ZelGet##kind, {Fixed32(id), value});            \
        return value;                                                \
    }
// The host can change the caller's variable through this reference, while a write to the
// identifier is lost with its temporary.
#define PELMORA_TYPED_SET_DEF(kind, id, gate)                                   \
    void ZelOptCmd120::ZelSet##kind##_##id(PELMORA_TYPED_VALUE_##kind& value) { \
        if (!Passes(*this, gate)) return;                                       \
        Raise(Event::ZelSet##kind, {Fixed32(id), value});                       \
    }
#define PELMORA_TYPED_DEF_GetSet(kind, id, gate) \
    PELMORA_TYPED_GET_DEF(kind, id, gate) PELMORA_TYPED_SET_DEF(kind, id, gate)
#define PELMORA_TYPED_DEF_GetOnly(kind, id, gate) PELMORA_TYPED_GET_DEF(kind, id, gate)
#define PELMORA_TYPED_DEF_SetOnly(kind, id, gate) PELMORA_TYPED_SET_DEF(kind, id, gate)
// Empty when the gate refuses, else the value the host left.
#define PELMORA_TYPED_DEF_GetVariant(kind, id, gate)      \
    Variant ZelOptCmd120::ZelGet##kind##_##id() {         \
        if (!Passes(*this, gate)) return Variant{};       \
        PELMORA_TYPED_VALUE_##kind value{};               \
        Raise(Event::ZelGet##kind, {Fixed32(id), value}); \
        return value;                                     \
    }
// A row with kind Integer, identifier 1005 and form GetSet yields ZelGetInteger_1005 and
// ZelSetInteger_1005, which raise ZelGetInteger and ZelSetInteger with 1005.
#define PELMORA_TYPED_SETTING(kind, id, forms, gate) PELMORA_TYPED_DEF_##forms(kind, id, gate)
#include "control/families/TypedSettingTable.inc"
#undef PELMORA_TYPED_SETTING

}  // namespace pelmora
