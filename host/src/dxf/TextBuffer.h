// The text of a drawing file as its writer makes it: appended into room made ahead and
// handed to the stream a block at a time, so that the file is never held whole and each
// part costs a copy of known size or a number written in place rather than a call.
#pragma once

#include <algorithm>
#include <cstring>
#include <ostream>
#include <string_view>
#include <vector>

#include "abi/Args.h"

namespace zelsim {

class TextBuffer {
  public:
    explicit TextBuffer(std::ostream& out, std::size_t block = 16384)
        : out_(out), block_(block), text_(block) {}

    // Room for `bytes` more, what is held going to the stream first when it lacks. Every
    // Put and Number below needs room made for it. Each block handed on makes the next
    // twice as large, up to kLargestBlock: a small file keeps a small buffer, and a large
    // one goes out in writes large enough for the file system to take them in large pages
    // (a file of megabytes written 16 KiB at a time spent a fifth of its time in the
    // kernel's page-by-page work).
    void Room(std::size_t bytes) {
        if (text_.size() - size_ >= bytes + kSlack) return;
        Flush();
        if (block_ < kLargestBlock) block_ = std::min(block_ * 2, kLargestBlock);
        if (text_.size() < std::max(block_, bytes + kSlack))
            text_.resize(std::max(block_, bytes + kSlack));
    }
    // Hands what is held to the stream.
    void Flush() {
        out_.write(text_.data(), static_cast<std::streamsize>(size_));
        size_ = 0;
    }
    bool Full() const { return size_ >= block_; }

    template <std::size_t N>
    void Put(const char (&literal)[N]) {
        std::memcpy(at(), literal, N - 1);
        size_ += N - 1;
    }
    void Put(std::string_view text) {
        std::memcpy(at(), text.data(), text.size());
        size_ += text.size();
    }
    void Put(char c) { text_[size_++] = c; }
    // Exactly N characters from text (a colour "#rrggbb", a number of a fixed buffer).
    template <std::size_t N>
    void PutExactly(const char* text) {
        std::memcpy(at(), text, N);
        size_ += N;
    }
    // Where a number was written, to write it again.
    struct Written {
        std::size_t start, length;
    };
    // NumberText of the value, in place.
    Written Number(double value) {
        const std::size_t start = size_;
        size_ = static_cast<std::size_t>(WriteNumberText(at(), value) - text_.data());
        return {start, size_ - start};
    }
    // Where a number written since the last Room is, with room beyond it for a copy of
    // kNumberTextMax characters.
    const char* Text(Written number) const { return text_.data() + number.start; }
    // WriteThousandths of the value, in place.
    Written Thousandths(double thousandths) {
        const std::size_t start = size_;
        size_ = static_cast<std::size_t>(WriteThousandths(at(), thousandths) - text_.data());
        return {start, size_ - start};
    }
    // A number written since the last Room once more.
    void Again(Written number) {
        // A copy of fixed size (the slack) is a move or two; what it puts beyond the
        // number is written over later.
        std::memmove(at(), text_.data() + number.start, kNumberTextMax);
        size_ += number.length;
    }
    // A number of its own buffer (of kNumberTextMax characters).
    void Again(const char* number, std::size_t length) {
        std::memcpy(at(), number, kNumberTextMax);
        size_ += length;
    }
    std::size_t size() const { return size_; }

  private:
    // Beyond the room asked for: what the fixed-size copy of Again reaches.
    static constexpr std::size_t kSlack = kNumberTextMax;
    static constexpr std::size_t kLargestBlock = std::size_t{1} << 20;
    char* at() { return text_.data() + size_; }

    std::ostream& out_;
    std::size_t block_;
    std::vector<char> text_;
    std::size_t size_ = 0;
};

}  // namespace zelsim
