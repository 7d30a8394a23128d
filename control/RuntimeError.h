// The numbered run-time errors of the control library. One exception type carries the
// number and a description; it is caught only where the command traps errors and at the
// host boundary, which turns it into a failed entry call.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

namespace pelmora {

enum ErrorNumber : int32_t {
    kErrInvalidCall = 5,
    kErrOverflow = 6,
    kErrOutOfMemory = 7,
    kErrSubscriptOutOfRange = 9,
    kErrDivisionByZero = 11,
    kErrTypeMismatch = 13,
};

class RuntimeError : public std::runtime_error {
  public:
    // With an empty description the standard one of the number is used.
    explicit RuntimeError(int32_t number, const std::string& description = {});

    int32_t number() const noexcept { return number_; }
    // The same text as what(), for symmetry with number().
    const char* description() const noexcept { return what(); }

  private:
    int32_t number_;
};

// The standard description of a run-time error number ("Overflow" for 6, ...).
std::string StandardErrorDescription(int32_t number);

}  // namespace pelmora
