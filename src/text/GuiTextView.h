#pragma once

#include <SDL.h>

#include "controls/GuiScrollArea.h"
#include "core/GuiObject.h"
#include "core/IEditable.h"
#include "text/GuiTextEditModel.h"

class GuiEngine;
class GuiGlyphCache;

/// The text control's view of its edit model: the scrolling model (offsets, two scroll
/// bars, keeping the caret in view), hit testing and metrics in window pixels, the caret's
/// blink, and the drawing of text, selection, caret and scroll bars. Input is mapped onto it
/// by GuiTextInput; programs use GuiTextCtrl.
class GuiTextView : public GuiObject, public IEditable, public GuiTextEditModel, public GuiScrollArea {
public:
    /// Layout record of one character in window pixels before scrolling.
    using CharMetrics = GuiTextLayout::CharMetrics;

    /// Left and top padding in pixels: where the caret of an empty field stands.
    /// @{
    static constexpr int kTextPadX = 5;
    static constexpr int kTextPadY = 5;
    /// @}
    /// Vertical shift in pixels of the drawn text, caret and underline from the layout's
    /// rows (negative: up).
    static constexpr int TEXT_Y_OFFSET = -3;
    static constexpr int kTextYOffset = TEXT_Y_OFFSET;  ///< The same as TEXT_Y_OFFSET.
    /// Tab width in pixels, as GuiTextLayout::kTabWidth.
    static constexpr int TAB_WIDTH_PX = 40;
    /// The caret appears or disappears only after the window wanted the change this many
    /// milliseconds, so a brief change of focus does not flicker it.
    static constexpr Uint32 CARET_SETTLE_MS = 50;
    static constexpr int SCROLLBAR_THICKNESS = 12;  ///< Scroll bar thickness, in pixels.
    static constexpr int SCROLLBAR_MIN_THUMB = 20;  ///< Shortest scroll bar thumb, in pixels.

    /// A text view at (x, y) in window pixels whose commands carry id, in face (not owned) with
    /// the GuiTextCtrlFlags in flags; color is kept as mColor, the field is drawn white.
    GuiTextView(GuiObject* parent, int id, int x, int y, int width, int height, SDL_Color color, FT_Face face,
                uint32_t flags);

    /// Lays out text (the control's own text) in face from scratch at the control's width,
    /// then places the scroll bars and has the control drawn anew.
    void updateCharPositions_FT(FT_Face face, const std::string& text);
    /// Layout record of entry i (0 to charMetricsCount() - 1) in window pixels before scrolling.
    CharMetrics charMetrics(size_t i) const { return mLayout.metric(i, mX, mY); }
    /// The caret position (code point index) for a press at a window point, scrolling taken
    /// into account: before the character whose middle lies right of the point, else at the
    /// end of the line; codepointCount() above, below or without any text.
    long long getCharIndexAtMouse(int mouseX, int mouseY) const;
    /// Window x of the caret standing before code point index (after the last one at the end),
    /// before scrolling.
    int caretWindowX(long long index) const;
    /// The face's ascent, descent (positive, below the baseline) and line height in pixels;
    /// 0 without a face or size.
    /// @{
    int FT_Ascent() const;
    int FT_Descent() const;
    int FT_LineH() const;
    /// @}

    /// Scrolls so that the caret stands at least 20 pixels inside the viewport (vertically by
    /// whole lines; never sideways with word wrap), then places the scroll bars.
    void ensureCursorVisible();
    /// Shows, hides and places the scroll bars of a multi-line field for the content's size
    /// and limits the scroll offsets to it; has the control drawn anew.
    void updateScrollbarsLayout();
    /// The largest vertical scroll offset: contentH - viewportH, at least 0, rounded down to
    /// whole lines.
    int snappedMaxScrollY(int contentH, int viewportH) const;
    /// Width of the laid-out text in pixels, from the control's left edge; 0 without text.
    int contentWidth() const;
    /// Height of the laid-out text in pixels, from the control's top to 10 pixels below the
    /// last line's descent.
    int contentHeight() const;
    /// Scrolls while a drag selection holds the pointer within 24 pixels of the viewport's edge
    /// or beyond it: 1 to 4 lines up or down, 4 to 40 pixels sideways, faster the farther out.
    void autoScrollWhileSelecting(int mouseX, int mouseY);

    /// Input-method composition: text being composed, shown at the caret and underlined, with
    /// the composition's own caret cursor code points into it. The value does not change until
    /// the input method commits (a text-input event); an empty text ends the composition.
    void setComposition(const std::string& text, int cursor);
    /// True while an input method composes text in the field.
    bool composing() const { return !mComposition.empty(); }
    /// The text being composed, UTF-8; empty when not composing.
    const std::string& composition() const { return mComposition; }
    /// Drops the composition here and in the input method.
    void cancelComposition();

    /// Diagnostics: two lines in static buffers, valid until the next call: caret and
    /// selection indices and bytes; scroll offsets and the code point at the caret.
    const char* const* debugString() const;
    /// Logs the pointer's screen position, the first character and the selected text at info
    /// level (the Scroll Lock key).
    void debugInfo();

    // GuiObject.
    void update(Uint32 now) override;
    void render(SDL_Renderer* renderer) override;
    /// After typing or a caret move: the rows the edits touched and the caret's old and new
    /// place; everything when anything else changed (scrolling, the selection, the focus,
    /// the bars, a composition, its place or size).
    bool invalidatedParts(std::vector<SDL_Rect>& parts) const override;
    /// Its white background and bars cover all of it.
    bool isOpaque() const override { return true; }
    void resize(SDL_Renderer* renderer, int w, int h) override;
    void refreshLayout() override;

    /// Fills the selected characters' boxes in the rows near the viewport, only while the
    /// field has the focus; part of render.
    void renderSelection(SDL_Renderer* renderer);
    /// Draws the visible scroll bars and the corner between them; part of render.
    void renderScrollbars(SDL_Renderer* renderer);

    /// The caret's blink, times in GuiClock milliseconds: solid for a second after the user's
    /// last action (cursorLastActionTime), then on and off every 500 ms from
    /// cursorBlinkStartTime; cursorVisible is the current phase. mCaretShown: the caret is
    /// drawn at all (the window gives it to this field and has the focus), changed once the
    /// wish has held CARET_SETTLE_MS since mCaretPendingSince (0: no change pending).
    /// @{
    Uint32 cursorLastActionTime = 0;
    Uint32 cursorBlinkStartTime = 0;
    bool cursorVisible = true;
    bool mCaretShown = false;
    Uint32 mCaretPendingSince = 0;
    /// @}
    /// The scroll offsets in pixels: how far the content is moved left and up. The vertical
    /// one is a whole number of lines; the horizontal one stays 0 with word wrap.
    /// @{
    int mScrollX = 0;
    int mScrollY = 0;
    /// @}

protected:
    /// The engine of the window the control lives in, or null outside a window.
    GuiEngine* engine() const;
    /// The caret stops blinking for a while: the user just acted.
    void makeCaretSolid();
    /// The viewport's width and height in pixels: the control without the visible scroll bars.
    /// @{
    int effectiveWidth() const;
    int effectiveHeight() const;
    /// @}
    /// value rounded down to a whole number of lines (unchanged without a line height).
    int snapDown(int value) const;
    /// The vertical scroll offset that brings the bottom of the content (10 pixels below the
    /// last line) to the control's bottom edge; at least 0, not rounded to lines.
    int maxScrollByLastLine() const;
    /// v limited to [lo, hi]; lo wins when the range is empty.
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
    // The glyph copies of one drawing, queued only once every glyph they need is in its atlas
    // page: an upload into a page that queued copies still read makes the renderer carry out
    // the queue first, and on a rasteriser on the CPU every such flush costs.
    struct GlyphCopy {
        SDL_Texture* texture;
        SDL_Rect src, dst;
    };
    std::vector<GlyphCopy> mGlyphCopies;
    // Where the caret stands (window coordinates, scrolled), whether or not it shows.
    SDL_Rect caretRect() const;

    // What the last drawing showed, for invalidatedParts.
    struct DrawnState {
        bool valid = false;
        SDL_Rect rect{0, 0, 0, 0};
        int scrollX = 0, scrollY = 0;
        int selStart = 0, selEnd = 0;
        bool focus = false;
        bool vBar = false, hBar = false;
        SDL_Rect vThumb{0, 0, 0, 0}, hThumb{0, 0, 0, 0};
        SDL_Rect caret{0, 0, 0, 0};
    };
    DrawnState drawnState() const;
    DrawnState mDrawn;
    long long shapedIndexAt(size_t first, size_t end, int cx) const;
};
