/*
 * Turns event descriptions into sorted text. FormatEventCatalogue sorts pointers to the events, so
 * the caller's list keeps its own order, and FormatEventLine builds each line with type words from
 * PrintedTypeName.
 */
#include "control/CataloguePrinter.h"

#include <algorithm>

namespace pelmora {

std::string_view PrintedTypeName(VarType type, bool byValue) {
    switch (type) {
        case VarType::I2:
            return "i2";
        case VarType::I4:
            return byValue ? "i4-byval" : "i4";
        case VarType::R8:
            return "r8";
        case VarType::Str:
            return "str";
        // Listed as cases, with no default, so a compiler's switch warning can point out a newly
        // added type.
        case VarType::Empty:
        case VarType::Bool:
            break;
    }
    return "?";
}

std::string FormatEventLine(const MemberInfo& event) {
    std::string line = std::to_string(event.dispid);
    line += '\t';
    line += event.name;
    line += '\t';
    // An event without parameters ends with its second tab.
    for (std::size_t i = 0; i < event.params.size(); ++i) {
        if (i != 0) line += ' ';
        line += event.params[i].name;
        line += ':';
        line += PrintedTypeName(event.params[i].type, event.params[i].byValue);
    }
    return line;
}

std::string FormatEventCatalogue(const std::vector<MemberInfo>& events) {
    std::vector<const MemberInfo*> sorted;
    sorted.reserve(events.size());
    for (const auto& e : events)
        sorted.push_back(&e);
    // Events with equal numbers keep their order in the input.
    std::stable_sort(sorted.begin(), sorted.end(), [](const MemberInfo* a, const MemberInfo* b) {
        return a->dispid < b->dispid;
    });
    std::string text;
    for (const MemberInfo* e : sorted) {
        text += FormatEventLine(*e);
        text += '\n';
    }
    return text;
}

std::string FormatEventCatalogue() {
    return FormatEventCatalogue(EventCatalogue());
}

}  // namespace pelmora
