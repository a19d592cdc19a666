#pragma once

#include <SDL_ttf.h>

#include <cstddef>
#include <string>
#include <vector>

#include "core/GuiObject.h"

// The strip at the bottom of a window, divided into fields with texts. Fields have a fixed
// width or stretch to share what the fixed ones leave. It must be a direct child of its
// window: it takes the window's width and follows its bottom edge.
class GuiStatusBar : public GuiObject {
public:
    struct Field {
        std::string text;
        int width = -1;  // negative: the field stretches
        int x = 0;       // left edge relative to the bar
        int w = 0;       // computed width
    };

    static constexpr int STATUSBAR_H = 22;
    static constexpr int PADDING = 6;  // distance of a field's text from the field's left edge

    GuiStatusBar(GuiObject* parent, int id, SDL_Color color, TTF_Font* font);

    // Replaces all fields (their texts are lost).
    void setFieldWidths(const std::vector<int>& widths);
    void setFieldCount(std::size_t n);
    void setText(const std::string& text, std::size_t index);
    const std::string& getText(std::size_t index) const;

    // The first field's text; "N" as a key, field N's.
    bool getValueText(std::string& out) const override;
    bool getValueTextOf(const std::string& key, std::string& out) const override;

    const char* className() const override { return "GuiStatusBar"; }
    WindowEdge windowEdge() const override { return WindowEdge::Bottom; }
    bool wantsRenderCache() const override { return true; }
    void render(SDL_Renderer* renderer) override;
    void refreshLayout() override;
    void followWindowSize(SDL_Renderer* renderer, int oldW, int oldH, int w, int h) override;

    std::vector<Field> mFields;
    TTF_Font* mFont;
    SDL_Color mBaseColor;
};
