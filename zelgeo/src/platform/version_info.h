// The version-resource calls the version lookup stands on, with the Windows calls' meaning,
// reading the VS_VERSIONINFO resource of a Windows executable (PE32 or PE32+) from disk.
// Internal to the library.
//
// The block GetFileVersionInfoA fills is laid out by this library: a small header, a copy
// of the resource, and room after it where VerQueryValueA puts the code page 932 form of
// each string it is asked for. Only a block filled by GetFileVersionInfoA may be queried.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/byte_source.h"
#include "platform/win_types.h"

namespace zelgeo::platform {

// Bytes a block for the file's version information needs, 0 when the file has none (or is
// missing, unreadable, not an executable image, or its resource is damaged). *lpdwHandle,
// when given, is set to 0.
DWORD GetFileVersionInfoSizeA(LPCSTR lptstrFilename, LPDWORD lpdwHandle);

// Fills lpData with the file's version information. FALSE when the file has none or dwLen
// is smaller than GetFileVersionInfoSizeA gives (the block is never cut short). dwHandle is
// ignored.
BOOL GetFileVersionInfoA(LPCSTR lptstrFilename, DWORD dwHandle, DWORD dwLen, LPVOID lpData);

// Finds the value lpSubBlock names in a filled block: "\" gives the VS_FIXEDFILEINFO,
// "\VarFileInfo\Translation" binary data, "\StringFileInfo\<block>\<name>" a string.
// *lplpBuffer then points into pBlock: at the binary data, *puLen its size in bytes; or at
// the string converted to code page 932 and NUL-terminated, *puLen its length in bytes with
// the NUL. FALSE when there is no such value.
BOOL VerQueryValueA(LPCVOID pBlock, LPCSTR lpSubBlock, LPVOID* lplpBuffer, PUINT puLen);

// What the two calls above do with a file, on any source of bytes: the filled block of the
// image's version information, false when it has none. The image may come from anywhere
// (a fuzzer's bytes included); whatever it holds, nothing outside it is read.
bool LoadVersionInfo(const ByteSource& image, std::vector<std::uint8_t>* block);
bool LoadVersionInfo(const std::uint8_t* image, std::size_t size, std::vector<std::uint8_t>* block);

}  // namespace zelgeo::platform
