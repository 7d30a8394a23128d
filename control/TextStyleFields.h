// The 27 text-style fields, in the order the entity record holds them and the text-style
// events carry them (after `style`, which stands elsewhere in the record): X(type, name).
// The one list behind the record's fields and the events' parameters.
#pragma once

#define PELMORA_TEXT_STYLE_FIELDS(X) \
    X(R8, ts_takasa)                 \
    X(R8, ts_haba)                   \
    X(R8, ts_kankaku)                \
    X(R8, ts_katamuki)               \
    X(R8, ts_pitch)                  \
    X(I2, ts_fonttype)               \
    X(I2, ts_rectflag)               \
    X(I2, ts_pitchflag)              \
    X(I2, ts_pointflag)              \
    X(I2, ts_scaleflag)              \
    X(I2, ts_tateflag)               \
    X(I2, ts_charset)                \
    X(I2, ts_family)                 \
    X(I2, ts_italic)                 \
    X(I2, ts_bold)                   \
    X(I2, ts_underline)              \
    X(I2, ts_strikeout)              \
    X(I2, ts_unit)                   \
    X(I2, ts_unitdisp)               \
    X(I2, ts_item)                   \
    X(I2, ts_hi5)                    \
    X(I2, ts_textflag)               \
    X(I2, ts_dgsymbol)               \
    X(I2, ts_decsymbol)              \
    X(I2, ts_nodg)                   \
    X(I2, ts_nodec)                  \
    X(Str, ts_Fontname)
