#pragma once

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdint>
#include <string>

#include "text/GuiTextInput.h"

/// The toolkit's one text editor: single- or multi-line, UTF-8, laid out glyph by glyph with
/// FreeType (GuiTextLayout), with caret, selection, clipboard, word wrap and two scroll bars.
/// It is built in layers: the edit and selection model (GuiTextEditModel, every change of the
/// text through replaceBytes), the view with scrolling, drawing and the caret's blink
/// (GuiTextView), and the input mapping of mouse, keys and clipboard (GuiTextInput). This
/// class is the one programs use.
///
/// It reports GUI_CMD_TEXT_CHANGED after every event in which the user changed its text and
/// after a setValueText that changed it (a screenplay's set), and GUI_CMD_TEXT_ENTERED for
/// Return in a one-line field; param 0. The program's own setText and appendText call
/// mOnTextChanged but report nothing.
class GuiTextCtrl : public GuiTextInput {
public:
    /// A field at (x, y) in window pixels whose commands carry id, in face (not owned) with the
    /// GuiTextCtrlFlags in flags. It is drawn white whatever color says (kept as mColor).
    GuiTextCtrl(GuiObject* parent, int id, int x, int y, int width, int height, SDL_Color color, FT_Face face,
                uint32_t flags);
    /// White, in the default font, without parent and with id -1: one line, or with flags
    /// (GUI_TEXTCTRL_MULTILINE, …) more.
    explicit GuiTextCtrl(SDL_Rect rect, uint32_t flags = GUI_TEXTCTRL_NONE);

    /// Appends t, puts the caret at the end, clears the selection and scrolls the caret into
    /// view. Calls mOnTextChanged (unless t is empty) and reports no command.
    void appendText(const std::string& t);
    /// The object whose id and name the field's commands carry: the field itself (the
    /// default), the control that embeds it (the search field), or null for none (an editor
    /// whose owner reports the outcome itself).
    void setCommandSource(GuiObject* source) { mCommandSource = source; }

    // GuiObject.
    bool getValueText(std::string& out) const override;
    /// Replaces the text as the user would: the caret is kept where it fits, the selection is
    /// cleared, and GUI_CMD_TEXT_CHANGED is reported when the text changed. Always true.
    bool setValueText(const std::string& text) override;
    bool wantsMouseWheel() const override { return mMultiLine; }
    bool wantsRenderCache() const override { return true; }
    const char* className() const override { return "GuiTextCtrl"; }
    bool acceptsFocus() const override { return true; }
    /// Tab is a key of the field (it types a tab; a read-only field ignores it): Ctrl+Tab
    /// leaves it.
    bool usesTabKey() const override { return true; }

protected:
    void textEdited() override;
    void textEntered() override;

private:
    void report(int cmd);

    GuiObject* mCommandSource = this;
};
