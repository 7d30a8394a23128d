// The exports that allocate, each run with every one of its allocations failing in turn: no
// C++ exception leaves the library, the result is the export's failure value or its right
// answer, the outputs stay as the contract says for failure, and nothing is left open or
// allocated. A program of its own: it replaces the global operator new.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <new>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "pe_writer.h"
#include "platform/posix/registry_store.h"
#include "platform/registry.h"
#include "zelgeo.h"

namespace {

// The number of the allocation that is to fail, -1 for none, and the allocations so far.
long failAt = -1;
long allocations = 0;

void* Allocate(std::size_t size, bool nothrow) {
    const bool fail = allocations++ == failAt;
    void* p = fail ? nullptr : std::malloc(size == 0 ? 1 : size);
    if (p == nullptr && !nothrow) throw std::bad_alloc();
    return p;
}

}  // namespace

void* operator new(std::size_t size) {
    return Allocate(size, false);
}
void* operator new[](std::size_t size) {
    return Allocate(size, false);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return Allocate(size, true);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return Allocate(size, true);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}

namespace {

namespace win = zelgeo::platform;
namespace store = zelgeo::platform::registry_store;

// What one call under a failing allocator gave.
struct Outcome {
    bool escaped = false;  // a C++ exception left the export
    int result = 0;
};

// Runs call with the allocation numbered n failing (-1: none); counts the allocations.
Outcome RunFailing(long n, const std::function<int()>& call, long* made = nullptr) {
    Outcome o;
    allocations = 0;
    failAt = n;
    try {
        o.result = call();
    } catch (...) {
        o.escaped = true;
    }
    failAt = -1;
    if (made != nullptr) *made = allocations;
    return o;
}

class TempFile {
  public:
    explicit TempFile(const pe_writer::Bytes& bytes)
        : path_(std::filesystem::temp_directory_path() /
                ("zelgeo_allocation_" + std::to_string(getpid()) + ".dll")) {
        std::ofstream(path_, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
    }
    ~TempFile() { std::filesystem::remove(path_); }
    std::string Path() const { return path_.string(); }

  private:
    std::filesystem::path path_;
};

TEST(AllocationFailure, GetProductVersionAnswersZeroAndLeavesOutUnchanged) {
    pe_writer::ImageOptions options;
    options.versionResource = pe_writer::Serialize(pe_writer::VersionInfo(
        {{u"041104b0", {{u"FileVersion", u"3, 1, 0, 3"}, {u"ProductVersion", u"3, 1, 0, 9"}}}}));
    const TempFile file(pe_writer::BuildImage(options).bytes);
    const std::string path = file.Path();
    char out[260];

    long made = 0;
    const Outcome whole = RunFailing(
        -1, [&] { return GetProductVersion(path.c_str(), out); }, &made);
    ASSERT_EQ(whole.result, 1);
    ASSERT_STREQ(out, "3, 1, 0, 3");
    ASSERT_GT(made, 0) << "the reading should allocate, or this test proves nothing";

    for (long n = 0; n < made; ++n) {
        std::memset(out, 'u', sizeof out);
        const Outcome o = RunFailing(n, [&] { return GetProductVersion(path.c_str(), out); });
        ASSERT_FALSE(o.escaped) << "allocation " << n;
        EXPECT_EQ(o.result, 0) << "allocation " << n;
        EXPECT_EQ(out[0], 'u') << "allocation " << n;
        EXPECT_EQ(out[sizeof out - 1], 'u') << "allocation " << n;
    }
}

// A key with values and a few levels of subkeys, so that a deletion takes several steps.
void FillTree() {
    store::Reset();
    for (const char* path : {"Software\\Tavomark\\Survey\\A\\B", "Software\\Tavomark\\Survey\\C",
                             "Software\\Tavomark\\Survey\\D\\E\\F"})
        ASSERT_TRUE(store::CreateKey(win::HKEY_CURRENT_USER, path));
    ASSERT_TRUE(
        store::SetValue(win::HKEY_CURRENT_USER, "Software\\Tavomark\\Survey\\C", "Name", "value"));
}

struct RegistryCall {
    const char* name;
    std::function<int()> call;
};

void PrintTo(const RegistryCall& c, std::ostream* os) {
    *os << c.name;
}

class RegistryAllocationFailure : public ::testing::TestWithParam<RegistryCall> {
  protected:
    void TearDown() override { store::Reset(); }
};

TEST_P(RegistryAllocationFailure, AnswersNotDeletedAndLeavesNothingOpen) {
    const char* const survey = "Software\\Tavomark\\Survey";
    FillTree();
    long made = 0;
    const Outcome whole = RunFailing(-1, GetParam().call, &made);
    ASSERT_FALSE(whole.escaped);
    ASSERT_GT(made, 0) << "the call should allocate, or this test proves nothing";
    const int answerWhenEnoughMemory = whole.result;

    for (long n = 0; n < made; ++n) {
        FillTree();
        const Outcome o = RunFailing(n, GetParam().call);
        ASSERT_FALSE(o.escaped) << "allocation " << n;
        EXPECT_TRUE(o.result == 0 || o.result == answerWhenEnoughMemory) << "allocation " << n;
        EXPECT_EQ(store::OpenHandleCount(), 0u) << "allocation " << n;
        // A deletion reported is complete; one not reported left the key in place.
        EXPECT_EQ(store::KeyExists(win::HKEY_CURRENT_USER, survey), o.result == 0)
            << "allocation " << n;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Exports, RegistryAllocationFailure,
    ::testing::Values(RegistryCall{"DeleteRegistry",
                                   [] {
                                       return DeleteRegistry(win::HKEY_CURRENT_USER,
                                                             "Software\\Tavomark");
                                   }},
                      RegistryCall{"DeleteRegistrySub",
                                   [] {
                                       return DeleteRegistrySub(win::HKEY_CURRENT_USER,
                                                                "Software\\Tavomark\\Survey");
                                   }}),
    [](const ::testing::TestParamInfo<RegistryCall>& info) { return info.param.name; });

}  // namespace
