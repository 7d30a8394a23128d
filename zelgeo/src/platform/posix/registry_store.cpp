#include "platform/posix/registry_store.h"

#include <array>
#include <chrono>
#include <cstdint>
#include <utility>

namespace zelgeo::platform::registry_store {
namespace {

constexpr std::uintptr_t kFirstRoot = 0x80000000u;
constexpr std::size_t kRootSlots = 6;  // 0x80000004 (performance data) is not kept
constexpr std::uintptr_t kFirstHandle = 0x1000;

bool IsLeadByte(unsigned char c) {
    return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC);
}

struct State {
    std::array<std::unique_ptr<Key>, kRootSlots> roots;
    std::map<std::uintptr_t, OpenKey> handles;
    // Never reset, so that a handle from before a Reset stays invalid afterwards.
    std::uintptr_t nextHandle = kFirstHandle;

    State() { MakeRoots(); }
    void MakeRoots() {
        for (std::size_t i = 0; i < kRootSlots; ++i)
            roots[i] = i == 4 ? nullptr : std::make_unique<Key>();
    }
};

State& TheState() {
    static State state;
    return state;
}

Key* WalkFromRoot(HKEY root, std::string_view path) {
    Key* top = RootKey(root);
    Key* found = nullptr;
    if (!top || Walk(top, path, &found) != ERROR_SUCCESS) return nullptr;
    return found;
}

}  // namespace

Key* AddSubkey(Key* parent, std::string_view name) {
    auto added = std::make_unique<Key>();
    added->name = std::string(name);
    added->lastWrite = Now();
    parent->lastWrite = added->lastWrite;
    // find and emplace rather than operator[]: its piecewise construction would export a
    // standard-library symbol from the library.
    const auto length = parent->subkeyNameLengths.find(name.size());
    if (length != parent->subkeyNameLengths.end()) {
        ++length->second;
    } else {
        parent->subkeyNameLengths.emplace(name.size(), 1);
    }
    return parent->subkeys.emplace(FoldName(name), std::move(added)).first->second.get();
}

void RemoveSubkey(Key* parent, Key::Subkeys::iterator it) {
    const auto length = parent->subkeyNameLengths.find(it->second->name.size());
    if (--length->second == 0) parent->subkeyNameLengths.erase(length);
    parent->subkeys.erase(it);
    parent->lastWrite = Now();
}

std::size_t LongestSubkeyName(const Key& key) {
    return key.subkeyNameLengths.empty() ? 0 : key.subkeyNameLengths.rbegin()->first;
}

std::string FoldName(std::string_view name) {
    std::string folded(name);
    for (std::size_t i = 0; i < folded.size(); ++i) {
        const auto c = static_cast<unsigned char>(folded[i]);
        if (IsLeadByte(c)) {
            ++i;  // the trail byte may look like an ASCII letter; it is not one
        } else if (c >= 'a' && c <= 'z') {
            folded[i] = static_cast<char>(c - 'a' + 'A');
        }
    }
    return folded;
}

// The next backslash at or after `from` that is a character of its own, not the trail byte
// of a two-byte character (as in 表, 95 5C); npos when there is none.
std::size_t NextSeparator(std::string_view path, std::size_t from) {
    for (std::size_t i = from; i < path.size(); ++i) {
        const auto c = static_cast<unsigned char>(path[i]);
        if (c == '\\') return i;
        if (IsLeadByte(c)) ++i;
    }
    return std::string_view::npos;
}

bool SplitPath(std::string_view path, std::vector<std::string_view>* parts) {
    parts->clear();
    if (path.empty()) return true;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = NextSeparator(path, start);
        const std::string_view part = path.substr(start, end - start);
        if (part.empty()) return false;
        parts->push_back(part);
        if (end == std::string_view::npos) return true;
        start = end + 1;
    }
}

Key* RootKey(HKEY root) {
    const auto value = reinterpret_cast<std::uintptr_t>(root);
    if (value < kFirstRoot || value - kFirstRoot >= kRootSlots) return nullptr;
    return TheState().roots[value - kFirstRoot].get();
}

LONG Walk(Key* from, std::string_view path, Key** found) {
    std::vector<std::string_view> parts;
    if (!SplitPath(path, &parts)) return ERROR_BAD_PATHNAME;
    Key* key = from;
    for (const auto part : parts) {
        const auto it = key->subkeys.find(FoldName(part));
        if (it == key->subkeys.end()) return ERROR_FILE_NOT_FOUND;
        key = it->second.get();
    }
    *found = key;
    return ERROR_SUCCESS;
}

FILETIME Now() {
    // FILETIME counts 100 ns ticks from 1601; the system clock counts from 1970.
    constexpr std::uint64_t kTicksFrom1601To1970 = 116444736000000000ull;
    const auto since1970 =
        std::chrono::duration_cast<std::chrono::duration<std::int64_t, std::ratio<1, 10000000>>>(
            std::chrono::system_clock::now().time_since_epoch());
    const std::uint64_t ticks =
        kTicksFrom1601To1970 + static_cast<std::uint64_t>(since1970.count());
    return FILETIME{static_cast<DWORD>(ticks), static_cast<DWORD>(ticks >> 32)};
}

HKEY AddHandle(Key* key, REGSAM access) {
    State& state = TheState();
    const std::uintptr_t value = state.nextHandle;
    state.nextHandle += 4;
    state.handles.emplace(value, OpenKey{key, access});
    return reinterpret_cast<HKEY>(value);
}

const OpenKey* FindHandle(HKEY handle) {
    const auto& handles = TheState().handles;
    const auto it = handles.find(reinterpret_cast<std::uintptr_t>(handle));
    return it == handles.end() ? nullptr : &it->second;
}

bool RemoveHandle(HKEY handle) {
    return TheState().handles.erase(reinterpret_cast<std::uintptr_t>(handle)) == 1;
}

void DetachHandles(const Key* key) {
    for (auto& [value, open] : TheState().handles)
        if (open.key == key) open.key = nullptr;
}

void Reset() {
    State& state = TheState();
    state.handles.clear();
    state.MakeRoots();
}

bool CreateKey(HKEY root, std::string_view path) {
    Key* key = RootKey(root);
    std::vector<std::string_view> parts;
    if (!key || !SplitPath(path, &parts)) return false;
    for (const auto part : parts) {
        const auto it = key->subkeys.find(FoldName(part));
        key = it != key->subkeys.end() ? it->second.get() : AddSubkey(key, part);
    }
    return true;
}

bool SetValue(HKEY root, std::string_view path, std::string_view name, std::string_view data) {
    Key* key = WalkFromRoot(root, path);
    if (!key) return false;
    Value value{std::string(name), REG_SZ, std::string(data)};
    std::string folded = FoldName(name);
    const auto it = key->values.find(folded);
    if (it != key->values.end()) {
        it->second = std::move(value);
    } else {
        key->values.emplace(std::move(folded), std::move(value));
    }
    key->lastWrite = Now();
    return true;
}

bool SetLocked(HKEY root, std::string_view path, bool locked) {
    Key* key = WalkFromRoot(root, path);
    if (!key) return false;
    key->locked = locked;
    return true;
}

bool KeyExists(HKEY root, std::string_view path) {
    return WalkFromRoot(root, path) != nullptr;
}

std::size_t SubkeyCount(HKEY root, std::string_view path) {
    const Key* key = WalkFromRoot(root, path);
    return key ? key->subkeys.size() : 0;
}

std::size_t OpenHandleCount() {
    return TheState().handles.size();
}

}  // namespace zelgeo::platform::registry_store
