// Loads libpelmora.so by path as a host does and drives it through host_abi.h alone.
#include <dlfcn.h>

#include <cstdint>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "pelmora/host_abi.h"

namespace {

// The ABI functions, bound by name.
struct Abi {
    // Stays null when dlopen fails, which is how TearDown knows there is nothing to close.
    void* lib = nullptr;
// The leading :: is needed because the member takes the same name as the header's global function.
// decltype copies that function's exact pointer type without calling or linking to it, so a
// changed signature in the header carries over to the member.
#define PELMORA_ABI_FN(name) decltype(&::name) name = nullptr;
    PELMORA_ABI_FN(pelmora_string_get)
    PELMORA_ABI_FN(pelmora_string_assign)
    PELMORA_ABI_FN(pelmora_string_new)
    PELMORA_ABI_FN(pelmora_string_free)
    PELMORA_ABI_FN(pelmora_create)
    PELMORA_ABI_FN(pelmora_set_sink)
    PELMORA_ABI_FN(pelmora_set_in_place_sink)
    PELMORA_ABI_FN(pelmora_destroy)
    PELMORA_ABI_FN(pelmora_get_dispid)
    PELMORA_ABI_FN(pelmora_invoke)
    PELMORA_ABI_FN(pelmora_get_type_library)
    PELMORA_ABI_FN(pelmora_get_member)
    PELMORA_ABI_FN(pelmora_ui_use_script)
#undef PELMORA_ABI_FN

    bool Load() {
        // RTLD_NOW resolves the library's undefined symbols here, so a missing one fails the load
        // rather than a later call. RTLD_LOCAL keeps its exports out of the global scope, leaving
        // dlsym on this handle as the way to reach them.
        lib = dlopen(PELMORA_LIBRARY, RTLD_NOW | RTLD_LOCAL);
        if (lib == nullptr) return false;
        bool ok = true;
// The && stops the lookups at the first missing name: later pointers stay null, and the dlerror
// text printed by SetUp still concerns the symbol that failed. The name must be listed here as
// well as in the member list above, or its pointer stays null.
#define PELMORA_ABI_BIND(name) \
    ok = ok && (name = reinterpret_cast<decltype(name)>(dlsym(lib, #name))) != nullptr;
        PELMORA_ABI_BIND(pelmora_string_get)
        PELMORA_ABI_BIND(pelmora_string_assign)
        PELMORA_ABI_BIND(pelmora_string_new)
        PELMORA_ABI_BIND(pelmora_string_free)
        PELMORA_ABI_BIND(pelmora_create)
        PELMORA_ABI_BIND(pelmora_set_sink)
        PELMORA_ABI_BIND(pelmora_set_in_place_sink)
        PELMORA_ABI_BIND(pelmora_destroy)
        PELMORA_ABI_BIND(pelmora_get_dispid)
        PELMORA_ABI_BIND(pelmora_invoke)
        PELMORA_ABI_BIND(pelmora_get_type_library)
        PELMORA_ABI_BIND(pelmora_get_member)
        PELMORA_ABI_BIND(pelmora_ui_use_script)
#undef PELMORA_ABI_BIND
        return ok;
    }
};

// A host: answers the version and the view, records every event, and checks each against
// the event's declared parameters read from the library's type information.
struct TestHost {
    // Borrowed from the fixture, and must be set before ReadDeclarations runs or an event arrives,
    // since both call through it.
    Abi* abi = nullptr;
    std::string version = "2, 0, 2, 8";
    int32_t view = 1;
    std::vector<int32_t> events;
    std::vector<std::string> mismatches;
    // Keyed by dispid, which is also the number an event arrives with, so Answer can look up the
    // declaration directly.
    std::map<int32_t, PelmoraMemberInfo> declared;
    // When set, the handler of event 1 tries to destroy this control and keeps the status in
    // destroyResult.
    PelmoraControl* destroyFromInside = nullptr;
    int destroyResult = 0;
    // At the first ZelGetZelVersion: the results of destroying this control and of
    // replacing the user interface, when callsFromInside is set.
    PelmoraControl* callsFromInside = nullptr;
    PelmoraControl* otherFromInside = nullptr;  // destroyed there too
    // Filled in a fixed order: destroying the raising control, replacing the user interface,
    // destroying the other control. Being non-empty also marks the calls as done, so a test must
    // clear it before reusing the host.
    std::vector<int> insideResults;
    int inPlaceEvents = 0;         // events that reached InPlaceSink
    bool freeEventString = false;  // frees the version's handle before answering through it

    // Returns void because the ASSERT macros leave the function with a plain return.
    void ReadDeclarations() {
        PelmoraTypeLibraryInfo info;
        ASSERT_EQ(abi->pelmora_get_type_library(&info), PELMORA_OK);
        for (int32_t i = 0; i < info.eventCount; ++i) {
            PelmoraMemberInfo m;
            ASSERT_EQ(abi->pelmora_get_member(PELMORA_MEMBER_EVENT, i, &m), PELMORA_OK);
            declared[m.dispid] = m;
        }
    }

    // Static, so that it converts to the plain function pointer the ABI takes. The context is the
    // TestHost address given when the sink was bound, so the host must outlive the binding.
    static void Sink(void* context, int32_t number, PelmoraArg* args, int32_t count) {
        static_cast<TestHost*>(context)->Answer(number, args, count);
    }
    // The const covers the argument records only. What each ref points at stays writable, which is
    // how Answer can reply through either kind of sink.
    static void InPlaceSink(void* context, int32_t number, const PelmoraArg* args, int32_t count) {
        auto* self = static_cast<TestHost*>(context);
        ++self->inPlaceEvents;
        self->Answer(number, args, count);
    }

    // Shared by both sinks. The event is recorded before any check, so even an undeclared or
    // malformed one shows up in events. An unknown number or a wrong count returns early, leaving
    // the references unanswered.
    void Answer(int32_t number, const PelmoraArg* args, int32_t count) {
        events.push_back(number);
        auto it = declared.find(number);
        if (it == declared.end()) {
            mismatches.push_back("undeclared event " + std::to_string(number));
            return;
        }
        const PelmoraMemberInfo& m = it->second;
        if (m.paramCount != count) {
            mismatches.push_back(std::string(m.name) + ": argument count");
            return;
        }
        // Indexing both arrays by count is valid because it was just found equal to paramCount. A
        // wrong type or flag is noted by parameter name, but the event is still answered.
        for (int32_t i = 0; i < count; ++i)
            if (args[i].type != m.params[i].type || args[i].flags != m.params[i].flags)
                mismatches.push_back(std::string(m.name) + ": " + m.params[i].name);
        // The free comes before the assignment on purpose: the assignment below then shows whether
        // the handle still works after the host tried to free it.
        if (number == 224 && freeEventString)
            abi->pelmora_string_free(static_cast<PelmoraString*>(args[0].ref));
        if (number == 224)
            abi->pelmora_string_assign(static_cast<PelmoraString*>(args[0].ref), version.data(),
                                       version.size());
        if (number == 323) *static_cast<int32_t*>(args[0].ref) = view;
        if (number == 1 && destroyFromInside)
            destroyResult = abi->pelmora_destroy(destroyFromInside);
        // Runs while the raising control is still inside its own event. The empty() test limits it
        // to the first such event, since a second pass would destroy otherFromInside again and add
        // three more results.
        if (number == 224 && callsFromInside && insideResults.empty()) {
            insideResults.push_back(abi->pelmora_destroy(callsFromInside));
            insideResults.push_back(abi->pelmora_ui_use_script(0, nullptr, nullptr));
            insideResults.push_back(abi->pelmora_destroy(otherFromInside));
        }
    }
};

// GoogleTest builds a fresh fixture for each test, so each one starts with its own control, an
// empty event log and the copying sink bound.
class HostAbi : public ::testing::Test {
  protected:
    // The order matters: the pointers must be bound before any call, and the declarations read
    // before the sink can deliver an event to check. A fatal failure here makes GoogleTest skip
    // the test body but still run TearDown.
    void SetUp() override {
        ASSERT_TRUE(abi.Load()) << dlerror();
        host.abi = &abi;
        host.ReadDeclarations();
        ASSERT_EQ(abi.pelmora_create(PELMORA_PROGID, &control), PELMORA_OK);
        ASSERT_NE(control, nullptr);
        ASSERT_EQ(abi.pelmora_set_sink(control, &TestHost::Sink, &host), PELMORA_OK);
    }
    // A test that destroys the control itself must set it to null, or it would be destroyed twice.
    // The library is closed last because the destroy pointer leads into it; destroying may still
    // raise an event into host, which is alive as a member.
    void TearDown() override {
        if (control) {
            EXPECT_EQ(abi.pelmora_destroy(control), PELMORA_OK);
        }
        if (abi.lib) dlclose(abi.lib);
    }

    // Uses EXPECT because ASSERT cannot be used in a function that returns a value. After a failed
    // lookup the test goes on with whatever id holds, which starts as 0.
    int32_t DispId(const char* name) {
        int32_t id = 0;
        EXPECT_EQ(abi.pelmora_get_dispid(name, &id), PELMORA_OK) << name;
        return id;
    }

    // The ref must match the type: int32_t* for I4, double* for R8, int16_t* for BOOL, and for
    // BSTR the string handle itself rather than its address. The argument only points at the
    // variable, which must outlive the call.
    static PelmoraArg Ref(int32_t type, void* ref) { return PelmoraArg{type, 0, ref}; }

    Abi abi;
    TestHost host;
    PelmoraControl* control = nullptr;
    // Shared by the calls of a test, so its fields should be checked right after the call they
    // belong to.
    PelmoraErrorInfo error{};
};

// The near misses are a shortened name, a lower-case one, an empty one and one lacking the library
// prefix. Unlike member names, which the tests also look up in lower case, the program identifier
// must match in case.
TEST_F(HostAbi, OnlyTheProgramIdentifierCreatesAControl) {
    for (const char* id : {"Tavomark.ZelOptCmd12", "tavomark.zeloptcmd120", "", "ZelOptCmd120"}) {
        // Starts as a non-null pointer so that the check below proves the failing call cleared it.
        PelmoraControl* other = reinterpret_cast<PelmoraControl*>(&host);
        EXPECT_EQ(abi.pelmora_create(id, &other), PELMORA_E_CLASSNOTAVAILABLE) << id;
        EXPECT_EQ(other, nullptr) << id;
    }
    PelmoraControl* other = nullptr;
    EXPECT_EQ(abi.pelmora_create(nullptr, &other), PELMORA_E_INVALIDARG);
    EXPECT_EQ(abi.pelmora_create(PELMORA_PROGID, nullptr), PELMORA_E_INVALIDARG);
}

TEST_F(HostAbi, ADestroyedOrForgedControlIsRefusedWithoutBeingRead) {
    PelmoraControl* gone = nullptr;
    ASSERT_EQ(abi.pelmora_create(PELMORA_PROGID, &gone), PELMORA_OK);
    ASSERT_EQ(abi.pelmora_destroy(gone), PELMORA_OK);
    // Memory that never was a control, and a pointer into the live one.
    alignas(16) unsigned char forged[256] = {};
    // One handle that was valid once, and two addresses in a zeroed buffer, the second 8 bytes in
    // and so not at the buffer's start. All are non-null, which is why they get the handle error
    // and not the one for a null argument.
    PelmoraControl* const bad[] = {gone, reinterpret_cast<PelmoraControl*>(forged),
                                   reinterpret_cast<PelmoraControl*>(forged + 8)};
    const int32_t init = DispId("ZelInitCommand");
    for (PelmoraControl* c : bad) {
        EXPECT_EQ(abi.pelmora_invoke(c, init, PELMORA_DISPATCH_METHOD, nullptr, 0, &error),
                  PELMORA_E_HANDLE);
        EXPECT_STREQ(error.description, "Not a live control");
        EXPECT_EQ(abi.pelmora_set_sink(c, &TestHost::Sink, &host), PELMORA_E_HANDLE);
        EXPECT_EQ(abi.pelmora_set_in_place_sink(c, nullptr, nullptr), PELMORA_E_HANDLE);
        EXPECT_EQ(abi.pelmora_destroy(c), PELMORA_E_HANDLE);
    }
    // The control destroyed above had no sink, so neither its destruction nor the refused calls
    // could add an event.
    EXPECT_TRUE(host.events.empty());
    // The live control is untouched by all of it.
    EXPECT_EQ(abi.pelmora_invoke(control, init, PELMORA_DISPATCH_METHOD, nullptr, 0, &error),
              PELMORA_OK)
        << error.description;
}

TEST_F(HostAbi, InitCommandAsksTheHostThroughEventsOfTheDeclaredSignatures) {
    // The lower-case spelling is deliberate: member names are found regardless of case.
    EXPECT_EQ(abi.pelmora_invoke(control, DispId("zelinitcommand"), PELMORA_DISPATCH_METHOD,
                                 nullptr, 0, &error),
              PELMORA_OK)
        << error.description;
    ASSERT_FALSE(host.events.empty());
    EXPECT_EQ(host.events.front(), 224) << "the version comes first";
    // Comparing with an empty vector, instead of calling empty(), makes a failure print the
    // recorded mismatches.
    EXPECT_EQ(host.mismatches, std::vector<std::string>{});

    // The version the host answered is the one the gates now see: a command in the
    // library asks for the view next, which passes the gate "2, 0, 2, 8".
    if (host.events.size() > 1) {
        EXPECT_EQ(host.events[1], 323);
    }
}

TEST_F(HostAbi, AnInPlaceSinkAnswersThroughTheControlsOwnReferencesUntilReplaced) {
    // A null control is an invalid argument, whereas a non-null pointer that is not a live control
    // gives PELMORA_E_HANDLE.
    EXPECT_EQ(abi.pelmora_set_in_place_sink(nullptr, &TestHost::InPlaceSink, &host),
              PELMORA_E_INVALIDARG);
    ASSERT_EQ(abi.pelmora_set_in_place_sink(control, &TestHost::InPlaceSink, &host), PELMORA_OK);
    host.freeEventString = true;  // the control's own string: the free is ignored
    EXPECT_EQ(abi.pelmora_invoke(control, DispId("ZelInitCommand"), PELMORA_DISPATCH_METHOD,
                                 nullptr, 0, &error),
              PELMORA_OK)
        << error.description;
    ASSERT_GE(host.events.size(), 2u);
    EXPECT_EQ(host.events[0], 224);
    EXPECT_EQ(host.events[1], 323) << "the version answered in place passed the gate";
    EXPECT_EQ(host.mismatches, std::vector<std::string>{});
    // SetUp had already bound the copying sink. Equal counts show that the in-place sink took over
    // from it entirely, as an event through Sink would add to events alone.
    EXPECT_EQ(host.inPlaceEvents, static_cast<int>(host.events.size())) << "no event copied";

    // Binding the copying sink replaces the in-place one, and a NULL sink unbinds both.
    ASSERT_EQ(abi.pelmora_set_sink(control, &TestHost::Sink, &host), PELMORA_OK);
    // Only events is cleared between the steps; the in-place counter keeps running, so an
    // unchanged value shows that later events took the other route or none.
    const int inPlace = host.inPlaceEvents;
    host.events.clear();
    ASSERT_EQ(abi.pelmora_invoke(control, DispId("ZelInitCommand"), PELMORA_DISPATCH_METHOD,
                                 nullptr, 0, &error),
              PELMORA_OK);
    ASSERT_FALSE(host.events.empty());
    EXPECT_EQ(host.events[0], 224);
    EXPECT_EQ(host.inPlaceEvents, inPlace);
    // Bound again first, so that the null call has a sink to remove. The copying sink replaced
    // earlier must not come back either, which the empty log after destruction shows.
    ASSERT_EQ(abi.pelmora_set_in_place_sink(control, &TestHost::InPlaceSink, &host), PELMORA_OK);
    ASSERT_EQ(abi.pelmora_set_in_place_sink(control, nullptr, &host), PELMORA_OK);
    host.events.clear();
    ASSERT_EQ(abi.pelmora_destroy(control), PELMORA_OK);
    control = nullptr;
    EXPECT_EQ(host.events, std::vector<int32_t>{});
    EXPECT_EQ(host.inPlaceEvents, inPlace);
}

TEST_F(HostAbi, PropertiesTravelThroughStringHandlesAndConvertedNumbers) {
    // The length is in UTF-8 bytes, not characters: these six characters take three bytes each,
    // giving 18.
    PelmoraString* text = abi.pelmora_string_new("測定点を指示", std::strlen("測定点を指示"));
    ASSERT_NE(text, nullptr);
    PelmoraArg put = Ref(PELMORA_VT_BSTR, text);
    ASSERT_EQ(
        abi.pelmora_invoke(control, DispId("msg"), PELMORA_DISPATCH_PROPERTYPUT, &put, 1, &error),
        PELMORA_OK);
    // A second handle, so that the text read back must come from the control and not from the
    // string that was put.
    PelmoraString* back = abi.pelmora_string_new("", 0);
    PelmoraArg get = Ref(PELMORA_VT_BSTR, back);
    ASSERT_EQ(
        abi.pelmora_invoke(control, DispId("msg"), PELMORA_DISPATCH_PROPERTYGET, &get, 1, &error),
        PELMORA_OK);
    size_t length = 0;
    EXPECT_STREQ(abi.pelmora_string_get(back, &length), "測定点を指示");
    EXPECT_EQ(length, std::strlen("測定点を指示"));

    // A BOOL travels as 16 bits, so the variable behind the ref must be an int16_t and not a C++
    // bool.
    int16_t snap = 0;
    PelmoraArg b = Ref(PELMORA_VT_BOOL, &snap);
    ASSERT_EQ(
        abi.pelmora_invoke(control, DispId("Snap"), PELMORA_DISPATCH_PROPERTYGET, &b, 1, &error),
        PELMORA_OK);
    EXPECT_EQ(snap, 0);
    // Strings made by pelmora_string_new belong to the caller, and the control keeps working on
    // its own copy of neither handle after this point in the test.
    abi.pelmora_string_free(text);
    abi.pelmora_string_free(back);
}

TEST_F(HostAbi, StringAssignTakesUtf8OnlyAndKeepsEmbeddedNul) {
    PelmoraString* s = abi.pelmora_string_new("abc", 3);
    // The bytes FF and FE cannot occur anywhere in UTF-8.
    EXPECT_EQ(abi.pelmora_string_assign(s, "\xff\xfe", 2), PELMORA_E_INVALIDARG);
    EXPECT_EQ(abi.pelmora_string_assign(s, "\xed\xa0\x80", 3), PELMORA_E_INVALIDARG);  // surrogate
    // Both refused assignments must leave the earlier text whole, neither emptied nor partly
    // overwritten.
    EXPECT_STREQ(abi.pelmora_string_get(s, nullptr), "abc");
    EXPECT_EQ(abi.pelmora_string_assign(s, "a\0b", 3), PELMORA_OK);
    size_t length = 0;
    const char* t = abi.pelmora_string_get(s, &length);
    // Both strings are built with an explicit length, since construction from a bare char pointer
    // would stop at the NUL and compare only "a".
    EXPECT_EQ(std::string(t, length), std::string("a\0b", 3));
    // C0 AF is a two-byte spelling of 2F, the slash, which UTF-8 allows only as one byte. Creation
    // reports bad text by returning null, having no status to return.
    EXPECT_EQ(abi.pelmora_string_new("\xc0\xaf", 2), nullptr);  // overlong
    EXPECT_EQ(abi.pelmora_string_assign(nullptr, "x", 1), PELMORA_E_INVALIDARG);
    abi.pelmora_string_free(s);
}

TEST_F(HostAbi, AFailingEntryCallReturnsTheErrorNumberAndDescription) {
    // 70000 lies above 32767, the largest signed 16-bit value; the other integers here are small.
    int32_t psw = 70000, m[6] = {1, 2, 3, 4, 5, 6};
    double g[6] = {0.5, 1.5, 2.5, 3.5, 4.5, 5.5};
    std::vector<PelmoraArg> args = {Ref(PELMORA_VT_I4, &psw)};
    // Iterating by reference is essential: each ref must be the address of an array element, not
    // of a loop copy that is gone by the time of the call. The list ends up with 1 + 6 + 6 = 13
    // arguments, in the order psw, m, g.
    for (auto& v : m)
        args.push_back(Ref(PELMORA_VT_I4, &v));
    for (auto& v : g)
        args.push_back(Ref(PELMORA_VT_R8, &v));
    EXPECT_EQ(abi.pelmora_invoke(control, DispId("ZelFromDrawingEnd"), PELMORA_DISPATCH_METHOD,
                                 args.data(), int32_t(args.size()), &error),
              PELMORA_E_EXCEPTION);
    EXPECT_EQ(error.number, 6);
    EXPECT_STRNE(error.description, "");

    double fd = 0;
    PelmoraArg get = Ref(PELMORA_VT_R8, &fd);
    ASSERT_EQ(abi.pelmora_invoke(control, DispId("FDgcy2"), PELMORA_DISPATCH_PROPERTYGET, &get, 1,
                                 &error),
              PELMORA_OK);
    // 5.5 is g[5], the last argument, so the call had stored its whole argument list by the time
    // it failed.
    EXPECT_EQ(fd, 5.5) << "the copies were made before the failure";
}

TEST_F(HostAbi, CallsThatDoNotFitTheMemberAreRefusedWithoutRunning) {
    double wrong = 1;
    PelmoraArg arg = Ref(PELMORA_VT_R8, &wrong);
    const int32_t restart = DispId("ZelRestartCommand");
    // The count of one is right for this method, so the refusal comes from the type alone, and
    // argIndex names the offending argument counting from zero.
    EXPECT_EQ(abi.pelmora_invoke(control, restart, PELMORA_DISPATCH_METHOD, &arg, 1, &error),
              PELMORA_E_TYPEMISMATCH);
    EXPECT_EQ(error.argIndex, 0);
    EXPECT_EQ(abi.pelmora_invoke(control, restart, PELMORA_DISPATCH_METHOD, nullptr, 0, &error),
              PELMORA_E_BADPARAMCOUNT);
    EXPECT_EQ(abi.pelmora_invoke(control, 5000, PELMORA_DISPATCH_METHOD, nullptr, 0, &error),
              PELMORA_E_MEMBERNOTFOUND);
    // The argument still has the wrong type, so getting PELMORA_E_INVALIDARG instead of a type
    // mismatch shows that the flags are judged first.
    EXPECT_EQ(abi.pelmora_invoke(control, restart, 3, &arg, 1, &error), PELMORA_E_INVALIDARG);
    // The ref is a valid double, so only the type tag can be the reason for the refusal.
    PelmoraArg unknownType = {7, 0, &wrong};
    EXPECT_EQ(abi.pelmora_invoke(control, DispId("gcx"), PELMORA_DISPATCH_PROPERTYPUT, &unknownType,
                                 1, &error),
              PELMORA_E_TYPEMISMATCH);
    int32_t id = 0;
    EXPECT_EQ(abi.pelmora_get_dispid("NoSuchMember", &id), PELMORA_E_MEMBERNOTFOUND);
    EXPECT_TRUE(host.events.empty());
}

// The member and its parameter count are checked before any argument is read: the host's
// array may hold only what the member takes, whatever count says.
TEST_F(HostAbi, TheMemberAndTheCountAreCheckedBeforeAnyArgumentIsRead) {
    struct Case {
        const char* what;
        int32_t dispid;
        int32_t flags;
        int32_t count;
        int expected;
    };
    const int32_t escape = DispId("ZelEscape");  // no parameters
    const int32_t gcx = DispId("gcx");
    const Case cases[] = {
        {"one beyond the method's", escape, PELMORA_DISPATCH_METHOD, 2, PELMORA_E_BADPARAMCOUNT},
        {"the largest count", escape, PELMORA_DISPATCH_METHOD, INT32_MAX, PELMORA_E_BADPARAMCOUNT},
        {"one beyond the property's", gcx, PELMORA_DISPATCH_PROPERTYGET, 2,
         PELMORA_E_BADPARAMCOUNT},
        {"the largest count for a property", gcx, PELMORA_DISPATCH_PROPERTYPUT, INT32_MAX,
         PELMORA_E_BADPARAMCOUNT},
        {"no member, a large count", 5000, PELMORA_DISPATCH_METHOD, INT32_MAX,
         PELMORA_E_MEMBERNOTFOUND},
        {"the smallest identifier", INT32_MIN, PELMORA_DISPATCH_PROPERTYGET, 1,
         PELMORA_E_MEMBERNOTFOUND},
        {"the largest identifier", INT32_MAX, PELMORA_DISPATCH_METHOD, 1, PELMORA_E_MEMBERNOTFOUND},
    };
    double value = 0;
    // A single element stands against counts of up to INT32_MAX, so reading as many arguments as
    // count claims would run off the array.
    PelmoraArg only[1] = {Ref(PELMORA_VT_R8, &value)};
    for (const Case& c : cases) {
        EXPECT_EQ(abi.pelmora_invoke(control, c.dispid, c.flags, only, c.count, &error), c.expected)
            << c.what;
    }
    EXPECT_TRUE(host.events.empty());
}

TEST_F(HostAbi, TypeInformationDescribesTheLibraryClassAndInterfaces) {
    PelmoraTypeLibraryInfo info;
    ASSERT_EQ(abi.pelmora_get_type_library(&info), PELMORA_OK);
    EXPECT_STREQ(info.libraryName, "Tavomark");
    EXPECT_STREQ(info.className, "ZelOptCmd120");
    EXPECT_STREQ(info.progId, "Tavomark.ZelOptCmd120");
    EXPECT_STREQ(info.defaultInterfaceName, "_ZelOptCmd120");
    EXPECT_STREQ(info.eventInterfaceName, "__ZelOptCmd120");
    EXPECT_EQ(info.propertyCount, 78);
    EXPECT_EQ(info.methodCount, 24);
    const PelmoraGuid* guids[] = {&info.libraryGuid, &info.classGuid, &info.defaultInterfaceGuid,
                                  &info.eventInterfaceGuid};
    // Starting j at i + 1 compares each of the six pairs once and leaves out comparing an
    // identifier with itself.
    for (int i = 0; i < 4; ++i)
        for (int j = i + 1; j < 4; ++j)
            EXPECT_NE(std::memcmp(guids[i], guids[j], sizeof(PelmoraGuid)), 0) << i << j;

    PelmoraMemberInfo m;
    ASSERT_EQ(abi.pelmora_get_member(PELMORA_MEMBER_PROPERTY, 34, &m), PELMORA_OK);
    EXPECT_STREQ(m.name, "Snap");
    EXPECT_EQ(m.type, PELMORA_VT_BOOL);
    // The index used for enumeration and the dispid used for calls are separate numbers; this ties
    // the enumerated entry to the lookup by name.
    EXPECT_EQ(m.dispid, DispId("Snap"));
    ASSERT_EQ(abi.pelmora_get_member(PELMORA_MEMBER_METHOD, 2, &m), PELMORA_OK);
    EXPECT_STREQ(m.name, "ZelGCINEnd");
    // Fatal on purpose: with 17 parameters the last index is 16, and a smaller count would make
    // the two reads below meaningless.
    ASSERT_EQ(m.paramCount, 17);
    EXPECT_STREQ(m.params[16].name, "pstr");
    EXPECT_EQ(m.params[16].type, PELMORA_VT_BSTR);
    // Checked before the subscript below, because operator[] on a map would insert an empty entry
    // for a missing key.
    ASSERT_EQ(host.declared.count(264), 1u);
    EXPECT_STREQ(host.declared[264].name, "ZelGetRestGCIN");
    // Indexes run from 0 to propertyCount - 1, so with 78 properties 77 is the last valid one and
    // 78 the first refused.
    EXPECT_EQ(abi.pelmora_get_member(PELMORA_MEMBER_PROPERTY, 78, &m), PELMORA_E_INVALIDARG);
    EXPECT_EQ(abi.pelmora_get_member(9, 0, &m), PELMORA_E_INVALIDARG);
}

// The outer destroy raises event 1, whose handler calls destroy on the same control and gets
// PELMORA_E_BUSY; the outer call then completes with PELMORA_OK. A single entry in events shows
// that the refused inner call raised nothing further.
TEST_F(HostAbi, DestructionRaisesExitCommandAndIsRefusedFromInsideAnEvent) {
    host.destroyFromInside = control;
    ASSERT_EQ(abi.pelmora_destroy(control), PELMORA_OK);
    control = nullptr;
    EXPECT_EQ(host.events, std::vector<int32_t>({1}));
    EXPECT_EQ(host.destroyResult, PELMORA_E_BUSY);
}

// Both kinds of sink run the host's code counted: from inside an event the control raising
// it is not destroyed and the user interface is not replaced, another control may go; once
// the event has returned, both calls go through again.
TEST_F(HostAbi, FromInsideAnEventOfEitherSinkKindOnlyTheCallsThatWouldFreeItAreRefused) {
    struct Binding {
        const char* name;
        bool inPlace;
    };
    for (const Binding b : {Binding{"copying", false}, Binding{"in place", true}}) {
        SCOPED_TRACE(b.name);
        // Two new controls per round, apart from the fixture's own, which stays alive for
        // TearDown. Only the raising one gets a sink, so destroying the other from inside the
        // event sends nothing to the host.
        PelmoraControl* raising = nullptr;
        PelmoraControl* other = nullptr;
        ASSERT_EQ(abi.pelmora_create(PELMORA_PROGID, &raising), PELMORA_OK);
        ASSERT_EQ(abi.pelmora_create(PELMORA_PROGID, &other), PELMORA_OK);
        ASSERT_EQ(b.inPlace ? abi.pelmora_set_in_place_sink(raising, &TestHost::InPlaceSink, &host)
                            : abi.pelmora_set_sink(raising, &TestHost::Sink, &host),
                  PELMORA_OK);
        host.callsFromInside = raising;
        host.otherFromInside = other;
        // Must be emptied for each round, as Answer makes its inside calls only while this is
        // empty; otherwise the second round would compare the results of the first.
        host.insideResults.clear();
        host.inPlaceEvents = 0;
        EXPECT_EQ(abi.pelmora_invoke(raising, DispId("ZelInitCommand"), PELMORA_DISPATCH_METHOD,
                                     nullptr, 0, &error),
                  PELMORA_OK)
            << error.description;
        // The first two are refused while the event is running. The third succeeds, so the other
        // control is already gone and must not be destroyed again below.
        EXPECT_EQ(host.insideResults,
                  (std::vector<int>{PELMORA_E_BUSY, PELMORA_E_BUSY, PELMORA_OK}));
        // Confirms that the round really used the sink kind it names: the counter moves for the
        // in-place binding and stays at zero for the copying one.
        EXPECT_EQ(host.inPlaceEvents > 0, b.inPlace);
        // Cleared before the control is destroyed, so that no later event can make the inside
        // calls on a handle that is going away.
        host.callsFromInside = nullptr;
        // The call names no control, so its earlier refusal depended on an event being in
        // progress; the same arguments succeed now that it has returned.
        EXPECT_EQ(abi.pelmora_ui_use_script(0, nullptr, nullptr), PELMORA_OK);
        EXPECT_EQ(abi.pelmora_destroy(raising), PELMORA_OK);
    }
}

}  // namespace
