// Reading a fuzzer's input as typed values, and the checks the targets make. A failed check
// aborts, which libFuzzer reports as a crash with the input that caused it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

namespace zelgeo_fuzz {

[[noreturn]] inline void Fail(const char* file, int line, const char* what) {
    std::fprintf(stderr, "%s:%d: check failed: %s\n", file, line, what);
    std::abort();
}

#define FUZZ_CHECK(condition) \
    ((condition) ? (void)0 : ::zelgeo_fuzz::Fail(__FILE__, __LINE__, #condition))

// Takes fixed-size values off the front of the input; a value past the end reads as zero
// bytes, so every input is usable.
class Input {
  public:
    Input(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

    template <class T>
    T Take() {
        unsigned char bytes[sizeof(T)] = {};
        const std::size_t n = size_ < sizeof(T) ? size_ : sizeof(T);
        if (n) std::memcpy(bytes, data_, n);
        data_ += n;
        size_ -= n;
        T value;
        std::memcpy(&value, bytes, sizeof(T));
        return value;
    }

    // The rest of the input as text: the bytes up to the first NUL.
    std::string Text() const {
        const void* nul = std::memchr(data_, 0, size_);
        const std::size_t n =
            nul ? static_cast<std::size_t>(static_cast<const std::uint8_t*>(nul) - data_) : size_;
        return std::string(reinterpret_cast<const char*>(data_), n);
    }

  private:
    const std::uint8_t* data_;
    std::size_t size_;
};

// A heap copy of text of exactly strlen + 1 bytes, so that reading past its NUL is caught.
inline std::unique_ptr<char[]> Exact(const std::string& text) {
    auto copy = std::make_unique<char[]>(text.size() + 1);
    std::memcpy(copy.get(), text.c_str(), text.size() + 1);
    return copy;
}

}  // namespace zelgeo_fuzz
