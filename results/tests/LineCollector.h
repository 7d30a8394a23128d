// A sink that keeps the lines written to it, for checking records one by one.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "results/LineSink.h"

namespace pelmora::testing {

class LineCollector : public LineSink {
  public:
    void Line(std::string_view text) override { lines.emplace_back(text); }
    std::vector<std::string> lines;
};

}  // namespace pelmora::testing
