#pragma once

#include <ft2build.h>
#include FT_FREETYPE_H

#include <functional>
#include <string>

#include "core/GuiObject.h"

class GuiTextCtrl;

/// A single-line search box: a magnifier on the left, an embedded single-line editor in the
/// middle and, while there is text, a cross on the right that clears it. Every change of the
/// text calls mOnSearchChanged once (one typed character, one paste, one clear). What the
/// user changes (and a setValueText) is also reported as GUI_CMD_TEXT_CHANGED, Return as
/// GUI_CMD_TEXT_ENTERED, both with the search field as source; setText reports nothing.
///
/// The editor is not a child of the window: the box places it, hands it its mouse events and
/// draws it. The keyboard focus goes to the editor itself, so keys and typed text reach it
/// straight from the window.
class GuiSearchCtrl : public GuiObject {
public:
    /// A search box at (x, y) in window pixels whose commands carry id. It is drawn white
    /// whatever bgColor says (bgColor is kept as mColor); face is the editor's font, not owned.
    GuiSearchCtrl(GuiObject* parent, int id, int x, int y, int width, int height, SDL_Color bgColor,
                  FT_Face face);
    /// Deletes the editor and makes the window forget it (focus, caret).
    ~GuiSearchCtrl() override;

    /// The search text, UTF-8.
    const std::string& getText() const;
    /// Replaces the search text as the program's change: runs the callbacks (mOnSearchChanged)
    /// when the text changes, reports no command.
    void setText(const std::string& text);
    /// True while there is text, so the clear cross is shown and a press on it empties the box.
    bool hasClearButton() const;
    /// The area of the clear cross in window pixels: the box's right 20 pixels, full height.
    SDL_Rect clearButtonRect() const;
    /// The embedded editor, owned by the box; for reading its caret and selection.
    GuiTextCtrl* editor() const { return mTextCtrl; }

    // GuiObject.
    bool getValueText(std::string& out) const override;
    bool setValueText(const std::string& text) override;
    bool wantsRenderCache() const override { return true; }
    const char* className() const override { return "GuiSearchCtrl"; }
    /// Tab visits its field: the editor stands in the focus order in place of the box.
    void collectFocusable(std::vector<GuiObject*>& out) override;
    void update(Uint32 now) override;
    void render(SDL_Renderer* renderer) override;
    void onMouseDown(GuiEvent& ge, const SDL_MouseButtonEvent& e) override;
    void onMouseUp(GuiEvent& ge, const SDL_MouseButtonEvent& e) override;
    void onMouseMotion(GuiEvent& ge, const SDL_MouseMotionEvent& e) override;
    void refreshLayout() override;
    void setOwner(IGuiHost* host) override;

    /// Called once after every change of the text, the user's or the program's; may be empty.
    std::function<void()> mOnSearchChanged;

private:
    void drawMagnifier(SDL_Renderer* renderer) const;
    void drawCross(SDL_Renderer* renderer) const;
    void focusEditor();

    GuiTextCtrl* mTextCtrl;
};
