/*
 * Drives a small form through FormModel's calls and checks its events, focus, typing, clicks, grid
 * and size, and then how ShowModal nests forms. TestForm overrides the handlers to write one line
 * each into a log, and tests compare that log whole, so a missing, extra or misplaced call fails.
 * Opening a form logs events of its own, so tests about later events clear the log after Open.
 */
#include "ui/FormModel.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ui/RecordingUiPort.h"
#include "ui/UiError.h"

namespace pelmora::ui {
namespace {

using Names = std::vector<std::string>;
namespace d = design;

// Three rows and three columns, the first of each a heading: indexes 1 and 2 can be clicked, 0 and
// 3 cannot.
const GridDesign kShape{3, 3, 1, 1};

// A form with one of each kind of control, some hidden or disabled, directly or through
// their container.
const ControlDesign kControls[] = {
    {"ok", ControlKind::CommandButton, "OK", "", 0, 0, 100, 30, 0, d::kDefault},
    {"esc", ControlKind::CommandButton, "Esc", "", 0, 40, 100, 30, 1, d::kCancel},
    {"off", ControlKind::CommandButton, "Off", "", 0, 80, 100, 30, 2, d::kDisabled},
    {"t2", ControlKind::TextBox, "", "", 0, 120, 100, 30, 9, d::kHidden},
    {"t1", ControlKind::TextBox, "", "", 0, 160, 100, 30, 8},
    {"lbl", ControlKind::Label, "label", "", 0, 200, 100, 30, 3},
    {"fr", ControlKind::GroupBox, "group", "", 200, 0, 300, 300, 4},
    {"b", ControlKind::OptionButton, "b", "fr", 10, 40, 100, 30, 5},
    {"a", ControlKind::OptionButton, "a", "fr", 10, 10, 100, 30, 6, d::kSelected},
    {"box", ControlKind::GroupBox, "box", "", 200, 400, 300, 300, 10, d::kDisabled},
    {"t3", ControlKind::TextBox, "", "box", 10, 10, 100, 30, 11},
    {"g", ControlKind::Grid, "", "", 600, 0, 300, 300, 12, 0, nullptr, &kShape},
    {"multi", ControlKind::TextBox, "", "", 0, 300, 100, 90, 13, d::kMultiLine},
};
const FormDesign kDesign{"TestForm",           "Test",      1000,     800,
                         BorderStyle::Sizable, {"Font", 9}, kControls};

// The two flags make handlers act back on the form while it is calling them: closeOnLoad closes it
// from inside OnLoad, selectOnFocus changes the selection from inside OnGotFocus. The
// using-declarations make the three setters public for the tests.
class TestForm : public FormModel {
  public:
    TestForm() : FormModel(kDesign) {}
    Names log;
    bool closeOnLoad = false;
    bool selectOnFocus = false;

    using FormModel::SetCell;
    using FormModel::SetText;
    using FormModel::SetVisible;

  protected:
    void OnLoad() override {
        log.push_back("load");
        if (closeOnLoad) Close();
    }
    void OnActivate() override { log.push_back("activate"); }
    void OnResize() override { log.push_back("resize"); }
    void OnClick(std::string_view c) override { log.push_back("click " + std::string(c)); }
    void OnGotFocus(std::string_view c) override {
        log.push_back("focus " + std::string(c));
        if (selectOnFocus) SelectAll(c);
    }
    void OnKeyPress(std::string_view c, int& key) override {
        log.push_back("key " + std::string(c) + " " + std::to_string(key));
        // The key comes by reference, and setting it to 0 drops the character. The log line is
        // written first, so a swallowed '#' still appears as 35.
        if (key == '#') key = 0;
    }
    // Does not close the form, so when closed() is true after ShowModal, the close did not come
    // from this handler.
    void OnCloseBox() override { log.push_back("closebox"); }
};

TEST(FormModel, OpeningRunsLoadResizeActivateThenFocusesTheFirstTabStop) {
    TestForm f;
    f.Open();
    EXPECT_EQ(f.log, (Names{"load", "resize", "activate", "focus ok"}));
    EXPECT_EQ(f.focus(), "ok");
    EXPECT_THROW(f.Open(), UiError);

    TestForm closing;
    closing.closeOnLoad = true;
    closing.Open();
    EXPECT_EQ(closing.log, Names{"load"}) << "a form closed while loading goes no further";
    EXPECT_TRUE(closing.closed());
}

TEST(FormModel, FocusOrderSkipsWhatCannotTakeTheFocus) {
    TestForm f;
    // off disabled, t2 hidden, t3 in a disabled box, labels and frames never; of the option
    // group only the selected one.
    EXPECT_EQ(f.FocusOrder(), (Names{"ok", "esc", "a", "t1", "g", "multi"}));
    // t2 joins after t1 because its tab index 9 follows t1's 8, although it is declared first.
    // Hiding the frame takes out a, the group's only stop.
    f.SetVisible("t2", true);
    f.SetVisible("fr", false);
    EXPECT_EQ(f.FocusOrder(), (Names{"ok", "esc", "t1", "t2", "g", "multi"}));
    // A disabled container leaves its children visible but unusable, so ShownOnScreen and Usable
    // give different answers for t3.
    EXPECT_FALSE(f.CanFocus("t3"));
    EXPECT_TRUE(f.ShownOnScreen("t3"));
    EXPECT_FALSE(f.Usable("t3"));
}

TEST(FormModel, TabWalksTheOrderAndWrapsAround) {
    TestForm f;
    f.Open();
    Names seen;
    for (int i = 0; i < 7; ++i) {
        // The empty name sends the key to the focused control. Opening leaves the focus on ok, so
        // with six stops the sixth Tab is back at ok and the seventh reaches esc again.
        f.PressKey("", kKeyTab);
        seen.push_back(f.focus());
    }
    EXPECT_EQ(seen, (Names{"esc", "a", "t1", "g", "multi", "ok", "esc"}));
}

TEST(FormModel, TypingReplacesTheSelectionAndCountsCharacters) {
    TestForm f;
    f.selectOnFocus = true;
    f.Open();
    // Typing moves the focus to t1 first, which runs OnGotFocus on the still empty text. The four
    // characters take eight bytes in UTF-8, so a caret counted in bytes would fail the check on
    // selStart.
    f.TypeText("t1", "測点12");
    EXPECT_EQ(f.control("t1").text, "測点12");
    EXPECT_EQ(f.control("t1").selStart, 4) << "the caret after four characters";
    f.TypeText("t1", "A");
    EXPECT_EQ(f.control("t1").text, "測点12A") << "focused already: no new selection";
    // The two presses remove A and then 2. Each takes one character before the caret.
    f.PressKey("t1", kKeyBackspace);
    f.PressKey("t1", kKeyBackspace);
    EXPECT_EQ(f.control("t1").text, "測点1");
    f.Focus("ok");
    f.TypeText("t1", "X");  // focus comes back: the whole text selected, then replaced
    EXPECT_EQ(f.control("t1").text, "X");
    EXPECT_THROW(f.TypeText("ok", "x"), UiError);
    EXPECT_THROW(f.TypeText("t3", "x"), UiError) << "in a disabled container";
}

TEST(FormModel, KeysGoToButtonsRolesOrTheHandler) {
    TestForm f;
    f.Open();
    f.log.clear();
    // The first key moves the focus to t1. Enter and Escape then click ok and esc without focusing
    // them, so the log has a single "focus t1" before both clicks.
    f.PressKey("t1", kKeyEnter);   // default button, no key press for the box
    f.PressKey("t1", kKeyEscape);  // cancel button
    // Enter on esc must log "click esc" and not "click ok": the focused button comes before the
    // default one.
    f.PressKey("esc", kKeyEnter);  // a focused button takes Enter itself
    f.PressKey("t1", '#');         // swallowed by the handler
    f.PressKey("t1", 'z');
    EXPECT_EQ(f.log, (Names{"focus t1", "click ok", "click esc", "focus esc", "click esc",
                            "focus t1", "key t1 35", "key t1 122"}));
    EXPECT_EQ(f.control("t1").text, "z");

    // Without a usable default button Enter reaches the handler; a multi-line box takes it.
    TestForm g;
    g.Open();
    // Hidden before the log is cleared, so whatever this step logs stays out of the comparison.
    g.SetVisible("ok", false);
    g.log.clear();
    g.PressKey("multi", 'a');
    g.PressKey("multi", kKeyEnter);
    EXPECT_EQ(g.log, (Names{"focus multi", "key multi 97", "key multi 13"}));
    // Enter reaches the handler as 13 alone, but the text receives the pair of carriage return and
    // line feed.
    EXPECT_EQ(g.control("multi").text, "a\r\n");
}

TEST(FormModel, AKeyCodeEntersItsCharacterAndANonCharacterEntersTheReplacement) {
    struct Case {
        int key;
        std::string text;
    };
    const Case cases[] = {
        {'z', "z"},
        {0x6E2C, "測"},
        {0x1F600, "\xF0\x9F\x98\x80"},
        {0xD800, "\xEF\xBF\xBD"},    // a surrogate is no character
        {0x110000, "\xEF\xBF\xBD"},  // beyond U+10FFFF
    };
    for (const Case& c : cases) {
        TestForm f;
        f.Open();
        f.PressKey("t1", c.key);
        // A second key shows that the caret stood after the whole first character and not among
        // its bytes.
        f.PressKey("t1", 'a');
        EXPECT_EQ(f.control("t1").text, c.text + "a") << c.key;
        // Two keys give a caret of 2 in every case, though the first character takes from one to
        // four bytes.
        EXPECT_EQ(f.control("t1").selStart, 2) << c.key;
    }
}

TEST(FormModel, ClicksSelectOptionsPressButtonsAndRefuseWhatCannotBeClicked) {
    TestForm f;
    f.Open();
    f.log.clear();
    f.Click("b");
    EXPECT_TRUE(f.control("b").value);
    EXPECT_FALSE(f.control("a").value) << "one option of a group";
    EXPECT_EQ(f.log, (Names{"focus b", "click b"}));
    // Index 2 is the group's single place in the order, after ok and esc. It was a's before the
    // click.
    EXPECT_EQ(f.FocusOrder()[2], "b") << "the selected option is now the tab stop";
    f.Focus("a");
    f.PressKey("", kKeySpace);
    EXPECT_TRUE(f.control("a").value) << "Space selects the focused option";
    EXPECT_FALSE(f.control("b").value);

    // Each name is refused for its own reason: a label, a frame, a disabled button, a hidden box,
    // a box in a disabled container, a grid, which takes ClickCell instead, and a name the design
    // does not have.
    for (const char* refused : {"lbl", "fr", "off", "t2", "t3", "g", "nosuch"}) {
        SCOPED_TRACE(refused);
        EXPECT_THROW(f.Click(refused), UiError);
    }
}

TEST(FormModel, GridClickMakesACellCurrentButNeverAHeading) {
    TestForm f;
    f.Open();
    EXPECT_EQ(f.control("g").grid.row, 1) << "starts after the headings";
    EXPECT_EQ(f.control("g").grid.col, 1);
    f.SetCell("g", 2, 2, "v");
    f.log.clear();
    // The empty name picks the form's only grid. The click moves the current cell and leaves the
    // cell's text alone.
    f.ClickCell("", 2, 2);
    EXPECT_EQ(f.control("g").grid.row, 2);
    EXPECT_EQ(f.control("g").grid.Cell(2, 2), "v");
    EXPECT_EQ(f.log, (Names{"focus g", "click g"}));
    // In turn: the heading row, the heading column, one past the last row, one past the last
    // column, and a negative row.
    for (auto [r, c] : {std::pair{0, 1}, {1, 0}, {3, 1}, {1, 3}, {-1, 1}}) {
        SCOPED_TRACE(std::to_string(r) + "," + std::to_string(c));
        EXPECT_THROW(f.ClickCell("g", r, c), UiError);
    }
    EXPECT_THROW(f.ClickCell("t1", 1, 1), UiError);
}

TEST(FormModel, EveryChangeIsReportedToTheObserver) {
    TestForm f;
    Names changed;
    // Set before Open, so that the opening is reported too. The empty name stands for the form as
    // a whole.
    f.SetObserver([&](std::string_view c) { changed.push_back(std::string(c)); });
    const auto before = f.revision();
    f.Open();
    f.TypeText("t1", "q");
    f.ResizeClient(500, 400);
    EXPECT_GT(f.revision(), before);
    // t1 comes twice because typing into an unfocused box makes two changes, the focus and then
    // the text. The control that loses the focus is not reported.
    EXPECT_EQ(changed, (Names{"", "ok", "t1", "t1", ""})) << "open, focus, focus, text, size";
    EXPECT_EQ(f.clientWidth(), 500);
    EXPECT_EQ(f.outerWidth(), 500 + FrameWidthTwips(BorderStyle::Sizable));
}

TEST(FormModel, OnlySizableWindowsResize) {
    // The empty control list also shows that a form with nothing to focus can be opened.
    const FormDesign fixed{"Fixed", "", 100, 100, BorderStyle::FixedDialog, {"F", 9}, {}};
    FormModel f(fixed);
    f.Open();
    EXPECT_THROW(f.ResizeClient(50, 50), UiError);
    EXPECT_EQ(f.outerHeight() - f.clientHeight(), FrameHeightTwips(BorderStyle::FixedDialog));
}

// ShowModal: a runner that leaves the form open counts as its close box; a form below a
// closing one is activated again.
TEST(ShowModal, ClosesWhatTheRunnerLeftOpenAndReactivatesTheFormBelow) {
    RecordingUiPort port;
    // Puts the recording port in force, so that ShowModal takes its runs from the queue below.
    ScopedUiPort guard(port);
    TestForm outer, inner;
    // Runs are used in the order queued, so this one must come first: it serves outer, and the
    // ShowModal inside it uses up the second.
    port.QueueModal([&](FormModel&) { ShowModal(inner); });  // outer's run opens inner
    port.QueueModal([](FormModel&) {});                      // inner's run leaves it open
    ShowModal(outer);
    EXPECT_EQ(inner.log, (Names{"load", "resize", "activate", "focus ok", "closebox"}));
    // The second "activate" comes when inner has closed. The "closebox" follows because outer's
    // own run then returns with outer still open.
    EXPECT_EQ(outer.log, (Names{"load", "resize", "activate", "focus ok", "activate", "closebox"}));
    EXPECT_TRUE(outer.closed());
    EXPECT_EQ(port.modalRuns(), 2);

    TestForm closing;
    closing.closeOnLoad = true;
    ShowModal(closing);
    // The count stays at 2 from the nested pair above.
    EXPECT_EQ(port.modalRuns(), 2) << "a form that closed while opening is not run";
}

}  // namespace
}  // namespace pelmora::ui
