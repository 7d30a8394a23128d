/*
 * Runs a small state machine on the prompts: a pick is stored according to the stage it arrives
 * in, and the dialog's values wait as text. Entering the measuring stage combines them into a
 * reference, so picks and form must have arrived by then.
 */
#include "ReferenceWatch.h"

#include <string_view>

namespace zelsim::gui {
namespace {

// The command's prompts for the reference picks and the measuring one.
constexpr std::string_view kOriginPrompt = "原点を指示";
constexpr std::string_view kKnown1Prompt = "既知点1点目を指示";
constexpr std::string_view kKnown2Prompt = "既知点2点目を指示";
constexpr std::string_view kMeasuringPrompt = "測定点を指示";

}  // namespace

bool ReferenceWatch::OnPrompt(const std::string& prompt) {
    Stage stage = Stage::None;
    // The reference prompts must match exactly, while the measuring one may carry more text, as in
    // "測定点を指示 ： ESC で終了".
    if (prompt == kOriginPrompt)
        stage = Stage::Origin;
    else if (prompt == kKnown1Prompt)
        stage = Stage::Known1;
    else if (prompt == kKnown2Prompt)
        stage = Stage::Known2;
    else if (prompt.find(kMeasuringPrompt) != std::string::npos)
        stage = Stage::Measuring;
    // A repeated prompt changes nothing, so the reference outlasts each further measuring prompt.
    if (stage == stage_) return false;
    if (stage == Stage::Origin || stage == Stage::Known1) {
        // A reference is asked for anew: the one before is no longer in force.
        reference_.reset();
        check_.reset();
        form_.reset();
        twoPoints_ = stage == Stage::Known1;
    }
    stage_ = stage;
    if (stage != Stage::Measuring || reference_) return false;
    Fix();
    return reference_.has_value();
}

void ReferenceWatch::OnPick(Point2 drawing) {
    // Both methods keep their first point in drawn1_; another pick in the same stage overwrites
    // it.
    if (stage_ == Stage::Origin || stage_ == Stage::Known1)
        drawn1_ = drawing;
    else if (stage_ == Stage::Known2)
        drawn2_ = drawing;
}

void ReferenceWatch::OnReferenceForm(ReferenceForm form) {
    form_ = std::move(form);
}

void ReferenceWatch::Reset() {
    *this = ReferenceWatch();
}

void ReferenceWatch::Fix() {
    // Without a form, or with a box that is not a number, reference_ stays empty and OnPrompt
    // returns false.
    if (!form_) return;
    const auto x = TypedNumber(form_->x), y = TypedNumber(form_->y);
    if (!x || !y) return;
    if (!twoPoints_) {
        if (const auto angle = PackedDmsDegrees(form_->angle))
            reference_ = SurveyReference::FromOrigin(drawn1_, {*x, *y}, *angle);
        return;
    }
    const auto x2 = TypedNumber(form_->x2), y2 = TypedNumber(form_->y2);
    if (!x2 || !y2) return;
    reference_ = SurveyReference::FromKnownPoints(drawn1_, {*x, *y}, drawn2_, {*x2, *y2});
    if (reference_) check_ = CheckKnownPoints(drawn1_, {*x, *y}, drawn2_, {*x2, *y2});
}

}  // namespace zelsim::gui
