// Late-bound access to the control's default interface: an entry method, a property get
// or a property put by dispatch identifier, with the arguments as tagged references.
#pragma once

#include <cstdint>
#include <span>
#include <stdexcept>
#include <vector>

#include "control/ArgRef.h"
#include "control/ZelOptCmd120.h"

namespace pelmora {

enum class InvokeKind : int32_t { Method = 1, PropertyGet = 2, PropertyPut = 4 };

// A call that cannot be made as asked; nothing of the control has been touched.
class DispatchError : public std::runtime_error {
  public:
    enum class Code { MemberNotFound, BadParamCount, TypeMismatch };
    DispatchError(Code code, int32_t argIndex, const std::string& what)
        : std::runtime_error(what), code_(code), argIndex_(argIndex) {}
    Code code() const { return code_; }
    int32_t argIndex() const { return argIndex_; }  // -1 when no one argument is at fault

  private:
    Code code_;
    int32_t argIndex_;
};

// Entry methods take exactly their declared parameters by reference. A property get
// writes the property into args[0], a put reads it from args[0]; numbers convert between
// the numeric types (RuntimeError 6 when out of range), strings only to strings.
// Failures of the entry method itself come out as RuntimeError.
void Invoke(ZelOptCmd120& control, int32_t dispid, InvokeKind kind, std::span<const ArgRef> args);

// The number of arguments the member of that identifier and kind takes; -1 when there is
// none. Lets a caller check the count before it reads the arguments.
int32_t ParamCountOf(int32_t dispid, InvokeKind kind);

// The parameter types of an entry method's C++ signature, by its index in declaration
// order (to hold the table and the class to one another).
std::vector<VarType> EntrySignature(std::size_t index);

}  // namespace pelmora
