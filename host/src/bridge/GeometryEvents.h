// The plane-geometry events (ZelSubKakudo .. ZelGetArcPoint) answered by zelgeo's
// functions of the same names: the event's arguments are the function's parameters in
// order, followed by result where the function returns a value.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "abi/Args.h"

namespace zelsim {

// Answers the event of that name; false when zelgeo has no function for it.
bool AnswerGeometryEvent(const std::string& name, const Args& args);

// The answer of the event of that name, for a caller that looks it up once: it answers
// only events of argCount arguments. call is nullptr when zelgeo has no function for it.
struct GeometryCall {
    void (*call)(const Args&) = nullptr;
    std::size_t argCount = 0;
};
GeometryCall FindGeometryEvent(std::string_view name);

// The events so answered with the argument count each binding expects.
struct GeometryBinding {
    std::string event;
    std::size_t argCount;
};
std::vector<GeometryBinding> GeometryBindings();

}  // namespace zelsim
