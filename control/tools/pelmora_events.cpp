// pelmora-events: prints the event catalogue of the control, one event a line.
//   pelmora-events                 the catalogue this program was built with
//   pelmora-events LIBRARY         the catalogue a host reads from LIBRARY (libpelmora.so)
//                                  through its type information
#include <dlfcn.h>

#include <cstdio>
#include <string>
#include <vector>

#include "control/CataloguePrinter.h"
#include "pelmora/host_abi.h"

namespace {

using GetTypeLibraryFn = int (*)(PelmoraTypeLibraryInfo*);
using GetMemberFn = int (*)(int32_t, int32_t, PelmoraMemberInfo*);

// The events as the library's type information lists them; false with a message when it
// cannot be read.
bool ReadLibraryEvents(const char* path, std::vector<pelmora::MemberInfo>& events,
                       std::string& error) {
    void* lib = dlopen(path, RTLD_NOW | RTLD_LOCAL);
    if (lib == nullptr) {
        error = dlerror();
        return false;
    }
    auto getTypeLibrary =
        reinterpret_cast<GetTypeLibraryFn>(dlsym(lib, "pelmora_get_type_library"));
    auto getMember = reinterpret_cast<GetMemberFn>(dlsym(lib, "pelmora_get_member"));
    PelmoraTypeLibraryInfo info{};
    bool ok =
        getTypeLibrary != nullptr && getMember != nullptr && getTypeLibrary(&info) == PELMORA_OK;
    for (int32_t i = 0; ok && i < info.eventCount; ++i) {
        PelmoraMemberInfo m{};
        ok = getMember(PELMORA_MEMBER_EVENT, i, &m) == PELMORA_OK && m.name != nullptr;
        if (!ok) break;
        pelmora::MemberInfo e;
        e.name = m.name;
        e.dispid = m.dispid;
        for (int32_t p = 0; p < m.paramCount; ++p)
            e.params.push_back({m.params[p].name ? m.params[p].name : "",
                                static_cast<pelmora::VarType>(m.params[p].type),
                                (m.params[p].flags & PELMORA_ARG_BYVALUE) != 0});
        events.push_back(std::move(e));
    }
    dlclose(lib);
    if (!ok) error = "the library's type information cannot be read";
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 2 || (argc == 2 && argv[1][0] == '-')) {
        std::fprintf(stderr, "usage: pelmora-events [LIBRARY]\n");
        return 2;
    }
    std::string text;
    if (argc == 2) {
        std::vector<pelmora::MemberInfo> events;
        std::string error;
        if (!ReadLibraryEvents(argv[1], events, error)) {
            std::fprintf(stderr, "pelmora-events: %s: %s\n", argv[1], error.c_str());
            return 1;
        }
        text = pelmora::FormatEventCatalogue(events);
    } else {
        text = pelmora::FormatEventCatalogue();
    }
    std::fwrite(text.data(), 1, text.size(), stdout);
    return std::ferror(stdout) ? 1 : 0;
}
