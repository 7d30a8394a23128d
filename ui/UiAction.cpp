/*
 * Builds action values and puts them into words for error messages. Each factory sets the kind and
 * the fields that kind uses, leaving the rest at their defaults, so two actions built from the
 * same arguments compare equal. Describe reads back the same fields, so a new kind needs a
 * factory, a case there and a runner that accepts it.
 */
#include "ui/UiAction.h"

#include <utility>

namespace pelmora::ui {
namespace {

const char* AnswerName(MsgAnswer a) {
    switch (a) {
        case MsgAnswer::OK:
            return "OK";
        case MsgAnswer::Cancel:
            return "Cancel";
        case MsgAnswer::Abort:
            return "Abort";
        case MsgAnswer::Retry:
            return "Retry";
        case MsgAnswer::Ignore:
            return "Ignore";
        case MsgAnswer::Yes:
            return "Yes";
        case MsgAnswer::No:
            return "No";
    }
    return "?";
}

// An empty name stands for the control that has the focus, so the message says so instead of
// leaving a gap.
std::string InControl(const std::string& control) {
    return control.empty() ? std::string("the focused control") : control;
}

}  // namespace

UiAction UiAction::Type(std::string control, std::string text) {
    UiAction a;
    a.kind = Kind::Type;
    a.control = std::move(control);
    a.text = std::move(text);
    return a;
}

UiAction UiAction::Key(std::string control, int key) {
    UiAction a;
    a.kind = Kind::Key;
    a.control = std::move(control);
    a.key = key;
    return a;
}

UiAction UiAction::Click(std::string control) {
    UiAction a;
    a.kind = Kind::Click;
    a.control = std::move(control);
    return a;
}

// The grid comes last here, unlike the control in the other factories, so that it can be left out:
// ClickCell(2, 1) has an empty control and is described as "click cell (2, 1) of the grid".
UiAction UiAction::ClickCell(int row, int col, std::string grid) {
    UiAction a;
    a.kind = Kind::ClickCell;
    a.control = std::move(grid);
    a.row = row;
    a.col = col;
    return a;
}

UiAction UiAction::Resize(int width, int height) {
    UiAction a;
    a.kind = Kind::Resize;
    a.width = width;
    a.height = height;
    return a;
}

UiAction UiAction::CloseBox() {
    UiAction a;
    a.kind = Kind::CloseBox;
    return a;
}

// An empty answer is kept as it is and resolved when the box is shown, because the default depends
// on that box's buttons.
UiAction UiAction::Answer(std::optional<MsgAnswer> answer) {
    UiAction a;
    a.kind = Kind::Answer;
    a.answer = answer;
    return a;
}

UiAction UiAction::InputText(std::string text) {
    UiAction a;
    a.kind = Kind::InputText;
    a.text = std::move(text);
    return a;
}

UiAction UiAction::InputCancel() {
    UiAction a;
    a.kind = Kind::InputCancel;
    return a;
}

// The path shares the text field with typed text; the kind tells them apart.
UiAction UiAction::SaveAs(std::string path) {
    UiAction a;
    a.kind = Kind::SaveAs;
    a.text = std::move(path);
    return a;
}

UiAction UiAction::SaveCancel() {
    UiAction a;
    a.kind = Kind::SaveCancel;
    return a;
}

// The phrases start with a bare verb so that they read on after "cannot". Key("txtX", 13) gives
// "press key 13 in txtX": the code is printed as a number, which also works for control
// characters.
std::string Describe(const UiAction& a) {
    switch (a.kind) {
        case UiAction::Kind::Type:
            return "type \"" + a.text + "\" into " + InControl(a.control);
        case UiAction::Kind::Key:
            return "press key " + std::to_string(a.key) + " in " + InControl(a.control);
        case UiAction::Kind::Click:
            return "click " + a.control;
        case UiAction::Kind::ClickCell:
            return "click cell (" + std::to_string(a.row) + ", " + std::to_string(a.col) + ") of " +
                   (a.control.empty() ? std::string("the grid") : a.control);
        case UiAction::Kind::Resize:
            return "resize to " + std::to_string(a.width) + " x " + std::to_string(a.height);
        case UiAction::Kind::CloseBox:
            return "close the window";
        case UiAction::Kind::Answer:
            // Without an explicit answer the text is "answer the default", since the action alone
            // does not know the box's buttons.
            return std::string("answer ") + (a.answer ? AnswerName(*a.answer) : "the default");
        case UiAction::Kind::InputText:
            return "enter \"" + a.text + "\" in the input box";
        case UiAction::Kind::InputCancel:
            return "cancel the input box";
        case UiAction::Kind::SaveAs:
            return "save as \"" + a.text + "\"";
        case UiAction::Kind::SaveCancel:
            return "cancel the save dialog";
    }
    // Reached only by a kind value outside the enumeration.
    return "?";
}

}  // namespace pelmora::ui
