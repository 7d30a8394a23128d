// What the control library writes into the registry, written once: the keys of its class,
// its two program identifiers, and (through RegisterTypeLib) its type library and
// interfaces. Unregistration removes exactly these.
#pragma once

#include <string>
#include <vector>

namespace pelmora::com {

struct RegistryValue {
    std::wstring key;   // under HKEY_CLASSES_ROOT
    std::wstring name;  // empty: the key's default value
    std::wstring value;
};

// The values of the class and its program identifiers, for the library at modulePath.
std::vector<RegistryValue> ClassRegistryValues(const std::wstring& modulePath);

// The top keys that ClassRegistryValues writes under, removed whole on unregistration.
std::vector<std::wstring> ClassRegistryKeys();

}  // namespace pelmora::com
