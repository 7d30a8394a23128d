// The version lookup on real DLLs: the library's own file, whose version resource is the one
// zelgeo.h announces, and a sample DLL with Japanese strings.
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/version_info.h"
#include "zelgeo.h"

#include <windows.h>

namespace {

namespace win = zelgeo::platform;

// A DLL beside this program, where the build puts them.
std::string BesideProgram(const char* name) {
    char self[MAX_PATH];
    // n leaves out the NUL, so it is the length of the path.
    const DWORD n = GetModuleFileNameA(nullptr, self, MAX_PATH);
    std::string path(self, n);
    // The + 1 keeps the separator. Without any separator npos + 1 wraps to 0, and the bare name is
    // returned.
    return path.substr(0, path.find_last_of("\\/") + 1) + name;
}

std::string LibraryPath() {
    return BesideProgram("zelgeo.dll");
}

// The string a sub-block names, read as GetProductVersion reads it; nullopt when missing.
std::optional<std::string> QueryString(const std::string& path, const char* subBlock) {
    // A size of 0 means failure: no such file, or no version resource in it.
    const DWORD size = win::GetFileVersionInfoSizeA(path.c_str(), nullptr);
    if (size == 0) return std::nullopt;
    std::vector<std::uint8_t> block(size);
    if (!win::GetFileVersionInfoA(path.c_str(), 0, size, block.data())) return std::nullopt;
    void* found = nullptr;
    win::UINT length = 0;
    if (!win::VerQueryValueA(block.data(), subBlock, &found, &length)) return std::nullopt;
    const auto* text = static_cast<const char*>(found);
    // The length of a string value includes its NUL.
    EXPECT_EQ(std::strlen(text) + 1, length) << subBlock;
    return std::string(text);
}

TEST(OwnVersion, GetProductVersionReadsTheLibrarysFile) {
    // The filler shows whether the call wrote its result.
    char out[260] = "unchanged";
    ASSERT_EQ(GetProductVersion(LibraryPath().c_str(), out), 1) << LibraryPath();
    EXPECT_STREQ(out, ZELGEO_VERSION_STRING);
}

TEST(OwnVersion, FixedInfoTranslationAndStrings) {
    const std::string path = LibraryPath();
    const DWORD size = win::GetFileVersionInfoSizeA(path.c_str(), nullptr);
    ASSERT_GT(size, 0u);
    std::vector<std::uint8_t> block(size);
    ASSERT_TRUE(win::GetFileVersionInfoA(path.c_str(), 0, size, block.data()));

    void* found = nullptr;
    win::UINT length = 0;
    // The path "\\" names the root, whose value is the fixed part with the numeric versions.
    ASSERT_TRUE(win::VerQueryValueA(block.data(), "\\", &found, &length));
    ASSERT_EQ(length, sizeof(VS_FIXEDFILEINFO));
    VS_FIXEDFILEINFO fixed;
    // Copied because the block is a plain byte buffer, not an object of this type.
    std::memcpy(&fixed, found, sizeof fixed);
    // The signature that marks a VS_FIXEDFILEINFO.
    EXPECT_EQ(fixed.dwSignature, 0xFEEF04BDu);
    // Each half packs two numbers, the first in the high word: 3, 1, 0, 3 would give 0x00030001
    // and 0x00000003.
    const DWORD ms = ZELGEO_VERSION_MAJOR << 16 | ZELGEO_VERSION_MINOR;
    const DWORD ls = ZELGEO_VERSION_BUILD << 16 | ZELGEO_VERSION_REVISION;
    EXPECT_EQ(fixed.dwFileVersionMS, ms);
    EXPECT_EQ(fixed.dwFileVersionLS, ls);
    EXPECT_EQ(fixed.dwProductVersionMS, ms);
    EXPECT_EQ(fixed.dwProductVersionLS, ls);
    EXPECT_EQ(fixed.dwFileType, static_cast<DWORD>(VFT_DLL));

    ASSERT_TRUE(win::VerQueryValueA(block.data(), "\\VarFileInfo\\Translation", &found, &length));
    ASSERT_EQ(length, 4u);
    // Two little-endian words, language and then code page: the bytes 11 04 B0 04 give 0x0411 and
    // 0x04B0, the same pair that names the string table below.
    const auto* translation = static_cast<const std::uint8_t*>(found);
    EXPECT_EQ(translation[0] | translation[1] << 8, 0x0411);
    EXPECT_EQ(translation[2] | translation[3] << 8, 0x04B0);

    for (const char* name : {"FileVersion", "ProductVersion"}) {
        const std::string subBlock = std::string("\\StringFileInfo\\041104b0\\") + name;
        ASSERT_TRUE(win::VerQueryValueA(block.data(), subBlock.c_str(), &found, &length)) << name;
        EXPECT_STREQ(static_cast<const char*>(found), ZELGEO_VERSION_STRING) << name;
        EXPECT_EQ(length, std::strlen(ZELGEO_VERSION_STRING) + 1) << name;
    }
}

// A DLL the toolchain made, with the Japanese FileVersion 第３版 (91 E6 82 52 94 C5 in code
// page 932) beside an English table, copied into a folder named 測量 (91 AA 97 CA): the
// path is code page 932 text too.
TEST(SampleVersion, JapaneseStringsAndPaths) {
    // The files are handled with wide calls, so that setting up does not depend on the system's
    // code page; the path becomes code page 932 only for the call under test.
    wchar_t temp[MAX_PATH];
    ASSERT_GT(GetTempPathW(MAX_PATH, temp), 0u);
    // GetTempPathW ends its result with a backslash, so the name can follow directly. The process
    // id separates programs running at once, and a folder left by an earlier run is accepted
    // below.
    const std::wstring folder =
        std::wstring(temp) + L"\x6E2C\x91CF" + std::to_wstring(GetCurrentProcessId());
    ASSERT_TRUE(CreateDirectoryW(folder.c_str(), nullptr) ||
                GetLastError() == ERROR_ALREADY_EXISTS);
    const std::wstring copy = folder + L"\\sample.dll";
    wchar_t self[MAX_PATH];
    const std::wstring program(self, GetModuleFileNameW(nullptr, self, MAX_PATH));
    const std::wstring sample =
        program.substr(0, program.find_last_of(L"\\/") + 1) + L"zelgeo_version_sample.dll";
    // FALSE lets the copy replace one that is already there.
    ASSERT_TRUE(CopyFileW(sample.c_str(), copy.c_str(), FALSE));

    // One UTF-16 unit takes at most two bytes in code page 932. The length -1 below converts the
    // NUL as well, so path ends properly.
    char path[MAX_PATH * 2];
    const int n =
        WideCharToMultiByte(932, 0, copy.c_str(), -1, path, sizeof path, nullptr, nullptr);
    ASSERT_GT(n, 0);
    // WideCharToMultiByte replaces characters it cannot convert and still succeeds, so the
    // folder's bytes are checked themselves.
    ASSERT_NE(std::string(path).find("\x91\xAA\x97\xCA"), std::string::npos);
    char out[260] = "unchanged";
    // EXPECT from here on, so that a mismatch does not skip the removal below.
    EXPECT_EQ(GetProductVersion(path, out), 1);
    EXPECT_STREQ(out, "\x91\xE6\x82\x52\x94\xC5") << "the Japanese table, not the English one";
    EXPECT_EQ(QueryString(path, "\\StringFileInfo\\041104b0\\Comments"), "1.0?-?");
    // The file goes first: RemoveDirectoryW takes empty folders only.
    DeleteFileW(copy.c_str());
    RemoveDirectoryW(folder.c_str());
}

}  // namespace
