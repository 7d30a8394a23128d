// The host's side of the windowed user interface of a loaded control library: the Qt boxes
// and the generic binder behind the callbacks of PelmoraUiHost. A QApplication must exist.
#pragma once

#include <string>

#include "pelmora/host_abi.h"
#include "ui-qt/AbiFormSource.h"

namespace pelmora::uiqt {

class AbiUiHost {
  public:
    // The library's functions, looked up by the caller in the loaded library.
    AbiUiHost(decltype(&pelmora_ui_use_host) useHost, const FormAbi& forms);
    ~AbiUiHost();  // hands the library back its default
    AbiUiHost(const AbiUiHost&) = delete;
    AbiUiHost& operator=(const AbiUiHost&) = delete;

    // Makes these windows the library's user interface; false when the library refused.
    bool Install();

    // Looks the functions up in a library already loaded from path; a function the library
    // lacks stays null.
    struct Functions {
        decltype(&pelmora_ui_use_host) useHost = nullptr;
        FormAbi forms;
        bool complete() const { return useHost && forms.get && forms.control && forms.act; }
    };
    static Functions Lookup(const std::string& libraryPath);

  private:
    static int32_t MessageBox(void* context, const char* text, const char* title, int32_t buttons,
                              int32_t icon);
    static const char* InputBox(void* context, const char* prompt, const char* title,
                                const char* defaultText);
    static const char* SaveDialog(void* context, const char* title, const char* filter,
                                  const char* defaultName);
    static int32_t CursorPos(void* context, int32_t* x, int32_t* y);
    static void ScreenMetrics(void* context, int32_t* width, int32_t* height, int32_t* tx,
                              int32_t* ty);
    static void RunForm(void* context, PelmoraForm* form);

    decltype(&pelmora_ui_use_host) useHost_;
    FormAbi forms_;
    bool installed_ = false;
    std::string inputAnswer_;
    std::string saveAnswer_;
};

}  // namespace pelmora::uiqt
