#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <string>

#include "layout/GuiContainer.h"

// A container that groups its children in a rectangle, optionally under a titled frame,
// and can lay them out with a sizer below the title.
class GuiPanel : public GuiContainer {
public:
    GuiPanel(GuiObject* parent, int id, int x, int y, int width, int height, SDL_Color color,
             const std::string& title, TTF_Font* titleFont);

    // With a sizer, lays the children out below the title line.
    void layout() override;
    // Moves and resizes the panel; the children keep their places in it.
    void reposition(int x, int y, int w, int h);

    const std::string& getTitle() const { return mTitle; }
    void setTitle(const std::string& title);
    void setTitleFont(TTF_Font* font);

    const char* className() const override { return "GuiPanel"; }
    bool repaintsOnInvalidate() const override { return true; }
    void render(SDL_Renderer* renderer) override;

    std::string mTitle;
    TTF_Font* mTitleFont;

private:
    bool hasFrame() const { return !mTitle.empty() && mTitleFont; }
    int contentTop() const;
    void renderFrame(SDL_Renderer* renderer);
};
