// What the version calls do with a file, on any source of bytes. Internal to the library.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/posix/byte_source.h"

namespace zelgeo::platform {

// The filled block of the image's version information, false when it has none. The image
// may come from anywhere (a fuzzer's bytes included); whatever it holds, nothing outside it
// is read.
bool LoadVersionInfo(const ByteSource& image, std::vector<std::uint8_t>* block);
bool LoadVersionInfo(const std::uint8_t* image, std::size_t size, std::vector<std::uint8_t>* block);

}  // namespace zelgeo::platform
