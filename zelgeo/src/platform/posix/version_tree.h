// Walking a VS_VERSIONINFO resource: nodes of wLength, wValueLength, wType, a UTF-16LE key,
// the value and the children, each aligned to 32 bits from the start of the resource. Every
// length is checked against the node that holds it, so a damaged tree is reported as such
// and never read beyond. Internal to the library.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace zelgeo::platform {

struct VersionValue {
    std::size_t offset;  // from the start of the resource
    std::size_t bytes;   // for text: up to (not including) its first NUL unit
    bool text;           // UTF-16LE text (wType 1), else binary data
};

// Length of the VS_VERSIONINFO tree at the start of data (its root wLength), or 0 when the
// data does not begin with a sound root node keyed "VS_VERSION_INFO".
std::size_t VersionTreeSize(const std::uint8_t* data, std::size_t size);

// The value of the node that subBlock names: "\" is the root (its VS_FIXEDFILEINFO),
// "\StringFileInfo\041104b0\FileVersion" a string; components separate by backslashes and
// match keys without regard to ASCII case; empty components are skipped. False when no such
// node exists or the way to it is damaged.
bool FindVersionValue(const std::uint8_t* data, std::size_t size, std::u16string_view subBlock,
                      VersionValue* value);

}  // namespace zelgeo::platform
