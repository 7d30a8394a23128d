/*
 * Runs test steps inside a modal loop that blocks the test itself. The constructor starts a timer
 * and a watchdog thread; the loop under test dispatches the timer to Tick, which finds the window
 * by class and caption and runs one step. Tick reaches its driver through a single static pointer,
 * so drivers must not overlap in time.
 */
#include "ui-win32/tests/WindowDriver.h"

#include <cstdio>

#include "ui-win32/FormWindow.h"

namespace pelmora::testing {
namespace {

WindowDriver* current = nullptr;

}  // namespace

WindowDriver::WindowDriver(std::wstring caption, std::vector<Step> steps, DWORD watchdogMs,
                           const wchar_t* windowClass)
    : caption_(std::move(caption)),
      windowClass_(windowClass),
      steps_(std::move(steps)),
      watchdogMs_(watchdogMs) {
    current = this;
    // Without a window the system picks the timer's id, which KillTimer needs later. Timer
    // messages come only when no posted message is waiting, so posted input is taken from the
    // queue before the next tick.
    timer_ = SetTimer(nullptr, 0, 40, Tick);
    finished_ = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    watchdog_ = CreateThread(nullptr, 0, Watch, this, 0, nullptr);
}

WindowDriver::~WindowDriver() {
    KillTimer(nullptr, timer_);
    // Wakes the watchdog, then waits for it to end, because the thread uses this object and the
    // event until it returns.
    SetEvent(finished_);
    WaitForSingleObject(watchdog_, INFINITE);
    CloseHandle(watchdog_);
    CloseHandle(finished_);
    current = nullptr;
}

void CALLBACK WindowDriver::Tick(HWND, UINT, UINT_PTR, DWORD) {
    WindowDriver* self = current;
    if (self == nullptr || self->next_ >= self->steps_.size()) return;
    HWND form = FindWindowW(self->windowClass_, self->caption_.c_str());
    if (form == nullptr || !IsWindowVisible(form)) return;
    // A step may run a nested loop (a box, another form); the next waits for it.
    const std::size_t step = self->next_++;
    // The index has already moved on, so a tick in a nested loop cannot start this same step
    // again.
    self->steps_[step](form);
}

DWORD WINAPI WindowDriver::Watch(void* p) {
    auto* self = static_cast<WindowDriver*>(p);
    if (WaitForSingleObject(self->finished_, self->watchdogMs_) == WAIT_OBJECT_0) return 0;
    std::fprintf(stderr, "watchdog: the modal run is stuck after %u of %u steps\n",
                 static_cast<unsigned>(self->next_), static_cast<unsigned>(self->steps_.size()));
    std::fflush(stderr);
    TerminateProcess(GetCurrentProcess(), 3);
    return 1;
}

HWND MakeHostWindow() {
    return CreateWindowExW(0, L"STATIC", L"host", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 400, 300,
                           nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
}

void PostKey(HWND w, WPARAM key) {
    PostMessageW(w, WM_KEYDOWN, key, 1);
    // Bits 31 and 30 mark the release of a key that was down; the low word is a repeat count of 1.
    PostMessageW(w, WM_KEYUP, key, static_cast<LPARAM>(0xC0000001u));
}

void PostChars(HWND w, const std::wstring& text) {
    for (wchar_t ch : text)
        PostMessageW(w, WM_CHAR, static_cast<WPARAM>(ch), 1);
}

void PostClick(HWND w) {
    RECT r;
    GetClientRect(w, &r);
    PostClickAt(w, {r.right / 2, r.bottom / 2});
}

void PostClickAt(HWND w, POINT p) {
    const LPARAM at = MAKELPARAM(p.x, p.y);
    PostMessageW(w, WM_LBUTTONDOWN, MK_LBUTTON, at);
    PostMessageW(w, WM_LBUTTONUP, 0, at);
}

std::wstring TextOf(HWND w) {
    // Longer texts are cut to 511 characters and the terminator.
    wchar_t buffer[512] = {};
    GetWindowTextW(w, buffer, 512);
    return buffer;
}

}  // namespace pelmora::testing
