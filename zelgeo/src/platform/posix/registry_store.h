// The library's in-process registry: one key tree per predefined root and the table of
// open handles. The registry calls work on it; tests fill and inspect it through the
// functions at the end. Internal to the library; one thread at a time.
#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/registry.h"
#include "platform/win_types.h"

namespace zelgeo::platform::registry_store {

struct Value {
    std::string name;
    DWORD type;
    std::string data;
};

// The order of a map of name lengths. A type of the library's own, so that the map's code
// stays internal like the rest (a map of standard types alone would be exported).
struct NameLengthOrder : std::less<std::size_t> {};

struct Key {
    using Subkeys = std::map<std::string, std::unique_ptr<Key>>;

    std::string name;  // as created
    // Both maps are keyed by the folded (upper-cased) name, which also gives the order of
    // enumeration. Subkeys change only through AddSubkey and RemoveSubkey.
    Subkeys subkeys;
    // How many subkey names have each length, so the longest is known without a scan (a
    // tree deletion asks for it once per removed key).
    std::map<std::size_t, std::size_t, NameLengthOrder> subkeyNameLengths;
    std::map<std::string, Value> values;
    FILETIME lastWrite{};
    bool locked = false;  // refuses every right but reading, and deletion
};

Key* AddSubkey(Key* parent, std::string_view name);
void RemoveSubkey(Key* parent, Key::Subkeys::iterator it);
std::size_t LongestSubkeyName(const Key& key);

// Upper-cases the ASCII letters of a code page 932 name, leaving two-byte characters whole.
std::string FoldName(std::string_view name);

// Splits a backslash-separated path (a backslash that is the trail byte of a two-byte
// character separates nothing); false when a component is empty. "" gives no parts.
bool SplitPath(std::string_view path, std::vector<std::string_view>* parts);

// The key tree of a predefined root, or null for any other handle.
Key* RootKey(HKEY root);

// Walks a path below a key: ERROR_SUCCESS, ERROR_BAD_PATHNAME or ERROR_FILE_NOT_FOUND.
LONG Walk(Key* from, std::string_view path, Key** found);

// The current time as a FILETIME, for last-write stamps.
FILETIME Now();

struct OpenKey {
    Key* key;  // null once the key has been deleted
    REGSAM access;
};

// Handle table. Open handles are numbers, never addresses, so a stale or made-up handle is
// recognised as invalid instead of being followed.
HKEY AddHandle(Key* key, REGSAM access);
const OpenKey* FindHandle(HKEY handle);
bool RemoveHandle(HKEY handle);
// Called as a key is deleted: its open handles then answer ERROR_KEY_DELETED.
void DetachHandles(const Key* key);

// ---- Filling and inspecting, for tests ----

// Empties every root and invalidates every open handle.
void Reset();
// Creates the keys of path that are missing; false for a bad root or path.
bool CreateKey(HKEY root, std::string_view path);
// Sets a string value of an existing key (creating nothing); false when the key is missing.
bool SetValue(HKEY root, std::string_view path, std::string_view name, std::string_view data);
// Marks a key so that it refuses deletion and every right beyond KEY_READ.
bool SetLocked(HKEY root, std::string_view path, bool locked);
bool KeyExists(HKEY root, std::string_view path);
// Subkey count of an existing key, 0 for a missing one.
std::size_t SubkeyCount(HKEY root, std::string_view path);
std::size_t OpenHandleCount();

}  // namespace zelgeo::platform::registry_store
