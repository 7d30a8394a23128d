// A dialog under test: the library state as loaded, a running control with a recording
// host as CommandState's host, a recording ui port, and the help file looked up in a
// temporary folder.
#pragma once

#include <gtest/gtest.h>

#include "command/CommandState.h"
#include "control/LibraryState.h"
#include "control/ZelOptCmd120.h"
#include "control/testing/RecordingHost.h"
#include "dialogs/HelpFile.h"
#include "results/tests/TempDir.h"
#include "ui/RecordingUiPort.h"

namespace pelmora::testing {

class DialogTest : public ::testing::Test {
  protected:
    DialogTest() {
        ResetCommandStateForTests();
        ResetControlStateForTests();
        GetCommandState().host = &control;
        SetHelpFolderForTests(folder.path());
    }
    ~DialogTest() override {
        SetHelpFolderForTests("");
        ResetCommandStateForTests();
        ResetControlStateForTests();
    }

    CommandState& state() { return GetCommandState(); }
    int Count(Event event) const {
        int n = 0;
        for (const auto& e : host.events())
            n += e.number == static_cast<int32_t>(event);
        return n;
    }

    TempDir folder;
    ZelOptCmd120 control;
    RecordingHost host{control};
    ui::RecordingUiPort ui;
    ui::ScopedUiPort uiGuard{ui};
};

}  // namespace pelmora::testing
