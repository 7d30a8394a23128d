#include "command/MeasuringStep.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "command/Func_1.h"
#include "control/CommandEndings.h"
#include "control/RuntimeError.h"
#include "control/ZelOptCmd120.h"
#include "ui/UiPort.h"

namespace pelmora {
namespace {

constexpr double kMillimetresPerMetre = 1000.0;

// The texts of the name input box.
constexpr const char* kNamePrompt = "測点名を入力してください";
constexpr const char* kNameTitle = "点名入力";

std::string PointName(const CommandState& state, int64_t number) {
    switch (state.namingMode) {
        case 0:
            return state.namePrefix + std::to_string(number);
        case 1: {
            // Cancelled or emptied: the point keeps an empty name; its label is still written.
            std::optional<std::string> typed =
                ui::CurrentUiPort().InputBox(kNamePrompt, kNameTitle, std::to_string(number));
            return typed.value_or(std::string());
        }
        default:
            return {};
    }
}

// Room for the points of a whole run as most are: pickStep (16-bit) counts one measured point
// a step, so a run without steps back stores at most this many. Beyond, the room doubles.
constexpr size_t kRunRoom = 32768;

// The store grows to hold indices 0 to index, keeping the points before it, and takes the new
// point at index. Room is reserved for a run's points at its first and then geometrically:
// a step neither fills an element it then overwrites nor moves the points already stored
// (memory reserved and not written takes no page of its own). A step that fails to allocate
// leaves the store as it was.
void AppendPoint(std::vector<MeasuredPoint>& points, size_t index, MeasuredPoint&& point) {
    if (points.size() != index) points.resize(index);  // only when the count was set apart
    if (points.size() == points.capacity())
        points.reserve(std::max(kRunRoom, points.capacity() * 2));
    points.push_back(std::move(point));
}

template <typename T>
T Incremented(T value) {
    if (value == std::numeric_limits<T>::max()) throw RuntimeError(kErrOverflow);
    return static_cast<T>(value + 1);
}

}  // namespace

SurveyXY DrawingToSurvey(const CommandState& state, double drawX, double drawY) {
    const double n1 = state.drawY1 / kMillimetresPerMetre;
    const double e1 = state.drawX1 / kMillimetresPerMetre;
    const double n = drawY / kMillimetresPerMetre;
    const double e = drawX / kMillimetresPerMetre;
    const double a = Func_1::DirectionAngle(n1, e1, n, e);
    const double d = Func_1::PointDistance(n1, e1, n, e);
    double t = a - state.rotationAngle;
    Func_1::NormalizeAngle(t);
    return {Func_1::PolarX(state.knownX1, t, d), Func_1::PolarY(state.knownY1, t, d)};
}

void DeriveRotationAngle(CommandState& state) {
    // Derived again before every measurement, as anything may have rewritten the reference
    // meanwhile; from the same inputs, bit for bit, the result is the last one.
    using Inputs = std::array<std::uint64_t, 8>;
    struct Derived {
        bool valid = false;
        Inputs inputs{};
        double rotation = 0.0;
    };
    static Derived last;
    const Inputs inputs{
        std::bit_cast<std::uint64_t>(state.drawX1),  std::bit_cast<std::uint64_t>(state.drawY1),
        std::bit_cast<std::uint64_t>(state.drawX2),  std::bit_cast<std::uint64_t>(state.drawY2),
        std::bit_cast<std::uint64_t>(state.knownX1), std::bit_cast<std::uint64_t>(state.knownY1),
        std::bit_cast<std::uint64_t>(state.knownX2), std::bit_cast<std::uint64_t>(state.knownY2)};
    if (!last.valid || last.inputs != inputs) {
        const double drawn = Func_1::DirectionAngle(
            state.drawY1 / kMillimetresPerMetre, state.drawX1 / kMillimetresPerMetre,
            state.drawY2 / kMillimetresPerMetre, state.drawX2 / kMillimetresPerMetre);
        const double surveyed =
            Func_1::DirectionAngle(state.knownX1, state.knownY1, state.knownX2, state.knownY2);
        // Kept only once derived: inputs that raise leave the last result.
        last.rotation = drawn - surveyed;
        last.inputs = inputs;
        last.valid = true;
    }
    state.rotationAngle = last.rotation;
}

bool MeasurePoint(CommandState& state, ZelOptCmd120& host) {
    state.pickX = host.gcx;
    state.pickY = host.gcy;
    // Computed in full before the store is touched: a bad pick leaves it as it was.
    const SurveyXY survey = DrawingToSurvey(state, state.pickX, state.pickY);

    if (state.pointCount < 0) throw RuntimeError(kErrSubscriptOutOfRange);
    const size_t index = static_cast<size_t>(state.pointCount);
    // The host may end the command in the name box or in any event below, which releases
    // the store: the point is built and labelled from copies, and the step stops as soon
    // as it sees the end.
    const CommandEndWatch watch;
    MeasuredPoint point;
    point.name = PointName(state, static_cast<int64_t>(state.pointCount) + 1);
    if (watch.ended()) return false;
    point.surveyX = survey.x;
    point.surveyY = survey.y;
    point.drawX = state.pickX;
    point.drawY = state.pickY;
    AppendPoint(state.points, index, std::move(point));

    // One undo step and one new group for the marker and its label.
    host.ZelIncNumberUndo();
    if (watch.ended()) return false;
    int32_t no = 0;
    int32_t group = host.ZelNewGroup(no);
    if (watch.ended()) return false;
    host.ZelSetCGroup(group);
    if (watch.ended()) return false;
    // Whether the host accepted the marker or the label does not matter to the store.
    host.ZelSetPoint(state.pickX, state.pickY);
    if (watch.ended()) return false;
    double height = 0.0;
    double rotation = 0.0;
    int16_t anchor = 0;
    std::string label = state.points[index].name;
    host.ZelSetText(label, state.pickX, state.pickY, height, rotation, anchor);
    if (watch.ended()) return false;
    state.points[index].name = label;  // the point's own variable, as far as the host sees

    const int32_t pointCount = Incremented(state.pointCount);
    const int16_t pickStep = Incremented(state.pickStep);
    state.pointCount = pointCount;
    state.pickStep = pickStep;
    return true;
}

}  // namespace pelmora
