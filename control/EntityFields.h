// The entity record's fields in the groups that the record and the data events share, in
// the record's order: X(type, name). The record's field list and the events' parameter
// lists are both put together from these, so that neither can drift from the other.
#pragma once

#include "control/TextStyleFields.h"

// id to dimension: the attributes, as the attribute events carry them after the data number.
#define PELMORA_ATTRIBUTE_FIELDS(X) \
    X(I4, id)                       \
    X(I4, flag)                     \
    X(I4, layer)                    \
    X(I4, segment)                  \
    X(I4, color)                    \
    X(I4, ltype)                    \
    X(I4, width)                    \
    X(I4, page)                     \
    X(I4, ndata)                    \
    X(I4, group)                    \
    X(I4, undo)                     \
    X(I4, dimension)

// x1 to fillrgb: the shape's numbers and its fill.
#define PELMORA_SHAPE_FIELDS(X) \
    X(R8, x1)                   \
    X(R8, y1)                   \
    X(R8, x2)                   \
    X(R8, y2)                   \
    X(R8, h)                    \
    X(R8, t)                    \
    X(R8, r)                    \
    X(R8, sdeg)                 \
    X(R8, edeg)                 \
    X(I4, fillcolor)            \
    X(I4, fillrgb)

// genten to kaiten: the text's anchor and its frame.
#define PELMORA_PLACEMENT_FIELDS(X) \
    X(I2, genten)                   \
    X(R8, cx1)                      \
    X(R8, cy1)                      \
    X(R8, cx2)                      \
    X(R8, cy2)                      \
    X(R8, kaiten)
