/*
 * Builds a modal text-entry dialog with a message label, a text field (one line or multiline)
 * preloaded with a value, and OK and Cancel buttons placed from the class's pixel constants.
 * handleEvent sets mInHandleEvent around the base handling. onAccept uses that flag to tell a
 * click on OK, which arrives inside, from the host's Enter, which arrives outside. mAccepted
 * records how the dialog closed, and GuiInputBox opens the dialog modally at its default size with
 * the field focused.
 */
#include "dialogs/GuiInputDialog.h"

#include "controls/GuiButton.h"
#include "controls/GuiLabel.h"
#include "dialogs/GuiOpenModalDialog.h"
#include "engine/GuiDraw.h"
#include "engine/GuiEngine.h"
#include "i18n/GuiTranslation.h"
#include "text/GuiTextCtrl.h"

namespace {

int fieldHeight(std::int64_t style) {
    return style == GUI_INPUT_MULTILINE ? GuiInputDialog::MULTILINE_HEIGHT : GuiInputDialog::LINE_HEIGHT;
}

}  // namespace

// The 93 pixels break down as a 12 margin, the 20 message line, an 8 gap, 16 between field and
// buttons, 25 of buttons and a 12 bottom margin; one line gives 24 + 93 = 117.
int GuiInputDialog::defaultHeight(std::int64_t style) {
    return fieldHeight(style) + 93;
}

GuiInputDialog::GuiInputDialog(AppWindow* aw, int id, int x, int y, int width, int height, SDL_Color color,
                               const std::string& message, const std::string& value, std::int64_t style)
    : GuiDialog(aw, id, x, y, width, height, color), mStyle(style) {
    addChild(new GuiLabel(this, -1, PADDING, PADDING, width - 2 * PADDING, LABEL_HEIGHT, GUI_COLOR_BLACK,
                          message, GuiDefaultFont, GUI_LABEL_ALIGN_LEFT));
    const uint32_t flags = style == GUI_INPUT_MULTILINE ? GUI_TEXTCTRL_MULTILINE : GUI_TEXTCTRL_NONE;
    mTextCtrl = addChild(new GuiTextCtrl(this, -1, PADDING, PADDING + LABEL_HEIGHT + GAP, width - 2 * PADDING,
                                         fieldHeight(style), GUI_COLOR_WHITE, GuiDefaultFace, flags));
    mTextCtrl->appendText(value);
    // Buttons sit 37 pixels above the bottom edge; at the default width of 420, OK spans x 200–300
    // and Cancel spans 308–408.
    mOkButton = addChild(new GuiButton(this, 1, width - 220, height - 37, BUTTON_WIDTH, BUTTON_HEIGHT,
                                       GUI_COLOR_FACE, GuiTr("OK"), GuiDefaultFont, 0));
    mCancelButton = addChild(new GuiButton(this, 0, width - 112, height - 37, BUTTON_WIDTH, BUTTON_HEIGHT,
                                           GUI_COLOR_FACE, GuiTr("Cancel"), GuiDefaultFont, 0));
    mTextCtrl->setName("input");
    mOkButton->setName("ok");
    mCancelButton->setName("cancel");
}

std::string GuiInputDialog::getValue() const {
    return mTextCtrl->text();
}

void GuiInputDialog::handleEvent(GuiEvent& ge) {
    mInHandleEvent = true;
    GuiDialog::handleEvent(ge);
    mInHandleEvent = false;
}

// Outside the dialog's own handling the accept is the host's Enter key: in a block with the
// focus in the field it starts a new line instead. A click on OK comes from inside.
void GuiInputDialog::onAccept() {
    if (!mInHandleEvent && mStyle == GUI_INPUT_MULTILINE && mTextCtrl->mHasFocus) {
        // A key-down for Return is built and handed straight to the field, so the field handles it
        // as a typed Return; e lives on the stack, so ge.raw is valid only during this call.
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.windowID = mAppWindow ? mAppWindow->id : 0;
        e.key.state = SDL_PRESSED;
        e.key.keysym.sym = SDLK_RETURN;
        e.key.keysym.scancode = SDL_SCANCODE_RETURN;
        GuiEvent ge;
        ge.raw = &e;
        ge.window_id = e.key.windowID;
        ge.mEventObject = mTextCtrl;
        ge.mId = mTextCtrl->mId;
        mTextCtrl->handleEvent(ge);
        return;
    }
    // Set before the base call runs, so the flag is already in place for whatever closing the
    // dialog triggers.
    mAccepted = true;
    GuiDialog::onAccept();
}

void GuiInputDialog::onCancel() {
    mAccepted = false;
    GuiDialog::onCancel();
}

GuiInputDialog* GuiInputBox(const std::string& message, const std::string& caption, const std::string& value,
                            std::int64_t style) {
    auto* dialog = GuiOpenModalDialog<GuiInputDialog>(
        caption, GuiInputDialog::defaultWidth(), GuiInputDialog::defaultHeight(style), message, value, style);
    // Null when GuiOpenModalDialog made no dialog, for example without a main window; nothing is
    // focused then.
    if (dialog) {
        dialog->setFocus(dialog->getTextCtrl());
    }
    return dialog;
}
