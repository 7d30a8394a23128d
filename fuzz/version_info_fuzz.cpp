// The version-resource reader on any bytes read as an executable image (the seeds are
// images whose version tree the mutations reach as often as their headers): it reads nothing
// outside the bytes, and every value a query finds lies wholly inside the filled block (a
// damaged string node may come back as binary data, so no more is asked of its bytes).
#include <cstring>
#include <memory>
#include <vector>

#include "fuzz_input.h"
#include "platform/posix/version_image.h"
#include "platform/version_info.h"

namespace {

namespace win = zelgeo::platform;

constexpr const char* kSubBlocks[] = {
    "\\",
    "\\VarFileInfo\\Translation",
    "\\StringFileInfo\\041104b0\\FileVersion",
    "\\StringFileInfo\\041104b0\\ProductVersion",
    "\\StringFileInfo\\040904b0\\FileVersion",
};

// The filled block queried in a heap copy of exactly its size, as the version lookup does.
void QueryBlock(const std::vector<std::uint8_t>& filled) {
    FUZZ_CHECK(!filled.empty());
    const auto block = std::make_unique<std::uint8_t[]>(filled.size());
    std::memcpy(block.get(), filled.data(), filled.size());
    const std::uint8_t* begin = block.get();
    const std::uint8_t* end = begin + filled.size();
    for (const char* subBlock : kSubBlocks) {
        void* value = nullptr;
        win::UINT length = 0;
        if (!win::VerQueryValueA(block.get(), subBlock, &value, &length)) continue;
        const auto* at = static_cast<const std::uint8_t*>(value);
        FUZZ_CHECK(at >= begin && at <= end && length <= static_cast<std::size_t>(end - at));
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::uint8_t> block;
    if (win::LoadVersionInfo(data, size, &block)) QueryBlock(block);
    return 0;
}
