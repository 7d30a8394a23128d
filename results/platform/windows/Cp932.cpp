// Code page 932 through the system's own conversion tables (MultiByteToWideChar and
// WideCharToMultiByte), the Windows counterpart of the iconv-based converter.
#include "results/Cp932.h"

#include <windows.h>

#include "text/Unicode.h"
#include "text/platform/windows/WideText.h"

namespace pelmora {
namespace {

constexpr UINT kCodePage = 932;

// The wide text of code-page-932 bytes, or false when a byte sequence is not valid.
bool Decode(std::string_view bytes, std::wstring& wide) {
    wide.clear();
    if (bytes.empty()) return true;
    const int n = ::MultiByteToWideChar(kCodePage, MB_ERR_INVALID_CHARS, bytes.data(),
                                        static_cast<int>(bytes.size()), nullptr, 0);
    if (n <= 0) return false;
    wide.resize(static_cast<std::size_t>(n));
    return ::MultiByteToWideChar(kCodePage, MB_ERR_INVALID_CHARS, bytes.data(),
                                 static_cast<int>(bytes.size()), wide.data(), n) == n;
}

// The code-page bytes of wide text; false when a character has no exact counterpart (a
// best-fit or default character is not the text the user wrote).
bool Encode(std::wstring_view wide, std::string& bytes) {
    bytes.clear();
    if (wide.empty()) return true;
    BOOL usedDefault = FALSE;
    const int n =
        ::WideCharToMultiByte(kCodePage, WC_NO_BEST_FIT_CHARS, wide.data(),
                              static_cast<int>(wide.size()), nullptr, 0, nullptr, &usedDefault);
    if (n <= 0 || usedDefault) return false;
    bytes.resize(static_cast<std::size_t>(n));
    if (::WideCharToMultiByte(kCodePage, WC_NO_BEST_FIT_CHARS, wide.data(),
                              static_cast<int>(wide.size()), bytes.data(), n, nullptr,
                              &usedDefault) != n ||
        usedDefault)
        return false;
    std::wstring back;
    return Decode(bytes, back) && back == wide;
}

}  // namespace

Cp932Encoder::Cp932Encoder() : cd_(nullptr) {}

Cp932Encoder::~Cp932Encoder() = default;

bool Cp932Encoder::ok() const {
    return ::IsValidCodePage(kCodePage) != 0;
}

bool Cp932Encoder::Append(std::string_view utf8, std::string& out, std::size_t* badOffset) {
    std::string bytes;
    if (ok() && IsValidUtf8(utf8) && Encode(windows::Widen(utf8), bytes)) {
        out += bytes;
        return true;
    }
    // Find the first character that does not convert, for the message.
    if (badOffset) {
        *badOffset = 0;
        for (std::size_t i = 0; i < utf8.size();) {
            const Utf8Char ch = DecodeUtf8(utf8, i);
            const std::string_view one = utf8.substr(i, ch.length);
            if (!ok() || !ch.valid || !Encode(windows::Widen(one), bytes)) {
                *badOffset = i;
                break;
            }
            i += ch.length;
        }
    }
    return false;
}

std::optional<std::string> DecodeCp932(std::string_view bytes) {
    std::wstring wide;
    if (!Decode(bytes, wide)) return std::nullopt;
    return windows::Narrow(wide);
}

}  // namespace pelmora
