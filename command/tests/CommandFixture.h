// A running control with a recording host, scripted dialogs and a recording ui port, the
// command installed behind the control's entry methods, and the host's calls as helpers.
#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include <gtest/gtest.h>

#include "command/CommandState.h"
#include "command/DialogPort.h"
#include "command/UserCommand.h"
#include "command/tests/ScriptedDialogs.h"
#include "control/CommandHooks.h"
#include "control/LibraryState.h"
#include "control/ZelOptCmd120.h"
#include "control/testing/RecordingHost.h"
#include "ui/RecordingUiPort.h"

namespace pelmora::testing {

class CommandFixture : public ::testing::Test {
  protected:
    CommandFixture() {
        ResetCommandStateForTests();
        ResetControlStateForTests();
        SetCommandHooks(UserCommand::Hooks());
        host.AnswerVersion("2, 0, 2, 8");
        host.AnswerView(7);
    }
    ~CommandFixture() override {
        SetCommandHooks(NoCommandHooks());
        ResetCommandStateForTests();
        ResetControlStateForTests();
    }

    CommandState& state() { return GetCommandState(); }

    // The host's calls.
    void Start() { control.ZelInitCommand(); }
    void Finish(int32_t sw, double x, double y, int32_t key) {
        int32_t m = 0, pkey = key, psw = sw, flags = 0;
        double gx = x, gy = y, d = 0;
        std::string str;
        control.ZelGCINEnd(m, m, m, m, gx, gy, d, d, d, d, d, d, psw, flags, flags, pkey, str);
    }
    void Pick(double x, double y) { Finish(1, x, y, 0); }
    void Secondary() { Finish(2, 0, 0, 0); }
    void PressKey(int32_t key) { Finish(0, 0, 0, key); }

    // Started with the start dialog accepted for `method`.
    void StartMethod(int16_t method, int16_t naming = 0, const std::string& prefix = {}) {
        dialogs.QueueStart(AcceptStart(method, naming, prefix));
        Start();
    }
    // Method 1 with the origin picked at drawing (0, 0) and accepted as survey (100, 200).
    void StartMeasuringMethod1(int16_t naming = 0, const std::string& prefix = {}) {
        StartMethod(1, naming, prefix);
        dialogs.QueueReference(AcceptOrigin(100, 200, 0));
        Pick(0, 0);
    }
    // Method 2: known point 1 at drawing (0, 0) = survey (0, 0), known point 2 at drawing
    // (10000, 0) = survey (10, 0): a rotation of 90 degrees.
    void StartMeasuringMethod2() {
        StartMethod(2);
        Pick(0, 0);
        dialogs.QueueReference(AcceptKnownPoints(0, 0, 10, 0));
        Pick(10000, 0);
    }

    // What the host saw.
    std::vector<std::string> Prompts() const {
        std::vector<std::string> r;
        for (const auto& e : host.events())
            if (e.number == static_cast<int32_t>(Event::ZelGCINStart))
                r.push_back(std::get<std::string>(e.arg("msg")));
        return r;
    }
    std::string LastPrompt() const {
        const auto p = Prompts();
        return p.empty() ? std::string() : p.back();
    }
    int Count(Event event) const {
        int n = 0;
        for (const auto& e : host.events())
            n += e.number == static_cast<int32_t>(event);
        return n;
    }
    std::vector<int32_t> NumbersSince(size_t mark) const {
        const auto all = host.numbers();
        return std::vector<int32_t>(all.begin() + static_cast<std::ptrdiff_t>(mark), all.end());
    }
    bool Ended() const {
        return GetCommandState().host == nullptr && Count(Event::ZelExitCommand) == 1;
    }

    ZelOptCmd120 control;
    RecordingHost host{control};
    ScriptedDialogs dialogs;
    ScopedDialogPort dialogGuard{dialogs};
    ui::RecordingUiPort ui;
    ui::ScopedUiPort uiGuard{ui};
};

}  // namespace pelmora::testing
