#include "DxfStream.h"

namespace zelsim {
namespace {

// The end of the line starting at begin (its line feed, or end), and whether it holds a NUL.
const char* LineEnd(const char* begin, const char* end, bool& nul) {
    unsigned char all = 0xff;  // the AND of "not NUL" over the bytes
    const char* p = begin;
    while (p < end && *p != '\n') {
        all = static_cast<unsigned char>(all & (*p ? 0xff : 0));
        ++p;
    }
    nul = all == 0;
    return p;
}

}  // namespace

CheckedDxfStream::CheckedDxfStream(Source source, DxfChecker& checker, std::size_t piece)
    : source_(std::move(source)), checker_(checker), piece_(piece ? piece : 1) {
    setg(nullptr, nullptr, nullptr);
}

void CheckedDxfStream::CheckAll() {
    while (More())
        Drop(safe_);  // nothing is kept
}

void CheckedDxfStream::ThrowFault() const {
    if (fault_) std::rethrow_exception(fault_);
}

bool CheckedDxfStream::More() {
    if (done_) return false;
    const std::size_t had = buffer_.size();
    buffer_.resize(had + piece_);
    const std::size_t n = source_(buffer_.data() + had, piece_);
    buffer_.resize(had + n);
    if (n == 0) sourceEnded_ = true;
    Scan();
    return !done_;
}

// Checks every group whose lines are complete; moves safe_ to the start of the last entity
// begun, or past the EOF group.
void CheckedDxfStream::Scan() {
    const char* base = buffer_.data();
    const char* end = base + buffer_.size();
    while (!done_) {
        const char* code = base + scanned_;
        if (code == end) break;
        bool nul = false;
        const char* codeEnd = LineEnd(code, end, nul);
        if (codeEnd == end && !sourceEnded_) {
            // A line still coming in may not grow past what a line may hold (its other checks
            // wait for the whole line, so that the first fault found is the same).
            checker_.Line(std::string_view(code, static_cast<std::size_t>(codeEnd - code)), false,
                          lines_ + 1);
            break;
        }
        if (codeEnd == end) checker_.Cut(lines_ + 1);
        checker_.Line(std::string_view(code, static_cast<std::size_t>(codeEnd - code)), nul,
                      lines_ + 1);
        if (codeEnd == end || codeEnd + 1 == end) {
            if (!sourceEnded_) break;
            checker_.Unpaired(lines_ + 1);
        }
        const char* value = codeEnd + 1;
        const char* valueEnd = LineEnd(value, end, nul);
        if (valueEnd == end && !sourceEnded_) {
            checker_.Line(std::string_view(value, static_cast<std::size_t>(valueEnd - value)),
                          false, lines_ + 2);
            break;
        }
        if (valueEnd == end) checker_.Cut(lines_ + 2);
        checker_.Line(std::string_view(value, static_cast<std::size_t>(valueEnd - value)), nul,
                      lines_ + 2);
        const bool entity = checker_.Group(
            std::string_view(code, static_cast<std::size_t>(codeEnd - code)), lines_ + 1,
            std::string_view(value, static_cast<std::size_t>(valueEnd - value)), lines_ + 2);
        lines_ += 2;
        const std::size_t next =
            static_cast<std::size_t>(valueEnd - base) + (valueEnd < end ? 1 : 0);
        if (checker_.ended()) {
            safe_ = next;
            done_ = true;
        } else if (entity) {
            safe_ = static_cast<std::size_t>(code - base);
        }
        scanned_ = next;
    }
    if (!done_ && sourceEnded_ && base + scanned_ == end) {
        checker_.End(lines_);
        done_ = true;  // End throws unless the EOF was checked
    }
}

void CheckedDxfStream::Drop(std::size_t bytes) {
    buffer_.erase(0, bytes);
    scanned_ -= bytes;
    safe_ -= bytes;
    taken_ += bytes;
}

CheckedDxfStream::int_type CheckedDxfStream::underflow() {
    if (gptr() && gptr() < egptr()) return traits_type::to_int_type(*gptr());
    // What the library has taken is dropped, then pieces are read until more is safe.
    Drop(gptr() ? static_cast<std::size_t>(gptr() - eback()) : 0);
    try {
        while (safe_ == 0 && More()) {
        }
    } catch (...) {
        fault_ = std::current_exception();
        done_ = true;
        safe_ = 0;  // the library ends where the checked entities end
    }
    char* base = buffer_.data();
    setg(base, base, base + safe_);
    if (safe_ == 0) return traits_type::eof();
    return traits_type::to_int_type(*gptr());
}

CheckedDxfStream::pos_type CheckedDxfStream::seekoff(off_type off, std::ios_base::seekdir dir,
                                                     std::ios_base::openmode which) {
    const bool atStart = taken_ == 0 && (!gptr() || gptr() == eback());
    if ((which & std::ios_base::in) && atStart && off == 0 &&
        (dir == std::ios_base::beg || dir == std::ios_base::cur))
        return pos_type(off_type(0));
    return pos_type(off_type(-1));
}

CheckedDxfStream::pos_type CheckedDxfStream::seekpos(pos_type pos, std::ios_base::openmode which) {
    return seekoff(off_type(pos), std::ios_base::beg, which);
}

}  // namespace zelsim
