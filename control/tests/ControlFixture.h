// A control with a recording host and a recording ui port, and library state as loaded.
#pragma once

#include <memory>

#include <gtest/gtest.h>

#include "control/CommandHooks.h"
#include "control/LibraryState.h"
#include "control/ZelOptCmd120.h"
#include "control/testing/RecordingHost.h"
#include "ui/RecordingUiPort.h"

namespace pelmora::testing {

class ControlTest : public ::testing::Test {
  protected:
    ControlTest() {
        ResetControlStateForTests();
        SetCommandHooks(NoCommandHooks());
        control = std::make_unique<ZelOptCmd120>();
        host = std::make_unique<RecordingHost>(*control);
    }
    ~ControlTest() override {
        host.reset();
        control.reset();
        SetCommandHooks(NoCommandHooks());
        ResetControlStateForTests();
    }

    ui::RecordingUiPort ui;
    ui::ScopedUiPort uiGuard{ui};
    std::unique_ptr<ZelOptCmd120> control;
    std::unique_ptr<RecordingHost> host;
};

}  // namespace pelmora::testing
