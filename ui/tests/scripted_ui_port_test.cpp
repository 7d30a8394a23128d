/*
 * Drives a small modal form through a ScriptedUiPort and checks what the port delivered, recorded
 * and refused. A test queues actions, then shows a Probe; each click reaches OnClick, which opens
 * a box, a dialog or a nested form, and the next queued action has to fit whatever is then open.
 * Answers go to a log shared by the nested forms, so its order shows the order of events. An
 * action that does not fit raises ScriptError, and the port keeps the same text in failure().
 */
#include "ui/ScriptedUiPort.h"

#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ui/FormModel.h"

namespace pelmora::ui {
namespace {

using Names = std::vector<std::string>;

// The buttons pick the branches of Probe::OnClick by name. box takes typed text, and lbl is there
// to be a control that exists but refuses a click.
const ControlDesign kControls[] = {
    {"ask", ControlKind::CommandButton, "ask", "", 0, 0, 100, 30, 0},
    {"name", ControlKind::CommandButton, "name", "", 0, 40, 100, 30, 1},
    {"save", ControlKind::CommandButton, "save", "", 0, 80, 100, 30, 2},
    {"sub", ControlKind::CommandButton, "sub", "", 0, 120, 100, 30, 3},
    {"done", ControlKind::CommandButton, "done", "", 0, 160, 100, 30, 4},
    {"box", ControlKind::TextBox, "", "", 0, 200, 100, 30, 5},
    {"lbl", ControlKind::Label, "label", "", 0, 240, 100, 30, 6},
};
// The border style matters: ResizeOfAFixedDialog relies on this form refusing a new size.
const FormDesign kDesign{"Probe",  "Probe",  1000, 800, BorderStyle::FixedDialog,
                         {"F", 9}, kControls};

// Each button asks the port for something and notes the answer.
class Probe : public FormModel {
  public:
    explicit Probe(Names& log) : FormModel(kDesign), log_(log) {}

  protected:
    void OnClick(std::string_view c) override {
        UiPort& port = CurrentUiPort();
        if (c == "ask") {
            const MsgAnswer a =
                port.MessageBox("続けますか", "Probe", MsgIcon::Question, MsgButtons::YesNo);
            log_.push_back(a == MsgAnswer::Yes ? "yes" : "no");
        } else if (c == "name") {
            // A cancelled box returns nullopt, logged as <cancel> so that it stays distinct from
            // any text the script enters.
            log_.push_back(port.InputBox("名前", "入力", "1").value_or("<cancel>"));
        } else if (c == "save") {
            log_.push_back(port.SaveFileDialog("", "*.sim(*.sim)|*.sim", "").value_or("<cancel>"));
        } else if (c == "sub") {
            // The nested form runs inside this click and takes its actions from the same queue.
            // "back" is logged only once a "done" click has closed it; the next "done" then
            // belongs to the outer form.
            Probe inner(log_);
            ShowModal(inner);
            log_.push_back("back");
        } else if (c == "done") {
            // Reads the box of this instance, so the inner and outer forms log different texts.
            log_.push_back("done " + Text("box"));
            Close();
        }
    }

  private:
    // Refers to the caller's vector, which must outlive the form.
    Names& log_;
};

class ScriptedRunner : public ::testing::Test {
  protected:
    ScriptedUiPort port;
    // Declared after port so that it is destroyed first: the port is taken out of force while it
    // still exists.
    ScopedUiPort guard{port};
    Names log;

    // Queue the actions before calling this, because ShowModal uses them up before it returns.
    void Run() {
        Probe form(log);
        ShowModal(form);
    }
};

TEST_F(ScriptedRunner, DeliversEachActionToWhatIsOpenAndRecordsWhatWasShown) {
    // Answers directly follow the click that opens their box. "sub" opens the second form, so
    // "inner" and the first "done" go there; "save" and what follows go to the outer form again,
    // giving "done inner", "back", "a.sim", "<cancel>", "done outer".
    port.Queue({UiAction::Click("ask"), UiAction::Answer(MsgAnswer::No), UiAction::Click("ask"),
                UiAction::Answer(), UiAction::Click("name"), UiAction::InputText("P7"),
                UiAction::Click("name"), UiAction::InputCancel(), UiAction::Click("sub"),
                UiAction::Type("box", "inner"), UiAction::Click("done"), UiAction::Click("save"),
                UiAction::SaveAs("a.sim"), UiAction::Click("save"), UiAction::SaveCancel(),
                UiAction::Type("box", "outer"), UiAction::Key("", kKeyTab),
                UiAction::Click("done")});
    Run();
    EXPECT_EQ(log, (Names{"no", "yes", "P7", "<cancel>", "done inner", "back", "a.sim", "<cancel>",
                          "done outer"}));
    EXPECT_EQ(port.pending(), 0u);
    // One entry for the outer form and one for the form opened by "sub".
    EXPECT_EQ(port.formsShown(), (Names{"Probe", "Probe"}));
    ASSERT_EQ(port.messages().size(), 2u);
    EXPECT_EQ(port.messages()[0].text, "続けますか");
    EXPECT_EQ(port.messages()[0].title, "Probe");
    EXPECT_EQ(port.messages()[0].icon, MsgIcon::Question);
    EXPECT_EQ(port.messages()[0].buttons, MsgButtons::YesNo);
    EXPECT_EQ(port.messages()[0].answer, MsgAnswer::No);
    // The second answer was queued without a value, and for YesNo that comes out as Yes.
    EXPECT_EQ(port.messages()[1].answer, MsgAnswer::Yes) << "the default button";
    ASSERT_EQ(port.inputs().size(), 2u);
    EXPECT_EQ(port.inputs()[0].defaultText, "1");
    EXPECT_EQ(port.inputs()[1].answer, std::nullopt);
    ASSERT_EQ(port.saves().size(), 2u);
    EXPECT_EQ(port.saves()[0].filter, "*.sim(*.sim)|*.sim");
    EXPECT_FALSE(port.failure());
}

struct MisfitCase {
    const char* name;
    std::vector<UiAction> actions;
    const char* message;  // the error's whole text
};
// Found by GoogleTest through argument-dependent lookup; without it a failing case would be
// printed as raw bytes.
void PrintTo(const MisfitCase& c, std::ostream* os) {
    *os << c.name;
}

class Misfit : public ScriptedRunner, public ::testing::WithParamInterface<MisfitCase> {};

TEST_P(Misfit, IsAnErrorNamingTheActionAndWhatIsOpen) {
    port.Queue(GetParam().actions);
    try {
        Run();
        // Returns from the test, so the checks after the try block run only when a ScriptError was
        // caught.
        FAIL() << "no error";
    } catch (const ScriptError& e) {
        EXPECT_EQ(std::string(e.what()), GetParam().message);
    }
    // Must hold before *port.failure() is read, since the optional is empty when nothing went
    // wrong.
    ASSERT_TRUE(port.failure());
    EXPECT_EQ(*port.failure(), GetParam().message);
}

// Each message names the refused action first, then what was open or why it was refused. The
// lambda turns name into part of the test name, so names must be unique and made of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(
    Actions, Misfit,
    ::testing::Values(
        MisfitCase{"NothingLeft", {}, "no action left while the form Probe is open"},
        MisfitCase{"AnswerWithoutABox",
                   {UiAction::Answer(MsgAnswer::Yes)},
                   "cannot answer Yes: the form Probe is open"},
        MisfitCase{"ClickWhileABoxIsShown",
                   {UiAction::Click("ask"), UiAction::Click("done")},
                   "cannot click done: the message box \"続けますか\" is open"},
        MisfitCase{"ButtonTheBoxHasNot",
                   {UiAction::Click("ask"), UiAction::Answer(MsgAnswer::Cancel)},
                   "cannot answer Cancel: the message box \"続けますか\" has no such button"},
        MisfitCase{"SaveNameForTheInputBox",
                   {UiAction::Click("name"), UiAction::SaveAs("x.sim")},
                   "cannot save as \"x.sim\": the input box \"入力\" is open"},
        MisfitCase{"InputForTheSaveDialog",
                   {UiAction::Click("save"), UiAction::InputText("x")},
                   "cannot enter \"x\" in the input box: the save dialog (*.sim(*.sim)|*.sim) "
                   "is open"},
        MisfitCase{"LabelClicked",
                   {UiAction::Click("lbl")},
                   "cannot click lbl in the form Probe: lbl of Probe cannot be clicked"},
        MisfitCase{"UnknownControlInANestedForm",
                   {UiAction::Click("sub"), UiAction::Type("txtX", "1")},
                   "cannot type \"1\" into txtX in the form Probe: Probe has no control txtX"},
        MisfitCase{"CellOfAFormWithoutGrid",
                   {UiAction::ClickCell(1, 1)},
                   "cannot click cell (1, 1) of the grid in the form Probe: Probe has no grid"},
        MisfitCase{"ResizeOfAFixedDialog",
                   {UiAction::Resize(100, 100)},
                   "cannot resize to 100 x 100 in the form Probe: Probe cannot be resized"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ScriptedRunner, BoxesShownOutsideAFormTakeTheirActionsToo) {
    // The first action fits the message box. The click then meets an input box, so InputBox throws
    // even though no form was ever shown.
    port.Queue({UiAction::Answer(MsgAnswer::OK), UiAction::Click("x")});
    EXPECT_EQ(port.MessageBox("保存しました", "Pelmora", MsgIcon::Information, MsgButtons::OK),
              MsgAnswer::OK);
    EXPECT_THROW(port.InputBox("p", "t", ""), ScriptError);
    EXPECT_EQ(*port.failure(), "cannot click x: the input box \"t\" is open");
    EXPECT_EQ(port.messages().at(0).title, "Pelmora");
}

}  // namespace
}  // namespace pelmora::ui
