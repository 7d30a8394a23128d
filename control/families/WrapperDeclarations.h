// Macros that turn the rows of the generated wrapper tables (SettingTable.inc,
// TypedSettingTable.inc, GeometryTable.inc) into member declarations of ZelOptCmd120; the
// families' sources turn the same rows into the definitions.
#pragma once

// Expands table rows into member declarations by pasting a row's form, type or kind onto macro
// prefixes, so an unknown name in a row fails at compile time. The value, parameter and argument
// macros are also used by the definition macros, which keeps a method's declared and defined
// signatures the same. A new form needs a declaration macro here and a matching definition macro
// in the family's source.
#define PELMORA_UNPAREN(...) __VA_ARGS__

// C++ types of the table types.
#define PELMORA_VALUE_I2 int16_t
#define PELMORA_VALUE_I4 int32_t
#define PELMORA_VALUE_R8 double
#define PELMORA_VALUE_Str std::string

// A setting's variables as the caller passes them to a forward wrapper, and as arguments.
#define PELMORA_SETTING_PARAMS_I2 int16_t& value
#define PELMORA_SETTING_PARAMS_I4 int32_t& value
#define PELMORA_SETTING_PARAMS_R8 double& value
#define PELMORA_SETTING_PARAMS_Str std::string& value
// The multi-value types have no PELMORA_VALUE_ macro, so a row that uses them works with the
// forward forms but not with Read.
#define PELMORA_SETTING_PARAMS_R8x2 double &value1, double &value2
#define PELMORA_SETTING_PARAMS_R8x4 double &value1, double &value2, double &value3, double &value4
#define PELMORA_SETTING_ARGS_I2 value
#define PELMORA_SETTING_ARGS_I4 value
#define PELMORA_SETTING_ARGS_R8 value
#define PELMORA_SETTING_ARGS_Str value
// These names must match those in the PARAMS macro of the same type, because the definition passes
// them to Raise as they stand.
#define PELMORA_SETTING_ARGS_R8x2 value1, value2
#define PELMORA_SETTING_ARGS_R8x4 value1, value2, value3, value4

#define PELMORA_SETTING_GET_DECL_Read(name, type) PELMORA_VALUE_##type name();
#define PELMORA_SETTING_GET_DECL_ReadIsOne(name, type) bool name();
#define PELMORA_SETTING_GET_DECL_ReadLow24(name, type) int32_t name();
#define PELMORA_SETTING_GET_DECL_Forward(name, type) void name(PELMORA_SETTING_PARAMS_##type);
#define PELMORA_SETTING_GET_DECL_None(name, type)
// Declares nothing, so a method in such a row needs its declaration written by hand.
#define PELMORA_SETTING_GET_DECL_Elsewhere(name, type)
#define PELMORA_SETTING_SET_DECL_Forward(name, type) void name(PELMORA_SETTING_PARAMS_##type);
#define PELMORA_SETTING_SET_DECL_Flag(name, type) void name(bool value);
// The declaration equals that of Forward; the extra tool bar event exists in the definition alone.
#define PELMORA_SETTING_SET_DECL_ForwardReCreateToolBar(name, type) \
    void name(PELMORA_SETTING_PARAMS_##type);
#define PELMORA_SETTING_SET_DECL_None(name, type)
#define PELMORA_SETTING_SET_DECL_Elsewhere(name, type)
// The gate is accepted so that the same rows fit, but has no effect on a declaration; it is tested
// when the method runs.
#define PELMORA_SETTING_DECL(getter, setter, type, getForm, setForm, gate) \
    PELMORA_SETTING_GET_DECL_##getForm(getter, type)                       \
        PELMORA_SETTING_SET_DECL_##setForm(setter, type)

// Typed settings: ZelGetInteger_1005(), ZelSetInteger_1005(int16_t&), ...
#define PELMORA_TYPED_VALUE_Integer int16_t
#define PELMORA_TYPED_VALUE_Long int32_t
#define PELMORA_TYPED_VALUE_Double double
#define PELMORA_TYPED_VALUE_String std::string
#define PELMORA_TYPED_GET_DECL(kind, id) PELMORA_TYPED_VALUE_##kind ZelGet##kind##_##id();
// A non-const reference: callers must pass a variable of exactly this type, not a literal.
#define PELMORA_TYPED_SET_DECL(kind, id) \
    void ZelSet##kind##_##id(PELMORA_TYPED_VALUE_##kind& value);
#define PELMORA_TYPED_DECL_GetSet(kind, id) \
    PELMORA_TYPED_GET_DECL(kind, id) PELMORA_TYPED_SET_DECL(kind, id)
#define PELMORA_TYPED_DECL_GetOnly(kind, id) PELMORA_TYPED_GET_DECL(kind, id)
#define PELMORA_TYPED_DECL_SetOnly(kind, id) PELMORA_TYPED_SET_DECL(kind, id)
// Shares its name pattern with the plain getter and differs just in return type, so one identifier
// cannot have both.
#define PELMORA_TYPED_DECL_GetVariant(kind, id) Variant ZelGet##kind##_##id();
#define PELMORA_TYPED_SETTING_DECL(kind, id, forms, gate) PELMORA_TYPED_DECL_##forms(kind, id)

// Plane geometry.
#define PELMORA_GEOMETRY_RESULT_R8 double
#define PELMORA_GEOMETRY_RESULT_I4 int32_t
#define PELMORA_GEOMETRY_RESULT_IsOne bool
#define PELMORA_GEOMETRY_RESULT_None void
// params arrives with its own parentheses, which keeps its commas inside one macro argument: a row
// with R8 and (double& a, double& b) becomes double event(double& a, double& b). args is not used
// here.
#define PELMORA_GEOMETRY_DECL(event, result, params, args) \
    PELMORA_GEOMETRY_RESULT_##result event params;
