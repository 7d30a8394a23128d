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
    kErrInternal = 51,
    kErrObjectNotSet = 91,
};

class RuntimeError : public std::runtime_error {
  public:
    // The description is the number's own; a detail (Japanese too, for the user may see
    // it) follows it after a colon.
    explicit RuntimeError(int32_t number, const std::string& detail = {});

    int32_t number() const noexcept { return number_; }
    // The same text as what(), for symmetry with number().
    const char* description() const noexcept { return what(); }

  private:
    int32_t number_;
};

// The description of a run-time error number, in Japanese ("オーバーフローしました" for 6):
// one table for every number the library raises, and a text for any other number.
std::string StandardErrorDescription(int32_t number);

}  // namespace pelmora
