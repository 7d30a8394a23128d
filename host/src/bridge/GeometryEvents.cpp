/*
 * Binds event names to zelgeo functions and derives the argument handling from each function's
 * signature at compile time. A table entry holds a plain function pointer and the argument count
 * it expects; calling it loads the parameters from the event, runs the function and writes the
 * outputs back. The arguments are reached by position without a check, so the count must be
 * compared before the call.
 */
#include "bridge/GeometryEvents.h"

#include <map>
#include <tuple>
#include <type_traits>
#include <utility>

#include "zelgeo.h"

namespace zelsim {
namespace {

// A parameter of the function from argument i: a double by value, or a pointer to a
// double that is copied in and written back.
template <typename P>
struct Param;

// The primary template has no definition, so binding a function with a parameter other than double
// or double* fails to compile.
template <>
struct Param<double> {
    double value = 0;
    void Load(const Args& a, std::size_t i) { value = a.Number(i); }
    double Pass() { return value; }
    void Store(const Args&, std::size_t) const {}
};

// The function works on this local double rather than on the event's memory, so an i2 or i4
// argument can also serve: it is widened on Load and rounded back on Store.
template <>
struct Param<double*> {
    double value = 0;
    void Load(const Args& a, std::size_t i) { value = a.Number(i); }
    double* Pass() { return &value; }
    void Store(const Args& a, std::size_t i) const { a.SetNumber(i, value); }
};

template <typename R, typename... P, std::size_t... I>
void CallWith(R (*fn)(P...), const Args& a, std::index_sequence<I...>) {
    // Must live until the Store step, since Pass hands out pointers into these objects.
    std::tuple<Param<P>...> params;
    (std::get<I>(params).Load(a, I), ...);
    // A void call has no value to keep, so this is decided at compile time.
    if constexpr (std::is_void_v<R>) {
        fn(std::get<I>(params).Pass()...);
    } else {
        const R result = fn(std::get<I>(params).Pass()...);
        // The result sits right after the parameters: for a function of four parameters it is
        // argument 4, counted from 0.
        a.SetNumber(sizeof...(P), static_cast<double>(result));
    }
    (std::get<I>(params).Store(a, I), ...);
}

using Binding = GeometryCall;

template <auto Fn>
struct Bound;

template <typename R, typename... P, R (*Fn)(P...)>
struct Bound<Fn> {
    static void Call(const Args& a) { CallWith(Fn, a, std::index_sequence_for<P...>{}); }
    // Four parameters with a return value make 5 arguments, a void function of four makes 4.
    static constexpr std::size_t kArgs = sizeof...(P) + (std::is_void_v<R> ? 0 : 1);
};

template <auto Fn>
Binding Bind() {
    return {&Bound<Fn>::Call, Bound<Fn>::kArgs};
}

const std::map<std::string, Binding, std::less<>>& Table() {
    // Built on the first call and shared afterwards; std::less<> lets a string_view be looked up
    // without building a string.
    static const std::map<std::string, Binding, std::less<>> table = {
        {"ZelSubKakudo", Bind<&SubKakudo>()},
        {"ZelSubKakudoD", Bind<&SubKakudoD>()},
        {"ZelNormalizeDegree", Bind<&NormalizeDegree>()},
        {"ZelParallel", Bind<&Parallel>()},
        {"ZelGetPerpend", Bind<&GetPerpend>()},
        {"ZelGetIntersection", Bind<&GetIntersection>()},
        {"ZelGetInterCircleLine", Bind<&GetInterCircleLine>()},
        {"ZelGetInterCircleSegment", Bind<&GetInterCircleSegment>()},
        {"ZelGetInterArcLine", Bind<&GetInterArcLine>()},
        {"ZelGetInterArcSegment", Bind<&GetInterArcSegment>()},
        {"ZelGetInterArcArc", Bind<&GetInterArcArc>()},
        {"ZelGetInterCircleArc", Bind<&GetInterCircleArc>()},
        {"ZelGetInterCircleCircle", Bind<&GetInterCircleCircle>()},
        {"ZelOnArcCheck", Bind<&OnArcCheck>()},
        {"ZelClipCode", Bind<&ClipCode>()},
        {"ZelGetArcPoint", Bind<&GetArcPoint>()},
    };
    return table;
}

}  // namespace

GeometryCall FindGeometryEvent(std::string_view name) {
    const auto& table = Table();
    auto it = table.find(name);
    return it == table.end() ? GeometryCall{} : it->second;
}

bool AnswerGeometryEvent(const std::string& name, const Args& args) {
    const auto& table = Table();
    auto it = table.find(name);
    // A differing count is refused here, before anything is read or written.
    if (it == table.end() || it->second.argCount != args.size()) return false;
    it->second.call(args);
    return true;
}

std::vector<GeometryBinding> GeometryBindings() {
    std::vector<GeometryBinding> out;
    for (const auto& [name, b] : Table())
        out.push_back({name, b.argCount});
    return out;
}

}  // namespace zelsim
