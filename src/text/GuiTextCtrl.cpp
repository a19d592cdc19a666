#include "text/GuiTextCtrl.h"

#include <cstdio>

#include "zentak/zkDebug.h"

GuiTextCtrl::GuiTextCtrl(GuiObject* parent, int id, int x, int y, int width, int height, SDL_Color color,
                         FT_Face face, uint32_t flags)
    : GuiTextInput(parent, id, x, y, width, height, color, face, flags) {
    // A diagnostic outside the debug statement's format, said at the level it belongs to: a
    // filter without info lines (errors only, or silence) does not get it.
    if (mFace && (zentak_debug_filter & ZK_LEVEL_INFO)) {
        for (int i = 0; i < mFace->num_charmaps; ++i) {
            zkPrintLine(stdout, "Charmap %d: platform_id = %d, encoding_id = %d", i,
                        mFace->charmaps[i]->platform_id, mFace->charmaps[i]->encoding_id);
        }
    }
    refreshLayout();
}

void GuiTextCtrl::appendText(const std::string& t) {
    if (t.empty()) {
        return;
    }
    replaceBytes(mText.size(), 0, t);
    mCursorIndex = codepointCount();
    resetSelection();
    ensureCursorVisible();
    invalidate();
    if (mOnTextChanged) {
        mOnTextChanged();
    }
}

bool GuiTextCtrl::getValueText(std::string& out) const {
    out = mText;
    return true;
}

bool GuiTextCtrl::setValueText(const std::string& text) {
    setText(text);
    return true;
}
