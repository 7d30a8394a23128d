// Drives a form's modal run from inside its own message loop, as a user would: each step
// runs on a timer tick once the form's window is up and the messages the step before posted
// have been handled. A watchdog ends the process when a run is stuck, so that a window
// nobody can close fails the test instead of hanging it.
#pragma once

#include "ui-win32/FormWindow.h"
#include "ui-win32/Win32.h"
#include "ui/RecordingUiPort.h"

#include <functional>
#include <string>
#include <vector>

namespace pelmora::testing {

class WindowDriver {
  public:
    using Step = std::function<void(HWND form)>;

    // caption and windowClass: the window the steps work on (a form, or "#32770" for the
    // system's dialog boxes).
    WindowDriver(std::wstring caption, std::vector<Step> steps, DWORD watchdogMs = 30000,
                 const wchar_t* windowClass = uiwin32::kFormClass);
    ~WindowDriver();
    WindowDriver(const WindowDriver&) = delete;
    WindowDriver& operator=(const WindowDriver&) = delete;

    std::size_t stepsRun() const { return next_; }

  private:
    static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD);
    static DWORD WINAPI Watch(void* self);

    std::wstring caption_;
    const wchar_t* windowClass_;
    std::vector<Step> steps_;
    std::size_t next_ = 0;
    UINT_PTR timer_ = 0;
    DWORD watchdogMs_;
    HANDLE finished_ = nullptr;
    HANDLE watchdog_ = nullptr;
};

// The recording port for the boxes, the binder for the modal runs, owned by owner.
class WindowPort : public ui::RecordingUiPort {
  public:
    explicit WindowPort(HWND owner) : owner_(owner) {}
    void RunModal(ui::FormModel& form) override { uiwin32::RunModal(form, owner_); }

  private:
    HWND owner_;
};

// A plain top-level window that stands for the host's.
HWND MakeHostWindow();

// Posts a key press (down and up) to a window, as the keyboard would through the queue.
void PostKey(HWND w, WPARAM key);
// Posts typed characters to a window.
void PostChars(HWND w, const std::wstring& text);
// Posts a left click at the middle of a window.
void PostClick(HWND w);
// Posts a left click at a point of a window's client area.
void PostClickAt(HWND w, POINT at);
std::wstring TextOf(HWND w);

}  // namespace pelmora::testing
