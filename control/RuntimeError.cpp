/*
 * Turns an error number into its text, so that an exception built from a number alone still has a
 * meaningful what().
 */
#include "control/RuntimeError.h"

namespace pelmora {

std::string StandardErrorDescription(int32_t number) {
    switch (number) {
        case kErrInvalidCall:
            return "Invalid procedure call or argument";
        case kErrOverflow:
            return "Overflow";
        case kErrSubscriptOutOfRange:
            return "Subscript out of range";
        case kErrDivisionByZero:
            return "Division by zero";
        case kErrTypeMismatch:
            return "Type mismatch";
        default:
            // Any other number ends here, so the lookup has a text for every value.
            return "Application-defined or object-defined error";
    }
}

// The text is fixed at construction: number 6 with an empty description gives "Overflow".
RuntimeError::RuntimeError(int32_t number, const std::string& description)
    : std::runtime_error(description.empty() ? StandardErrorDescription(number) : description),
      number_(number) {}

}  // namespace pelmora
