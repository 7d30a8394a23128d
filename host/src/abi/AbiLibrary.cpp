#include "abi/AbiLibrary.h"

#include <dlfcn.h>
#include <unistd.h>

#include <filesystem>
#include <vector>

namespace zelsim {
namespace {

template <typename F>
void Bind(void* handle, const char* name, F& fn, bool required, const std::string& path) {
    fn = reinterpret_cast<F>(dlsym(handle, name));
    if (fn == nullptr && required)
        throw HostError("the control library " + path + " has no function " + name +
                        "; it is not a Pelmora control library");
}

}  // namespace

AbiLibrary::AbiLibrary(const std::string& path) : path_(path) {
    dlerror();
    handle_ = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle_ == nullptr) {
        const char* why = dlerror();
        throw HostError("cannot load the control library " + path + ": " +
                        (why ? why : "unknown reason"));
    }
    try {
        Bind(handle_, "pelmora_string_get", string_get, true, path);
        Bind(handle_, "pelmora_string_assign", string_assign, true, path);
        Bind(handle_, "pelmora_string_new", string_new, true, path);
        Bind(handle_, "pelmora_string_free", string_free, true, path);
        Bind(handle_, "pelmora_create", create, true, path);
        Bind(handle_, "pelmora_set_sink", set_sink, true, path);
        Bind(handle_, "pelmora_destroy", destroy, true, path);
        Bind(handle_, "pelmora_get_dispid", get_dispid, true, path);
        Bind(handle_, "pelmora_invoke", invoke, true, path);
        Bind(handle_, "pelmora_get_type_library", get_type_library, true, path);
        Bind(handle_, "pelmora_get_member", get_member, true, path);
        Bind(handle_, "pelmora_version", version, false, path);
        Bind(handle_, "pelmora_set_in_place_sink", set_in_place_sink, false, path);
        Bind(handle_, "pelmora_ui_use_script", ui_use_script, false, path);
        Bind(handle_, "pelmora_ui_queue", ui_queue, false, path);
        Bind(handle_, "pelmora_ui_pending", ui_pending, false, path);
        Bind(handle_, "pelmora_ui_failure", ui_failure, false, path);
        if (!ui_use_script || !ui_queue || !ui_pending || !ui_failure) {
            ui_use_script = nullptr;
            ui_queue = nullptr;
            ui_pending = nullptr;
            ui_failure = nullptr;
        }
    } catch (...) {
        dlclose(handle_);
        throw;
    }
}

AbiLibrary::~AbiLibrary() {
    if (ui_use_script) ui_use_script(0, nullptr, nullptr);
    dlclose(handle_);
}

std::string DefaultLibraryPath(const std::string& programPath) {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::path program = fs::read_symlink("/proc/self/exe", ec);
    if (ec) program = fs::absolute(programPath, ec);
    const fs::path dir = program.parent_path();
    const std::vector<fs::path> candidates = {
        dir / "libpelmora.so.1", dir / "../lib/libpelmora.so.1",
        dir / "../lib/x86_64-linux-gnu/libpelmora.so.1", dir / "../control/libpelmora.so.1"};
    for (const auto& c : candidates)
        if (fs::exists(c, ec)) return fs::weakly_canonical(c, ec).string();
    return candidates.front().string();
}

std::string ResultText(int code) {
    switch (code) {
        case PELMORA_OK:
            return "ok";
        case PELMORA_E_INVALIDARG:
            return "invalid argument";
        case PELMORA_E_CLASSNOTAVAILABLE:
            return "class not available";
        case PELMORA_E_MEMBERNOTFOUND:
            return "member not found";
        case PELMORA_E_BADPARAMCOUNT:
            return "bad parameter count";
        case PELMORA_E_TYPEMISMATCH:
            return "type mismatch";
        case PELMORA_E_EXCEPTION:
            return "the call failed";
        case PELMORA_E_BUSY:
            return "busy";
        case PELMORA_E_OUTOFMEMORY:
            return "out of memory";
        case PELMORA_E_HANDLE:
            return "not a live control";
        default:
            return "result " + std::to_string(code);
    }
}

}  // namespace zelsim
