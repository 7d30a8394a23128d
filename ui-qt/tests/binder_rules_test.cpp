// The binder on a form of the test's own: what a handler changes reaches the widgets
// (caption, place, visibility, enabled state, text and selection), the keys a form takes go
// to it and not to the widget, and a handler that fails closes the window and hands its
// error on to whoever showed the form.
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <stdexcept>

#include "control/testing/CaretForm.h"
#include "ui-qt/tests/QtFixture.h"
#include "ui/FormModel.h"

namespace pelmora::testing {
namespace {

using ui::ControlKind;

const ui::ControlDesign kProbeControls[] = {
    {"box", ControlKind::TextBox, "", "", 150, 150, 1500, 300, 0},
    {"note", ControlKind::Label, "before", "", 150, 600, 1500, 300, 1},
    {"change", ControlKind::CommandButton, "change", "", 150, 1050, 1500, 300, 2},
    {"fail", ControlKind::CommandButton, "fail", "", 150, 1500, 1500, 300, 3},
};

const ui::FormDesign kProbe{"Probe",
                            "probe",
                            3000,
                            2250,
                            ui::BorderStyle::FixedDialog,
                            {"ＭＳ Ｐゴシック", 9, ui::kJapaneseCharset},
                            kProbeControls};

class Probe : public ui::FormModel {
  public:
    Probe() : FormModel(kProbe) {}
    std::vector<int> keys;

  protected:
    void OnClick(std::string_view control) override {
        if (control == "fail") throw std::runtime_error("the handler failed");
        if (control != "change") return;
        SetPlace("note", 300, 750, 900, 300);
        SetEnabled("box", false);
        SetVisible("fail", false);
    }
    void OnKeyPress(std::string_view, int& key) override {
        keys.push_back(key);
        if (key == ui::kKeyEnter) SetSelection("box", 1, 2);
    }
};

TEST_F(QtFormTest, HandlerChangesReachTheWidgets) {
    Probe probe;
    driver.Expect("Probe", [&](QWidget& w) {
        Ime(w, "box", QString::fromUtf8("測量点"));
        KeyIn(w, "box", Qt::Key_Return);
        auto* box = Child<QLineEdit>(w, "box");
        EXPECT_EQ(box->text(), QString::fromUtf8("測量点")) << "Enter is the form's, not the box's";
        EXPECT_EQ(box->selectedText(), QString::fromUtf8("量点"));
        EXPECT_EQ(probe.keys, std::vector<int>{ui::kKeyEnter});
        EXPECT_EQ(probe.control("box").text, "測量点");

        ClickWidget(w, "change");
        EXPECT_EQ(Child(w, "note")->geometry(), QRect(20, 50, 60, 20));
        EXPECT_FALSE(box->isEnabled());
        EXPECT_FALSE(Child(w, "fail")->isVisible());
        EXPECT_EQ(FocusName(w), "change");
        w.close();
    });
    ui::ShowModal(probe);
    EXPECT_TRUE(probe.closed());
}

TEST_F(QtFormTest, SelectionBeyondTheBasicPlaneLandsOnTheSameCharacters) {
    CaretForm caret;
    driver.Expect("Caret", [&](QWidget& w) {
        ClickWidget(w, "select");
        auto* box = Child<QLineEdit>(w, "box");
        EXPECT_EQ(box->selectionStart(), 2);
        EXPECT_EQ(box->selectedText(), QString::fromUtf8("測量"));
        w.close();
    });
    ui::ShowModal(caret);
}

TEST_F(QtFormTest, MousePressMovesTheFocusBeforeAnyClick) {
    Probe probe;
    driver.Expect("Probe", [&](QWidget& w) {
        QWidget* change = Child(w, "change");
        QTest::mousePress(change, Qt::LeftButton);
        EXPECT_EQ(probe.focus(), "change");
        // Released off the button: no click, so the handler has not run.
        QTest::mouseRelease(change, Qt::LeftButton, {}, QPoint(-5, -5));
        EXPECT_TRUE(Child(w, "fail")->isVisible());
        EXPECT_EQ(FocusName(w), "change");
        w.close();
    });
    ui::ShowModal(probe);
}

TEST_F(QtFormTest, FailingHandlerClosesTheWindowAndItsErrorGoesOn) {
    Probe probe;
    driver.Expect("Probe", [](QWidget& w) { ClickWidget(w, "fail"); });
    EXPECT_THROW(ui::ShowModal(probe), std::runtime_error);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

}  // namespace
}  // namespace pelmora::testing
