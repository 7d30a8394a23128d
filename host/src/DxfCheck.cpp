#include "DxfCheck.h"

#include <cstring>

#include "AbiLibrary.h"

namespace zelsim {
namespace {

// The lines of the text one at a time, without their line feeds.
class Lines {
  public:
    explicit Lines(std::string_view text) : text_(text) {}

    // False at the end of the text.
    bool Next(std::string_view& line) {
        if (pos_ >= text_.size()) return false;
        const char* begin = text_.data() + pos_;
        const void* lf = std::memchr(begin, '\n', text_.size() - pos_);
        const std::size_t length =
            lf ? static_cast<std::size_t>(static_cast<const char*>(lf) - begin)
               : text_.size() - pos_;
        line = std::string_view(begin, length);
        pos_ += length + (lf ? 1 : 0);
        ++number_;
        return true;
    }
    int number() const { return number_; }

  private:
    std::string_view text_;
    std::size_t pos_ = 0;
    int number_ = 0;
};

}  // namespace

CheckedDxf CheckDxf(std::string_view text, const std::string& name) {
    auto fail = [&](int line, const std::string& what) {
        throw HostError("cannot read the drawing " + name + " line " + std::to_string(line) + ": " +
                        what);
    };
    Lines lines(text);
    std::string_view line;
    while (lines.Next(line)) {
        if (line.size() > kDxfLineLimit)
            fail(lines.number(), "the line is longer than " + std::to_string(kDxfLineLimit) +
                                     " bytes (" + std::to_string(line.size()) + ")");
    }
    return CheckedDxf{text};
}

}  // namespace zelsim
