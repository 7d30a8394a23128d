// The checks every group of a DXF text passes before the reader takes it: lines of a bounded
// length without NUL bytes, group codes and numbers of their kinds (a number that is none is
// never read as 0), counts no larger than what their entity holds, sections closed, an EOF.
#pragma once

#include <cstddef>
#include <memory>
#include <span>
#include <string>
#include <string_view>

namespace zelsim {

// The longest line read, a carriage return before the line feed counted; the writer's lines
// keep to it too, so that what is read can be written back.
inline constexpr std::size_t kDxfLineLimit = 1023;

// Text of the drawing as a message shows it: on one line, not too long.
std::string Shown(std::string_view s);

// The checks, fed the text line by line and group by group in order. Each throws HostError
// naming the drawing and the line at the first fault.
class DxfChecker {
  public:
    // Counts the entities named in counted (upper case; the file's names are compared
    // without regard to case or blanks).
    DxfChecker(std::string name, std::span<const std::string_view> counted = {});
    ~DxfChecker();
    DxfChecker(const DxfChecker&) = delete;
    DxfChecker& operator=(const DxfChecker&) = delete;

    // One line, without its line feed: not too long, no NUL byte.
    void Line(std::string_view line, bool nul, int number) const;
    // The text's last line, lastLine, has no line feed: the text was cut there.
    void Cut(int lastLine) { cutLine_ = lastLine; }
    // A group as checked: its code, and the value of a numeric one (0 for a text).
    struct Parsed {
        int code = 0;
        double number = 0;
    };
    // One group, its code and value lines checked with Line before. True when it is a group
    // 0, which ends the entity before it (the checks of that entity are then complete).
    bool Group(std::string_view code, int codeNumber, std::string_view value, int valueNumber,
               Parsed& parsed);
    // The value of the group just checked (code, at valueNumber) lies beyond what the
    // drawing takes; beyond says how far that is.
    [[noreturn]] void BeyondReach(int code, std::string_view value, int valueNumber,
                                  const std::string& beyond) const;
    // The text ended after a code line.
    [[noreturn]] void Unpaired(int codeNumber) const;
    // The text ended after lastLine lines.
    void End(int lastLine) const;

    bool ended() const { return ended_; }  // the EOF group has been checked
    std::size_t counted() const { return entities_; }

  private:
    class Claims;
    [[noreturn]] void NotDxf() const;
    [[noreturn]] void FailAt(int line, const std::string& what) const;
    [[noreturn]] void Fail(int line, const std::string& what) const;

    std::string name_;
    std::span<const std::string_view> counted_;
    std::unique_ptr<Claims> claims_;
    std::size_t entities_ = 0;
    bool started_ = false;  // the first section has opened
    bool ended_ = false;
    int section_ = 0;  // the line of the open section's SECTION, 0 outside
    int cutLine_ = 0;
    bool opened_ = false;         // the last group opened a section
    bool header_ = false;         // the open section is the HEADER
    bool handseedName_ = false;   // the last group was 9 $HANDSEED
    bool handseedValue_ = false;  // the last group was the value of $HANDSEED
    int strayEnd_ = 0;            // the header's line, when its ENDSEC may be the stray one
};

// Counts the entities named in counted as DxfChecker does, in a text fed piece by piece,
// checking nothing: how many entities a reading is to make room for.
class DxfCounter {
  public:
    explicit DxfCounter(std::span<const std::string_view> counted) : counted_(counted) {}
    void Feed(std::string_view piece);
    std::size_t counted() const { return entities_; }

  private:
    std::span<const std::string_view> counted_;
    std::string line_;  // the start of the line that goes on in the next piece
    bool codeLine_ = true;
    bool entityCode_ = false;  // the last code line was a group code 0
    std::size_t entities_ = 0;
};

}  // namespace zelsim
