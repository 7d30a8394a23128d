#include "control/Dispatch.h"

#include <cmath>
#include <limits>
#include <utility>

#include "control/Catalogue.h"
#include "control/RuntimeError.h"

namespace pelmora {

namespace {

// Left undefined, so an entry method with a parameter of another type does not compile.
template <typename T>
struct TypeOf;
template <>
struct TypeOf<int16_t> {
    static constexpr VarType value = VarType::I2;
};
template <>
struct TypeOf<int32_t> {
    static constexpr VarType value = VarType::I4;
};
template <>
struct TypeOf<double> {
    static constexpr VarType value = VarType::R8;
};
template <>
struct TypeOf<std::string> {
    static constexpr VarType value = VarType::Str;
};

// Expands to one argument per index. The casts are unchecked, so the tags must have been compared
// first, as Call does.
template <typename... A, std::size_t... I>
void CallWith(ZelOptCmd120& c, void (ZelOptCmd120::*m)(A&...),
              [[maybe_unused]] std::span<const ArgRef> args, std::index_sequence<I...>) {
    (c.*m)(*static_cast<A*>(args[I].ref)...);
}

// Checks the arguments against the C++ signature itself, so that the casts below hold
// whatever the table says.
template <typename... A>
void Call(ZelOptCmd120& c, void (ZelOptCmd120::*m)(A&...), std::span<const ArgRef> args) {
    // The trailing Empty keeps the array from having length zero when the method takes no
    // parameters; the loop does not reach it.
    constexpr VarType types[] = {TypeOf<A>::value..., VarType::Empty};
    if (args.size() != sizeof...(A))
        throw DispatchError(DispatchError::Code::BadParamCount, -1, "Wrong number of arguments");
    for (std::size_t i = 0; i < sizeof...(A); ++i) {
        // By-value arguments are refused because the method takes references. For a method taking
        // I4 and R8, passing I4 and I2 fails with argument index 1, while the message says
        // argument 2.
        if (args[i].type != types[i] || args[i].ref == nullptr || args[i].byValue)
            throw DispatchError(DispatchError::Code::TypeMismatch, static_cast<int32_t>(i),
                                "Argument " + std::to_string(i + 1) + " is not a " +
                                    VarTypeName(types[i]) + " by reference");
    }
    CallWith(c, m, args, std::index_sequence_for<A...>{});
}

template <typename... A>
std::vector<VarType> Signature(void (ZelOptCmd120::*)(A&...)) {
    return {TypeOf<A>::value...};
}

using Invoker = void (*)(ZelOptCmd120&, std::span<const ArgRef>);

// A row's position is its offset from kFirstEntryDispId, so inserting a row renumbers the rows
// after it.
constexpr Invoker kEntries[] = {
#define PELMORA_ENTRY(name, params) \
    [](ZelOptCmd120& c, std::span<const ArgRef> a) { Call(c, &ZelOptCmd120::name, a); },
#include "control/EntryCatalogue.inc"
#undef PELMORA_ENTRY
};

using SignatureFn = std::vector<VarType> (*)();
constexpr SignatureFn kSignatures[] = {
#define PELMORA_ENTRY(name, params) [] { return Signature(&ZelOptCmd120::name); },
#include "control/EntryCatalogue.inc"
#undef PELMORA_ENTRY
};

template <typename... A>
constexpr int32_t Arity(void (ZelOptCmd120::*)(A&...)) {
    return sizeof...(A);
}

constexpr int32_t kArities[] = {
#define PELMORA_ENTRY(name, params) Arity(&ZelOptCmd120::name),
#include "control/EntryCatalogue.inc"
#undef PELMORA_ENTRY
};

// ---- Property values: numbers between the numeric types, strings to strings ---------

bool IsNumeric(VarType t) {
    return t == VarType::I2 || t == VarType::I4 || t == VarType::R8 || t == VarType::Bool;
}

double ReadNumber(const ArgRef& a) {
    switch (a.type) {
        case VarType::I2:
        case VarType::Bool:
            return a.i2();
        case VarType::I4:
            return a.i4();
        case VarType::R8:
            return a.r8();
        default:
            return 0;
    }
}

// Whole numbers round half to even; beyond the target's range is an overflow.
template <typename T>
T ToInteger(double v) {
    // Under the default rounding mode 2.5 becomes 2 and 3.5 becomes 4.
    const double r = std::nearbyint(v);
    // The range test follows the rounding: for int16_t, 32767.4 gives 32767, but 32767.5 rounds to
    // 32768 and overflows. Being negated, the test also catches NaN, which fails both comparisons.
    if (!(r >= std::numeric_limits<T>::min() && r <= std::numeric_limits<T>::max()))
        throw RuntimeError(kErrOverflow);
    return static_cast<T>(r);
}

void WriteNumber(const ArgRef& to, double v) {
    switch (to.type) {
        case VarType::I2:
            to.i2() = ToInteger<int16_t>(v);
            break;
        case VarType::I4:
            to.i4() = ToInteger<int32_t>(v);
            break;
        case VarType::R8:
            to.r8() = v;
            break;
        case VarType::Bool:
            // Not rounded first, so 0.3 counts as true.
            to.i2() = v != 0 ? kTrue : kFalse;
            break;
        default:
            break;
    }
}

void CopyValue(const ArgRef& from, const ArgRef& to) {
    if (from.type == VarType::Str && to.type == VarType::Str) {
        to.str() = from.str();
    } else if (IsNumeric(from.type) && IsNumeric(to.type)) {
        WriteNumber(to, ReadNumber(from));
    } else {
        throw DispatchError(DispatchError::Code::TypeMismatch, 0,
                            std::string("Cannot convert ") + VarTypeName(from.type) + " to " +
                                VarTypeName(to.type));
    }
}

}  // namespace

namespace {

// The member an identifier names, found without arithmetic that could overflow.
struct Member {
    bool isProperty = false;
    bool isEntry = false;
    std::size_t index = 0;
};

Member MemberOf(int32_t dispid) {
    Member m;
    const int64_t id = dispid;
    if (id >= kFirstPropertyDispId && id - kFirstPropertyDispId < kPropertyCount) {
        m.isProperty = true;
        m.index = static_cast<std::size_t>(id - kFirstPropertyDispId);
    } else if (id >= kFirstEntryDispId &&
               id - kFirstEntryDispId < static_cast<int64_t>(std::size(kEntries))) {
        m.isEntry = true;
        m.index = static_cast<std::size_t>(id - kFirstEntryDispId);
    }
    return m;
}

}  // namespace

int32_t ParamCountOf(int32_t dispid, InvokeKind kind) {
    const Member m = MemberOf(dispid);
    if (m.isEntry && kind == InvokeKind::Method) return kArities[m.index];
    if (m.isProperty && (kind == InvokeKind::PropertyGet || kind == InvokeKind::PropertyPut))
        return 1;
    return -1;
}

void Invoke(ZelOptCmd120& control, int32_t dispid, InvokeKind kind, std::span<const ArgRef> args) {
    const Member m = MemberOf(dispid);
    if (m.isEntry && kind == InvokeKind::Method) {
        kEntries[m.index](control, args);
        return;
    }
    if (m.isProperty && (kind == InvokeKind::PropertyGet || kind == InvokeKind::PropertyPut)) {
        if (args.size() != 1)
            throw DispatchError(DispatchError::Code::BadParamCount, -1,
                                "A property takes exactly one value");
        if (args[0].ref == nullptr)
            throw DispatchError(DispatchError::Code::TypeMismatch, 0, "No value given");
        const ArgRef prop = control.PropertyRef(static_cast<Prop>(m.index));
        if (kind == InvokeKind::PropertyGet) {
            CopyValue(prop, args[0]);
        } else {
            CopyValue(args[0], prop);
        }
        return;
    }
    throw DispatchError(DispatchError::Code::MemberNotFound, -1,
                        "No member " + std::to_string(dispid) + " of that kind");
}

std::vector<VarType> EntrySignature(std::size_t index) {
    // An index past the table gives an empty list, as does a method without parameters.
    if (index >= std::size(kSignatures)) return {};
    return kSignatures[index]();
}

}  // namespace pelmora
