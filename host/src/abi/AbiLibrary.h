// The control library as a host sees it: loaded by path with dlopen and reached only
// through the functions of the host header, each looked up by name.
#pragma once

#include <stdexcept>
#include <string>

#include "pelmora/host_abi.h"

namespace zelsim {

// Every failure of the host program that ends a run: one line for the user.
class HostError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

class AbiLibrary {
  public:
    // Loads the library; throws HostError naming the path and the loader's reason.
    explicit AbiLibrary(const std::string& path);
    ~AbiLibrary();
    AbiLibrary(const AbiLibrary&) = delete;
    AbiLibrary& operator=(const AbiLibrary&) = delete;

    const std::string& path() const { return path_; }
    // True when the library offers the scripted user interface.
    bool hasScriptedUi() const { return ui_use_script != nullptr; }

    decltype(&pelmora_string_get) string_get = nullptr;
    decltype(&pelmora_string_assign) string_assign = nullptr;
    decltype(&pelmora_string_new) string_new = nullptr;
    decltype(&pelmora_string_free) string_free = nullptr;
    decltype(&pelmora_create) create = nullptr;
    decltype(&pelmora_set_sink) set_sink = nullptr;
    decltype(&pelmora_destroy) destroy = nullptr;
    decltype(&pelmora_get_dispid) get_dispid = nullptr;
    decltype(&pelmora_invoke) invoke = nullptr;
    decltype(&pelmora_get_type_library) get_type_library = nullptr;
    decltype(&pelmora_get_member) get_member = nullptr;
    // Null in a library older than it.
    decltype(&pelmora_version) version = nullptr;
    decltype(&pelmora_set_in_place_sink) set_in_place_sink = nullptr;
    // The scripted user interface; null in a library without it.
    decltype(&pelmora_ui_use_script) ui_use_script = nullptr;
    decltype(&pelmora_ui_queue) ui_queue = nullptr;
    decltype(&pelmora_ui_pending) ui_pending = nullptr;
    decltype(&pelmora_ui_failure) ui_failure = nullptr;

  private:
    std::string path_;
    void* handle_ = nullptr;
};

// The library beside the program: in its own folder, in ../lib (installed) or in
// ../control (the build tree). The first that exists, or the first candidate.
std::string DefaultLibraryPath(const std::string& programPath);

// The text of a result code of the host header.
std::string ResultText(int code);

}  // namespace zelsim
