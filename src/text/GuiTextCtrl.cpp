/*
 * Completes the text control on top of GuiTextInput with the constructors, appending, the
 * value-text interface and the mapping of edit hooks to window commands. textEdited and
 * textEntered are called by the input layer after a user change or Return. Both go through report,
 * which dispatches through the owning window with the command source's id, so an embedding control
 * such as the search box can take the commands as its own.
 */
#include "text/GuiTextCtrl.h"

#include <cstdio>

#include "engine/GuiDraw.h"
#include "engine/GuiEngine.h"
#include "engine/GuiWindow.h"
#include "zentak/zkDebug.h"

// Delegates to the full constructor, with GuiDefaultFace as the font.
GuiTextCtrl::GuiTextCtrl(SDL_Rect rect, uint32_t flags)
    : GuiTextCtrl(nullptr, -1, rect.x, rect.y, rect.w, rect.h, GUI_COLOR_WHITE, GuiDefaultFace, flags) {}

GuiTextCtrl::GuiTextCtrl(GuiObject* parent, int id, int x, int y, int width, int height, SDL_Color color,
                         FT_Face face, uint32_t flags)
    : GuiTextInput(parent, id, x, y, width, height, color, face, flags) {
    // A diagnostic outside the debug statement's format, said at the level it belongs to: a
    // filter without info lines (errors only, or silence) does not get it.
    if (mFace && zkDebugOn(ZK_LEVEL_INFO)) {
        for (int i = 0; i < mFace->num_charmaps; ++i) {
            zkPrintLine(stdout, "Charmap %d: platform_id = %d, encoding_id = %d", i,
                        mFace->charmaps[i]->platform_id, mFace->charmaps[i]->encoding_id);
        }
    }
    // Lays out the empty text at the given size before first use.
    refreshLayout();
}

void GuiTextCtrl::appendText(const std::string& t) {
    if (t.empty()) {
        return;
    }
    // Inserting at mText.size() with length 0 appends; replaceBytes also keeps the layout current.
    replaceBytes(mText.size(), 0, t);
    // Taken from the layout's count, not the byte size, so the caret stays a code point index.
    mCursorIndex = codepointCount();
    resetSelection();
    ensureCursorVisible();
    invalidate();
    // Called directly rather than through a guard, so this counts as the program's change:
    // mOnTextChanged runs and no command is reported.
    textChangedByProgram();
}

bool GuiTextCtrl::getValueText(std::string& out) const {
    out = mText;
    return true;
}

bool GuiTextCtrl::setValueText(const std::string& text) {
    // Compared before setText replaces mText, so a command goes out only for a real change;
    // setText itself calls mOnTextChanged.
    const bool differs = text != mText;
    setText(text);
    if (differs) {
        report(GUI_CMD_TEXT_CHANGED);
    }
    return true;
}

void GuiTextCtrl::textEdited() {
    report(GUI_CMD_TEXT_CHANGED);
}

void GuiTextCtrl::textEntered() {
    report(GUI_CMD_TEXT_ENTERED);
}

void GuiTextCtrl::report(int cmd) {
    // Without a host, or with a null source (setCommandSource(nullptr)), nothing is reported;
    // param is always 0.
    if (mOwner && mCommandSource) {
        mOwner->dispatchCommand(cmd, mCommandSource->mId, 0, mCommandSource);
    }
}
