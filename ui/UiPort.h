// The port through which the control library reaches the platform's user interface:
// message boxes, the text-input box, the save file dialog, the cursor and the screen, and
// the modal run of a form model. Whichever runner is in use (scripted, Qt, a test)
// implements it; the core never talks to a toolkit itself. Text is UTF-8.
#pragma once

#include <optional>
#include <string>

namespace pelmora::ui {

enum class MsgIcon { None, Critical, Question, Exclamation, Information };

enum class MsgButtons { OK, OKCancel, AbortRetryIgnore, YesNoCancel, YesNo, RetryCancel };

// Numbered as the platform's message box answers.
enum class MsgAnswer { OK = 1, Cancel = 2, Abort = 3, Retry = 4, Ignore = 5, Yes = 6, No = 7 };

// The first button of a set: what the box answers when accepted as shown (the table of
// sets is ui/ButtonSets.h).
MsgAnswer DefaultAnswer(MsgButtons buttons);

struct CursorPos {
    int x = 0;         // pixels from the screen's left edge
    int y = 0;         // pixels from the screen's top edge
    bool read = true;  // false when the platform could not read it (x and y are then 0)
};

struct ScreenMetrics {
    int fullScreenWidth = 0;  // pixels of the work area a full-screen window gets
    int fullScreenHeight = 0;
    int twipsPerPixelX = 15;
    int twipsPerPixelY = 15;
};

// A form model (dialogs/, results/); its runner shows it modally until it closes.
class FormModel;

class UiPort {
  public:
    virtual ~UiPort() = default;

    // title: nullopt for no title of the box's own (the platform puts the application's).
    virtual MsgAnswer MessageBox(const std::string& text, const std::optional<std::string>& title,
                                 MsgIcon icon, MsgButtons buttons) = 0;
    // The typed text, or nullopt when cancelled.
    virtual std::optional<std::string> InputBox(const std::string& prompt, const std::string& title,
                                                const std::string& defaultText) = 0;
    // The chosen path, or nullopt when cancelled. filter is "Label|*.ext|Label|*.*".
    virtual std::optional<std::string> SaveFileDialog(const std::string& title,
                                                      const std::string& filter,
                                                      const std::string& defaultName) = 0;
    virtual CursorPos GetCursorPos() = 0;
    virtual ScreenMetrics GetScreenMetrics() = 0;
    // Shows the form modally and returns when it has closed.
    virtual void RunModal(FormModel& form) = 0;
};

// The port in force for the whole process. Without one set, the platform's port (see
// SetPlatformUiPort), and without that a headless port that answers:
// message boxes with their first button, the input box and the save dialog as cancelled,
// the cursor at (0, 0) on a 1024 x 768 screen, and modal runs return at once.
UiPort& CurrentUiPort();
// nullptr restores the platform's port (below). The port is not owned and must outlive its
// use.
void SetCurrentUiPort(UiPort* port);
// The port in force when none is set: the platform's own windows where the library has them
// (the Windows control), else nullptr for the headless port.
void SetPlatformUiPort(UiPort* port);

// Installs a port for the lifetime of the guard, then restores the previous one.
class ScopedUiPort {
  public:
    explicit ScopedUiPort(UiPort& port);
    ~ScopedUiPort();
    ScopedUiPort(const ScopedUiPort&) = delete;
    ScopedUiPort& operator=(const ScopedUiPort&) = delete;

  private:
    UiPort* previous_;
};

}  // namespace pelmora::ui
