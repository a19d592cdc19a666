#pragma once

#include <SDL.h>

#include "controls/GuiScrollBar.h"
#include "core/GuiObject.h"
#include "core/IEditable.h"
#include "text/GuiTextEditModel.h"

class GuiEngine;
class GuiGlyphCache;

// The text control's view of its edit model: the scrolling model (offsets, two scroll
// bars, keeping the caret in view), hit testing and metrics in window pixels, the caret's
// blink, and the drawing of text, selection, caret and scroll bars. Input is mapped onto it
// by GuiTextInput; programs use GuiTextCtrl.
class GuiTextView : public GuiObject, public IEditable, public GuiTextEditModel {
public:
    using CharMetrics = GuiTextLayout::CharMetrics;

    static constexpr int kTextPadX = 5;
    static constexpr int kTextPadY = 5;
    static constexpr int TEXT_Y_OFFSET = -3;
    static constexpr int kTextYOffset = TEXT_Y_OFFSET;
    static constexpr int TAB_WIDTH_PX = 40;
    static constexpr Uint32 CARET_SETTLE_MS = 50;
    static constexpr int SCROLLBAR_THICKNESS = 12;
    static constexpr int SCROLLBAR_MIN_THUMB = 20;

    GuiTextView(GuiObject* parent, int id, int x, int y, int width, int height, SDL_Color color, FT_Face face,
                uint32_t flags);

    // Layout and hit testing; metrics are in window pixels before scrolling.
    void updateCharPositions_FT(FT_Face face, const std::string& text);
    CharMetrics charMetrics(size_t i) const { return mLayout.metric(i, mX, mY); }
    long long getCharIndexAtMouse(int mouseX, int mouseY) const;
    // Window x of the caret standing before code point index (after the last one at the end).
    int caretWindowX(long long index) const;
    int FT_Ascent() const;
    int FT_Descent() const;
    int FT_LineH() const;

    // Scrolling.
    void ensureCursorVisible();
    void updateScrollbarsLayout();
    int snappedMaxScrollY(int contentH, int viewportH) const;
    int contentWidth() const;
    int contentHeight() const;
    void autoScrollWhileSelecting(int mouseX, int mouseY);

    // Input-method composition: text being composed, shown at the caret and underlined, with
    // the composition's own caret cursor code points into it. The value does not change until
    // the input method commits (a text-input event); an empty text ends the composition.
    void setComposition(const std::string& text, int cursor);
    bool composing() const { return !mComposition.empty(); }
    const std::string& composition() const { return mComposition; }
    // Drops the composition here and in the input method.
    void cancelComposition();

    // Diagnostics: two lines in static buffers, valid until the next call.
    const char* const* debugString() const;
    void debugInfo();

    // GuiObject.
    void update(Uint32 now) override;
    void render(SDL_Renderer* renderer) override;
    void resize(SDL_Renderer* renderer, int w, int h) override;
    void refreshLayout() override;

    void renderSelection(SDL_Renderer* renderer);
    void renderScrollbars(SDL_Renderer* renderer);

    Uint32 cursorLastActionTime = 0;
    Uint32 cursorBlinkStartTime = 0;
    bool cursorVisible = true;
    bool mCaretShown = false;
    Uint32 mCaretPendingSince = 0;
    int mScrollX = 0;
    int mScrollY = 0;
    GuiScrollBar mVScroll{GuiScrollBar::Vertical, SCROLLBAR_MIN_THUMB};
    GuiScrollBar mHScroll{GuiScrollBar::Horizontal, SCROLLBAR_MIN_THUMB};

protected:
    // The engine of the window the control lives in, or null outside a window.
    GuiEngine* engine() const;
    // The caret stops blinking for a while: the user just acted.
    void makeCaretSolid();
    // The viewport without the scroll bars.
    int effectiveWidth() const;
    int effectiveHeight() const;
    // Down to a whole number of lines.
    int snapDown(int value) const;
    int maxScrollByLastLine() const;
    // v limited to [lo, hi]; lo wins when the range is empty.
    static int clampInt(int v, int lo, int hi);

    // GuiTextEditModel.
    int layoutWidth() const override { return mWidth; }
    void textLaidOut() override;
    void selectionChanged() override { invalidate(); }

private:
    void renderComposed(SDL_Renderer* renderer);
    void renderUnderline(SDL_Renderer* renderer, size_t from, size_t to);
    void placeInputMethodWindow();
    bool visibleBand(int effH, int& firstRow, int& lastRow) const;

    std::string mComposition;
    int mCompositionCursor = 0;
    GuiTextLayout mComposed;  // the text with the composition at the caret, while composing
    long long mComposedFrom = 0;
    long long mComposedTo = 0;
    SDL_Rect mInputRect{0, 0, 0, 0};  // last rectangle given to the input method
    bool mSwapped = false;            // render is drawing the composed layout
    void renderGlyphs(SDL_Renderer* renderer, GuiGlyphCache* glyphs, const SDL_Rect& view, int firstRow,
                      int lastRow);
    void renderShapedGlyphs(SDL_Renderer* renderer, GuiGlyphCache* glyphs, const SDL_Rect& view, int firstRow,
                            int lastRow, size_t selLo, size_t selHi);
    void renderCaret(SDL_Renderer* renderer, int firstRow, int lastRow);
    long long shapedIndexAt(size_t first, size_t end, int cx) const;
};
