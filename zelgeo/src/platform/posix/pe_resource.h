// Finding the version resource in a Windows executable image (PE32 or PE32+): DOS header,
// PE signature, optional header, section table and the three-level resource directory
// (type, name, language). Every offset and length taken from the image is checked, so a
// truncated or hostile image yields "not found", never a read outside it. Internal.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/posix/byte_source.h"

namespace zelgeo::platform {

constexpr std::uint16_t kResourceTypeVersion = 16;  // RT_VERSION
constexpr std::uint16_t kVersionResourceName = 1;   // VS_VERSION_INFO

// Bytes of a VS_VERSIONINFO are counted in 16 bits, so no more of the resource is read.
constexpr std::uint32_t kMaxVersionResource = 0xFFFF;

// Copies the data of the version resource into *data: the one named 1 if there is one, else
// the first name, and of that the first language. False when the image has none or is
// damaged on the way to it.
bool FindVersionResource(const ByteSource& image, std::vector<std::uint8_t>* data);

}  // namespace zelgeo::platform
