// The identifiers of the type library as hosts see them: the registry form of each GUID
// read into its fields, and all of them distinct.
#include <cstring>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "control/TypeLibrary.h"

namespace pelmora {
namespace {

TEST(TypeLibraryGuids, RegistryFormGivesTheFields) {
    constexpr Guid g = GuidFromText("7FC95059-9717-4f20-A1DC-DB76F689F172");
    static_assert(g.data1 == 0x7FC95059 && g.data2 == 0x9717 && g.data3 == 0x4F20);
    const uint8_t tail[8] = {0xA1, 0xDC, 0xDB, 0x76, 0xF6, 0x89, 0xF1, 0x72};
    EXPECT_EQ(std::memcmp(g.data4, tail, 8), 0);
    EXPECT_EQ(std::memcmp(&g, &kTypeLibraryGuid, sizeof g), 0);
}

TEST(TypeLibraryGuids, EveryIdentifierIsItsOwn) {
    std::set<std::string> seen;
#define PELMORA_GUID(name, text) EXPECT_TRUE(seen.insert(text).second) << #name;
#include "control/TypeLibraryGuids.inc"
#undef PELMORA_GUID
}

}  // namespace
}  // namespace pelmora
