/*
 * Presents an editable text control: it keeps its layout current, maps mouse points to code point
 * indexes, scrolls, blinks the caret and draws the selection, glyphs, caret and scrollbars.
 * Vertical scroll is always snapped down to a multiple of the line height, and there is no
 * horizontal scroll when words wrap. update() drives the caret timing and asks for frames only
 * when the caret's state is due to change. render() draws the selection fill first, then glyph
 * sprites collected into mGlyphCopies and copied in one pass, then the caret. It then records a
 * DrawnState, which invalidatedParts() compares against to redraw only small rectangles. An
 * input-method composition is drawn by swapping a copied, edited layout in for the real one during
 * a nested render.
 */
#include "text/GuiTextView.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstdio>

#include "engine/GuiClock.h"
#include "engine/GuiDraw.h"
#include "engine/GuiEngine.h"
#include "engine/GuiWindow.h"
#include "text/GuiGlyphCache.h"
#include "text/GuiGlyphTextureCache.h"
#include "text/GuiTextShaper.h"
#include "zentak/zkDebug.h"

namespace {

// After a keystroke or other action the caret stays lit this long before blinking resumes;
// update() measures it from cursorLastActionTime.
constexpr Uint32 kSolidAfterActionMs = 1000;
// The caret toggles each time this much has passed, so one full on-off cycle takes twice this.
constexpr Uint32 kBlinkHalfPeriodMs = 500;
constexpr int kViewMargin = 20;        // the caret keeps this distance to the viewport edges
constexpr int kContentBottomPad = 10;  // below the last line's descent
// A pointer within this many pixels inside an edge, or anywhere past it, scrolls while selecting;
// the scroll step grows with the depth measured from the zone's inner edge.
constexpr int kAutoScrollZone = 24;

// Selected glyphs are drawn white over this fill, in both glyph passes.
const SDL_Color kSelectionFill{0, 0, 255, 255};

}  // namespace

// The control derives from the object base, the edit model and the scroll area; the edit model
// gets the face and flags, and the scroll area gets the minimum thumb length.
GuiTextView::GuiTextView(GuiObject* parent, int id, int x, int y, int width, int height, SDL_Color color,
                         FT_Face face, uint32_t flags)
    : GuiObject(parent, id, x, y, width, height, color),
      GuiTextEditModel(face, flags),
      GuiScrollArea(SCROLLBAR_MIN_THUMB) {
    // Both caret timestamps start at creation, so the caret counts as just-acted-on and stays
    // solid for the first second.
    cursorLastActionTime = cursorBlinkStartTime = GuiClock::now();
}

GuiEngine* GuiTextView::engine() const {
    // Without an owner there is no engine, and update() then does nothing.
    return mOwner ? mOwner->getEngine() : nullptr;
}

int GuiTextView::clampInt(int v, int lo, int hi) {
    return std::max(lo, std::min(v, hi));
}

// Bar layout clamps the scroll offsets to the new content size before the control is marked for
// redraw.
void GuiTextView::textLaidOut() {
    updateScrollbarsLayout();
    invalidate();
}

// ---------------------------------------------------------------------------------------
// Layout and hit testing

int GuiTextView::FT_Ascent() const {
    // FreeType size metrics are 26.6 fixed point, so the shift by 6 keeps whole pixels. A missing
    // face or a face with no size selected yields 0, which callers read as no usable line height.
    return mFace && mFace->size ? int(mFace->size->metrics.ascender >> 6) : 0;
}

int GuiTextView::FT_Descent() const {
    // The FreeType descender is negative (below the baseline), so it is negated to give a positive
    // depth; for example, -320 in 26.6 becomes 5 pixels.
    return mFace && mFace->size ? -int(mFace->size->metrics.descender >> 6) : 0;
}

int GuiTextView::FT_LineH() const {
    return mFace && mFace->size ? int(mFace->size->metrics.height >> 6) : 0;
}

// Lays out the whole text again for the current width, password and wrap settings, then refits the
// bars to the new content size.
void GuiTextView::updateCharPositions_FT(FT_Face face, const std::string& text) {
    mLayout.layoutAll(face, text, mWidth, mPassword, mWordWrap);
    updateScrollbarsLayout();
    invalidate();
}

void GuiTextView::refreshLayout() {
    // Positions are relative to the control, so only a new wrap width or font needs a run.
    if (!mLayout.isCurrent(mFace, mWidth, mPassword, mWordWrap)) {
        updateCharPositions_FT(mFace, mText);
    }
    // Bars are refitted even when the layout is current, because a new height changes whether a
    // bar is needed and how far the view can scroll.
    updateScrollbarsLayout();
}

void GuiTextView::resize(SDL_Renderer* renderer, int w, int h) {
    GuiObject::resize(renderer, w, h);
    refreshLayout();
}

// Turns a window point into a caret index. The point is moved into content space by adding the
// scroll offsets, and its row is found from the distance to row 0's top. On a plain row the caret
// goes before the first character whose midpoint lies right of the point. A point above the first
// row or below the last one gives n, the index past the last code point.
long long GuiTextView::getCharIndexAtMouse(int mouseX, int mouseY) const {
    const long long n = codepointCount();
    const int cx = mouseX + mScrollX;
    const int cy = mouseY + mScrollY;
    const int lineH = mLayout.lineHeight();
    if (mLayout.empty()) {
        return n;
    }
    const int top0 = mLayout.rowTop(0, mY);
    const long d = static_cast<long>(cy) - top0;
    if (d < 0 || (lineH <= 0 && d > lineH)) {
        return n;
    }
    // For example, with lineH 20, d 45 gives row 2, and d 40 first gives row 2 and is then moved
    // up to row 1 by the boundary rule.
    long row = lineH > 0 ? d / lineH : 0;
    // Line boxes include both edges, so a point on a boundary belongs to the upper line.
    if (lineH > 0 && row > 0 && d % lineH == 0) {
        --row;
    }
    if (row >= mLayout.rowCount()) {
        return n;
    }
    const size_t first = mLayout.rowFirst(static_cast<int>(row));
    const size_t end = mLayout.rowEnd(static_cast<int>(row));
    long long result = -1;
    // The first entry's shaped flag decides for the whole row: shaped rows are in visual order, so
    // midpoint scanning from left to right does not apply to them.
    if (first < end && mLayout.entryAt(first).shaped) {
        return shapedIndexAt(first, end, cx);
    }
    mLayout.forEach(first, end, [&](size_t i, const GuiTextLayout::Entry& e, int) {
        const bool nextOnRow = i + 1 < end;
        const int x = mX + e.x;
        // The midpoint lies between this character's left edge and the next one's; the last entry
        // of the row uses half of its own width.
        const int centre = nextOnRow ? (x + charMetrics(i + 1).x) / 2 : x + e.width / 2;
        if (cx < centre) {
            result = static_cast<long long>(i);
            return false;
        }
        return true;
    });
    if (result >= 0) {
        return result;
    }
    // A point right of every midpoint puts the caret at the end of the row, never past the text's
    // end.
    return std::min(caretAtLineEnd(static_cast<long long>(end) - 1), n);
}

// Finds the entry nearest to cx. The distance is 0 inside a box and the gap to the nearer edge
// outside it, with the right edge exclusive, so cx == right gives a distance of 1. On a tie the
// earlier entry is kept, and newline entries are never picked.
long long GuiTextView::shapedIndexAt(size_t first, size_t end, int cx) const {
    // A shaped row is in visual order: the character under the point, and the side of it
    // that the point is on in the character's direction.
    long long best = -1;
    long bestDistance = LONG_MAX;
    bool after = false;
    mLayout.forEach(first, end, [&](size_t i, const GuiTextLayout::Entry& e, int) {
        if (e.codepoint == '\n') {
            return true;
        }
        const int left = mX + e.x;
        const int right = left + e.width;
        const long d = cx < left ? left - cx : cx >= right ? cx - right + 1 : 0;
        if (d < bestDistance) {
            bestDistance = d;
            best = static_cast<long long>(i);
            const bool rightHalf = 2 * cx >= left + right;
            // In a right-to-left character the logical "after" side is its left half. For example,
            // with a box from 100 to 120 and cx at 115, the point is in the right half; if the
            // character is rtl, the caret goes before it.
            after = e.rtl ? !rightHalf : rightHalf;
        }
        return true;
    });
    // A row holding only newline entries puts the caret at its first index.
    if (best < 0) {
        return static_cast<long long>(first);
    }
    // Stepping past the chosen character is capped at the row's line-end caret, so a click at a
    // row's far end stays on that row.
    return std::min(best + (after ? 1 : 0), caretAtLineEnd(static_cast<long long>(end) - 1));
}

int GuiTextView::caretWindowX(long long index) const {
    // Index size is allowed and means the caret after the last entry; negative indexes are read as
    // 0.
    const size_t i = index < 0 ? 0 : std::min(static_cast<size_t>(index), mLayout.size());
    return mX + mLayout.caretX(i);
}

// ---------------------------------------------------------------------------------------
// Scrolling model

int GuiTextView::contentWidth() const {
    // contentRight is in window x, so mX is subtracted to get a width; an empty layout cannot give
    // a negative result.
    return std::max(0, mLayout.contentRight(mX) - mX);
}

int GuiTextView::contentHeight() const {
    // Content runs from the control's top to the last baseline plus the descent and a small bottom
    // pad.
    return std::max(0, mLayout.lastBaseline(mY) + FT_Descent() + kContentBottomPad - mY);
}

int GuiTextView::effectiveWidth() const {
    return mWidth - (mVScroll.visible ? SCROLLBAR_THICKNESS : 0);
}

int GuiTextView::effectiveHeight() const {
    return mHeight - (mHScroll.visible ? SCROLLBAR_THICKNESS : 0);
}

// Keeps vertical scroll on whole lines so that rows always start at the same offset in the
// viewport; for example, with lineH 18, 50 becomes 36.
int GuiTextView::snapDown(int value) const {
    const int lineH = FT_LineH();
    return lineH > 0 ? value - value % lineH : value;
}

// For example, with content 100, viewport 45 and lineH 18: 55 snaps to 54, so the final partial
// line can be left short of the bottom.
int GuiTextView::snappedMaxScrollY(int contentH, int viewportH) const {
    return snapDown(std::max(0, contentH - viewportH));
}

int GuiTextView::maxScrollByLastLine() const {
    // Uses the full control height, without subtracting a horizontal bar and without snapping.
    return std::max(0, mLayout.lastBaseline(mY) + FT_Descent() + kContentBottomPad - mY - mHeight);
}

void GuiTextView::updateScrollbarsLayout() {
    invalidate();
    // Single-line controls have no bars, and their scroll is not clamped here.
    if (!mMultiLine) {
        return;
    }
    const int contentW = contentWidth();
    const int contentH = contentHeight();
    // No horizontal bar with word wrap.
    GuiScrollArea::Bars bars = barsNeeded(mWidth, mHeight, contentW, contentH, SCROLLBAR_THICKNESS);
    bars.horizontal = bars.horizontal && !mWordWrap;
    showBars(bars);
    // Effective sizes are read only after showBars, so they account for the space the bars now
    // take.
    const int effW = effectiveWidth();
    const int effH = effectiveHeight();
    const int maxY = snappedMaxScrollY(contentH, effH);
    // The scroll is clamped after any content change, so shrinking text cannot leave the view
    // scrolled past its end.
    mScrollX = mWordWrap ? 0 : clampInt(mScrollX, 0, std::max(0, contentW - effW));
    mScrollY = clampInt(mScrollY, 0, maxY);
    if (mVScroll.visible) {
        // The vertical bar sits in the strip right of the text area, above any horizontal bar.
        mVScroll.layout(mX + effW, mY, SCROLLBAR_THICKNESS, effH, contentH, effH, mScrollY, maxY);
    }
    if (mHScroll.visible) {
        mHScroll.layout(mX, mY + effH, effW, SCROLLBAR_THICKNESS, contentW, effW, mScrollX, -1);
    }
}

// Scrolls the least amount needed to keep the caret box kViewMargin pixels inside each edge of the
// text area. It then snaps the vertical offset down, zeroes the horizontal offset under word wrap,
// and clamps both offsets to the content.
void GuiTextView::ensureCursorVisible() {
    const int lineH = FT_LineH();
    if (mLayout.empty() || lineH < 1) {
        return;
    }
    int baseline;
    const int caretX = caretWindowX(mCursorIndex);
    // A caret past the last entry takes its baseline from the last entry.
    if (mCursorIndex >= 0 && static_cast<size_t>(mCursorIndex) < mLayout.size()) {
        baseline = charMetrics(static_cast<size_t>(mCursorIndex)).y;
    } else {
        baseline = charMetrics(mLayout.size() - 1).y;
    }
    const int viewLeft = mX + kViewMargin;
    const int viewRight = mX + effectiveWidth() - kViewMargin;
    const int viewTop = mY + kViewMargin;
    const int viewBottom = mY + effectiveHeight() - kViewMargin;
    const int caretTop = baseline - FT_Ascent() + TEXT_Y_OFFSET;
    const int caretBottom = caretTop + lineH;
    if (caretX - mScrollX < viewLeft) {
        mScrollX = std::max(0, caretX - viewLeft);
    } else if (caretX - mScrollX > viewRight) {
        mScrollX = std::max(0, caretX - viewRight);
    }
    if (caretTop - mScrollY < viewTop) {
        mScrollY = std::max(0, caretTop - viewTop);
    } else if (caretBottom - mScrollY > viewBottom) {
        mScrollY = std::max(0, caretBottom - viewBottom);
    }
    mScrollY = snapDown(mScrollY);
    if (mWordWrap) {
        mScrollX = 0;
    }
    mScrollX = clampInt(mScrollX, 0, std::max(0, contentWidth() - effectiveWidth()));
    mScrollY = clampInt(mScrollY, 0, snappedMaxScrollY(contentHeight(), effectiveHeight()));
    updateScrollbarsLayout();
    invalidate();
}

// Called while a selection is dragged, this scrolls by whole lines vertically and by pixels
// horizontally. For example, 8 px above the top gives depth 32, which allows the maximum step of 4
// lines. A point 40 px past the right edge gives depth 64, which is a 16 px step; the pixel step
// is clamped to 4..40.
void GuiTextView::autoScrollWhileSelecting(int mouseX, int mouseY) {
    const int lineH = FT_LineH();
    if (lineH < 1) {
        return;
    }
    const int effW = effectiveWidth();
    const int effH = effectiveHeight();
    const int maxX = std::max(0, contentWidth() - effW);
    const int maxY = snappedMaxScrollY(contentHeight(), effH);
    const int top = mY, bottom = mY + effH, left = mX, right = mX + effW;
    const int inner = kAutoScrollZone - 1;
    int newY = mScrollY;
    if (mouseY <= top + inner) {
        const int depth = top - mouseY + kAutoScrollZone;
        newY = std::max(0, mScrollY - clampInt(depth / 8, 1, 4) * lineH);
    } else if (mouseY >= bottom - inner) {
        const int depth = mouseY - bottom + kAutoScrollZone;
        newY = std::min(maxY, mScrollY + clampInt(depth / 8, 1, 4) * lineH);
    }
    int newX = mScrollX;
    if (mouseX <= left + inner) {
        const int depth = left - mouseX + kAutoScrollZone;
        newX = std::max(0, mScrollX - clampInt(depth / 4, 4, 40));
    } else if (mouseX >= right - inner) {
        const int depth = mouseX - right + kAutoScrollZone;
        newX = std::min(maxX, mScrollX + clampInt(depth / 4, 4, 40));
    }
    newY = snapDown(newY);
    // Returns without redrawing when the view is already at a limit, so repeated drag events cost
    // nothing.
    if (newX == mScrollX && newY == mScrollY) {
        return;
    }
    mScrollX = newX;
    mScrollY = newY;
    updateScrollbarsLayout();
    invalidate();
}

// ---------------------------------------------------------------------------------------
// Diagnostics

const char* const* GuiTextView::debugString() const {
    // The returned pointers stay valid after the call, but each call overwrites the same two
    // buffers, so a caller must read the lines before calling again.
    static char line1[160];
    static char line2[160];
    static const char* lines[2] = {line1, line2};
    snprintf(line1, sizeof line1, "CursorIndex %ld   SelIndex %d:%d   SelByte %d:%d",
             static_cast<long>(mCursorIndex), mSelStartIndex, mSelEndIndex, mSelStartByte, mSelEndByte);
    if (mCursorIndex >= 0 && static_cast<size_t>(mCursorIndex) < mLayout.size()) {
        snprintf(line2, sizeof line2, "Scroll %d:%d   CP %lu", mScrollX, mScrollY,
                 charMetrics(static_cast<size_t>(mCursorIndex)).codepoint);
    } else {
        snprintf(line2, sizeof line2, "Scroll %d:%d   CP invalid", mScrollX, mScrollY);
    }
    return lines;
}

void GuiTextView::debugInfo() {
    int mx = 0, my = 0;
    SDL_GetGlobalMouseState(&mx, &my);
    ZK_INFO("MOUSE: X=%d, Y=%d", mx, my);
    if (!mLayout.empty()) {
        const CharMetrics m = charMetrics(0);
        ZK_INFO("DEBUG: %ld %d:%d", static_cast<long>(m.codepoint), m.x, m.y);
    }
    // Nothing is logged from a password field. Byte offsets are ordered and clamped to the text
    // size before the substring is taken.
    if (mSelStartByte >= 0 && mSelEndByte >= 0 && !mPassword) {
        const size_t from =
            std::min<size_t>(static_cast<size_t>(std::min(mSelStartByte, mSelEndByte)), mText.size());
        const size_t to =
            std::min<size_t>(static_cast<size_t>(std::max(mSelStartByte, mSelEndByte)), mText.size());
        const std::string selected = mText.substr(from, to - from);
        ZK_INFO("SELECTED [%s]", selected.c_str());
    }
}

// ---------------------------------------------------------------------------------------
// Caret timing and drawing

void GuiTextView::makeCaretSolid() {
    // update() keeps the caret lit for kSolidAfterActionMs after this stamp.
    cursorLastActionTime = GuiClock::now();
    cursorVisible = true;
}

// The caret's shown state follows the wanted state only after the wanted state has held for
// CARET_SETTLE_MS. mCaretPendingSince is 0 while nothing is pending, so a clock value of 0 is
// stored as 1. The unsigned Uint32 differences stay correct across the millisecond counter's wrap.
void GuiTextView::update(Uint32 now) {
    GuiEngine* engine = this->engine();
    if (!engine) {
        return;
    }
    const bool wanted = engine->getCaretManager().allow(this) && engine->mEngineFocus;
    if (wanted == mCaretShown) {
        mCaretPendingSince = 0;
    } else if (mCaretPendingSince == 0) {
        mCaretPendingSince = now ? now : 1;
        requestFrameAt(mCaretPendingSince + CARET_SETTLE_MS);
    } else if (now - mCaretPendingSince < CARET_SETTLE_MS) {
        requestFrameAt(mCaretPendingSince + CARET_SETTLE_MS);
    } else {
        mCaretShown = wanted;
        mCaretPendingSince = 0;
        if (mCaretShown) {
            cursorVisible = true;
            cursorBlinkStartTime = now;
            // When the caret appears it is lit and the solid period is backdated to have just
            // ended, so the first toggle comes one half-period later.
            cursorLastActionTime = now - kSolidAfterActionMs;
        }
        invalidate();
    }
    // The caret blinks only while there is no selection.
    if (mCaretShown && mSelStartIndex == mSelEndIndex) {
        // Each branch asks for the frame of the next change, so that a program drawing
        // only on demand blinks too.
        // The phase changes here, never while drawing: a part of the control drawn again for
        // a neighbour's sake must show the phase that the rest of it shows.
        if (now - cursorLastActionTime < kSolidAfterActionMs) {
            if (!cursorVisible) {
                cursorVisible = true;
                invalidate();
            }
            // The next frame is asked for at the time GuiClock::later picks from the end of the
            // solid period and the next half-period point.
            requestFrameAt(GuiClock::later(cursorLastActionTime + kSolidAfterActionMs,
                                           cursorBlinkStartTime + kBlinkHalfPeriodMs));
        } else if (now - cursorBlinkStartTime >= kBlinkHalfPeriodMs) {
            cursorVisible = !cursorVisible;
            cursorBlinkStartTime = now;
            invalidate();
            requestFrameAt(now + kBlinkHalfPeriodMs);
        } else {
            requestFrameAt(cursorBlinkStartTime + kBlinkHalfPeriodMs);
        }
    }
}

// Finds the rows that fit wholly inside the viewport, using division that rounds toward negative
// infinity. For example, with lineH 20, mScrollY 40 and effH 100: first = ceil(38/20) = 2 and last
// = floor(118/20) = 5. It returns false when no row fits, for example when the viewport is shorter
// than a line, and render then draws no text.
bool GuiTextView::visibleBand(int effH, int& firstRow, int& lastRow) const {
    const int lineH = FT_LineH();
    if (lineH < 1) {
        firstRow = lastRow = 0;
        return true;
    }
    // Floor division for a positive b; the first row uses -floor(-x) to get the ceiling.
    auto floorDiv = [](long a, long b) { return a >= 0 ? a / b : -((-a + b - 1) / b); };
    // Rows stand at mY + 2 + row * lineH; the band holds the rows wholly inside the viewport.
    const long first = -floorDiv(-(static_cast<long>(mScrollY) - 2), lineH);
    const long last = floorDiv(static_cast<long>(mScrollY) + effH - lineH - 2, lineH);
    firstRow = static_cast<int>(std::max(0L, first));
    lastRow = static_cast<int>(std::max(0L, last));
    return firstRow <= lastRow;
}

void GuiTextView::setComposition(const std::string& text, int cursor) {
    mComposition = text;
    // An empty composition drops the composed layout, so render goes back to the real one.
    if (text.empty()) {
        mComposed = GuiTextLayout();
        invalidate();
        return;
    }
    // The view draws the text as it would be with the composition typed at the caret: the
    // layout is copied and edited, which only lays out the touched lines again.
    const size_t at = byteOf(mCursorIndex);
    std::string shown = mText;
    shown.insert(at, text);
    mComposed = mLayout;
    mComposed.applyEdit(mFace, shown, mWidth, at, 0, text.size());
    mComposedFrom = mCursorIndex;
    // The composition's end is its start plus the number of code points the insertion added.
    mComposedTo =
        mCursorIndex + static_cast<long long>(mComposed.codepointCount() - mLayout.codepointCount());
    // For example, a cursor of 5 in a composition of 3 code points becomes 3.
    mCompositionCursor = std::clamp(cursor, 0, static_cast<int>(mComposedTo - mComposedFrom));
    makeCaretSolid();
    invalidate();
}

void GuiTextView::cancelComposition() {
    if (composing()) {
        setComposition("", 0);
        SDL_ClearComposition();
    }
}

// Gives SDL a 2 px wide, one-line-tall rectangle at the composition start or at the caret, in
// scrolled window coordinates. The rectangle is sent only when x, y or height changed, not on
// every frame.
void GuiTextView::placeInputMethodWindow() {
    if (!mHasFocus || mLayout.lineHeight() < 1) {
        return;
    }
    const long long at = composing() ? mComposedFrom : mCursorIndex;
    const size_t entry = std::min(static_cast<size_t>(std::max(0LL, at)), mLayout.size());
    const int top = mLayout.empty()
                        ? mY + kTextPadY
                        : charMetrics(std::min(entry, mLayout.size() - 1)).y - FT_Ascent() + TEXT_Y_OFFSET;
    const SDL_Rect r{caretWindowX(at) - mScrollX, top - mScrollY, 2, FT_LineH()};
    if (r.x != mInputRect.x || r.y != mInputRect.y || r.h != mInputRect.h) {
        mInputRect = r;
        SDL_Rect copy = r;
        SDL_SetTextInputRect(&copy);
    }
}

// render() calls this with mSwapped set, so the nested render() draws normally instead of coming
// back here. The swap back must come last because the nested render reads the composed layout
// through mLayout.
void GuiTextView::renderComposed(SDL_Renderer* renderer) {
    // Drawn as if typed: the composed layout in place of the real one, the caret inside the
    // composition, no selection; everything is put back afterwards.
    std::swap(mLayout, mComposed);
    const long long caret = mCursorIndex;
    const int selStart = mSelStartIndex;
    const int selEnd = mSelEndIndex;
    mCursorIndex = mComposedFrom + mCompositionCursor;
    mSelStartIndex = mSelEndIndex = -1;
    render(renderer);
    mCursorIndex = caret;
    mSelStartIndex = selStart;
    mSelEndIndex = selEnd;
    std::swap(mLayout, mComposed);
}

void GuiTextView::renderUnderline(SDL_Renderer* renderer, size_t from, size_t to) {
    GuiSetDrawColor(renderer, GUI_COLOR_BLACK);
    mLayout.forEach(from, to, [&](size_t, const GuiTextLayout::Entry& e, int row) {
        // The underline sits 2 px below each row's baseline.
        const int y = mLayout.rowBaseline(row, mY) - mScrollY + 2 + TEXT_Y_OFFSET;
        const int x = mX + e.x - mScrollX;
        // Each line is at least 1 px wide, so zero-width characters in the composition are still
        // marked.
        SDL_RenderDrawLine(renderer, x, y, x + std::max(e.width, 1) - 1, y);
        return true;
    });
}

void GuiTextView::render(SDL_Renderer* renderer) {
    if (composing() && mComposed.size() > 0 && !mSwapped) {
        mSwapped = true;
        renderComposed(renderer);
        mSwapped = false;
        // A composed frame leaves no valid snapshot, so the next invalidatedParts() returns false
        // and asks for a full redraw.
        mDrawn.valid = false;
        return;
    }
    // The background fill covers the whole control, including the bar strips.
    GuiFillRect(renderer, GUI_COLOR_WHITE, SDL_Rect{mX, mY, mWidth, mHeight});
    const SDL_Rect view{mX, mY, std::max(0, effectiveWidth()), std::max(0, effectiveHeight())};
    // Stay inside a clip that a container set, and give it back afterwards.
    const bool outerClip = SDL_RenderIsClipEnabled(renderer);
    SDL_Rect outer{};
    SDL_Rect clip = view;
    if (outerClip) {
        SDL_RenderGetClipRect(renderer, &outer);
        if (!SDL_IntersectRect(&view, &outer, &clip)) {
            // With no overlap, a zero-size clip is set so that nothing of the text draws.
            clip = SDL_Rect{mX, mY, 0, 0};
        }
    }
    SDL_RenderSetClipRect(renderer, &clip);
    int firstRow = 0, lastRow = 0;
    // Drawing order matters: the selection fill goes under the glyphs, and the caret goes over
    // both.
    if (visibleBand(view.h, firstRow, lastRow)) {
        renderSelection(renderer);
        if (GuiGlyphCache* glyphs = GuiGlyphCache::forFace(mFace)) {
            renderGlyphs(renderer, glyphs, clip, firstRow, lastRow);
        }
        if (mSwapped) {
            renderUnderline(renderer, static_cast<size_t>(mComposedFrom), static_cast<size_t>(mComposedTo));
        }
        renderCaret(renderer, firstRow, lastRow);
    }
    placeInputMethodWindow();
    // The outer clip is restored, or clipping is turned off if there was none, before the bars are
    // drawn, since the bars lie outside the text clip.
    SDL_RenderSetClipRect(renderer, outerClip ? &outer : nullptr);
    if (mMultiLine) {
        renderScrollbars(renderer);
    }
    // Only a real frame is recorded, and only then are the changed rows forgotten; otherwise the
    // next partial redraw would miss rows that changed.
    if (!mSwapped) {
        mDrawn = drawnState();
        mLayout.forgetChangedRows();
    }
}

// Snapshots everything whose change forces a full redraw, plus the caret and thumb rectangles that
// a partial redraw needs.
GuiTextView::DrawnState GuiTextView::drawnState() const {
    DrawnState d;
    d.valid = true;
    d.rect = rect();
    d.scrollX = mScrollX;
    d.scrollY = mScrollY;
    d.selStart = mSelStartIndex;
    d.selEnd = mSelEndIndex;
    d.focus = mHasFocus;
    d.vBar = mVScroll.visible;
    d.hBar = mHScroll.visible;
    d.vThumb = mVScroll.thumbRect();
    d.hThumb = mHScroll.thumbRect();
    d.caret = caretRect();
    return d;
}

// Returns false when the whole control must be drawn: no snapshot, a composition, no line height,
// or a change of geometry, scroll, selection, focus or bar visibility. Otherwise it returns true
// and adds the rectangles to redraw, each clipped to the control.
bool GuiTextView::invalidatedParts(std::vector<SDL_Rect>& parts) const {
    const int lineH = FT_LineH();
    if (!mDrawn.valid || composing() || lineH < 1) {
        return false;
    }
    const DrawnState now = drawnState();
    auto same = [](const SDL_Rect& a, const SDL_Rect& b) { return SDL_RectEquals(&a, &b); };
    const bool sameSelection = now.selStart == mDrawn.selStart && now.selEnd == mDrawn.selEnd;
    if (!same(now.rect, mDrawn.rect) || now.scrollX != mDrawn.scrollX || now.scrollY != mDrawn.scrollY ||
        !sameSelection || now.focus != mDrawn.focus || now.vBar != mDrawn.vBar || now.hBar != mDrawn.hBar) {
        return false;
    }
    const SDL_Rect whole = rect();
    const auto add = [&](const SDL_Rect& r) {
        SDL_Rect inside{};
        if (SDL_IntersectRect(&r, &whole, &inside)) {
            parts.push_back(inside);
        }
    };
    // The caret's old and new place (its blink is decided as it is drawn).
    add(mDrawn.caret);
    add(now.caret);
    // A thumb that moved or changed its length (a longer line, more rows): its bar.
    if (now.vBar && !same(now.vThumb, mDrawn.vThumb)) {
        add(mVScroll.trackRect());
    }
    if (now.hBar && !same(now.hThumb, mDrawn.hThumb)) {
        add(mHScroll.trackRect());
    }
    int first = 0, last = 0;
    if (mLayout.changedRows(first, last)) {
        // A glyph may reach a line beyond its row's box: one more line above and below.
        const long top = static_cast<long>(mLayout.rowTop(first, mY)) - mScrollY + TEXT_Y_OFFSET - lineH;
        // A last row of INT_MAX means the change runs through the end of the text, so the band
        // reaches the control's bottom.
        const long bottom = last == INT_MAX ? static_cast<long>(mY) + mHeight
                                            : static_cast<long>(mLayout.rowTop(last, mY)) - mScrollY +
                                                  TEXT_Y_OFFSET + 2L * lineH;
        const int y0 = static_cast<int>(std::clamp<long>(top, mY, mY + mHeight));
        const int y1 = static_cast<int>(std::clamp<long>(bottom, mY, mY + mHeight));
        add(SDL_Rect{mX, y0, mWidth, y1 - y0});
    }
    return true;
}

// Fills the selected characters' boxes in blue, and only while the control has focus. The indexes
// are ordered and capped at the layout size, so a reversed or overlong selection still works.
void GuiTextView::renderSelection(SDL_Renderer* renderer) {
    const int lineH = FT_LineH();
    if (!mHasFocus || mLayout.empty() || lineH < 1) {
        return;
    }
    const size_t lo = static_cast<size_t>(std::max(0, std::min(mSelStartIndex, mSelEndIndex)));
    const size_t hi = static_cast<size_t>(
        std::max(0, std::min<int>(static_cast<int>(mLayout.size()), std::max(mSelStartIndex, mSelEndIndex))));
    if (lo >= hi) {
        return;
    }
    // Only rows that reach into the viewport can show; partly visible ones are filled too.
    const int viewTop = mScrollY - 2;  // rows stand at mY + 2 + row * lineH
    const int firstRow = std::max(0, viewTop / lineH - 1);
    // Rows are taken one beyond each end of the viewport; the full mHeight is used here rather
    // than the effective height.
    const int lastRow = std::min(mLayout.rowCount() - 1, (viewTop + mHeight) / lineH + 1);
    const size_t from = std::max(lo, mLayout.rowFirst(firstRow));
    const size_t to = std::min(hi, mLayout.rowEnd(lastRow));
    if (from >= to) {
        return;
    }
    GuiSetDrawColor(renderer, kSelectionFill);
    const int right = mX + mWidth;
    auto fill = [&](const GuiTextLayout::Entry& e, int row, const GuiTextLayout::Entry* next, int nextRow) {
        // A shaped row is in visual order: each character fills its own box.
        const bool ownBox = e.shaped || !next || nextRow != row || next->shaped;
        // On a plain row a box stretches to the next entry's x, so gaps between characters are
        // filled. The last box on a row, and any shaped box, uses its own width, at least 1 px.
        const int w = std::max(1, ownBox ? std::max(e.width, 1) : next->x - e.x);
        const SDL_Rect r{mX + e.x - mScrollX, mLayout.rowTop(row, mY) - mScrollY, w, lineH};
        if (r.x < right && r.x + r.w > mX) {
            SDL_RenderFillRect(renderer, &r);
        }
    };
    bool pending = false;
    GuiTextLayout::Entry prev{};
    int prevRow = 0;
    // The loop runs one entry past the selection so that the last selected entry can see its
    // successor. For example, selection [5,8) visits 5..8: each entry is filled when the next
    // arrives, and entry 8 sets pending to false. If 8 is past the layout, entry 7 is filled after
    // the loop with its own width.
    mLayout.forEach(from, std::min(mLayout.size(), to + 1),
                    [&](size_t i, const GuiTextLayout::Entry& e, int row) {
                        if (pending) {
                            fill(prev, prevRow, &e, row);
                        }
                        pending = i < to;
                        prev = e;
                        prevRow = row;
                        return true;
                    });
    if (pending) {
        fill(prev, prevRow, nullptr, 0);
    }
}

// Draws the plain entries' glyphs, then the shaped glyphs, queueing both into mGlyphCopies and
// copying them in one pass; the vector is reused between frames and emptied at the end. Newlines,
// tabs and shaped entries are skipped here, and so are glyphs without a bitmap.
void GuiTextView::renderGlyphs(SDL_Renderer* renderer, GuiGlyphCache* glyphs, const SDL_Rect& view,
                               int firstRow, int lastRow) {
    if (firstRow >= mLayout.rowCount()) {
        return;
    }
    // Only rows that reach into the clip (a part redrawn after typing) are looked at; a glyph
    // may reach a line beyond its row's box.
    const int lineH = std::max(1, FT_LineH());
    // Two extra rows on each side cover truncating division and glyphs that reach beyond their
    // row. For example, with lineH 20, view.y 50 px below mY and no scroll: (50 - 2) / 20 - 2 = 0.
    const int clipFirst = (view.y + mScrollY - mY - 2) / lineH - 2;
    const int clipLast = (view.y + view.h + mScrollY - mY - 2) / lineH + 2;
    firstRow = std::max(firstRow, clipFirst);
    lastRow = std::min(lastRow, clipLast);
    if (firstRow > lastRow) {
        return;
    }
    const size_t from = mLayout.rowFirst(firstRow);
    const size_t to = mLayout.rowEnd(std::min(lastRow, mLayout.rowCount() - 1));
    // Selected glyphs turn white only where the blue fill is drawn (with the focus).
    size_t selLo = 0, selHi = 0;
    // Without focus no fill is drawn, so no glyph turns white.
    if (mHasFocus && mSelStartIndex != mSelEndIndex) {
        selLo = static_cast<size_t>(std::max(0, std::min(mSelStartIndex, mSelEndIndex)));
        selHi = static_cast<size_t>(std::max(0, std::max(mSelStartIndex, mSelEndIndex)));
    }
    mLayout.forEach(from, to, [&](size_t i, const GuiTextLayout::Entry& e, int row) {
        if (e.codepoint == '\n' || e.codepoint == '\t' || e.shaped) {
            return true;
        }
        const unsigned index = glyphs->glyphIndex(e.codepoint);
        const GuiGlyphInfo& g = glyphs->glyph(index);
        if (!g.gray) {
            return true;
        }
        const SDL_Rect dst{mX + e.x - mScrollX,
                           mLayout.rowBaseline(row, mY) - mScrollY - g.top + TEXT_Y_OFFSET, g.bitmapWidth,
                           g.bitmapRows};
        if (!SDL_HasIntersection(&dst, &view)) {
            return true;
        }
        const bool selected = i >= selLo && i < selHi;
        GuiGlyphSprite sprite;
        if (GuiGlyphTextureCache::sprite(renderer, *glyphs, index,
                                         selected ? GUI_COLOR_WHITE : GUI_COLOR_BLACK, sprite)) {
            mGlyphCopies.push_back(GlyphCopy{sprite.texture, sprite.src, dst});
        }
        return true;
    });
    renderShapedGlyphs(renderer, glyphs, view, firstRow, lastRow, selLo, selHi);
    for (const GlyphCopy& c : mGlyphCopies) {
        SDL_RenderCopy(renderer, c.texture, &c.src, &c.dst);
    }
    mGlyphCopies.clear();
}

// A shaped glyph turns white when its bitmap's centre falls inside a selected box on its row. Font
// 0 uses the control's own cache; other font numbers go through GuiTextShaper::faceOf, and a glyph
// is skipped when no cache results.
void GuiTextView::renderShapedGlyphs(SDL_Renderer* renderer, GuiGlyphCache* glyphs, const SDL_Rect& view,
                                     int firstRow, int lastRow, size_t selLo, size_t selHi) {
    // Selected glyphs turn white where the characters they stand over are selected: the
    // selected boxes of the band, by row and left edge, are looked up for each glyph.
    std::vector<std::array<int, 3>> selectedBoxes;  // row, left, right
    if (selLo < selHi && firstRow < mLayout.rowCount()) {
        const size_t from = std::max(selLo, mLayout.rowFirst(firstRow));
        const size_t to = std::min(selHi, mLayout.rowEnd(std::min(lastRow, mLayout.rowCount() - 1)));
        mLayout.forEach(from, to, [&](size_t, const GuiTextLayout::Entry& e, int row) {
            if (e.shaped) {
                selectedBoxes.push_back({row, e.x, e.x + std::max(e.width, 1)});
            }
            return true;
        });
        // Sorting by row and then left edge allows upper_bound to find, on the same row, the box
        // with the largest left edge not past the centre.
        std::sort(selectedBoxes.begin(), selectedBoxes.end());
    }
    mLayout.forEachShapedGlyph(firstRow, lastRow, [&](const GuiTextLayout::ShapedGlyph& sg, int row) {
        GuiGlyphCache* cache =
            sg.font == 0 ? glyphs : GuiGlyphCache::forFace(GuiTextShaper::faceOf(mFace, sg.font));
        if (!cache) {
            return;
        }
        const GuiGlyphInfo& g = cache->glyph(sg.index);
        if (!g.gray) {
            return;
        }
        const SDL_Rect dst{mX + sg.x + g.left - mScrollX,
                           mLayout.rowBaseline(row, mY) - mScrollY - sg.dy - g.top + TEXT_Y_OFFSET,
                           g.bitmapWidth, g.bitmapRows};
        if (!SDL_HasIntersection(&dst, &view)) {
            return;
        }
        bool selected = false;
        if (!selectedBoxes.empty()) {
            const int centre = sg.x + g.left + g.bitmapWidth / 2;
            // For example, with row-1 boxes [10,20) and [20,35) and a centre of 22, the search
            // lands past [20,35); its predecessor is that box, and 22 < 35, so the glyph is
            // selected.
            auto it = std::upper_bound(selectedBoxes.begin(), selectedBoxes.end(),
                                       std::array<int, 3>{row, centre, INT_MAX});
            selected =
                it != selectedBoxes.begin() && (*std::prev(it))[0] == row && centre < (*std::prev(it))[2];
        }
        GuiGlyphSprite sprite;
        if (GuiGlyphTextureCache::sprite(renderer, *cache, sg.index,
                                         selected ? GUI_COLOR_WHITE : GUI_COLOR_BLACK, sprite)) {
            mGlyphCopies.push_back(GlyphCopy{sprite.texture, sprite.src, dst});
        }
    });
}

// Draws the caret only while it is shown, there is no selection, the blink phase is on, and its
// whole line lies in the band of fully visible rows. A caret on a partly visible row is not drawn.
void GuiTextView::renderCaret(SDL_Renderer* renderer, int firstRow, int lastRow) {
    if (!mCaretShown || mSelStartIndex != mSelEndIndex) {
        return;
    }
    const SDL_Rect caret = caretRect();
    // The band is in unscrolled rows; the caret's line must lie wholly inside it.
    const int lineTop = caret.y + mScrollY;
    const int bandTop = mLayout.rowTop(firstRow, mY);
    // The band's bottom is the last full row's top plus one caret height.
    const int bandBottom = mLayout.rowTop(lastRow, mY) + caret.h;
    if (lineTop < bandTop || lineTop + caret.h > bandBottom || !cursorVisible) {
        return;
    }
    GuiFillRect(renderer, GUI_COLOR_BLACK, caret);
}

// With no text the caret sits at the padding corner. Otherwise it takes the baseline of its entry,
// or of the last entry when the index is at or past the end, and is 2 px wide and one line tall in
// scrolled window coordinates.
SDL_Rect GuiTextView::caretRect() const {
    int x = mX + kTextPadX;
    int top = mY + kTextPadY;
    if (!mLayout.empty()) {
        const bool atEntry = static_cast<size_t>(mCursorIndex) < mLayout.size();
        const CharMetrics m = charMetrics(atEntry ? static_cast<size_t>(mCursorIndex) : mLayout.size() - 1);
        x = caretWindowX(mCursorIndex);
        top = m.y - FT_Ascent();
    }
    return SDL_Rect{x - mScrollX, top + TEXT_Y_OFFSET - mScrollY, 2, FT_LineH()};
}

void GuiTextView::renderScrollbars(SDL_Renderer* renderer) {
    renderBars(renderer);
}
