// Parameter lists shared by several rows of the catalogues (the .inc tables).
#pragma once

#include "control/EntityFields.h"

#define PELMORA_INPUT_END_PARAMS                          \
    "pmcx pmcy pmcxUp pmcyUp:I4 "                         \
    "pgcx pgcy pgcxUp pgcyUp pdcx pdcy pdcxUp pdcyUp:R8 " \
    "psw pnFlags pnFlagsUp pkey:I4 pstr:Str"
#define PELMORA_MOUSE_PARAMS "nFlags pointX pointY cont:I4"
#define PELMORA_KEY_PARAMS "nChar nRepCnt nFlags cont:I4"

// The 28 text-attribute values, in the order the three text-style events carry them.
// X(type, name); the entity record has a field of the same name and type for each.
#define PELMORA_TEXT_ATTRIBUTES(X) X(I2, style) PELMORA_TEXT_STYLE_FIELDS(X)

// The same list as catalogue parameter text ("style:I2 ts_takasa:R8 ...").
#define PELMORA_TEXT_ATTRIBUTE_PARAM(T, name) #name ":" #T " "
#define PELMORA_TEXT_ATTRIBUTE_PARAMS PELMORA_TEXT_ATTRIBUTES(PELMORA_TEXT_ATTRIBUTE_PARAM)

// The pointing-input settings ZelGCINStart and ZelGCIN2 both carry.
#define PELMORA_GCIN_START_PARAMS                                                       \
    "msg:Str nSnap nButtonUp:I2 Cursor Rubber nDrag CursorColor CursorStyle "           \
    "CursorWidth RubberColor RubberStyle RubberWidth DragColor DragStyle DragWidth:I4 " \
    "sizeX sizeY x0 y0 x1 y1:R8 nCTRLIgnoreStrictSnap nStream nAutoDrag:I2"

// The host's active attributes, in the order of their two events.
#define PELMORA_ACTIVE_ATTRIBUTE_FIELDS(X) \
    X(I4, layer)                           \
    X(I4, segment)                         \
    X(I4, color)                           \
    X(I4, ltype)                           \
    X(I4, width)                           \
    X(I4, page)                            \
    X(I4, group)

// The entity fields that the data events carry by their own names after the attributes.
#define PELMORA_DATA_FIELDS(X) \
    PELMORA_SHAPE_FIELDS(X) X(Str, text) X(I2, style) PELMORA_PLACEMENT_FIELDS(X)

// The arguments that follow them: the text style, or for other kinds atrid to refno (the
// transfer wrappers map them).
#define PELMORA_DATA_STYLE_ARGUMENTS(X) \
    X(R8, dbl01)                        \
    X(R8, dbl02)                        \
    X(R8, dbl03)                        \
    X(R8, dbl04)                        \
    X(R8, dbl05)                        \
    X(I2, int01)                        \
    X(I2, int02)                        \
    X(I2, int03)                        \
    X(I2, int04)                        \
    X(I2, int05)                        \
    X(I2, int06)                        \
    X(I2, int07)                        \
    X(I2, int08)                        \
    X(I2, int09)                        \
    X(I2, int10)                        \
    X(I2, int11)                        \
    X(I2, int12)                        \
    X(I2, int13)                        \
    X(I2, int14)                        \
    X(I2, int15)                        \
    X(I2, int16)                        \
    X(I2, int17)                        \
    X(I2, int18)                        \
    X(I2, int19)                        \
    X(I2, int20)                        \
    X(I2, int21)                        \
    X(Str, atr01)

// The 58 arguments in which the data events carry one entity.
#define PELMORA_DATA_ARGUMENTS(X) \
    PELMORA_ATTRIBUTE_FIELDS(X) PELMORA_DATA_FIELDS(X) PELMORA_DATA_STYLE_ARGUMENTS(X)

// The same lists as catalogue parameter text.
#define PELMORA_FIELD_PARAM(T, name) #name ":" #T " "
#define PELMORA_ATTRIBUTE_PARAMS "n:I4 " PELMORA_ATTRIBUTE_FIELDS(PELMORA_FIELD_PARAM)
#define PELMORA_ACTIVE_ATTRIBUTE_PARAMS PELMORA_ACTIVE_ATTRIBUTE_FIELDS(PELMORA_FIELD_PARAM)
#define PELMORA_DATA_PARAMS "n:I4 " PELMORA_DATA_ARGUMENTS(PELMORA_FIELD_PARAM)
#define PELMORA_ADD_DATA_PARAMS PELMORA_DATA_ARGUMENTS(PELMORA_FIELD_PARAM) "position:I4"
