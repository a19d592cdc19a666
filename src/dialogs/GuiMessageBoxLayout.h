#pragma once
// What a message box looks like, computed from its message and style alone: wrapped lines,
// buttons, sizes and positions, the default button and the Escape result.

#include <SDL.h>

#include <cstddef>
#include <string>
#include <vector>

#include "dialogs/GuiMessageBoxDialog.h"

// One button of a message box; the id becomes the button's mId.
struct ButtonInfo {
    int id;
    std::string text;
};

// Button ids; the application accepts the dialog on 1 and cancels it on 0.
enum { GUI_MB_BUTTON_CANCEL = 0, GUI_MB_BUTTON_OK = 1, GUI_MB_BUTTON_YES = 2, GUI_MB_BUTTON_NO = 3 };

struct GuiMessageBoxLayout {
    std::vector<std::string> lines;
    std::vector<SDL_Rect> lineRects;  // one label per line
    std::vector<ButtonInfo> buttons;  // Yes, No, OK, Cancel as asked for, in this order
    std::vector<SDL_Rect> buttonRects;
    int iconSpace = 0;
    int width = 0;
    int height = 0;
    std::size_t defaultIndex = 0;
    bool markDefault = false;  // the default frame is drawn only when there is a choice
    ModalResult escapeResult = ModalResult::Cancel;
};

// The message split at line breaks and wrapped at blanks to at most maxBytes bytes per line
// (a longer word keeps a line of its own); an empty line stays, a line of blanks vanishes;
// never returns no line.
std::vector<std::string> GuiWrapMessage(const std::string& message, std::size_t maxBytes = 40);
GuiMessageBoxLayout GuiLayoutMessageBox(const std::string& message, long style);
// "ok", "yes", "no" or "cancel": the name a screenplay clicks.
const char* GuiMessageBoxButtonName(int id);
ModalResult GuiMessageBoxButtonResult(int id);
