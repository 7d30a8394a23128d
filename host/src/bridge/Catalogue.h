// The control's events as its type information describes them: the host reads the
// catalogue from the loaded library instead of keeping a copy of its own.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "abi/AbiLibrary.h"

namespace zelsim {

struct ParamInfo {
    std::string name;
    int32_t type = 0;
    bool byValue = false;
};

struct EventInfo {
    int32_t number = 0;
    std::string name;
    std::vector<ParamInfo> params;
};

class Catalogue {
  public:
    // Throws HostError when the library's type information cannot be read.
    explicit Catalogue(const AbiLibrary& lib);

    const EventInfo* Find(int32_t number) const;
    const EventInfo* FindByName(const std::string& name) const;
    // By number, ascending.
    const std::map<int32_t, EventInfo>& events() const { return events_; }

  private:
    std::map<int32_t, EventInfo> events_;
};

// One event a line: number, a tab, the name, a tab, the parameters as name:type separated
// by single spaces; sorted by number.
std::string FormatCatalogue(const Catalogue& catalogue);

}  // namespace zelsim
