// The version calls on the system's wide-character calls, with the strings converted to
// code page 932 here: the system's "A" calls would convert them to its own code page, which
// turns Japanese text into '?' on any other system.
//
// The system's headers come after the library's: their macros would take its names.
#include "platform/version_info.h"

#include <algorithm>
#include <cstring>
#include <cwchar>
#include <string>
#include <vector>

#include <windows.h>

namespace zelgeo::platform {
namespace {

constexpr UINT kCodePage = 932;

// Block layout: header, the system's version information (padded to 32 bits), string area.
// The string area is as long as the information and a little more, and the string whose
// UTF-16 text lies at offset o of the information goes to string area offset o: a string
// never grows in conversion (at most two bytes per UTF-16 unit), so each has room and none
// overlaps another.
constexpr char kMagic[4] = {'Z', 'V', 'W', '1'};
constexpr std::size_t kHeaderSize = 16;
constexpr std::size_t kStringSlack = 4;  // for the NUL of a string that ends the information

struct Header {
    char magic[4];
    std::uint32_t infoSize;
    std::uint32_t stringsOffset;
    std::uint32_t totalSize;
};
static_assert(sizeof(Header) == kHeaderSize);

std::size_t Align4(std::size_t n) {
    return (n + 3) & ~std::size_t{3};
}

// Code page 932 text as UTF-16; false for text that is not valid code page 932.
bool WideFromCp932(LPCSTR text, std::wstring* wide) {
    const int n = ::MultiByteToWideChar(kCodePage, MB_ERR_INVALID_CHARS, text, -1, nullptr, 0);
    if (n <= 0) return false;
    wide->assign(static_cast<std::size_t>(n), L'\0');
    if (::MultiByteToWideChar(kCodePage, MB_ERR_INVALID_CHARS, text, -1, wide->data(), n) != n)
        return false;
    wide->resize(static_cast<std::size_t>(n - 1));
    return true;
}

bool IsHighSurrogate(wchar_t u) {
    return u >= 0xD800 && u <= 0xDBFF;
}
bool IsLowSurrogate(wchar_t u) {
    return u >= 0xDC00 && u <= 0xDFFF;
}

// The code page has nothing outside the basic plane: a surrogate pair, or a lone surrogate,
// is one '?', as every other character the code page lacks.
std::wstring OneUnitPerCharacter(const wchar_t* text, std::size_t units) {
    std::wstring out;
    out.reserve(units);
    for (std::size_t i = 0; i < units; ++i) {
        if (IsHighSurrogate(text[i]) && i + 1 < units && IsLowSurrogate(text[i + 1])) {
            out.push_back(L'?');
            ++i;
        } else {
            out.push_back(IsHighSurrogate(text[i]) || IsLowSurrogate(text[i]) ? L'?' : text[i]);
        }
    }
    return out;
}

// "\StringFileInfo\<block>\<name>" names a string; every other value is binary data.
bool NamesAString(const std::wstring& subBlock) {
    std::size_t start = 0;
    while (start < subBlock.size() && subBlock[start] == L'\\')
        ++start;
    static constexpr wchar_t kStrings[] = L"StringFileInfo\\";
    const std::size_t n = std::wcslen(kStrings);
    return subBlock.size() - start > n && _wcsnicmp(subBlock.c_str() + start, kStrings, n) == 0;
}

bool ReadInfo(LPCSTR path, std::vector<std::uint8_t>* info) {
    std::wstring widePath;
    if (!path || !WideFromCp932(path, &widePath)) return false;
    ::DWORD ignored = 0;
    const ::DWORD size = ::GetFileVersionInfoSizeW(widePath.c_str(), &ignored);
    if (size == 0) return false;
    info->assign(size, 0);
    return ::GetFileVersionInfoW(widePath.c_str(), 0, size, info->data()) != 0;
}

bool LoadBlock(LPCSTR path, std::vector<std::uint8_t>* block) {
    std::vector<std::uint8_t> info;
    if (!ReadInfo(path, &info)) return false;
    Header header;
    std::memcpy(header.magic, kMagic, sizeof kMagic);
    header.infoSize = static_cast<std::uint32_t>(info.size());
    header.stringsOffset = static_cast<std::uint32_t>(kHeaderSize + Align4(info.size()));
    header.totalSize =
        static_cast<std::uint32_t>(header.stringsOffset + info.size() + kStringSlack);
    block->assign(header.totalSize, 0);
    std::memcpy(block->data(), &header, sizeof header);
    std::memcpy(block->data() + kHeaderSize, info.data(), info.size());
    return true;
}

}  // namespace

DWORD GetFileVersionInfoSizeA(LPCSTR lptstrFilename, LPDWORD lpdwHandle) {
    if (lpdwHandle) *lpdwHandle = 0;
    std::vector<std::uint8_t> block;
    return LoadBlock(lptstrFilename, &block) ? static_cast<DWORD>(block.size()) : 0;
}

BOOL GetFileVersionInfoA(LPCSTR lptstrFilename, DWORD /*dwHandle*/, DWORD dwLen, LPVOID lpData) {
    if (!lpData) return FALSE;
    std::vector<std::uint8_t> block;
    // The file is read again: it may have changed since its size was asked for.
    if (!LoadBlock(lptstrFilename, &block) || block.size() > dwLen) return FALSE;
    std::memcpy(lpData, block.data(), block.size());
    return TRUE;
}

BOOL VerQueryValueA(LPCVOID pBlock, LPCSTR lpSubBlock, LPVOID* lplpBuffer, PUINT puLen) {
    if (!pBlock || !lpSubBlock || !lplpBuffer) return FALSE;
    auto* base = static_cast<std::uint8_t*>(const_cast<void*>(pBlock));
    Header header;
    std::memcpy(&header, base, sizeof header);
    if (std::memcmp(header.magic, kMagic, sizeof kMagic) != 0) return FALSE;
    std::uint8_t* info = base + kHeaderSize;

    std::wstring subBlock;
    if (!WideFromCp932(lpSubBlock, &subBlock)) return FALSE;
    void* found = nullptr;
    ::UINT length = 0;
    if (!::VerQueryValueW(info, subBlock.c_str(), &found, &length) || !found) return FALSE;
    auto* at = static_cast<std::uint8_t*>(found);
    if (at < info || at > info + header.infoSize) return FALSE;
    const std::size_t offset = static_cast<std::size_t>(at - info);

    if (!NamesAString(subBlock)) {
        if (length > header.infoSize - offset) return FALSE;
        *lplpBuffer = found;
        if (puLen) *puLen = length;
        return TRUE;
    }
    // The text up to its first NUL, within the length the value states (in characters; an
    // empty value states 0 and points at whatever follows) and never beyond the information.
    const auto* text = static_cast<const wchar_t*>(found);
    const std::size_t stated = std::min<std::size_t>(length, (header.infoSize - offset) / 2);
    const std::size_t units = wcsnlen(text, stated);
    const std::wstring wide = OneUnitPerCharacter(text, units);
    char* slot = reinterpret_cast<char*>(base + header.stringsOffset + offset);
    const std::size_t room = header.infoSize + kStringSlack - offset;
    int n = 0;
    if (!wide.empty()) {
        n = ::WideCharToMultiByte(kCodePage, WC_NO_BEST_FIT_CHARS, wide.data(),
                                  static_cast<int>(wide.size()), slot, static_cast<int>(room - 1),
                                  nullptr, nullptr);
        if (n <= 0) return FALSE;
    }
    slot[n] = '\0';
    *lplpBuffer = slot;
    if (puLen) *puLen = static_cast<UINT>(n + 1);
    return TRUE;
}

}  // namespace zelgeo::platform
