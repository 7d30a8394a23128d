/*
 * Keeps the two process-wide pointers that decide which port answers, and the fallback for when
 * both are null. A lookup tries the installed port, then the platform's, then the headless one, so
 * it has an object to return in every state.
 */
#include "ui/UiPort.h"

namespace pelmora::ui {

namespace {

// In force when no runner has installed a port: no display, nobody to ask.
class HeadlessUiPort : public UiPort {
  public:
    MsgAnswer MessageBox(const std::string&, const std::optional<std::string>&, MsgIcon,
                         MsgButtons buttons) override {
        return DefaultAnswer(buttons);
    }
    std::optional<std::string> InputBox(const std::string&, const std::string&,
                                        const std::string&) override {
        return std::nullopt;
    }
    std::optional<std::string> SaveFileDialog(const std::string&, const std::string&,
                                              const std::string&) override {
        return std::nullopt;
    }
    CursorPos GetCursorPos() override { return {}; }
    ScreenMetrics GetScreenMetrics() override { return {1024, 768, 15, 15}; }
    void RunModal(FormModel&) override {}
};

HeadlessUiPort headless;
UiPort* platform = nullptr;
UiPort* installed = nullptr;

}  // namespace

UiPort& CurrentUiPort() {
    if (installed) return *installed;
    return platform ? *platform : headless;
}

void SetCurrentUiPort(UiPort* port) {
    installed = port;
}

void SetPlatformUiPort(UiPort* port) {
    platform = port;
}

// Reads installed before the body overwrites it, so nested guards must end in reverse order of
// creation. A null previous_ brings back the platform's port.
ScopedUiPort::ScopedUiPort(UiPort& port) : previous_(installed) {
    installed = &port;
}

ScopedUiPort::~ScopedUiPort() {
    installed = previous_;
}

}  // namespace pelmora::ui
