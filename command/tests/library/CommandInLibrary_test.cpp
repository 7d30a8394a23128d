// The command must be behind the entry methods of the library a host loads, not only of
// the test binaries: the library is loaded by path and driven through its ABI, as a host
// drives it.
#include <dlfcn.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include <gtest/gtest.h>

#include "pelmora/host_abi.h"

namespace {

struct Library {
    void* handle = dlopen(PELMORA_LIBRARY, RTLD_NOW | RTLD_LOCAL);
    ~Library() {
        if (handle) dlclose(handle);
    }
    template <typename F>
    F* Get(const char* name) const {
        return reinterpret_cast<F*>(dlsym(handle, name));
    }
};

struct Host {
    decltype(&pelmora_string_assign) assign = nullptr;
    int32_t view = 0;
    std::vector<int32_t> events;
};

void Sink(void* context, int32_t number, PelmoraArg* args, int32_t count) {
    Host& host = *static_cast<Host*>(context);
    host.events.push_back(number);
    if (number == 224 && count == 1) {  // ZelGetZelVersion
        const char* version = "2, 0, 2, 8";
        host.assign(static_cast<PelmoraString*>(args[0].ref), version, std::strlen(version));
    }
    if (number == 323 && count == 1) *static_cast<int32_t*>(args[0].ref) = host.view;  // view
}

TEST(CommandInLibrary, InitCommandRunsTheCommand) {
    Library lib;
    ASSERT_NE(lib.handle, nullptr) << dlerror();
    auto create = lib.Get<decltype(pelmora_create)>("pelmora_create");
    auto setSink = lib.Get<decltype(pelmora_set_sink)>("pelmora_set_sink");
    auto getDispid = lib.Get<decltype(pelmora_get_dispid)>("pelmora_get_dispid");
    auto invoke = lib.Get<decltype(pelmora_invoke)>("pelmora_invoke");
    auto destroy = lib.Get<decltype(pelmora_destroy)>("pelmora_destroy");
    ASSERT_TRUE(create && setSink && getDispid && invoke && destroy);

    // With a view, the start dialog opens; without a user it is dismissed and the run ends.
    // Without the command behind ZelInitCommand only the version would be asked for.
    for (int32_t view : {0, 7}) {
        Host host;
        host.assign = lib.Get<decltype(pelmora_string_assign)>("pelmora_string_assign");
        host.view = view;
        PelmoraControl* control = nullptr;
        ASSERT_EQ(create(PELMORA_PROGID, &control), PELMORA_OK);
        ASSERT_EQ(setSink(control, &Sink, &host), PELMORA_OK);
        int32_t dispid = 0;
        ASSERT_EQ(getDispid("ZelInitCommand", &dispid), PELMORA_OK);
        PelmoraErrorInfo error{};
        EXPECT_EQ(invoke(control, dispid, PELMORA_DISPATCH_METHOD, nullptr, 0, &error), PELMORA_OK)
            << error.description;
        EXPECT_EQ(host.events, (std::vector<int32_t>{224, 323, 1})) << "view " << view;
        EXPECT_EQ(destroy(control), PELMORA_OK);
    }
}

// A host whose sink tries to replace the user interface while the start dialog is open
// (its OK asks the host for the current text style): the library refuses, since the
// runner in use would be freed under the dialog.
struct ReplacingHost : Host {
    decltype(&pelmora_ui_use_script) useScript = nullptr;
    decltype(&pelmora_ui_use_host) useHost = nullptr;
    std::vector<int> results;
};

void ReplacingSink(void* context, int32_t number, PelmoraArg* args, int32_t count) {
    Sink(context, number, args, count);
    auto& host = *static_cast<ReplacingHost*>(context);
    if (number == 237) {  // ZelGetCurrentTextAtr
        host.results.push_back(host.useScript(1, nullptr, nullptr));
        host.results.push_back(host.useScript(0, nullptr, nullptr));
        host.results.push_back(host.useHost(nullptr, nullptr));
    }
}

TEST(CommandInLibrary, TheUserInterfaceIsNotReplacedFromInsideAnEvent) {
    Library lib;
    ASSERT_NE(lib.handle, nullptr) << dlerror();
    auto create = lib.Get<decltype(pelmora_create)>("pelmora_create");
    auto setSink = lib.Get<decltype(pelmora_set_sink)>("pelmora_set_sink");
    auto getDispid = lib.Get<decltype(pelmora_get_dispid)>("pelmora_get_dispid");
    auto invoke = lib.Get<decltype(pelmora_invoke)>("pelmora_invoke");
    auto destroy = lib.Get<decltype(pelmora_destroy)>("pelmora_destroy");
    auto queue = lib.Get<decltype(pelmora_ui_queue)>("pelmora_ui_queue");
    auto pending = lib.Get<decltype(pelmora_ui_pending)>("pelmora_ui_pending");
    ReplacingHost host;
    host.assign = lib.Get<decltype(pelmora_string_assign)>("pelmora_string_assign");
    host.useScript = lib.Get<decltype(pelmora_ui_use_script)>("pelmora_ui_use_script");
    host.useHost = lib.Get<decltype(pelmora_ui_use_host)>("pelmora_ui_use_host");
    host.view = 7;
    ASSERT_TRUE(create && setSink && getDispid && invoke && destroy && queue && pending &&
                host.useScript && host.useHost);

    ASSERT_EQ(host.useScript(1, nullptr, nullptr), PELMORA_OK);
    PelmoraUiAction ok{};
    ok.kind = PELMORA_UI_CLICK;
    ok.control = "OK";
    ASSERT_EQ(queue(&ok), PELMORA_OK);
    PelmoraControl* control = nullptr;
    ASSERT_EQ(create(PELMORA_PROGID, &control), PELMORA_OK);
    ASSERT_EQ(setSink(control, &ReplacingSink, &host), PELMORA_OK);
    int32_t dispid = 0;
    ASSERT_EQ(getDispid("ZelInitCommand", &dispid), PELMORA_OK);
    PelmoraErrorInfo error{};
    EXPECT_EQ(invoke(control, dispid, PELMORA_DISPATCH_METHOD, nullptr, 0, &error), PELMORA_OK)
        << error.description;
    EXPECT_EQ(host.results, (std::vector<int>{PELMORA_E_BUSY, PELMORA_E_BUSY, PELMORA_E_BUSY}));
    // The runner stayed in use: the dialog took the queued action and the command went on
    // to its first pointing request.
    int32_t left = -1;
    EXPECT_EQ(pending(&left), PELMORA_OK);
    EXPECT_EQ(left, 0);
    ASSERT_FALSE(host.events.empty());
    EXPECT_EQ(host.events.back(), 3) << "ZelGCINStart";
    EXPECT_EQ(destroy(control), PELMORA_OK);
    EXPECT_EQ(host.useScript(0, nullptr, nullptr), PELMORA_OK) << "outside every event";
}

}  // namespace
