// Driving real widgets in the tests: typing through the input method, mouse clicks and
// keys as QTest sends them, and a modal driver whose watchdog fails the test instead of
// letting it hang. The forms run in this process through the Qt ui port, on the library
// state as loaded with a recording host behind the control.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <string>

#include "command/CommandState.h"
#include "control/LibraryState.h"
#include "control/ZelOptCmd120.h"
#include "control/testing/RecordingHost.h"
#include "dialogs/HelpFile.h"
#include "results/tests/TempDir.h"
#include "ui-qt/ModalDriver.h"
#include "ui-qt/QtUiPort.h"
#include "ui-qt/WidgetActions.h"

namespace pelmora::testing {

// The widget of a control in an open window; fails the test when there is none.
template <typename W = QWidget>
W* Child(QWidget& window, const char* name) {
    W* w = window.findChild<W*>(QString::fromUtf8(name));
    EXPECT_NE(w, nullptr) << window.objectName().toStdString() << " has no widget " << name;
    return w;
}

// The control that has the keyboard focus in the window (the widget that gets it whenever
// the window is active).
inline std::string FocusName(QWidget& window) {
    const QWidget* w = window.focusWidget();
    return w ? w->objectName().toStdString() : std::string();
}

inline void ClickWidget(QWidget& window, const char* name) {
    if (QWidget* w = Child(window, name)) QTest::mouseClick(w, Qt::LeftButton);
}

inline void KeyIn(QWidget& window, const char* name, Qt::Key key) {
    if (QWidget* w = Child(window, name)) QTest::keyClick(w, key);
}

// Typed text, Japanese included, as an input method commits it into the focused box.
inline void Ime(QWidget& window, const char* name, const QString& text) {
    EXPECT_TRUE(uiqt::TypeInto(window, QString::fromUtf8(name), text)) << name;
}

class QtFormTest : public ::testing::Test {
  protected:
    QtFormTest() {
        ResetCommandStateForTests();
        ResetControlStateForTests();
        GetCommandState().host = &control;
        SetHelpFolderForTests(folder.path());
    }
    ~QtFormTest() override {
        SetHelpFolderForTests("");
        ResetCommandStateForTests();
        ResetControlStateForTests();
    }
    void TearDown() override {
        EXPECT_EQ(driver.failure(), "");
        EXPECT_TRUE(driver.done()) << "a window the test expected did not open";
    }

    CommandState& state() { return GetCommandState(); }

    TempDir folder;
    ZelOptCmd120 control;
    RecordingHost host{control};
    uiqt::QtUiPort qt;
    ui::ScopedUiPort guard{qt};
    uiqt::ModalDriver driver{10000};
};

}  // namespace pelmora::testing
