// Agreement checks a benchmark program runs before it measures anything.
#pragma once

#include <string>
#include <vector>

namespace zelgeo_bench {

struct Check {
    const char* name;
    std::string (*run)();  // empty when the contenders agree, else what differs
};

std::vector<Check>& Checks();

inline int AddCheck(const char* name, std::string (*run)()) {
    Checks().push_back({name, run});
    return 0;
}

}  // namespace zelgeo_bench
