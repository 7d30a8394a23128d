/*
 * Builds the event, property and entry-method tables by including each .inc list with a macro that
 * turns its lines into MemberInfo records, parsing parameter texts on the way. Each table is a
 * function-local static, filled at first use. The look-ups go through one set of maps, built from
 * the finished tables and holding pointers into them, so the vectors must not change afterwards. A
 * malformed table text surfaces as a CatalogueError from the first call that needs that table.
 */
#include "control/Catalogue.h"

#include <algorithm>
#include <map>

namespace pelmora {

const char* VarTypeName(VarType type) {
    switch (type) {
        case VarType::Empty:
            return "Empty";
        case VarType::I2:
            return "I2";
        case VarType::I4:
            return "I4";
        case VarType::R8:
            return "R8";
        case VarType::Str:
            return "Str";
        case VarType::Bool:
            return "Bool";
    }
    // Reached only by a value outside the enumeration. With no default label, compilers can warn
    // when a new type is left out above.
    return "?";
}

namespace {

// One type word of the tables. I4Val is an I4 passed by value, which is why the word and the type
// are kept apart.
struct TypeWord {
    std::string_view word;
    VarType type;
    bool byValue;
};
constexpr TypeWord kTypeWords[] = {
    {"I2", VarType::I2, false},   {"I4", VarType::I4, false},     {"R8", VarType::R8, false},
    {"Str", VarType::Str, false}, {"Bool", VarType::Bool, false}, {"I4Val", VarType::I4, true},
};

bool IsNameChar(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
}

// Changes ASCII letters only and ignores the locale, so the bytes of UTF-8 characters pass through
// untouched.
std::string Lowered(std::string_view s) {
    std::string r(s);
    for (char& c : r)
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    return r;
}

// By-value words describe parameters, so I4Val is refused here although the table knows it.
VarType PropertyType(std::string_view word) {
    for (const auto& t : kTypeWords)
        if (t.word == word && !t.byValue) return t.type;
    throw CatalogueError("unknown property type " + std::string(word));
}

std::vector<MemberInfo> BuildEvents() {
    std::vector<MemberInfo> events;
#define PELMORA_EVENT(number, name, params) \
    events.push_back({#name, number, VarType::Empty, ParseParams(params)});
#include "control/EventCatalogue.inc"
#undef PELMORA_EVENT
    return events;
}

std::vector<MemberInfo> BuildProperties() {
    std::vector<MemberInfo> props;
    // Identifiers follow the order of the table: the third property gets 3. A line inserted in the
    // middle shifts those after it, and a property past the hundredth would run into the entry
    // methods, which start at 101.
    int32_t dispid = kFirstPropertyDispId;
#define PELMORA_PROPERTY(type, name) props.push_back({#name, dispid++, PropertyType(#type), {}});
#include "control/PropertyCatalogue.inc"
#undef PELMORA_PROPERTY
    return props;
}

std::vector<MemberInfo> BuildEntries() {
    std::vector<MemberInfo> entries;
    int32_t dispid = kFirstEntryDispId;
#define PELMORA_ENTRY(name, params) \
    entries.push_back({#name, dispid++, VarType::Empty, ParseParams(params)});
#include "control/EntryCatalogue.inc"
#undef PELMORA_ENTRY
    return entries;
}

// Number -> event, and lower-cased names -> members, built once with the tables.
struct Indexes {
    // The pointers in these maps refer to elements of the catalogue vectors and hold only while
    // those are never resized.
    std::map<int32_t, const MemberInfo*> eventsByNumber;
    std::map<std::string, const MemberInfo*> eventsByName;
    std::map<int32_t, const MemberInfo*> defaultByDispId;
    std::map<std::string, const MemberInfo*> defaultByName;
};

const Indexes& TheIndexes() {
    static const Indexes indexes = [] {
        Indexes ix;
        // Calling the catalogue here completes its static before the indexes, so it is also
        // destroyed after them.
        for (const auto& e : EventCatalogue()) {
            // emplace keeps the first entry, so of two events with the same number the earlier one
            // in the table is found.
            ix.eventsByNumber.emplace(e.dispid, &e);
            ix.eventsByName.emplace(Lowered(e.name), &e);
        }
        // Properties go in first and therefore win over an entry method whose name differs at most
        // in case.
        for (const auto* table : {&PropertyCatalogue(), &EntryCatalogue()}) {
            for (const auto& m : *table) {
                ix.defaultByDispId.emplace(m.dispid, &m);
                ix.defaultByName.emplace(Lowered(m.name), &m);
            }
        }
        return ix;
    }();
    return indexes;
}

template <typename Map, typename Key>
const MemberInfo* Lookup(const Map& map, const Key& key) {
    auto it = map.find(key);
    return it == map.end() ? nullptr : it->second;
}

}  // namespace

// A type applies to the names waiting before it. In "x y:R8 position:I4", x and y raise untyped to
// 2, R8 is written to both and untyped returns to 0, then position alone gets I4. Empty text gives
// no parameters.
std::vector<ParamInfo> ParseParams(std::string_view text) {
    std::vector<ParamInfo> params;
    std::size_t untyped = 0;  // names at the end of params still waiting for their type
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] == ' ') {
            ++i;
            continue;
        }
        std::size_t start = i;
        while (i < text.size() && IsNameChar(text[i]))
            ++i;
        // Also reached by a colon set apart from its name, as in "x :R8".
        if (i == start) throw CatalogueError("bad character in \"" + std::string(text) + "\"");
        params.push_back({std::string(text.substr(start, i - start)), VarType::Empty, false});
        ++untyped;
        if (i < text.size() && text[i] == ':') {
            std::size_t typeStart = ++i;
            while (i < text.size() && IsNameChar(text[i]))
                ++i;
            const std::string_view word = text.substr(typeStart, i - typeStart);
            const auto* found = std::find_if(std::begin(kTypeWords), std::end(kTypeWords),
                                             [&](const TypeWord& t) { return t.word == word; });
            // Bool is for properties only. An empty word, as after the colon in "x: R8", fails
            // here too.
            if (found == std::end(kTypeWords) || found->type == VarType::Bool)
                throw CatalogueError("unknown parameter type \"" + std::string(word) + "\"");
            // The untyped names are the last ones in params, so the loop starts that many from the
            // end and leaves those already typed alone.
            for (std::size_t k = params.size() - untyped; k < params.size(); ++k) {
                params[k].type = found->type;
                params[k].byValue = found->byValue;
            }
            untyped = 0;
        }
        if (i < text.size() && text[i] != ' ')
            throw CatalogueError("bad character in \"" + std::string(text) + "\"");
    }
    if (untyped != 0)
        throw CatalogueError("parameters without a type in \"" + std::string(text) + "\"");
    return params;
}

const std::vector<MemberInfo>& EventCatalogue() {
    // Built once, even with concurrent first calls. If parsing throws, the static stays
    // uninitialised and the next call tries again.
    static const std::vector<MemberInfo> events = BuildEvents();
    return events;
}

const std::vector<MemberInfo>& PropertyCatalogue() {
    static const std::vector<MemberInfo> props = BuildProperties();
    return props;
}

const std::vector<MemberInfo>& EntryCatalogue() {
    static const std::vector<MemberInfo> entries = BuildEntries();
    return entries;
}

const MemberInfo* FindEvent(int32_t number) {
    return Lookup(TheIndexes().eventsByNumber, number);
}

const MemberInfo* FindEventByName(std::string_view name) {
    return Lookup(TheIndexes().eventsByName, Lowered(name));
}

const MemberInfo* FindDefaultMember(int32_t dispid) {
    return Lookup(TheIndexes().defaultByDispId, dispid);
}

const MemberInfo* FindDefaultMemberByName(std::string_view name) {
    return Lookup(TheIndexes().defaultByName, Lowered(name));
}

}  // namespace pelmora
