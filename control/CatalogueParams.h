// Parameter lists shared by several rows of the catalogues (the .inc tables).
#pragma once

#define PELMORA_INPUT_END_PARAMS                          \
    "pmcx pmcy pmcxUp pmcyUp:I4 "                         \
    "pgcx pgcy pgcxUp pgcyUp pdcx pdcy pdcxUp pdcyUp:R8 " \
    "psw pnFlags pnFlagsUp pkey:I4 pstr:Str"
#define PELMORA_MOUSE_PARAMS "nFlags pointX pointY cont:I4"
#define PELMORA_KEY_PARAMS "nChar nRepCnt nFlags cont:I4"

// The 28 text-attribute values, in the order the three text-style events carry them.
// X(type, name); the entity record has a field of the same name and type for each.
#define PELMORA_TEXT_ATTRIBUTES(X) \
    X(I2, style)                   \
    X(R8, ts_takasa)               \
    X(R8, ts_haba)                 \
    X(R8, ts_kankaku)              \
    X(R8, ts_katamuki)             \
    X(R8, ts_pitch)                \
    X(I2, ts_fonttype)             \
    X(I2, ts_rectflag)             \
    X(I2, ts_pitchflag)            \
    X(I2, ts_pointflag)            \
    X(I2, ts_scaleflag)            \
    X(I2, ts_tateflag)             \
    X(I2, ts_charset)              \
    X(I2, ts_family)               \
    X(I2, ts_italic)               \
    X(I2, ts_bold)                 \
    X(I2, ts_underline)            \
    X(I2, ts_strikeout)            \
    X(I2, ts_unit)                 \
    X(I2, ts_unitdisp)             \
    X(I2, ts_item)                 \
    X(I2, ts_hi5)                  \
    X(I2, ts_textflag)             \
    X(I2, ts_dgsymbol)             \
    X(I2, ts_decsymbol)            \
    X(I2, ts_nodg)                 \
    X(I2, ts_nodec)                \
    X(Str, ts_Fontname)

// The same list as catalogue parameter text ("style:I2 ts_takasa:R8 ...").
#define PELMORA_TEXT_ATTRIBUTE_PARAM(T, name) #name ":" #T " "
#define PELMORA_TEXT_ATTRIBUTE_PARAMS PELMORA_TEXT_ATTRIBUTES(PELMORA_TEXT_ATTRIBUTE_PARAM)
