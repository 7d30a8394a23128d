// Registry clean-up: deletion of a key tree, one leaf per step.
#include <cstdlib>
#include <memory>

#include "export_guard.h"
#include "platform/registry.h"
#include "zelgeo.h"

namespace {

namespace win = zelgeo::platform;

constexpr win::REGSAM kQueryAccess = 1;
constexpr win::REGSAM kFullAccess = 0xF003F;
constexpr int kMaxRepeats = 10000;  // after the first call
constexpr win::DWORD kNameSlack = 20;

bool IsEmpty(const char* text) {
    return text == nullptr || *text == '\0';
}

// Closes an opened key however the step ends.
class OpenedKey {
  public:
    OpenedKey() = default;
    ~OpenedKey() {
        if (key_ != nullptr) win::RegCloseKey(key_);
    }
    OpenedKey(const OpenedKey&) = delete;
    OpenedKey& operator=(const OpenedKey&) = delete;
    win::HKEY* Receive() { return &key_; }
    win::HKEY Get() const { return key_; }

  private:
    win::HKEY key_ = nullptr;
};

struct FreeBuffer {
    void operator()(char* p) const { std::free(p); }
};

// One step of DeleteRegistrySub; may throw when memory runs out.
int DeleteStep(win::HKEY parent, const char* name) {
    if (win::RegDeleteKeyA(parent, name) == win::ERROR_SUCCESS) return 1;

    OpenedKey key;
    if (win::RegOpenKeyExA(parent, name, 0, kFullAccess, key.Receive()) != win::ERROR_SUCCESS)
        return 0;
    win::DWORD subkeys = 0, longestName = 0, values = 0;
    if (win::RegQueryInfoKeyA(key.Get(), nullptr, nullptr, nullptr, &subkeys, &longestName, nullptr,
                              &values, nullptr, nullptr, nullptr, nullptr) != win::ERROR_SUCCESS ||
        (subkeys == 0 && values == 0))
        return 0;
    win::DWORD size = longestName + kNameSlack;
    const std::unique_ptr<char, FreeBuffer> first(static_cast<char*>(std::calloc(size, 1)));
    if (first != nullptr && win::RegEnumKeyExA(key.Get(), 0, first.get(), &size, nullptr, nullptr,
                                               nullptr, nullptr) == win::ERROR_SUCCESS)
        DeleteRegistrySub(key.Get(), first.get());
    return 0;
}

}  // namespace

extern "C" {

ZELGEO_API int ZELGEO_CALL DeleteRegistrySub(ZELGEO_HKEY parent, const char* name) {
    // An empty name would open the parent itself and start deleting its first subtree.
    if (IsEmpty(name)) return 0;
    // Out of memory is a step that removed nothing more: "not yet".
    return zelgeo::detail::GuardExport(0, [&] { return DeleteStep(parent, name); });
}

ZELGEO_API int ZELGEO_CALL DeleteRegistry(ZELGEO_HKEY root, const char* subkey) {
    if (IsEmpty(subkey)) return 0;
    return zelgeo::detail::GuardExport(0, [&] {
        win::HKEY probe = nullptr;
        if (win::RegOpenKeyExA(root, subkey, 0, kQueryAccess, &probe) != win::ERROR_SUCCESS)
            return 0;
        win::RegCloseKey(probe);
        for (int call = 0; call <= kMaxRepeats; ++call) {
            if (DeleteRegistrySub(root, subkey) == 1) return 1;
        }
        return 0;
    });
}

}  // extern "C"
