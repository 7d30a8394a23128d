#include "bridge/Versions.h"

#include <dlfcn.h>
#include <elf.h>
#include <link.h>

#include <cstdint>
#include <filesystem>

#include "abi/AbiLibrary.h"
#include "zelgeo.h"

namespace zelsim {
namespace {

struct Search {
    std::uintptr_t address;
    std::string soname;
    bool found = false;
};

// The SONAME of the loaded object that holds search->address, from its dynamic section.
int FindSoname(dl_phdr_info* info, std::size_t, void* data) {
    auto& search = *static_cast<Search*>(data);
    bool holds = false;
    const ElfW(Dyn)* dynamic = nullptr;
    for (ElfW(Half) i = 0; i < info->dlpi_phnum; ++i) {
        const ElfW(Phdr)& ph = info->dlpi_phdr[i];
        const std::uintptr_t start = info->dlpi_addr + ph.p_vaddr;
        if (ph.p_type == PT_LOAD && search.address >= start && search.address < start + ph.p_memsz)
            holds = true;
        if (ph.p_type == PT_DYNAMIC) dynamic = reinterpret_cast<const ElfW(Dyn)*>(start);
    }
    if (!holds) return 0;
    search.found = true;
    if (dynamic == nullptr) return 1;
    std::uintptr_t strtab = 0;
    std::uintptr_t soname = 0;
    bool hasSoname = false;
    for (const ElfW(Dyn)* d = dynamic; d->d_tag != DT_NULL; ++d) {
        if (d->d_tag == DT_STRTAB) strtab = d->d_un.d_ptr;
        if (d->d_tag == DT_SONAME) {
            soname = d->d_un.d_val;
            hasSoname = true;
        }
    }
    if (!hasSoname || strtab == 0) return 1;
    // The loader relocates the table's address in place on most machines, not on all.
    if (strtab < info->dlpi_addr) strtab += info->dlpi_addr;
    search.soname = reinterpret_cast<const char*>(strtab + soname);
    return 1;
}

// What follows ".so." in a library's file name.
std::string VersionInName(const std::string& name) {
    const auto at = name.find(".so.");
    return at == std::string::npos ? std::string() : name.substr(at + 4);
}

}  // namespace

FileVersion ZelgeoVersion() {
    FileVersion v;
    const auto address = reinterpret_cast<std::uintptr_t>(&NormalizeDegree);
    Dl_info info{};
    if (dladdr(reinterpret_cast<void*>(address), &info) != 0 && info.dli_fname)
        v.path = info.dli_fname;
    Search search{address, {}};
    dl_iterate_phdr(&FindSoname, &search);
    v.soname = search.soname;
    if (v.soname.empty()) return v;  // linked into the program: no file of its own
    std::error_code ec;
    const auto real = std::filesystem::canonical(v.path, ec);
    v.version = ec ? std::string() : VersionInName(real.filename().string());
    // The real file's name carries the full version when it starts like the SONAME's.
    const std::string major = VersionInName(v.soname);
    if (v.version.empty() || v.version.rfind(major, 0) != 0) v.version = major;
    return v;
}

std::string VersionText(const std::string& programVersion, const std::string& libraryPath) {
    const AbiLibrary lib(libraryPath);
    const FileVersion zelgeo = ZelgeoVersion();
    std::string text = "zelora-sim " + programVersion + "\n";
    text += "libpelmora " +
            std::string(lib.version ? lib.version() : "(older than pelmora_version)") + " (" +
            lib.path() + ")\n";
    text += "zelgeo " + (zelgeo.version.empty() ? "(linked into the program)" : zelgeo.version);
    if (!zelgeo.soname.empty()) text += " (" + zelgeo.soname + ", " + zelgeo.path + ")";
    return text + "\n";
}

}  // namespace zelsim
