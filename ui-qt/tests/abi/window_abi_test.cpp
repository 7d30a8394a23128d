// The windowed user interface of the host ABI as a host in C sees it, without any toolkit:
// libpelmora.so loaded by path, a table of callbacks installed, the start dialog lent to
// run_form, its state read and actions passed on, the misfits refused.
#include <dlfcn.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "pelmora/host_abi.h"

namespace {

// The library's entry points as function pointers, each member named after its function. decltype
// takes the signature from the header without using the function, so the test needs no link to the
// library and a changed signature shows up when compiling.
struct Abi {
    void* lib = nullptr;
#define PELMORA_FN(name) decltype(&::name) name = nullptr;
    PELMORA_FN(pelmora_string_assign)
    PELMORA_FN(pelmora_create)
    PELMORA_FN(pelmora_set_sink)
    PELMORA_FN(pelmora_destroy)
    PELMORA_FN(pelmora_get_dispid)
    PELMORA_FN(pelmora_invoke)
    PELMORA_FN(pelmora_ui_use_host)
    PELMORA_FN(pelmora_form_get)
    PELMORA_FN(pelmora_form_control)
    PELMORA_FN(pelmora_form_act)
#undef PELMORA_FN

    bool Load() {
        // RTLD_NOW makes unresolved symbols fail here and not at some later call; RTLD_LOCAL keeps
        // the library's symbols from serving others loaded later.
        lib = dlopen(PELMORA_LIBRARY, RTLD_NOW | RTLD_LOCAL);
        if (lib == nullptr) return false;
        bool ok = true;
// The && stops at the first name that is not found, leaving the members after it null, so the
// table is usable only when Load returns true.
#define PELMORA_BIND(name) \
    ok = ok && (name = reinterpret_cast<decltype(name)>(dlsym(lib, #name))) != nullptr;
        PELMORA_BIND(pelmora_string_assign)
        PELMORA_BIND(pelmora_create)
        PELMORA_BIND(pelmora_set_sink)
        PELMORA_BIND(pelmora_destroy)
        PELMORA_BIND(pelmora_get_dispid)
        PELMORA_BIND(pelmora_invoke)
        PELMORA_BIND(pelmora_ui_use_host)
        PELMORA_BIND(pelmora_form_get)
        PELMORA_BIND(pelmora_form_control)
        PELMORA_BIND(pelmora_form_act)
#undef PELMORA_BIND
        return ok;
    }
};

// Global because the callbacks below are plain C functions that reach the library through it.
Abi abi;

// Event numbers in the order they were fired; the tests look at the last one.
std::vector<int32_t> events;

// Answers the version and the view, so that the command opens its start dialog.
void Sink(void*, int32_t number, PelmoraArg* args, int32_t count) {
    events.push_back(number);
    if (number == 224 && count == 1) {  // ZelGetZelVersion
        // Both answers go back through the argument's reference: the string by way of the
        // library's own assign function with an explicit length, the view number written in place.
        const char* v = "2, 0, 3, 9";
        abi.pelmora_string_assign(static_cast<PelmoraString*>(args[0].ref), v, std::strlen(v));
    } else if (number == 323 && count == 1) {  // ZelGetView
        *static_cast<int32_t*>(args[0].ref) = 1;
    }
}

// What run_form was given: the form names in order, and a hook by which a test acts on the form
// while it is lent.
struct Seen {
    std::vector<std::string> forms;
    std::function<void(PelmoraForm*)> onForm;
} seen;

int32_t MessageBox(void*, const char*, const char*, int32_t, int32_t) {
    return PELMORA_MSG_OK;
}
const char* InputBox(void*, const char*, const char*, const char*) {
    return nullptr;
}
const char* SaveDialog(void*, const char*, const char*, const char*) {
    return nullptr;
}
int32_t CursorPos(void*, int32_t* x, int32_t* y) {
    *x = 0;
    *y = 0;
    return 1;
}
void Screen(void*, int32_t* w, int32_t* h, int32_t* tx, int32_t* ty) {
    *w = 1024;
    *h = 768;
    *tx = *ty = 15;
}
void RunForm(void*, PelmoraForm* form) {
    // A failed ASSERT leaves only this callback, not the test that led here. The name is copied
    // into a std::string, so it outlasts the form.
    PelmoraFormInfo info{};
    ASSERT_EQ(abi.pelmora_form_get(form, &info), PELMORA_OK);
    seen.forms.push_back(info.name);
    if (seen.onForm) seen.onForm(form);
}

// Filled by position, so the order has to follow the members of PelmoraUiHost.
const PelmoraUiHost kHost{&MessageBox, &InputBox, &SaveDialog, &CursorPos, &Screen, &RunForm};

// Reads the form afresh at each call, so a test calls it again after an action to see the effect.
// An unknown name fails the test but does not stop it: the caller gets a zeroed record with null
// strings.
PelmoraControlInfo ControlNamed(PelmoraForm* form, const std::string& name) {
    PelmoraFormInfo info{};
    abi.pelmora_form_get(form, &info);
    for (int32_t i = 0; i < info.controlCount; ++i) {
        PelmoraControlInfo c{};
        if (abi.pelmora_form_control(form, i, &c) == PELMORA_OK && name == c.name) return c;
    }
    ADD_FAILURE() << "no control " << name;
    return {};
}

int Act(PelmoraForm* form, int32_t kind, const char* control, const char* text = nullptr) {
    // Zeroed first, so the fields an action does not use, such as the key or the cell, have a
    // defined value.
    PelmoraUiAction a{};
    a.kind = kind;
    a.control = control;
    a.text = text;
    return abi.pelmora_form_act(form, &a);
}

class WindowAbi : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { ASSERT_TRUE(abi.Load()) << dlerror(); }
    void SetUp() override {
        // Drops the previous test's hook too, which would otherwise run on this test's form.
        seen = {};
        events.clear();
        ASSERT_EQ(abi.pelmora_create(PELMORA_PROGID, &control), PELMORA_OK);
        abi.pelmora_set_sink(control, &Sink, nullptr);
    }
    void TearDown() override {
        // The control goes first, while the host table is still installed; then the table is
        // withdrawn so that the next test starts without one.
        abi.pelmora_destroy(control);
        abi.pelmora_ui_use_host(nullptr, nullptr);
    }
    // Looks the method up by name and invokes it without arguments. A form the method opens is run
    // inside this call, so the hook has finished by the time it returns.
    int Call(const char* method) {
        int32_t dispid = 0;
        EXPECT_EQ(abi.pelmora_get_dispid(method, &dispid), PELMORA_OK);
        PelmoraErrorInfo error{};
        return abi.pelmora_invoke(control, dispid, PELMORA_DISPATCH_METHOD, nullptr, 0, &error);
    }
    PelmoraControl* control = nullptr;
};

TEST_F(WindowAbi, RefusesATableWithAMemberUnset) {
    // One null member is enough for refusal, even with the other five set. A null table, by
    // contrast, is accepted and withdraws the host.
    PelmoraUiHost partial = kHost;
    partial.run_form = nullptr;
    EXPECT_EQ(abi.pelmora_ui_use_host(&partial, nullptr), PELMORA_E_INVALIDARG);
    EXPECT_EQ(abi.pelmora_ui_use_host(&kHost, nullptr), PELMORA_OK);
    EXPECT_EQ(abi.pelmora_ui_use_host(nullptr, nullptr), PELMORA_OK);
}

TEST_F(WindowAbi, LendsTheStartDialogToReadAndActOn) {
    ASSERT_EQ(abi.pelmora_ui_use_host(&kHost, nullptr), PELMORA_OK);
    // Only stored here; it runs from RunForm during the ZelInitCommand call further down.
    seen.onForm = [](PelmoraForm* form) {
        PelmoraFormInfo info{};
        ASSERT_EQ(abi.pelmora_form_get(form, &info), PELMORA_OK);
        EXPECT_STREQ(info.caption, "Pelmora（測量用）");
        EXPECT_EQ(info.border, PELMORA_BORDER_FIXED);
        EXPECT_EQ(info.clientWidth, 3840);
        EXPECT_EQ(info.clientHeight, 3390);
        EXPECT_EQ(info.controlCount, 11);
        EXPECT_STREQ(info.focus, "OK");
        EXPECT_EQ(info.closed, 0);
        PelmoraControlInfo out{};
        // Valid indexes run from 0 to controlCount - 1, so with 11 controls both 11 and -1 are
        // refused.
        EXPECT_EQ(abi.pelmora_form_control(form, info.controlCount, &out), PELMORA_E_INVALIDARG);
        EXPECT_EQ(abi.pelmora_form_control(form, -1, &out), PELMORA_E_INVALIDARG);

        const PelmoraControlInfo op1 = ControlNamed(form, "Op1");
        EXPECT_EQ(op1.kind, PELMORA_CONTROL_OPTION);
        EXPECT_STREQ(op1.container, "Frame1");
        EXPECT_EQ(op1.left, 180);
        EXPECT_TRUE(op1.flags & PELMORA_CONTROL_SELECTED);
        EXPECT_STREQ(op1.fontName, "ＭＳ Ｐゴシック");
        EXPECT_TRUE(ControlNamed(form, "OK").flags & PELMORA_CONTROL_DEFAULT);

        // Misfits change nothing: a group box, an unknown kind, text that is not UTF-8.
        EXPECT_EQ(Act(form, PELMORA_UI_CLICK, "Frame1"), PELMORA_E_INVALIDARG);
        EXPECT_EQ(Act(form, 99, "OK"), PELMORA_E_INVALIDARG);
        // The byte 0xFF occurs nowhere in valid UTF-8.
        EXPECT_EQ(Act(form, PELMORA_UI_EDIT, "Text1", "\xff"), PELMORA_E_INVALIDARG);
        abi.pelmora_form_get(form, &info);
        // info is a copy, so the form has to be read again after the refused click to show that
        // the revision stood still.
        const uint64_t revision = info.revision;
        EXPECT_EQ(Act(form, PELMORA_UI_CLICK, "NoSuchControl"), PELMORA_E_INVALIDARG);
        abi.pelmora_form_get(form, &info);
        EXPECT_EQ(info.revision, revision);

        // The host's own editing of the prefix, then the naming options.
        EXPECT_EQ(Act(form, PELMORA_UI_EDIT, "Text1", "測点"), PELMORA_OK);
        const PelmoraControlInfo text = ControlNamed(form, "Text1");
        EXPECT_STREQ(text.text, "測点");
        // The two characters take six bytes in UTF-8, so 2 shows that the caret is not counted in
        // bytes.
        EXPECT_EQ(text.selStart, 2) << "the caret at its end, in characters";
        // Choosing this option hides Text1, which the refused typing here and the refused focus
        // further down depend on.
        EXPECT_EQ(Act(form, PELMORA_UI_CLICK, "Op4"), PELMORA_OK);
        EXPECT_FALSE(ControlNamed(form, "Text1").flags & PELMORA_CONTROL_VISIBLE);
        EXPECT_EQ(Act(form, PELMORA_UI_TYPE, "Text1", "x"), PELMORA_E_INVALIDARG)
            << "a hidden box takes no typing";

        // The focus moved by the user, and refused where it cannot go.
        EXPECT_EQ(Act(form, PELMORA_UI_FOCUS, "Cancel"), PELMORA_OK);
        abi.pelmora_form_get(form, &info);
        EXPECT_STREQ(info.focus, "Cancel");
        EXPECT_EQ(Act(form, PELMORA_UI_FOCUS, "Text1"), PELMORA_E_INVALIDARG) << "hidden";

        EXPECT_EQ(Act(form, PELMORA_UI_CLICK, "Cancel"), PELMORA_OK);
        // The form can still be read after it has closed, as long as run_form has not returned;
        // only actions are refused.
        abi.pelmora_form_get(form, &info);
        EXPECT_EQ(info.closed, 1);
        EXPECT_EQ(Act(form, PELMORA_UI_CLICK, "OK"), PELMORA_E_INVALIDARG) << "closed";
    };
    EXPECT_EQ(Call("ZelInitCommand"), PELMORA_OK);
    // Also proves that the hook ran, and just once: without this check, a dialog that did not open
    // would leave all the expectations above untested.
    EXPECT_EQ(seen.forms, std::vector<std::string>{"BComDlg"});
    EXPECT_EQ(events.back(), 1) << "cancelled: the command has ended";
}

TEST_F(WindowAbi, AFormLeftOpenCountsAsClosedByItsCloseBox) {
    // SetUp left the hook empty, so RunForm notes the name and returns without acting on the form.
    ASSERT_EQ(abi.pelmora_ui_use_host(&kHost, nullptr), PELMORA_OK);
    // run_form returns at once: the start dialog counts as cancelled and the run ends.
    EXPECT_EQ(Call("ZelInitCommand"), PELMORA_OK);
    EXPECT_EQ(seen.forms, std::vector<std::string>{"BComDlg"});
    // Has to stop the test, since back() on an empty vector is undefined.
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.back(), 1) << "ZelExitCommand: the command has ended";
}

}  // namespace
