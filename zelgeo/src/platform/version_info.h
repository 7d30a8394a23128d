// The version-resource calls the version lookup stands on, with the Windows calls' meaning:
// on Windows over the system's wide-character calls (windows/version_info.cpp), elsewhere
// reading the VS_VERSIONINFO resource of a Windows executable (PE32 or PE32+) from disk
// (posix/version_info.cpp); filling the block is alike on both (version_info.cpp).
// Internal to the library.
//
// The block GetFileVersionInfoA fills is laid out by this library: a small header, the
// version information, and room after it where VerQueryValueA puts the code page 932 form
// of each string it is asked for, whatever the system's code page. Only a block filled by
// GetFileVersionInfoA may be queried.
#pragma once

#include "platform/win_types.h"

namespace zelgeo::platform {

// Bytes a block for the file's version information needs, 0 when the file has none (or is
// missing, unreadable, not an executable image, or its resource is damaged). The path is
// code page 932 text. *lpdwHandle, when given, is set to 0.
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

}  // namespace zelgeo::platform
