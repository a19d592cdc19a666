#pragma once

#include <SDL_ttf.h>

#include <cstddef>
#include <string>
#include <vector>

#include "core/GuiObject.h"

/// The strip at the bottom of a window, divided into fields with texts. Fields have a fixed
/// width or stretch to share what the fixed ones leave. It must be a direct child of its
/// window: it takes the window's width and follows its bottom edge.
class GuiStatusBar : public GuiObject {
public:
    /// One field of the bar.
    struct Field {
        std::string text;  ///< shown text, cut at the field's right edge
        int width = -1;    ///< negative: the field stretches
        int x = 0;         ///< left edge relative to the bar
        int w = 0;         ///< computed width
    };

    /// Height of the bar in pixels.
    static constexpr int STATUSBAR_H = 22;
    static constexpr int PADDING = 6;  ///< distance of a field's text from the field's left edge

    /// A bar with one stretching field, filled with color, its texts drawn in font.
    GuiStatusBar(GuiObject* parent, int id, SDL_Color color, TTF_Font* font);

    /// Replaces all fields (their texts are lost): one per width, in pixels, a negative width
    /// stretching.
    void setFieldWidths(const std::vector<int>& widths);
    /// Makes n fields: the first ones keep text and width, new ones stretch.
    void setFieldCount(std::size_t n);
    /// Sets the text of field index and redraws; an index out of range is reported as an
    /// error and changes nothing.
    void setText(const std::string& text, std::size_t index);
    /// The text of field index; empty (with an error message) for an index out of range.
    const std::string& getText(std::size_t index) const;

    /// The first field's text.
    bool getValueText(std::string& out) const override;
    /// "N" as a key, field N's text (false for no such field); other keys as for every object.
    bool getValueTextOf(const std::string& key, std::string& out) const override;

    const char* className() const override { return "GuiStatusBar"; }
    WindowEdge windowEdge() const override { return WindowEdge::Bottom; }
    bool wantsRenderCache() const override { return true; }
    void render(SDL_Renderer* renderer) override;
    void refreshLayout() override;
    void followWindowSize(SDL_Renderer* renderer, int oldW, int oldH, int w, int h) override;

    /// The fields from left to right.
    std::vector<Field> mFields;
    /// Font of the texts; not owned.
    TTF_Font* mFont;
    /// The colour given at construction; the bar is filled with mColor.
    SDL_Color mBaseColor;
};
