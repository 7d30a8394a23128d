// The parameter types of every event, read from the event catalogue at compile time, for
// the check each raise makes. An event is found by its number in one step, and where the
// event and the argument types are known at the call (every wrapper), an optimising build
// folds the whole check away. The catalogue's run-time tables read the same rows; a test
// holds the two to one another.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string_view>

#include "control/ArgRef.h"
#include "control/CatalogueParams.h"

namespace pelmora::signatures {

struct ParamTag {
    VarType type = VarType::Empty;
    bool byValue = false;
};

struct Row {
    int32_t number;
    std::string_view params;
};

inline constexpr Row kRows[] = {
#define PELMORA_EVENT(number, name, params) {number, params},
#include "control/EventCatalogue.inc"
#undef PELMORA_EVENT
};

constexpr bool IsNameChar(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
}

// The type word at p of n characters; a malformed row stops the build here.
constexpr ParamTag TagOf(const char* p, std::size_t n) {
    if (n == 2 && p[0] == 'I' && p[1] == '2') return {VarType::I2, false};
    if (n == 2 && p[0] == 'I' && p[1] == '4') return {VarType::I4, false};
    if (n == 2 && p[0] == 'R' && p[1] == '8') return {VarType::R8, false};
    if (n == 3 && p[0] == 'S' && p[1] == 't' && p[2] == 'r') return {VarType::Str, false};
    if (n == 5 && p[0] == 'I' && p[1] == '4' && p[2] == 'V' && p[3] == 'a' && p[4] == 'l')
        return {VarType::I4, true};
    throw "unknown parameter type in the event catalogue";
}

// Calls set(index, tag) for every parameter of a row's text ("x y:R8 position:I4": a type
// word gives its type to its name and to the untyped names before it); returns the count.
// Written for the compiler's evaluator, which runs it for every translation unit: plain
// character pointers, no library calls.
template <typename Set>
constexpr std::size_t ParseTags(std::string_view text, Set set) {
    const char* const p = text.data();
    const std::size_t n = text.size();
    std::size_t count = 0;
    std::size_t untyped = 0;
    std::size_t i = 0;
    while (i < n) {
        if (p[i] == ' ') {
            ++i;
            continue;
        }
        const std::size_t start = i;
        while (i < n && IsNameChar(p[i]))
            ++i;
        if (i == start) throw "bad character in the event catalogue";
        ++count;
        ++untyped;
        if (i < n && p[i] == ':') {
            const std::size_t typeStart = ++i;
            while (i < n && IsNameChar(p[i]))
                ++i;
            const ParamTag tag = TagOf(p + typeStart, i - typeStart);
            for (std::size_t k = count - untyped; k < count; ++k)
                set(k, tag);
            untyped = 0;
        }
        if (i < n && p[i] != ' ') throw "bad character in the event catalogue";
    }
    if (untyped != 0) throw "parameters without a type in the event catalogue";
    return count;
}

constexpr std::size_t CountParams() {
    std::size_t n = 0;
    for (const Row& r : kRows)
        n += ParseTags(r.params, [](std::size_t, ParamTag) {});
    return n;
}

// Event numbers are dispatch identifiers: small and positive.
inline constexpr int32_t kMaxNumber = 65535;

constexpr int32_t LargestNumber() {
    int32_t largest = 0;
    for (const Row& r : kRows) {
        if (r.number < 0 || r.number > kMaxNumber) throw "event number out of range";
        if (r.number > largest) largest = r.number;
    }
    return largest;
}

struct Signature {
    uint32_t first = 0;  // index of its first parameter in Tables::tags
    uint32_t count = 0;
};

struct Tables {
    std::array<ParamTag, CountParams()> tags{};
    std::array<Signature, std::size(kRows)> rows{};
    std::array<int32_t, LargestNumber() + 1> slots{};  // row of each number, -1 when none
};

constexpr Tables Build() {
    Tables t{};
    for (int32_t& s : t.slots)
        s = -1;
    uint32_t next = 0;
    for (std::size_t r = 0; r < std::size(kRows); ++r) {
        const uint32_t first = next;
        const std::size_t count = ParseTags(
            kRows[r].params, [&](std::size_t k, ParamTag tag) { t.tags[first + k] = tag; });
        t.rows[r] = {first, static_cast<uint32_t>(count)};
        next += static_cast<uint32_t>(count);
        // A repeated number keeps its first row, as the catalogue's look-ups do.
        int32_t& slot = t.slots[static_cast<std::size_t>(kRows[r].number)];
        if (slot < 0) slot = static_cast<int32_t>(r);
    }
    return t;
}

inline constexpr Tables kTables = Build();

// The row of event `number`, -1 when the catalogue has none.
constexpr int32_t RowOf(int32_t number) {
    if (number < 0 || static_cast<std::size_t>(number) >= kTables.slots.size()) return -1;
    return kTables.slots[static_cast<std::size_t>(number)];
}

// True when the arguments match the row's parameters in count, type and passing, each with a
// variable behind it.
inline bool ArgsMatch(int32_t row, std::initializer_list<ArgRef> args) {
    const Signature& s = kTables.rows[static_cast<std::size_t>(row)];
    if (args.size() != s.count) return false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const ArgRef& a = args.begin()[i];
        const ParamTag& p = kTables.tags[s.first + i];
        if (a.ref == nullptr || a.type != p.type || a.byValue != p.byValue) return false;
    }
    return true;
}

// Throws the run-time error 5 for a raise the check refused: of an unknown event, or with
// arguments of other types.
[[noreturn]] void ThrowRefusedRaise(int32_t number);

}  // namespace pelmora::signatures
