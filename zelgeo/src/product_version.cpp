// Version lookup: the version string of a file's version resource.
#include <cstring>
#include <memory>
#include <new>
#include <string>

#include "export_guard.h"
#include "platform/version_info.h"
#include "zelgeo.h"

namespace {

namespace win = zelgeo::platform;

constexpr const char* kFileVersion = "\\StringFileInfo\\041104b0\\FileVersion";
constexpr const char* kProductVersion = "\\StringFileInfo\\041104b0\\ProductVersion";
constexpr std::size_t kOutSize = 260;

bool IsLeadByte(unsigned char c) {
    return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC);
}

// The value as text, read no further than its stated length: a damaged resource may give
// a binary value without a NUL where a string belongs.
std::string Query(const void* block, const char* subBlock) {
    void* value = nullptr;
    win::UINT length = 0;
    if (!win::VerQueryValueA(block, subBlock, &value, &length) || value == nullptr) return {};
    const auto* text = static_cast<const char*>(value);
    return std::string(text, strnlen(text, length));
}

// Copies at most kOutSize - 1 bytes and a NUL, never cutting a two-byte character.
void CopyBounded(const std::string& text, char* out) {
    std::size_t n = 0;
    while (n < text.size()) {
        const std::size_t width =
            IsLeadByte(static_cast<unsigned char>(text[n])) && n + 1 < text.size() ? 2 : 1;
        if (n + width > kOutSize - 1) break;
        n += width;
    }
    std::memcpy(out, text.data(), n);
    out[n] = '\0';
}

}  // namespace

extern "C" {

ZELGEO_API int ZELGEO_CALL GetProductVersion(const char* path, char* out) {
    if (path == nullptr || out == nullptr) return 0;
    // Out of memory anywhere in the reading is a resource that cannot be read: 0, out
    // unchanged (it is written only once the string has been found).
    return zelgeo::detail::GuardExport(0, [&] {
        std::string fileVersion, productVersion;
        win::DWORD handle = 0;
        const win::DWORD size = win::GetFileVersionInfoSizeA(path, &handle);
        if (size != 0) {
            std::unique_ptr<unsigned char[]> block(new (std::nothrow) unsigned char[size]);
            if (block && win::GetFileVersionInfoA(path, handle, size, block.get())) {
                fileVersion = Query(block.get(), kFileVersion);
                productVersion = Query(block.get(), kProductVersion);
            }
        }
        const std::string& found = !fileVersion.empty() ? fileVersion : productVersion;
        if (found.empty()) return 0;
        CopyBounded(found, out);
        return 1;
    });
}

}  // extern "C"
