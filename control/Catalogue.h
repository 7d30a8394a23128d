// The control's interface as data: the events of the outgoing interface, the properties
// and the entry methods of the default interface, each read from its table (.inc) once.
// Dispatch, the type information hosts read and the signature checks all come from here.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "control/ArgRef.h"
#include "control/CatalogueParams.h"

namespace pelmora {

// Every event by name; the value is the event's number.
enum class Event : int32_t {
#define PELMORA_EVENT(number, name, params) name = number,
#include "control/EventCatalogue.inc"
#undef PELMORA_EVENT
};

// Properties by name; the value is the position in declaration order.
enum class Prop : int32_t {
#define PELMORA_PROPERTY(type, name) name,
#include "control/PropertyCatalogue.inc"
#undef PELMORA_PROPERTY
    Count_
};

// Dispatch identifiers of the default interface: properties from 1 in declaration order,
// then the entry methods from 101.
inline constexpr int32_t kFirstPropertyDispId = 1;
inline constexpr int32_t kFirstEntryDispId = 101;
inline constexpr int32_t kPropertyCount = static_cast<int32_t>(Prop::Count_);

struct ParamInfo {
    std::string name;
    VarType type = VarType::Empty;
    bool byValue = false;
};

struct MemberInfo {
    std::string name;
    int32_t dispid = 0;             // event number for events
    VarType type = VarType::Empty;  // a property's type; Empty for methods and events
    std::vector<ParamInfo> params;  // methods and events
};

// Thrown by ParseParams for a malformed parameter text.
class CatalogueError : public std::logic_error {
  public:
    using std::logic_error::logic_error;
};

// Reads a parameter text of the tables ("x y:R8 position:I4").
std::vector<ParamInfo> ParseParams(std::string_view text);

// The tables, in their declaration order; built at first use and never changed after.
const std::vector<MemberInfo>& EventCatalogue();
const std::vector<MemberInfo>& PropertyCatalogue();
const std::vector<MemberInfo>& EntryCatalogue();

// Look-ups; nullptr when there is no such member. Names compare without regard to ASCII
// case, as dispatch names do.
const MemberInfo* FindEvent(int32_t number);
const MemberInfo* FindEventByName(std::string_view name);
const MemberInfo* FindDefaultMember(int32_t dispid);
const MemberInfo* FindDefaultMemberByName(std::string_view name);

}  // namespace pelmora
