/*
 * Answers questions about message-box button sets from one constant table: AnswersOf finds the
 * row, and the other functions work on the span it returns, so a new set needs only a new row.
 */
#include "ui/ButtonSets.h"

#include <algorithm>
#include <array>

namespace pelmora::ui {
namespace {

struct ButtonSet {
    MsgButtons buttons;
    // Holds up to three answers; places from count on are only filler and must not be read.
    std::array<MsgAnswer, 3> answers;
    std::size_t count;
};

constexpr ButtonSet kSets[] = {
    {MsgButtons::OK, {MsgAnswer::OK}, 1},
    {MsgButtons::OKCancel, {MsgAnswer::OK, MsgAnswer::Cancel}, 2},
    {MsgButtons::AbortRetryIgnore, {MsgAnswer::Abort, MsgAnswer::Retry, MsgAnswer::Ignore}, 3},
    {MsgButtons::YesNoCancel, {MsgAnswer::Yes, MsgAnswer::No, MsgAnswer::Cancel}, 3},
    {MsgButtons::YesNo, {MsgAnswer::Yes, MsgAnswer::No}, 2},
    {MsgButtons::RetryCancel, {MsgAnswer::Retry, MsgAnswer::Cancel}, 2},
};

}  // namespace

// The span points into the constant table, so it stays valid for the whole run.
std::span<const MsgAnswer> AnswersOf(MsgButtons buttons) {
    for (const ButtonSet& set : kSets)
        if (set.buttons == buttons) return {set.answers.data(), set.count};
    return {kSets[0].answers.data(), kSets[0].count};  // out of range: as the platform, OK
}

bool Offers(MsgButtons buttons, MsgAnswer answer) {
    const std::span<const MsgAnswer> answers = AnswersOf(buttons);
    return std::find(answers.begin(), answers.end(), answer) != answers.end();
}

std::optional<MsgAnswer> EscapeAnswer(MsgButtons buttons) {
    if (Offers(buttons, MsgAnswer::Cancel)) return MsgAnswer::Cancel;
    const std::span<const MsgAnswer> answers = AnswersOf(buttons);
    if (answers.size() == 1 && answers.front() == MsgAnswer::OK) return MsgAnswer::OK;
    return std::nullopt;
}

// Relies on AnswersOf never returning an empty span, which holds as every row has at least one
// answer.
MsgAnswer DefaultAnswer(MsgButtons buttons) {
    return AnswersOf(buttons).front();
}

}  // namespace pelmora::ui
