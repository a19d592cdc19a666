#pragma once

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdint>
#include <functional>
#include <string>
#include <utility>

#include "controls/GuiScrollBar.h"
#include "core/GuiObject.h"
#include "core/IEditable.h"
#include "text/CharMetrics.h"
#include "text/GuiTextLayout.h"

class GuiGlyphCache;

enum GuiTextCtrlFlags : uint32_t {
    GUI_TEXTCTRL_NONE = 0,
    GUI_TEXTCTRL_MULTILINE = 1,
    GUI_TEXTCTRL_READONLY = 2,
    GUI_TEXTCTRL_PASSWORD = 4,  // forces single-line
    GUI_TEXTCTRL_WORDWRAP = 8,  // only together with GUI_TEXTCTRL_MULTILINE
};

// The toolkit's one text editor: single- or multi-line, UTF-8, laid out glyph by glyph with
// FreeType (GuiTextLayout), with caret, selection, clipboard, word wrap and two scroll bars.
// The layout is data only; this class adds the editing operations, the scrolling model,
// input handling and drawing. Every change of the text goes through replaceBytes, which
// keeps the layout current incrementally.
class GuiTextCtrl : public GuiObject, public IEditable {
public:
    static constexpr int kTextPadX = 5;
    static constexpr int kTextPadY = 5;
    static constexpr int TEXT_Y_OFFSET = -3;
    static constexpr int kTextYOffset = TEXT_Y_OFFSET;
    static constexpr int TAB_WIDTH_PX = 40;
    static constexpr Uint32 CARET_SETTLE_MS = 50;
    static constexpr int SCROLLBAR_THICKNESS = 12;
    static constexpr int SCROLLBAR_MIN_THUMB = 20;

    GuiTextCtrl(GuiObject* parent, int id, int x, int y, int width, int height, SDL_Color color, FT_Face face,
                uint32_t flags);

    // Text.
    void setText(const std::string& t);
    void appendText(const std::string& t);
    const std::string& text() const { return mText; }
    std::string getSelectedText();
    long long getCursor() const { return mCursorIndex; }
    std::pair<int, int> getSelection() const { return {mSelStartIndex, mSelEndIndex}; }
    void resetSelection();
    void normalizeSelection();
    // Number of code points of the text.
    long long codepointCount() const { return static_cast<long long>(mLayout.codepointCount()); }

    // Layout and hit testing; metrics are in window pixels before scrolling.
    void updateCharPositions_FT(FT_Face face, const std::string& text);
    size_t charMetricsCount() const { return mLayout.size(); }
    CharMetrics charMetrics(size_t i) const { return mLayout.metric(i, mX, mY); }
    const GuiTextLayout& layout() const { return mLayout; }
    long long getCharIndexAtMouse(int mouseX, int mouseY) const;
    long long caretAtLineEnd(long long lastOnLine) const;
    std::pair<long long, long long> getWordBounds(long long index) const;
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

    // Diagnostics: two lines in static buffers, valid until the next call.
    const char* const* debugString() const;
    void debugInfo();

    // GuiObject.
    bool getValueText(std::string& out) const override;
    bool setValueText(const std::string& text) override;
    bool wantsMouseWheel() const override { return mMultiLine; }
    bool wantsRenderCache() const override { return true; }
    const char* className() const override { return "GuiTextCtrl"; }
    void update(Uint32 now) override;
    void render(SDL_Renderer* renderer) override;
    void resize(SDL_Renderer* renderer, int w, int h) override;
    // Runs the handlers inside a TextChangeGuard: at most one text-changed call per event.
    void handleEvent(GuiEvent& ge) override;
    void onMouseWheel(GuiEvent& ge, const SDL_MouseWheelEvent& e) override;
    void onMouseDown(GuiEvent& ge, const SDL_MouseButtonEvent& e) override;
    void onMouseUp(GuiEvent& ge, const SDL_MouseButtonEvent& e) override;
    void onMouseMotion(GuiEvent& ge, const SDL_MouseMotionEvent& e) override;
    void onTextInput(GuiEvent& ge, const SDL_TextInputEvent& e) override;
    void onKeyDown(GuiEvent& ge, const SDL_KeyboardEvent& e) override;
    void loseFocus() override;
    void refreshLayout() override;

    void renderSelection(SDL_Renderer* renderer);
    void renderScrollbars(SDL_Renderer* renderer);

    long long mCursorIndex = 0;
    int mSelStartIndex = -1;
    int mSelEndIndex = -1;
    Uint32 cursorLastActionTime = 0;
    Uint32 cursorBlinkStartTime = 0;
    bool cursorVisible = true;
    bool mCaretShown = false;
    Uint32 mCaretPendingSince = 0;
    int mSelStartByte = -1;
    int mSelEndByte = -1;
    Uint32 lastClickTime = 0;
    int lastClickX = -1;
    int lastClickY = -1;
    bool doubleClickActive = false;
    int mScrollX = 0;
    int mScrollY = 0;
    GuiScrollBar mVScroll{GuiScrollBar::Vertical, SCROLLBAR_MIN_THUMB};
    GuiScrollBar mHScroll{GuiScrollBar::Horizontal, SCROLLBAR_MIN_THUMB};
    bool mScrollbarInteraction = false;
    bool mMultiLine = false;
    bool mReadOnly = false;
    bool mPassword = false;
    bool mWordWrap = false;
    std::function<void()> mOnTextChanged;
    FT_Face mFace;

protected:
    // Calls mOnTextChanged once when the text at the end of the scope differs from the text
    // at its start. Compares only the window of bytes the edits touched, so an event costs
    // nothing that grows with the size of the text.
    class TextChangeGuard {
    public:
        explicit TextChangeGuard(GuiTextCtrl& ctrl);
        ~TextChangeGuard();
        TextChangeGuard(const TextChangeGuard&) = delete;
        TextChangeGuard& operator=(const TextChangeGuard&) = delete;

    private:
        GuiTextCtrl& mCtrl;
    };

    // The one way the text changes: bytes [pos, pos + len) become ins; the layout follows.
    void replaceBytes(size_t pos, size_t len, const std::string& ins);
    bool deleteSelectionIfAny();
    void insertAtCaret(const std::string& bytes);
    void eraseCodepoint(long long index);
    size_t byteOf(long long index) const { return mLayout.byteOffset(index, mText.size()); }
    void setSelection(long long start, long long end);
    void extendTo(long long caret, bool shift);
    void makeCaretSolid();
    void clampCaret();

    // The text, UTF-8. Changed only through replaceBytes and setText, so the layout matches it.
    std::string mText;
    GuiTextLayout mLayout;

private:
    // Input.
    void onLeftPress(const SDL_MouseButtonEvent& e);
    bool pressOnScrollbars(int x, int y);
    void onLeftRelease(const SDL_MouseButtonEvent& e);
    void onCtrlKey(SDL_Keycode key);
    void onKey(SDL_Keycode key, bool shift);
    void pasteClipboard();
    void copySelection(bool cut);
    void moveHome(bool shift);
    void moveEnd(bool shift);
    bool currentPoint(int& baseline, int& x) const;
    void verticalMove(int direction, bool shift);
    void pageMove(int direction, bool shift);
    long long nearestOnBaseline(int baseline, int x) const;

    // Scrolling helpers.
    int effectiveWidth() const;
    int effectiveHeight() const;
    int snapDown(int value) const;
    int maxScrollByLastLine() const;
    void logSelection(long long indexUnderPointer, bool withBytes);

    // Drawing.
    bool visibleBand(int effH, int& firstRow, int& lastRow) const;
    void renderGlyphs(SDL_Renderer* renderer, GuiGlyphCache* glyphs, const SDL_Rect& view, int firstRow,
                      int lastRow);
    void renderCaret(SDL_Renderer* renderer, int firstRow, int lastRow);

    // Edit window of the running TextChangeGuard: bytes [mChangeLo, mChangeHi) of the
    // current text replaced mChangeOriginal.
    int mGuardDepth = 0;
    bool mChangeTracked = false;
    size_t mChangeLo = 0;
    size_t mChangeHi = 0;
    std::string mChangeOriginal;
    // A left press in the text began a selection gesture that a release or motion may extend.
    bool mMouseSelecting = false;
};
