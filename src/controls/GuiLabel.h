#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <string>

#include "core/GuiObject.h"

/// Bits of GuiLabel::mFlags.
enum {
    GUI_LABEL_ALIGN_LEFT = 1,      ///< left-aligned instead of centred
    GUI_LABEL_TRUNCATE_START = 2,  ///< shortened at the start with an ellipsis when too wide
};

/// One line of black text, centred or left-aligned; with GUI_LABEL_TRUNCATE_START a text too
/// wide for the control is shown as "…" followed by its tail, cut at a path separator where
/// one is left. No background is drawn. The text is centred vertically.
class GuiLabel : public GuiObject {
public:
    /// A label showing text in font; flags are GUI_LABEL_* bits (0: centred). color is kept
    /// but not drawn.
    GuiLabel(GuiObject* parent, int id, int x, int y, int width, int height, SDL_Color color,
             const std::string& text, TTF_Font* font, int flags);
    /// Black text on the window's face in the default font, left-aligned unless flags say
    /// otherwise.
    GuiLabel(const std::string& text, SDL_Rect rect, int flags = GUI_LABEL_ALIGN_LEFT);

    /// The text to draw; the shortened form is recomputed only when the text or width changed.
    const std::string& displayText();

    const char* className() const override { return "GuiLabel"; }
    bool repaintsOnInvalidate() const override { return true; }
    /// Its text is one unscaled copy (its shortened form is never longer than the text).
    bool drawsExactlyUnderClip() const override;

    bool acceptsClickAnywhere() const override { return true; }
    void render(SDL_Renderer* renderer) override;
    /// The whole text, not its shortened form.
    bool getValueText(std::string& out) const override;
    /// Replaces the text and redraws; always true. Reports nothing.
    bool setValueText(const std::string& text) override;

    /// The text. Written directly, it needs invalidate() to be seen; setValueText does both.
    std::string mLabel;
    /// Font of the text; not owned.
    TTF_Font* mFont;
    /// The colour given at construction; not drawn.
    SDL_Color mBaseColor;
    /// GUI_LABEL_* bits.
    int mFlags;
    /// The shortened text (mDisplayText) and the text (mDisplaySource) and width
    /// (mDisplayWidth, -1 before the first) it was made for.
    /// @{
    std::string mDisplaySource;
    std::string mDisplayText;
    int mDisplayWidth = -1;
    /// @}

private:
    bool fits(const std::string& text) const;
    std::string shortenAtStart() const;
};
