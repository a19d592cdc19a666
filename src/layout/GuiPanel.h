#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <string>

#include "layout/GuiContainer.h"

/// A container that groups its children in a rectangle, optionally under a titled frame,
/// and can lay them out with a sizer below the title. Children reaching beyond the panel are
/// cut at its edge.
class GuiPanel : public GuiContainer {
public:
    /// A panel filled with color. A non-empty title with a titleFont draws a grey frame with
    /// the title in its top line; an empty title or a null font draws none.
    GuiPanel(GuiObject* parent, int id, int x, int y, int width, int height, SDL_Color color,
             const std::string& title, TTF_Font* titleFont);

    /// With a sizer, lays the children out below the title line (4 pixels below the title's
    /// font height when there is a frame, else from the top edge).
    void layout() override;
    /// Moves and resizes the panel; the children keep their places in it.
    void reposition(int x, int y, int w, int h);

    /// The title, empty for none.
    const std::string& getTitle() const { return mTitle; }
    /// Changes the title (empty removes the frame), lays out again and redraws.
    void setTitle(const std::string& title);
    /// Changes the title's font (null removes the frame; not owned), lays out again and
    /// redraws.
    void setTitleFont(TTF_Font* font);

    const char* className() const override { return "GuiPanel"; }
    bool repaintsOnInvalidate() const override { return true; }
    void render(SDL_Renderer* renderer) override;

    /// The title, empty for none (setTitle).
    std::string mTitle;
    /// The title's font, null for none (setTitleFont); not owned.
    TTF_Font* mTitleFont;

private:
    bool hasFrame() const { return !mTitle.empty() && mTitleFont; }
    int contentTop() const;
    void renderFrame(SDL_Renderer* renderer);
};
