// Window steps for the tests that drive the control's forms as windows: each step acts on
// the modal window of this thread with the class and caption given, run from the modal
// loops' timer ticks once that window is up, so that what the step before posted has been
// handled; a watchdog ends a stuck run.
#pragma once

#include <windows.h>

#include <cstdio>
#include <cwchar>
#include <functional>
#include <utility>
#include <vector>

namespace client {

// One user action on the window that is up: the modal one of this thread (enabled, shown)
// of the class and caption given.
struct WindowStep {
    const wchar_t* windowClass;
    const wchar_t* caption;
    std::function<void(HWND)> act;
};

// Runs the steps from the modal loops' timer ticks, one a tick once its window is up, so that
// what the step before posted has been handled; a watchdog ends a stuck run.
class WindowSteps {
  public:
    explicit WindowSteps(std::vector<WindowStep> steps) : steps_(std::move(steps)) {
        current_ = this;
        finished_ = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
        watchdog_ = ::CreateThread(nullptr, 0, Watch, this, 0, nullptr);
        timer_ = ::SetTimer(nullptr, 0, 40, Tick);
    }
    ~WindowSteps() {
        ::KillTimer(nullptr, timer_);
        ::SetEvent(finished_);
        ::WaitForSingleObject(watchdog_, INFINITE);
        ::CloseHandle(watchdog_);
        ::CloseHandle(finished_);
        current_ = nullptr;
    }
    WindowSteps(const WindowSteps&) = delete;
    WindowSteps& operator=(const WindowSteps&) = delete;
    size_t run() const { return next_; }
    size_t total() const { return steps_.size(); }

  private:
    struct Search {
        const WindowStep* step;
        HWND found;
    };
    static BOOL CALLBACK Match(HWND w, LPARAM p) {
        auto* s = reinterpret_cast<Search*>(p);
        wchar_t cls[64] = {}, caption[256] = {};
        ::GetClassNameW(w, cls, 64);
        ::GetWindowTextW(w, caption, 256);
        if (::IsWindowVisible(w) && ::IsWindowEnabled(w) &&
            std::wcscmp(cls, s->step->windowClass) == 0 &&
            std::wcscmp(caption, s->step->caption) == 0) {
            s->found = w;
            return FALSE;
        }
        return TRUE;
    }
    static HWND Modal(const WindowStep& step) {
        Search search{&step, nullptr};
        ::EnumThreadWindows(::GetCurrentThreadId(), Match, reinterpret_cast<LPARAM>(&search));
        return search.found;
    }
    static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD) {
        WindowSteps* self = current_;
        if (!self || self->next_ >= self->steps_.size()) return;
        const WindowStep& step = self->steps_[self->next_];
        if (HWND w = Modal(step)) {
            ++self->next_;
            step.act(w);
        }
    }
    static DWORD WINAPI Watch(void* p) {
        auto* self = static_cast<WindowSteps*>(p);
        if (::WaitForSingleObject(self->finished_, 60000) == WAIT_TIMEOUT) {
            std::fprintf(stderr, "FAILED: stuck before window step %zu\n", self->next_);
            std::fflush(stderr);
            ::ExitProcess(3);
        }
        return 0;
    }

    static inline WindowSteps* current_ = nullptr;
    std::vector<WindowStep> steps_;
    size_t next_ = 0;
    UINT_PTR timer_ = 0;
    HANDLE finished_ = nullptr;
    HANDLE watchdog_ = nullptr;
};

}  // namespace client
