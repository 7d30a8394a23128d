// Where the writers put their records: one text line (UTF-8, without its line end) at a
// time.
#pragma once

#include <string_view>

namespace pelmora {

class LineSink {
  public:
    virtual ~LineSink() = default;
    virtual void Line(std::string_view text) = 0;
};

}  // namespace pelmora
