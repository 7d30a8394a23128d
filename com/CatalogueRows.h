// The catalogue tables as plain rows, one a line, for the type-library generator: the build
// runs this file through the C preprocessor and generate_idl.cmake reads the result. Never
// compiled.
#include "control/CatalogueParams.h"
#include "control/MPZ_Class.h"

#define PELMORA_GUID(name, text) @GUID | name | text
#include "control/TypeLibraryGuids.inc"
#undef PELMORA_GUID

#define PELMORA_PROPERTY(type, name) @PROPERTY | type | name
#include "control/PropertyCatalogue.inc"
#undef PELMORA_PROPERTY

#define PELMORA_ENTRY(name, params) @ENTRY | name | params
#include "control/EntryCatalogue.inc"
#undef PELMORA_ENTRY

#define PELMORA_EVENT(number, name, params) @EVENT | number | name | params
#include "control/EventCatalogue.inc"
#undef PELMORA_EVENT

#define PELMORA_IDL_FIELD(type, name) @FIELD | type | name
PELMORA_MPZ_FIELDS(PELMORA_IDL_FIELD)
