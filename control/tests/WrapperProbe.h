// Checks a wrapper against the catalogue: which events it raises, in order, and for every
// argument of each where it comes from. A case names each argument by a role:
//   s0..s3 i0..i15 d0..d15 t0..t3 X0.. Y0.. count   the caller's own variable of the pool
//   p  p:Name       the control's property of the parameter's name (or of Name)
//   =v  =''         a temporary of the wrapper holding v (a number) or the empty string
//   r  r1  r0       the result: a temporary starting at 0 whose answer the wrapper returns
//                   as it is, as "answer = 1", or as "answer != 0"
//   R               a temporary holding the answer of the last result role
//   ^               the very variable at this place of the previous event
//   ?               a temporary of any value
// A role may end in >v: the host answers v there. Two shorthands: a role followed by ...
// stands for as many of it as the parameters left over need ("p =1 p..."), and a text that
// starts with @ gives the roles of the parameters it names ("@n:i0 position:r") and =0 or
// ='' to all the others. Otherwise the host writes an answer of
// its own into every argument: 7000 + k (32-bit), 100 + k (16-bit), 0.5 + k (double),
// "a<k>" (string), k the argument's index; the Boolean results get the answer under test.
#pragma once

#include <cstdint>
#include <span>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

#include "control/Catalogue.h"
#include "control/EventSink.h"
#include "control/Variant.h"
#include "control/ZelOptCmd120.h"
#include "control/testing/RecordingHost.h"

namespace pelmora::testing {

// The caller's variables: each case passes these, so every argument shows its origin.
struct Pool {
    int16_t s[4] = {21, 22, 23, 24};
    int32_t i[16] = {};
    double d[16] = {};
    std::string t[4] = {"t0", "t1", "t2", "t3"};
    int32_t count = 2;  // a loop count small enough to spell out
    std::vector<double> X = {1.25, 2.25}, Y = {3.25, 4.25};
    std::vector<int32_t> A = std::vector<int32_t>(4, -9);
    VbBool b[4] = {5, 5, 5, 5};
    Variant v;

    inline Pool();
    // The pool variable a role names, or nullptr.
    inline const void* Find(const std::string& role) const;
    inline bool Holds(const void* p) const;
};

// What a wrapper returned, as a test compares it.
using Result = std::variant<std::monostate, bool, int16_t, int32_t, double, std::string>;

inline Pool::Pool() {
    for (int k = 0; k < 16; ++k) {
        i[k] = 1000 + k;
        d[k] = 10.5 + k;
    }
}

inline const void* Pool::Find(const std::string& role) const {
    if (role == "count") return &count;
    if (role.size() < 2) return nullptr;
    const char kind = role[0];
    std::size_t k = 0;
    for (std::size_t j = 1; j < role.size(); ++j) {
        if (role[j] < '0' || role[j] > '9') return nullptr;
        k = k * 10 + static_cast<std::size_t>(role[j] - '0');
    }
    switch (kind) {
        case 's':
            return k < 4 ? &s[k] : nullptr;
        case 'i':
            return k < 16 ? &i[k] : nullptr;
        case 'd':
            return k < 16 ? &d[k] : nullptr;
        case 't':
            return k < 4 ? &t[k] : nullptr;
        case 'X':
            return k < X.size() ? &X[k] : nullptr;
        case 'Y':
            return k < Y.size() ? &Y[k] : nullptr;
        default:
            return nullptr;
    }
}

inline bool Pool::Holds(const void* p) const {
    const auto* c = static_cast<const char*>(p);
    auto within = [c](const void* begin, std::size_t bytes) {
        const auto* b = static_cast<const char*>(begin);
        return c >= b && c < b + bytes;
    };
    return within(this, sizeof *this) || within(X.data(), X.size() * sizeof(double)) ||
           within(Y.data(), Y.size() * sizeof(double)) ||
           within(A.data(), A.size() * sizeof(int32_t));
}

inline Result ToResult(bool v) {
    return v;
}
inline Result ToResult(int16_t v) {
    return v;
}
inline Result ToResult(int32_t v) {
    return v;
}
inline Result ToResult(double v) {
    return v;
}
inline Result ToResult(const std::string& v) {
    return v;
}
inline Result ToResult(const Variant& v) {
    return std::visit(
        [](const auto& x) -> Result {
            using T = std::decay_t<decltype(x)>;
            if constexpr (std::is_same_v<T, std::monostate>) {
                return {};
            } else if constexpr (std::is_same_v<T, VariantBool>) {
                return x.value != 0;
            } else {
                return x;
            }
        },
        v);
}

inline bool IsZero(const Result& r) {
    return std::visit(
        [](const auto& x) {
            using T = std::decay_t<decltype(x)>;
            if constexpr (std::is_same_v<T, std::monostate>) {
                return true;
            } else if constexpr (std::is_same_v<T, std::string>) {
                return x.empty();
            } else {
                return x == T{};
            }
        },
        r);
}

inline std::string Describe(const Result& r) {
    std::ostringstream out;
    std::visit(
        [&out](const auto& x) {
            using T = std::decay_t<decltype(x)>;
            if constexpr (std::is_same_v<T, std::monostate>) {
                out << "nothing";
            } else if constexpr (std::is_same_v<T, bool>) {
                out << (x ? "true" : "false");
            } else if constexpr (std::is_same_v<T, std::string>) {
                out << '"' << x << '"';
            } else {
                out << +x << " (" << sizeof(T) << " bytes)";
            }
        },
        r);
    return out.str();
}

template <typename F>
Result CallForResult(F&& f) {
    if constexpr (std::is_void_v<decltype(f())>) {
        f();
        return {};
    } else {
        return ToResult(f());
    }
}

struct EventExpectation {
    const char* event = nullptr;
    const char* roles = "";
};

// One case: plain constant data, so that a long table of them costs the compiler nothing.
struct WrapperCase {
    const char* name = "";
    Result (*call)(ZelOptCmd120&, Pool&) = nullptr;
    EventExpectation events[8] = {};  // in order, up to the first without an event
    const char* gate = nullptr;
    // The result when no result role gives it: nullptr for nothing, "true", "false" or
    // "i4:<number>".
    const char* returns = nullptr;
};

// Cases print as their names.
inline void PrintTo(const WrapperCase& wc, std::ostream* os) {
    *os << wc.name;
}

// A case's call: CASE_CALL(c.ZelNewLayer(p.i[0])).
#define CASE_CALL(expr)                                                        \
    []([[maybe_unused]] ZelOptCmd120& c, [[maybe_unused]] Pool& p) -> Result { \
        return CallForResult([&] { return expr; });                            \
    }

namespace probe_detail {

inline std::vector<std::string> Split(const std::string& text) {
    std::vector<std::string> words;
    std::istringstream in(text);
    std::string w;
    while (in >> w)
        words.push_back(w);
    return words;
}

// The events a case expects, up to the first empty slot.
inline std::vector<EventExpectation> Expectations(const WrapperCase& wc) {
    std::vector<EventExpectation> v;
    for (const auto& e : wc.events) {
        if (e.event == nullptr) break;
        v.push_back(e);
    }
    return v;
}

// A case's roles for the parameters of an event, shorthands expanded.
inline std::vector<std::string> ExpandRoles(const MemberInfo& info, const char* text) {
    const std::size_t count = info.params.size();
    std::vector<std::string> roles;
    if (text[0] == '@') {
        for (const auto& p : info.params)
            roles.push_back(p.type == VarType::Str ? "=''" : "=0");
        for (const auto& item : Split(text + 1)) {
            const auto colon = item.find(':');
            for (std::size_t k = 0; k < count; ++k)
                if (info.params[k].name == item.substr(0, colon)) roles[k] = item.substr(colon + 1);
        }
        return roles;
    }
    const std::vector<std::string> words = Split(text);
    for (const auto& w : words) {
        const auto dots = w.find("...");
        if (dots == std::string::npos) {
            roles.push_back(w);
            continue;
        }
        const std::string base = w.substr(0, dots);
        const std::size_t fill = count + 1 > words.size() ? count + 1 - words.size() : 0;
        for (std::size_t k = 0; k < fill; ++k)
            // A numbered pool role counts up from its number: d... is d0 d1 d2 ...
            roles.push_back(base == "d" || base == "i" ? base + std::to_string(k) : base);
    }
    return roles;
}

inline Result ExpectedReturn(const char* text) {
    if (text == nullptr) return {};
    const std::string s = text;
    if (s == "true" || s == "false") return s == "true";
    if (s.rfind("i4:", 0) == 0) return static_cast<int32_t>(std::stol(s.substr(3)));
    return std::string("unreadable expectation ") + s;
}

inline double AsNumber(const Value& v) {
    if (const auto* a = std::get_if<int16_t>(&v)) return *a;
    if (const auto* b = std::get_if<int32_t>(&v)) return *b;
    if (const auto* c = std::get_if<double>(&v)) return *c;
    return 0;
}

inline bool IsZeroValue(const Value& v) {
    if (const auto* s = std::get_if<std::string>(&v)) return s->empty();
    return AsNumber(v) == 0;
}

inline Result ValueAsResult(const Value& v) {
    if (const auto* a = std::get_if<int16_t>(&v)) return *a;
    if (const auto* b = std::get_if<int32_t>(&v)) return *b;
    if (const auto* c = std::get_if<double>(&v)) return *c;
    if (const auto* s = std::get_if<std::string>(&v)) return *s;
    return {};
}

inline void Write(const ArgRef& a, double number, const std::string& text) {
    switch (a.type) {
        case VarType::I2:
            a.i2() = static_cast<int16_t>(number);
            break;
        case VarType::I4:
            a.i4() = static_cast<int32_t>(number);
            break;
        case VarType::R8:
            a.r8() = number;
            break;
        case VarType::Str:
            a.str() = text;
            break;
        default:
            break;
    }
}

class ProbeHost : public EventSink {
  public:
    ProbeHost(ZelOptCmd120& control, const Pool& pool, const WrapperCase& wc, int16_t boolAnswer)
        : control_(control), pool_(pool), case_(wc), boolAnswer_(boolAnswer) {}

    std::vector<std::string> names;
    std::vector<std::string> faults;
    char resultKind = 0;  // 'r', '1' or '0' once a result role was seen
    Value resultAnswer;

    void OnEvent(int32_t number, std::span<const ArgRef> args) override {
        const MemberInfo* info = FindEvent(number);
        const std::string name = info ? info->name : "?" + std::to_string(number);
        const std::size_t index = names.size();
        names.push_back(name);
        const std::string where = name + " (event " + std::to_string(index + 1) + ")";
        if (info == nullptr || info->params.size() != args.size()) {
            faults.push_back(where + ": not its declared argument count");
            return;
        }
        for (std::size_t k = 0; k < args.size(); ++k)
            if (args[k].type != info->params[k].type || args[k].byValue != info->params[k].byValue)
                faults.push_back(where + ": argument " + info->params[k].name +
                                 " is not of its declared type");

        const std::vector<EventExpectation> expectations = Expectations(case_);
        const bool expected = index < expectations.size() && expectations[index].event == name;
        const std::vector<std::string> roles =
            expected ? ExpandRoles(*info, expectations[index].roles) : std::vector<std::string>{};
        if (expected && roles.size() != args.size())
            faults.push_back(where + ": the case gives " + std::to_string(roles.size()) +
                             " roles for " + std::to_string(args.size()) + " parameters");
        for (std::size_t k = 0; k < args.size(); ++k) {
            const std::string role = k < roles.size() ? roles[k] : "?";
            Check(where + ", " + info->params[k].name, info->params[k].name, role, args, k);
        }
        previous_.assign(args.begin(), args.end());
    }

  private:
    bool IsTemporary(const void* p) const {
        const auto* c = static_cast<const char*>(p);
        const auto* b = reinterpret_cast<const char*>(&control_);
        return !pool_.Holds(p) && !(c >= b && c < b + sizeof control_);
    }

    void Check(const std::string& where, const std::string& param, std::string role,
               std::span<const ArgRef> args, std::size_t k) {
        const ArgRef& a = args[k];
        const Value sent = ReadValue(a);
        std::optional<double> answer;
        if (const auto gt = role.find('>'); gt != std::string::npos) {
            answer = std::stod(role.substr(gt + 1));
            role.resize(gt);
        }
        auto fault = [&](const std::string& what) { faults.push_back(where + ": " + what); };

        if (role == "?") {
            if (!IsTemporary(a.ref)) fault("expected a temporary");
        } else if (role == "^") {
            if (k >= previous_.size() || previous_[k].ref != a.ref)
                fault("expected the variable of the previous event");
        } else if (role[0] == 'p') {
            const std::string prop = role.size() > 2 ? role.substr(2) : param;
            const MemberInfo* m = FindDefaultMemberByName(prop);
            if (m == nullptr || m->type == VarType::Empty ||
                control_.PropertyRef(static_cast<Prop>(m->dispid - kFirstPropertyDispId)).ref !=
                    a.ref)
                fault("expected the property " + prop);
        } else if (role[0] == '=') {
            if (!IsTemporary(a.ref)) fault("expected a temporary");
            const std::string v = role.substr(1);
            if (v == "''") {
                if (!IsZeroValue(sent) || a.type != VarType::Str) fault("expected \"\"");
            } else if (AsNumber(sent) != std::stod(v) || a.type == VarType::Str) {
                fault("sent " + std::to_string(AsNumber(sent)) + ", expected " + v);
            }
        } else if (role == "r" || role == "r1" || role == "r0") {
            if (!IsTemporary(a.ref)) fault("expected a temporary");
            if (!IsZeroValue(sent)) fault("a result must start at 0");
            resultKind = role == "r" ? 'r' : role[1];
            if (!answer && role != "r") answer = boolAnswer_;
        } else if (role == "R") {
            if (!IsTemporary(a.ref)) fault("expected a temporary");
            if (AsNumber(sent) != AsNumber(resultAnswer)) fault("expected the result's answer");
        } else {
            const void* var = pool_.Find(role);
            if (var == nullptr)
                fault("unknown role " + role);
            else if (var != a.ref)
                fault("expected the caller's " + role);
        }

        if (!a.byValue) {
            const double number = answer                  ? *answer
                                  : a.type == VarType::I2 ? 100.0 + k
                                  : a.type == VarType::I4 ? 7000.0 + k
                                                          : 0.5 + k;
            Write(a, number, "a" + std::to_string(k));
        }
        if (role == "r" || role == "r1" || role == "r0") resultAnswer = ReadValue(a);
    }

    ZelOptCmd120& control_;
    const Pool& pool_;
    const WrapperCase& case_;
    int16_t boolAnswer_;
    std::vector<ArgRef> previous_;
};

}  // namespace probe_detail

// Whether a case has a Boolean result, which is then run with several answers.
inline bool HasBooleanResult(const WrapperCase& wc) {
    using namespace probe_detail;
    for (const auto& e : Expectations(wc)) {
        const MemberInfo* info = FindEventByName(e.event);
        if (info == nullptr) continue;
        for (const auto& role : ExpandRoles(*info, e.roles))
            if (role.rfind("r1", 0) == 0 || role.rfind("r0", 0) == 0) return true;
    }
    return false;
}

// Runs one case on the control with the host answering boolAnswer to Boolean results;
// returns one line per fault (empty when the wrapper did exactly what the case says).
inline std::vector<std::string> RunCase(ZelOptCmd120& control, const WrapperCase& wc,
                                        int16_t boolAnswer) {
    using namespace probe_detail;
    Pool pool;
    ProbeHost host(control, pool, wc, boolAnswer);
    EventSink* before = control.eventSink();
    control.SetEventSink(&host);
    Result result;
    try {
        result = wc.call(control, pool);
    } catch (const std::exception& e) {
        host.faults.push_back(std::string("failed: ") + e.what());
    }
    control.SetEventSink(before);

    std::vector<std::string> faults = std::move(host.faults);
    std::vector<std::string> expectedNames;
    for (const auto& e : Expectations(wc)) {
        expectedNames.push_back(e.event);
        if (FindEventByName(e.event) == nullptr)
            faults.push_back(std::string(e.event) + " is no event");
    }
    if (host.names != expectedNames) {
        std::string got;
        for (const auto& n : host.names)
            got += " " + n;
        faults.push_back("raised:" + (got.empty() ? std::string(" nothing") : got));
    }

    Result expected = ExpectedReturn(wc.returns);
    switch (host.resultKind) {
        case 'r':
            expected = ValueAsResult(host.resultAnswer);
            break;
        case '1':
            expected = AsNumber(host.resultAnswer) == 1;
            break;
        case '0':
            expected = AsNumber(host.resultAnswer) != 0;
            break;
        default:
            break;
    }
    if (result != expected)
        faults.push_back("returned " + Describe(result) + ", expected " + Describe(expected));
    return faults;
}

}  // namespace pelmora::testing
