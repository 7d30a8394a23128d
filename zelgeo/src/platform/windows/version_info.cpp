// The version calls on the system's wide-character calls, with the strings converted to
// code page 932 here: the system's "A" calls would convert them to its own code page, which
// turns Japanese text into '?' on any other system.
//
// The system's headers come after the library's: their macros would take its names.
#include "platform/version_info.h"
#include "platform/version_block.h"

#include <algorithm>
#include <cstring>
#include <cwchar>
#include <string>
#include <vector>

#include <windows.h>

namespace zelgeo::platform {
namespace {

constexpr UINT kCodePage = 932;

// The block holds the information as the system's wide-character calls give it.
constexpr VersionBlockMagic kMagic = {'Z', 'V', 'W', '1'};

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
    if (!WideFromCp932(path, &widePath)) return false;
    ::DWORD ignored = 0;
    const ::DWORD size = ::GetFileVersionInfoSizeW(widePath.c_str(), &ignored);
    if (size == 0) return false;
    info->assign(size, 0);
    return ::GetFileVersionInfoW(widePath.c_str(), 0, size, info->data()) != 0;
}

}  // namespace

bool LoadVersionBlock(LPCSTR path, std::vector<std::uint8_t>* block) {
    std::vector<std::uint8_t> info;
    if (!ReadInfo(path, &info)) return false;
    MakeVersionBlock(kMagic, info.data(), info.size(), block);
    return true;
}

BOOL VerQueryValueA(LPCVOID pBlock, LPCSTR lpSubBlock, LPVOID* lplpBuffer, PUINT puLen) {
    if (!pBlock || !lpSubBlock || !lplpBuffer) return FALSE;
    auto* base = static_cast<std::uint8_t*>(const_cast<void*>(pBlock));
    VersionBlockHeader header;
    if (!ReadVersionBlockHeader(pBlock, kMagic, &header)) return FALSE;
    std::uint8_t* info = base + kVersionBlockHeaderSize;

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
    std::size_t room = 0;
    char* slot = VersionBlockStringSlot(base, header, offset, &room);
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
