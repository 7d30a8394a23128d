// One user action for the scripted runner: a plain value a script parser can build, one
// action a line.
#pragma once

#include <optional>
#include <string>

#include "ui/UiPort.h"

namespace pelmora::ui {

struct UiAction {
    enum class Kind {
        Type,         // text into a text box (control; empty: the focused one)
        Key,          // a key (character code) in a control (empty: the focused one)
        Click,        // a button, an option button or a text box
        ClickCell,    // a cell of a grid (control; empty: the form's only grid)
        Resize,       // the client area of a sizable window, in twips
        CloseBox,     // the window's close box
        Answer,       // the button that answers the message box shown
        InputText,    // text typed into the text-input box, then OK
        InputCancel,  // the text-input box cancelled
        SaveAs,       // the file name chosen in the save dialog
        SaveCancel,   // the save dialog cancelled
    };

    Kind kind = Kind::Click;
    std::string control;
    std::string text;  // Type, InputText; SaveAs: the path
    int key = 0;
    int row = 0;  // ClickCell
    int col = 0;
    int width = 0;  // Resize
    int height = 0;
    std::optional<MsgAnswer> answer;  // Answer; nullopt: the box's default (first) button

    static UiAction Type(std::string control, std::string text);
    static UiAction Key(std::string control, int key);
    static UiAction Click(std::string control);
    static UiAction ClickCell(int row, int col, std::string grid = {});
    static UiAction Resize(int width, int height);
    static UiAction CloseBox();
    static UiAction Answer(std::optional<MsgAnswer> answer = std::nullopt);
    static UiAction InputText(std::string text);
    static UiAction InputCancel();
    static UiAction SaveAs(std::string path);
    static UiAction SaveCancel();

    bool operator==(const UiAction&) const = default;
};

// The action in words, for messages: `type "100" into txtX`, `answer Yes`.
std::string Describe(const UiAction& action);

}  // namespace pelmora::ui
