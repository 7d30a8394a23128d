// Pieces every wrapper family shares: the temporaries a wrapper passes in place of a
// caller's variable, how a Boolean goes to the host, the gate versions and the gate call.
// Library-internal.
#pragma once

#include <cstdint>
#include <limits>
#include <utility>

#include "control/ArgRef.h"
#include "control/RuntimeError.h"
#include "control/ZelOptCmd120.h"

namespace pelmora::wrappers {

// A temporary of the wrapper named inside the braces of a Raise: it lives until that
// call has returned, and what the host writes into it is dropped.
template <typename T>
class Temp {
  public:
    explicit Temp(T value = T{}) : value_(std::move(value)) {}
    Temp(const Temp&) = delete;
    Temp& operator=(const Temp&) = delete;
    operator ArgRef() { return ArgRef(value_); }

  private:
    T value_;
};

// zero: a temporary starting at 0 (a string: empty) that the caller neither passes nor sees.
template <typename T>
Temp<T> Zero() {
    return Temp<T>();
}

// fixed v: a temporary holding the constant v.
inline Temp<int16_t> Fixed16(int16_t v) {
    return Temp<int16_t>(v);
}
inline Temp<int32_t> Fixed32(int32_t v) {
    return Temp<int32_t>(v);
}

// flag: 1 when the caller's Boolean is true, 0 otherwise, 16-bit or 32-bit wide.
inline int16_t Flag(bool b) {
    return b ? 1 : 0;
}
inline Temp<int16_t> Flag16(bool b) {
    return Temp<int16_t>(Flag(b));
}
inline Temp<int32_t> Flag32(bool b) {
    return Temp<int32_t>(b ? 1 : 0);
}

// widened: the caller's 16-bit value in a 32-bit temporary.
inline Temp<int32_t> Widened(int16_t v) {
    return Temp<int32_t>(v);
}

// A Boolean the wrapper returns or writes: true = -1, false = 0.
inline VbBool ToVbBool(bool b) {
    return b ? kTrue : kFalse;
}

// The control's Booleans among the pointing-input settings, as the host takes them (1 or 0)
// and as they stand when this is made: a wrapper takes them before any event of its own.
struct GcinFlags {
    explicit GcinFlags(const ZelOptCmd120& c)
        : snap(Flag(c.Snap)),
          buttonUp(Flag(c.ButtonUp)),
          ctrlIgnoreStrictSnap(Flag(c.bCTRLIgnoreStrictSnap)),
          stream(Flag(c.bStream)),
          autoDrag(Flag(c.bAutoDrag)) {}
    int16_t snap, buttonUp, ctrlIgnoreStrictSnap, stream, autoDrag;
};

// Raises an event with the pointing-input parameters (ZelGCINStart, ZelGCIN2): the control's
// settings, the Booleans among them from `flags`.
void RaiseGcinSettings(ZelOptCmd120& control, Event event, GcinFlags& flags);

// The minimum host versions of the gated wrappers.
inline constexpr const char* kNoGate = nullptr;
inline constexpr const char* kGate2017 = "2, 0, 1, 7";
inline constexpr const char* kGate2019 = "2, 0, 1, 9";
inline constexpr const char* kGate2020 = "2, 0, 2, 0";
inline constexpr const char* kGate2021 = "2, 0, 2, 1";
inline constexpr const char* kGate2023 = "2, 0, 2, 3";
inline constexpr const char* kGate2026 = "2, 0, 2, 6";
inline constexpr const char* kGate2028 = "2, 0, 2, 8";
inline constexpr const char* kGate2029 = "2, 0, 2, 9";
inline constexpr const char* kGate2031 = "2, 0, 3, 1";
inline constexpr const char* kGate2033 = "2, 0, 3, 3";
inline constexpr const char* kGate2034 = "2, 0, 3, 4";
inline constexpr const char* kGate2035 = "2, 0, 3, 5";
inline constexpr const char* kGate2039 = "2, 0, 3, 9";

// True when the wrapper may go on: no gate, or the host is recent enough (otherwise the
// gate has shown its message). An ungated wrapper never reads hostVersion.
inline bool Passes(ZelOptCmd120& control, const char* gate) {
    return gate == nullptr || control.CheckHostVersion(gate);
}

// The last index of a loop over count entries, count - 1 in 32-bit arithmetic: a count of
// -2147483648 overflows before the first entry.
inline int32_t LastIndex(int32_t count) {
    if (count == std::numeric_limits<int32_t>::min()) throw RuntimeError(kErrOverflow);
    return count - 1;
}

}  // namespace pelmora::wrappers
