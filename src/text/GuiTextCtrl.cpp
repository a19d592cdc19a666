#include "text/GuiTextCtrl.h"

#include <algorithm>
#include <climits>
#include <cstdio>

#include "engine/GuiClock.h"
#include "engine/GuiDraw.h"
#include "engine/GuiEngine.h"
#include "engine/GuiWindow.h"
#include "text/GuiGlyphCache.h"
#include "text/GuiGlyphTextureCache.h"
#include "text/GuiUtf8.h"
#include "zentak/zkDebug.h"

namespace {

constexpr Uint32 kDoubleClickMs = 399;
constexpr int kDoubleClickDistance = 3;
constexpr Uint32 kSolidAfterActionMs = 1000;
constexpr Uint32 kBlinkHalfPeriodMs = 500;
constexpr int kViewMargin = 20;        // the caret keeps this distance to the viewport edges
constexpr int kKeepInViewMargin = 19;  // vertical moves scroll when the caret comes this close
constexpr int kContentBottomPad = 10;  // below the last line's descent
constexpr int kAutoScrollZone = 24;
constexpr int kWheelFallbackStep = 16;
constexpr int kWheelHorizontalStep = 40;
constexpr int kKeyboardPageReserve = 40;

const SDL_Color kSelectionFill{0, 0, 255, 255};

bool isWordChar(unsigned long cp) {
    if (cp < 0x20) {
        return false;
    }
    switch (cp) {
        case ' ':
        case '.':
        case ',':
        case ':':
        case ';':
        case '!':
        case '?':
        case '(':
        case ')':
        case '"':
        case '\'':
        case '-':
            return false;
        default:
            return true;
    }
}

int clampInt(int v, int lo, int hi) {
    return std::max(lo, std::min(v, hi));
}

GuiEngine* engineOf(const GuiObject* o) {
    return o->mOwner ? o->mOwner->getEngine() : nullptr;
}

}  // namespace

// ---------------------------------------------------------------------------------------
// Construction and text operations

GuiTextCtrl::GuiTextCtrl(GuiObject* parent, int id, int x, int y, int width, int height, SDL_Color color,
                         FT_Face face, uint32_t flags)
    : GuiObject(parent, id, x, y, width, height, color), mFace(face) {
    mMultiLine = (flags & GUI_TEXTCTRL_MULTILINE) != 0;
    mReadOnly = (flags & GUI_TEXTCTRL_READONLY) != 0;
    if (flags & GUI_TEXTCTRL_PASSWORD) {
        mPassword = true;
        mMultiLine = false;
    }
    mWordWrap = mMultiLine && (flags & GUI_TEXTCTRL_WORDWRAP) != 0;
    if (mFace) {
        for (int i = 0; i < mFace->num_charmaps; ++i) {
            zkPrintLine(stdout, "Charmap %d: platform_id = %d, encoding_id = %d", i,
                        mFace->charmaps[i]->platform_id, mFace->charmaps[i]->encoding_id);
        }
    }
    cursorLastActionTime = cursorBlinkStartTime = GuiClock::now();
    refreshLayout();
}

void GuiTextCtrl::replaceBytes(size_t pos, size_t len, const std::string& ins) {
    pos = std::min(pos, mText.size());
    len = std::min(len, mText.size() - pos);
    if (mGuardDepth > 0) {
        if (!mChangeTracked) {
            mChangeTracked = true;
            mChangeLo = pos;
            mChangeHi = pos + len;
            mChangeOriginal.assign(mText, pos, len);
        } else {
            // Bytes outside the window are still original; widen the window over them.
            if (pos < mChangeLo) {
                mChangeOriginal.insert(0, mText, pos, mChangeLo - pos);
                mChangeLo = pos;
            }
            if (pos + len > mChangeHi) {
                mChangeOriginal.append(mText, mChangeHi, pos + len - mChangeHi);
                mChangeHi = pos + len;
            }
        }
        mChangeHi = mChangeHi - len + ins.size();
    }
    mText.replace(pos, len, ins);
    mLayout.applyEdit(mFace, mText, mWidth, pos, len, ins.size());
    updateScrollbarsLayout();
    invalidate();
}

GuiTextCtrl::TextChangeGuard::TextChangeGuard(GuiTextCtrl& ctrl) : mCtrl(ctrl) {
    if (mCtrl.mGuardDepth++ == 0) {
        mCtrl.mChangeTracked = false;
        mCtrl.mChangeOriginal.clear();
    }
}

GuiTextCtrl::TextChangeGuard::~TextChangeGuard() {
    if (--mCtrl.mGuardDepth > 0 || !mCtrl.mChangeTracked) {
        return;
    }
    mCtrl.mChangeTracked = false;
    const bool changed =
        mCtrl.mText.compare(mCtrl.mChangeLo, mCtrl.mChangeHi - mCtrl.mChangeLo, mCtrl.mChangeOriginal) != 0;
    mCtrl.mChangeOriginal.clear();
    if (changed && mCtrl.mOnTextChanged) {
        mCtrl.mOnTextChanged();
    }
}

void GuiTextCtrl::setText(const std::string& t) {
    const bool differs = t != mText;
    replaceBytes(0, mText.size(), t);
    clampCaret();
    resetSelection();
    invalidate();
    if (differs && mOnTextChanged) {
        mOnTextChanged();
    }
}

void GuiTextCtrl::appendText(const std::string& t) {
    if (t.empty()) {
        return;
    }
    replaceBytes(mText.size(), 0, t);
    mCursorIndex = codepointCount();
    resetSelection();
    ensureCursorVisible();
    invalidate();
    if (mOnTextChanged) {
        mOnTextChanged();
    }
}

bool GuiTextCtrl::getValueText(std::string& out) const {
    out = mText;
    return true;
}

bool GuiTextCtrl::setValueText(const std::string& text) {
    setText(text);
    return true;
}

void GuiTextCtrl::clampCaret() {
    mCursorIndex = std::clamp<long long>(mCursorIndex, 0, codepointCount());
}

std::string GuiTextCtrl::getSelectedText() {
    if (mPassword) {
        return {};
    }
    normalizeSelection();
    if (mSelStartByte < 0 || mSelEndByte <= mSelStartByte) {
        return {};
    }
    return mText.substr(static_cast<size_t>(mSelStartByte), static_cast<size_t>(mSelEndByte - mSelStartByte));
}

bool GuiTextCtrl::deleteSelectionIfAny() {
    if (getSelectedText().empty()) {
        return false;
    }
    const long long start = mSelStartIndex;
    replaceBytes(static_cast<size_t>(mSelStartByte), static_cast<size_t>(mSelEndByte - mSelStartByte), "");
    mCursorIndex = start;
    // The bytes on both sides of the erased range may join into one code point.
    clampCaret();
    resetSelection();
    invalidate();
    return true;
}

void GuiTextCtrl::insertAtCaret(const std::string& bytes) {
    replaceBytes(byteOf(mCursorIndex), 0, bytes);
    mCursorIndex += static_cast<long long>(GuiUtf8::countCodepoints(bytes));
    // Bytes that joined a neighbour's broken sequence may make fewer code points than counted.
    clampCaret();
}

void GuiTextCtrl::eraseCodepoint(long long index) {
    const size_t from = byteOf(index);
    const size_t to = byteOf(index + 1);
    replaceBytes(from, to - from, "");
}

void GuiTextCtrl::resetSelection() {
    mSelStartIndex = mSelEndIndex = -1;
    mSelStartByte = mSelEndByte = -1;
    invalidate();
}

void GuiTextCtrl::setSelection(long long start, long long end) {
    mSelStartIndex = static_cast<int>(start);
    mSelEndIndex = static_cast<int>(end);
    mSelStartByte = static_cast<int>(byteOf(start));
    mSelEndByte = static_cast<int>(byteOf(end));
    invalidate();
}

void GuiTextCtrl::normalizeSelection() {
    if (mSelStartIndex < 0 && mSelEndIndex < 0) {
        return;
    }
    const int start = std::max(0, mSelStartIndex);
    const int end = std::max(0, mSelEndIndex);
    setSelection(std::min(start, end), std::max(start, end));
}

// ---------------------------------------------------------------------------------------
// Layout, hit testing, word bounds

int GuiTextCtrl::FT_Ascent() const {
    return mFace && mFace->size ? int(mFace->size->metrics.ascender >> 6) : 0;
}

int GuiTextCtrl::FT_Descent() const {
    return mFace && mFace->size ? -int(mFace->size->metrics.descender >> 6) : 0;
}

int GuiTextCtrl::FT_LineH() const {
    return mFace && mFace->size ? int(mFace->size->metrics.height >> 6) : 0;
}

void GuiTextCtrl::updateCharPositions_FT(FT_Face face, const std::string& text) {
    mLayout.layoutAll(face, text, mWidth, mPassword, mWordWrap);
    updateScrollbarsLayout();
    invalidate();
}

void GuiTextCtrl::refreshLayout() {
    // Positions are relative to the control, so only a new wrap width or font needs a run.
    if (!mLayout.isCurrent(mFace, mWidth, mPassword, mWordWrap)) {
        updateCharPositions_FT(mFace, mText);
    }
    updateScrollbarsLayout();
}

void GuiTextCtrl::resize(SDL_Renderer* renderer, int w, int h) {
    GuiObject::resize(renderer, w, h);
    refreshLayout();
}

long long GuiTextCtrl::getCharIndexAtMouse(int mouseX, int mouseY) const {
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
    mLayout.forEach(first, end, [&](size_t i, const GuiTextLayout::Entry& e, int) {
        const bool nextOnRow = i + 1 < end;
        const int x = mX + e.x;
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
    return std::min(caretAtLineEnd(static_cast<long long>(end) - 1), n);
}

long long GuiTextCtrl::caretAtLineEnd(long long k) const {
    if (k >= 0 && static_cast<size_t>(k) < mLayout.size()) {
        if (mLayout.metric(static_cast<size_t>(k), 0, 0).codepoint == '\n') {
            return k;
        }
        if (mWordWrap && static_cast<size_t>(k) + 1 < mLayout.size()) {
            return k;
        }
    }
    return k + 1;
}

std::pair<long long, long long> GuiTextCtrl::getWordBounds(long long index) const {
    const long long count = static_cast<long long>(mLayout.size());
    if (count == 0 || index < 0) {
        return {0, 0};
    }
    const long long requested = std::min(index, count - 1);
    auto word = [&](long long i) {
        return isWordChar(mLayout.metric(static_cast<size_t>(i), 0, 0).codepoint);
    };
    long long i = requested;
    while (i > 0 && !word(i)) {
        --i;
    }
    if (!word(i)) {
        return {requested, requested};
    }
    long long start = i;
    while (start > 0 && word(start - 1)) {
        --start;
    }
    long long end = i + 1;
    while (end < count && word(end)) {
        ++end;
    }
    return {start, end};
}

// ---------------------------------------------------------------------------------------
// Scrolling model

int GuiTextCtrl::contentWidth() const {
    return std::max(0, mLayout.contentRight(mX) - mX);
}

int GuiTextCtrl::contentHeight() const {
    return std::max(0, mLayout.lastBaseline(mY) + FT_Descent() + kContentBottomPad - mY);
}

int GuiTextCtrl::effectiveWidth() const {
    return mWidth - (mVScroll.visible ? SCROLLBAR_THICKNESS : 0);
}

int GuiTextCtrl::effectiveHeight() const {
    return mHeight - (mHScroll.visible ? SCROLLBAR_THICKNESS : 0);
}

int GuiTextCtrl::snapDown(int value) const {
    const int lineH = FT_LineH();
    return lineH > 0 ? value - value % lineH : value;
}

int GuiTextCtrl::snappedMaxScrollY(int contentH, int viewportH) const {
    return snapDown(std::max(0, contentH - viewportH));
}

int GuiTextCtrl::maxScrollByLastLine() const {
    return std::max(0, mLayout.lastBaseline(mY) + FT_Descent() + kContentBottomPad - mY - mHeight);
}

void GuiTextCtrl::updateScrollbarsLayout() {
    invalidate();
    if (!mMultiLine) {
        return;
    }
    const int contentW = contentWidth();
    const int contentH = contentHeight();
    const bool vNeeded = contentH > mHeight;
    const bool hNeeded = contentW > mWidth;
    const int firstW = mWidth - (vNeeded ? SCROLLBAR_THICKNESS : 0);
    const int firstH = mHeight - (hNeeded ? SCROLLBAR_THICKNESS : 0);
    // Second pass: one bar may take the room the other needed.
    mVScroll.visible = contentH > firstH;
    mHScroll.visible = !mWordWrap && contentW > firstW;
    const int effW = effectiveWidth();
    const int effH = effectiveHeight();
    const int maxY = snappedMaxScrollY(contentH, effH);
    mScrollX = mWordWrap ? 0 : clampInt(mScrollX, 0, std::max(0, contentW - effW));
    mScrollY = clampInt(mScrollY, 0, maxY);
    if (!mVScroll.visible) {
        mVScroll.endDrag();
    } else {
        mVScroll.layout(mX + effW, mY, SCROLLBAR_THICKNESS, effH, contentH, effH, mScrollY, maxY);
    }
    if (!mHScroll.visible) {
        mHScroll.endDrag();
    } else {
        mHScroll.layout(mX, mY + effH, effW, SCROLLBAR_THICKNESS, contentW, effW, mScrollX, -1);
    }
}

void GuiTextCtrl::ensureCursorVisible() {
    const int lineH = FT_LineH();
    if (mLayout.empty() || lineH < 1) {
        return;
    }
    int caretX, baseline;
    if (mCursorIndex >= 0 && static_cast<size_t>(mCursorIndex) < mLayout.size()) {
        const CharMetrics m = charMetrics(static_cast<size_t>(mCursorIndex));
        caretX = m.x;
        baseline = m.y;
    } else {
        const CharMetrics m = charMetrics(mLayout.size() - 1);
        caretX = m.x + m.width;
        baseline = m.y;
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

void GuiTextCtrl::autoScrollWhileSelecting(int mouseX, int mouseY) {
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

const char* const* GuiTextCtrl::debugString() const {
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

void GuiTextCtrl::debugInfo() {
    int mx = 0, my = 0;
    SDL_GetGlobalMouseState(&mx, &my);
    ZK_INFO("MOUSE: X=%d, Y=%d", mx, my);
    if (!mLayout.empty()) {
        const CharMetrics m = charMetrics(0);
        ZK_INFO("DEBUG: %ld %d:%d", static_cast<long>(m.codepoint), m.x, m.y);
    }
    if (mSelStartByte >= 0 && mSelEndByte >= 0 && !mPassword) {
        const size_t from =
            std::min<size_t>(static_cast<size_t>(std::min(mSelStartByte, mSelEndByte)), mText.size());
        const size_t to =
            std::min<size_t>(static_cast<size_t>(std::max(mSelStartByte, mSelEndByte)), mText.size());
        const std::string selected = mText.substr(from, to - from);
        ZK_INFO("SELECTED [%s]", selected.c_str());
    }
}

void GuiTextCtrl::logSelection(long long indexUnderPointer, bool withBytes) {
    if (withBytes && mSelStartByte >= 0) {
        ZK_INFO("[%d - %d]", mSelStartByte, mSelEndByte - mSelStartByte);
    }
    if (!mPassword) {
        const std::string selected = getSelectedText();
        ZK_INFO("[%s]", selected.c_str());
    }
    ZK_INFO("Motion: %d", static_cast<int>(indexUnderPointer));
}

// ---------------------------------------------------------------------------------------
// Input

void GuiTextCtrl::handleEvent(GuiEvent& ge) {
    TextChangeGuard guard(*this);
    GuiObject::handleEvent(ge);
}

void GuiTextCtrl::onMouseDown(GuiEvent&, const SDL_MouseButtonEvent& e) {
    if (e.button == SDL_BUTTON_LEFT) {
        onLeftPress(e);
    }
}

void GuiTextCtrl::onMouseUp(GuiEvent&, const SDL_MouseButtonEvent& e) {
    if (e.button == SDL_BUTTON_LEFT) {
        onLeftRelease(e);
    }
}

void GuiTextCtrl::onKeyDown(GuiEvent&, const SDL_KeyboardEvent& e) {
    if (!mHasFocus) {
        return;
    }
    invalidate();
    if (e.keysym.mod & KMOD_CTRL) {
        onCtrlKey(e.keysym.sym);
    } else {
        onKey(e.keysym.sym, (e.keysym.mod & KMOD_SHIFT) != 0);
        makeCaretSolid();
    }
}

void GuiTextCtrl::makeCaretSolid() {
    cursorLastActionTime = GuiClock::now();
    cursorVisible = true;
}

void GuiTextCtrl::onMouseWheel(GuiEvent&, const SDL_MouseWheelEvent& e) {
    if (!mMultiLine) {
        return;
    }
    const int lineH = FT_LineH();
    const int step = lineH >= 1 ? lineH : kWheelFallbackStep;
    if (e.y != 0) {
        mScrollY -= e.y * step;
    }
    const bool shift = (SDL_GetModState() & KMOD_SHIFT) != 0;
    if (e.x != 0 || shift) {
        const int amount = e.x != 0 ? e.x : e.y;
        mScrollX -= amount * kWheelHorizontalStep;
    }
    updateScrollbarsLayout();
}

bool GuiTextCtrl::pressOnScrollbars(int x, int y) {
    if (mVScroll.visible && mVScroll.hitTestThumb(x, y)) {
        mVScroll.beginDrag(y);
    } else if (mVScroll.visible && mVScroll.hitTestTrack(x, y)) {
        const int step = std::max(1, mHeight - (mHScroll.visible ? SCROLLBAR_THICKNESS : 0) - FT_LineH());
        mScrollY = mVScroll.pageClick(y, mScrollY, step);
        updateScrollbarsLayout();
    } else if (mHScroll.visible && mHScroll.hitTestThumb(x, y)) {
        mHScroll.beginDrag(x);
    } else if (mHScroll.visible && mHScroll.hitTestTrack(x, y)) {
        const int step = std::max(1, mWidth - (mVScroll.visible ? SCROLLBAR_THICKNESS : 0) - 40);
        mScrollX = mHScroll.pageClick(x, mScrollX, step);
        updateScrollbarsLayout();
    } else {
        return false;
    }
    mScrollbarInteraction = true;
    return true;
}

void GuiTextCtrl::onLeftPress(const SDL_MouseButtonEvent& e) {
    if (GuiEngine* engine = engineOf(this)) {
        engine->getCaretManager().activate(this);
    }
    mHasFocus = true;
    if (pressOnScrollbars(e.x, e.y)) {
        return;
    }
    const Uint32 now = GuiClock::now();
    const bool doubleClick = now - lastClickTime <= kDoubleClickMs &&
                             std::abs(e.x - lastClickX) <= kDoubleClickDistance &&
                             std::abs(e.y - lastClickY) <= kDoubleClickDistance;
    lastClickTime = now;
    lastClickX = e.x;
    lastClickY = e.y;
    const long long index = getCharIndexAtMouse(e.x, e.y);
    if (doubleClick) {
        const auto [start, end] = getWordBounds(index);
        setSelection(start, end);
        mCursorIndex = mSelEndIndex;
        doubleClickActive = true;
        makeCaretSolid();
        normalizeSelection();
        if (!mPassword) {
            const std::string selected = getSelectedText();
            ZK_INFO("[%s]", selected.c_str());
        }
        ZK_INFO("Motion: %d", static_cast<int>(index));
    } else {
        setSelection(index, index);
        mCursorIndex = index;
        doubleClickActive = false;
        makeCaretSolid();
    }
    mMouseSelecting = true;
    invalidate();
}

void GuiTextCtrl::onLeftRelease(const SDL_MouseButtonEvent& e) {
    mVScroll.endDrag();
    mHScroll.endDrag();
    if (mScrollbarInteraction) {
        mScrollbarInteraction = false;
        return;
    }
    if (doubleClickActive) {
        doubleClickActive = false;
        mMouseSelecting = false;
        return;
    }
    // Only a press in the text starts a selection gesture: a release that arrives without
    // one (focus moved here, a closed popup) or the window's synthetic release at (-1, -1)
    // that cancels a drag must not select from the text's start.
    const bool cancelled = e.x == -1 && e.y == -1;
    if (!mMouseSelecting || cancelled) {
        mMouseSelecting = false;
        return;
    }
    mMouseSelecting = false;
    const long long index = getCharIndexAtMouse(e.x, e.y);
    mSelEndIndex = static_cast<int>(index);
    mSelEndByte = static_cast<int>(byteOf(index));
    normalizeSelection();
    mCursorIndex = mSelEndIndex;
    invalidate();
    logSelection(index, true);
}

void GuiTextCtrl::onMouseMotion(GuiEvent&, const SDL_MouseMotionEvent& e) {
    if (mVScroll.isDragging()) {
        const int contentH = contentHeight();
        const int trackH = mVScroll.trackRect().h;
        mScrollY = snapDown(mVScroll.dragTo(e.y, contentH, trackH, snappedMaxScrollY(contentH, trackH)));
        updateScrollbarsLayout();
        return;
    }
    if (mHScroll.isDragging()) {
        mScrollX = mHScroll.dragTo(e.x, contentWidth(), mHScroll.trackRect().w, -1);
        updateScrollbarsLayout();
        return;
    }
    // The window sends motion to the control that took the press until the release, so the
    // gesture flag stands for "left button held since a press in the text".
    if (!mMouseSelecting || !mHasFocus) {
        return;
    }
    autoScrollWhileSelecting(e.x, e.y);
    const long long index = getCharIndexAtMouse(e.x, e.y);
    mSelEndIndex = static_cast<int>(index);
    mSelEndByte = static_cast<int>(byteOf(index));
    makeCaretSolid();
    invalidate();
}

void GuiTextCtrl::onTextInput(GuiEvent&, const SDL_TextInputEvent& e) {
    if (mReadOnly || !mHasFocus || (SDL_GetModState() & KMOD_CTRL)) {
        return;
    }
    deleteSelectionIfAny();
    insertAtCaret(e.text);
    ensureCursorVisible();
    resetSelection();
}

void GuiTextCtrl::copySelection(bool cut) {
    const std::string selected = getSelectedText();
    if (selected.empty()) {
        return;
    }
    SDL_SetClipboardText(selected.c_str());
    if (cut) {
        deleteSelectionIfAny();
    }
}

void GuiTextCtrl::pasteClipboard() {
    char* clip = SDL_GetClipboardText();
    if (clip && *clip) {
        std::string bytes(clip);
        deleteSelectionIfAny();
        if (!mMultiLine) {
            std::replace(bytes.begin(), bytes.end(), '\n', ' ');
            std::replace(bytes.begin(), bytes.end(), '\r', ' ');
        }
        insertAtCaret(bytes);
        resetSelection();
    }
    if (clip) {
        SDL_free(clip);
    }
}

void GuiTextCtrl::onCtrlKey(SDL_Keycode key) {
    const int lineH = FT_LineH();
    switch (key) {
        case SDLK_a:
            if (!mText.empty()) {
                mSelStartIndex = 0;
                mSelEndIndex = static_cast<int>(codepointCount());
                mSelStartByte = 0;
                mSelEndByte = static_cast<int>(mText.size());
                mCursorIndex = codepointCount();
            }
            break;
        case SDLK_c:
            copySelection(false);
            break;
        case SDLK_v:
            ZK_INFO("V");
            if (!mReadOnly) {
                pasteClipboard();
            }
            break;
        case SDLK_x:
            if (!mReadOnly) {
                copySelection(true);
            }
            break;
        case SDLK_HOME:
            ZK_INFO("YEP");
            ensureCursorVisible();
            break;
        case SDLK_END:
            ZK_INFO("YEP2");
            mScrollX = mScrollY = 0;
            updateScrollbarsLayout();
            break;
        case SDLK_RIGHT:
            mScrollX += 1;
            updateScrollbarsLayout();
            break;
        case SDLK_LEFT:
            mScrollX = std::max(0, mScrollX - 1);
            updateScrollbarsLayout();
            break;
        case SDLK_DOWN:
            if (lineH >= 1) {
                mScrollY = snapDown(std::min(maxScrollByLastLine(), mScrollY + lineH));
                updateScrollbarsLayout();
            }
            break;
        case SDLK_UP:
            if (lineH >= 1) {
                mScrollY = snapDown(std::max(0, mScrollY - lineH));
                updateScrollbarsLayout();
            }
            break;
        default:
            break;
    }
}

void GuiTextCtrl::onKey(SDL_Keycode key, bool shift) {
    const long long n = codepointCount();
    switch (key) {
        case SDLK_BACKSPACE:
            if (mReadOnly || deleteSelectionIfAny()) {
                break;
            }
            if (mCursorIndex > 0) {
                eraseCodepoint(mCursorIndex - 1);
                --mCursorIndex;
                clampCaret();  // the neighbours of the erased code point may have joined
                ensureCursorVisible();
                resetSelection();
            }
            break;
        case SDLK_DELETE:
            if (mReadOnly) {
                break;
            }
            if (!deleteSelectionIfAny() && mCursorIndex < n) {
                eraseCodepoint(mCursorIndex);
                clampCaret();  // the neighbours of the erased code point may have joined
                resetSelection();
            }
            ensureCursorVisible();
            break;
        case SDLK_TAB:
            if (mReadOnly) {
                break;
            }
            deleteSelectionIfAny();
            insertAtCaret("\t");
            resetSelection();
            ensureCursorVisible();
            break;
        case SDLK_RETURN:
            if (!mMultiLine || mReadOnly) {
                break;
            }
            deleteSelectionIfAny();
            insertAtCaret("\n");
            ensureCursorVisible();
            break;
        case SDLK_LEFT:
            extendTo(mCursorIndex > 0 ? mCursorIndex - 1 : mCursorIndex, shift);
            ensureCursorVisible();
            break;
        case SDLK_RIGHT:
            if (mCursorIndex < n) {
                extendTo(mCursorIndex + 1, shift);
            }
            ensureCursorVisible();
            break;
        case SDLK_HOME:
            moveHome(shift);
            break;
        case SDLK_END:
            moveEnd(shift);
            break;
        case SDLK_UP:
            verticalMove(-1, shift);
            break;
        case SDLK_DOWN:
            verticalMove(1, shift);
            break;
        case SDLK_PAGEUP:
            pageMove(-1, shift);
            break;
        case SDLK_PAGEDOWN:
            pageMove(1, shift);
            break;
        case SDLK_SCROLLLOCK:
            debugInfo();
            break;
        default:
            break;
    }
}

void GuiTextCtrl::extendTo(long long caret, bool shift) {
    if (!shift) {
        mCursorIndex = caret;
        resetSelection();
        return;
    }
    if (mSelStartIndex < 0 || mSelEndIndex < 0) {
        setSelection(mCursorIndex, mCursorIndex);
    }
    mCursorIndex = caret;
    mSelEndIndex = static_cast<int>(caret);
    mSelEndByte = static_cast<int>(byteOf(caret));
    invalidate();
}

void GuiTextCtrl::moveHome(bool shift) {
    if (mLayout.empty()) {
        return;
    }
    const size_t at = std::min<size_t>(static_cast<size_t>(mCursorIndex), mLayout.size() - 1);
    int first = 0, last = 0;
    long long target = 0;
    if (mLayout.rowsNear(charMetrics(at).y, 1, mY, first, last)) {
        target = static_cast<long long>(mLayout.rowFirst(first));
    }
    extendTo(target, shift);
    ensureCursorVisible();
}

void GuiTextCtrl::moveEnd(bool shift) {
    if (mLayout.empty()) {
        return;
    }
    const long long n = codepointCount();
    const size_t at = std::min<size_t>(static_cast<size_t>(mCursorIndex), mLayout.size() - 1);
    int first = 0, last = 0;
    long long target = n;
    if (mLayout.rowsNear(charMetrics(at).y, 1, mY, first, last)) {
        target = std::min(caretAtLineEnd(static_cast<long long>(mLayout.rowEnd(last)) - 1), n);
    }
    extendTo(target, shift);
    ensureCursorVisible();
}

bool GuiTextCtrl::currentPoint(int& baseline, int& x) const {
    if (mLayout.empty()) {
        return false;
    }
    if (static_cast<size_t>(mCursorIndex) < mLayout.size()) {
        const CharMetrics m = charMetrics(static_cast<size_t>(mCursorIndex));
        baseline = m.y;
        x = m.x;
        return true;
    }
    const CharMetrics last = charMetrics(mLayout.size() - 1);
    if (last.codepoint == '\n') {
        baseline = last.y + FT_LineH();
        x = mX + kTextPadX;
    } else {
        baseline = last.y;
        x = last.x + last.width;
    }
    return true;
}

long long GuiTextCtrl::nearestOnBaseline(int baseline, int x) const {
    int first = 0, last = 0;
    if (!mLayout.rowsNear(baseline, 1, mY, first, last)) {
        return -1;
    }
    const size_t end = mLayout.rowEnd(last);
    const size_t best = mLayout.nearestX(mLayout.rowFirst(first), end, x, mX);
    return best == end ? -1 : static_cast<long long>(best);
}

void GuiTextCtrl::verticalMove(int direction, bool shift) {
    int baseline = 0, x = 0;
    if (!currentPoint(baseline, x)) {
        return;
    }
    const int lineH = FT_LineH();
    const long long best = nearestOnBaseline(baseline + direction * lineH, x);
    if (best >= 0) {
        extendTo(best, shift);
        makeCaretSolid();
    }
    const size_t at = std::min<size_t>(static_cast<size_t>(mCursorIndex), mLayout.size() - 1);
    const int caretTop = charMetrics(at).y - FT_Ascent();
    const int caretBottom = caretTop + lineH;
    if (direction > 0 && caretBottom - mScrollY >= mY + mHeight - kKeepInViewMargin) {
        mScrollY = snapDown(std::min(mScrollY + lineH, maxScrollByLastLine()));
    } else if (direction < 0 && caretTop - mScrollY <= mY + kKeepInViewMargin) {
        mScrollY = snapDown(std::max(0, mScrollY - lineH));
    }
    ensureCursorVisible();
}

void GuiTextCtrl::pageMove(int direction, bool shift) {
    const int lineH = FT_LineH();
    int baseline = 0, x = 0;
    if (lineH < 1 || !currentPoint(baseline, x)) {
        return;
    }
    const int lines = std::max(1, std::max(0, mHeight - kKeyboardPageReserve) / lineH) * direction;
    const long long best = nearestOnBaseline(baseline + lines * lineH, x);
    extendTo(best >= 0 ? best : (direction < 0 ? 0 : codepointCount()), shift);
    mScrollY = snapDown(clampInt(mScrollY + lines * lineH, 0, maxScrollByLastLine()));
    ensureCursorVisible();
    makeCaretSolid();
}

void GuiTextCtrl::loseFocus() {
    mMouseSelecting = false;
    resetSelection();
}

// ---------------------------------------------------------------------------------------
// Caret timing and drawing

void GuiTextCtrl::update(Uint32 now) {
    GuiEngine* engine = engineOf(this);
    if (!engine) {
        return;
    }
    const bool wanted = engine->getCaretManager().allow(this) && engine->mEngineFocus;
    if (wanted == mCaretShown) {
        mCaretPendingSince = 0;
    } else if (mCaretPendingSince == 0) {
        mCaretPendingSince = now ? now : 1;
    } else if (now - mCaretPendingSince >= CARET_SETTLE_MS) {
        mCaretShown = wanted;
        mCaretPendingSince = 0;
        if (mCaretShown) {
            cursorVisible = true;
            cursorBlinkStartTime = now;
            cursorLastActionTime = now - kSolidAfterActionMs;
        }
        invalidate();
    }
    if (mCaretShown && mSelStartIndex == mSelEndIndex) {
        if (now - cursorLastActionTime < kSolidAfterActionMs) {
            if (!cursorVisible) {
                invalidate();
            }
        } else if (now - cursorBlinkStartTime >= kBlinkHalfPeriodMs) {
            invalidate();
        }
    }
}

bool GuiTextCtrl::visibleBand(int effH, int& firstRow, int& lastRow) const {
    const int lineH = FT_LineH();
    if (lineH < 1) {
        firstRow = lastRow = 0;
        return true;
    }
    auto floorDiv = [](long a, long b) { return a >= 0 ? a / b : -((-a + b - 1) / b); };
    // Rows stand at mY + 2 + row * lineH; the band holds the rows wholly inside the viewport.
    const long first = -floorDiv(-(static_cast<long>(mScrollY) - 2), lineH);
    const long last = floorDiv(static_cast<long>(mScrollY) + effH - lineH - 2, lineH);
    firstRow = static_cast<int>(std::max(0L, first));
    lastRow = static_cast<int>(std::max(0L, last));
    return firstRow <= lastRow;
}

void GuiTextCtrl::render(SDL_Renderer* renderer) {
    GuiFillRect(renderer, GUI_COLOR_WHITE, SDL_Rect{mX, mY, mWidth, mHeight});
    const SDL_Rect view{mX, mY, std::max(0, effectiveWidth()), std::max(0, effectiveHeight())};
    // Stay inside a clip that a container set, and give it back afterwards.
    const bool outerClip = SDL_RenderIsClipEnabled(renderer);
    SDL_Rect outer{};
    SDL_Rect clip = view;
    if (outerClip) {
        SDL_RenderGetClipRect(renderer, &outer);
        if (!SDL_IntersectRect(&view, &outer, &clip)) {
            clip = SDL_Rect{mX, mY, 0, 0};
        }
    }
    SDL_RenderSetClipRect(renderer, &clip);
    int firstRow = 0, lastRow = 0;
    if (visibleBand(view.h, firstRow, lastRow)) {
        renderSelection(renderer);
        if (GuiGlyphCache* glyphs = GuiGlyphCache::forFace(mFace)) {
            renderGlyphs(renderer, glyphs, clip, firstRow, lastRow);
        }
        renderCaret(renderer, firstRow, lastRow);
    }
    SDL_RenderSetClipRect(renderer, outerClip ? &outer : nullptr);
    if (mMultiLine) {
        renderScrollbars(renderer);
    }
}

void GuiTextCtrl::renderSelection(SDL_Renderer* renderer) {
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
    const int lastRow = std::min(mLayout.rowCount() - 1, (viewTop + mHeight) / lineH + 1);
    const size_t from = std::max(lo, mLayout.rowFirst(firstRow));
    const size_t to = std::min(hi, mLayout.rowEnd(lastRow));
    if (from >= to) {
        return;
    }
    GuiSetDrawColor(renderer, kSelectionFill);
    const int right = mX + mWidth;
    auto fill = [&](const GuiTextLayout::Entry& e, int row, const GuiTextLayout::Entry* next, int nextRow) {
        const int w = std::max(1, next && nextRow == row ? next->x - e.x : std::max(e.width, 1));
        const SDL_Rect r{mX + e.x - mScrollX, mLayout.rowTop(row, mY) - mScrollY, w, lineH};
        if (r.x < right && r.x + r.w > mX) {
            SDL_RenderFillRect(renderer, &r);
        }
    };
    bool pending = false;
    GuiTextLayout::Entry prev{};
    int prevRow = 0;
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

void GuiTextCtrl::renderGlyphs(SDL_Renderer* renderer, GuiGlyphCache* glyphs, const SDL_Rect& view,
                               int firstRow, int lastRow) {
    if (firstRow >= mLayout.rowCount()) {
        return;
    }
    const size_t from = mLayout.rowFirst(firstRow);
    const size_t to = mLayout.rowEnd(std::min(lastRow, mLayout.rowCount() - 1));
    // Selected glyphs turn white only where the blue fill is drawn (with the focus).
    size_t selLo = 0, selHi = 0;
    if (mHasFocus && mSelStartIndex != mSelEndIndex) {
        selLo = static_cast<size_t>(std::max(0, std::min(mSelStartIndex, mSelEndIndex)));
        selHi = static_cast<size_t>(std::max(0, std::max(mSelStartIndex, mSelEndIndex)));
    }
    mLayout.forEach(from, to, [&](size_t i, const GuiTextLayout::Entry& e, int row) {
        if (e.codepoint == '\n' || e.codepoint == '\t') {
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
            SDL_RenderCopy(renderer, sprite.texture, &sprite.src, &dst);
        }
        return true;
    });
}

void GuiTextCtrl::renderCaret(SDL_Renderer* renderer, int firstRow, int lastRow) {
    if (!mCaretShown || mSelStartIndex != mSelEndIndex) {
        return;
    }
    const Uint32 now = GuiClock::now();
    if (now - cursorLastActionTime < kSolidAfterActionMs) {
        cursorVisible = true;
    } else if (now - cursorBlinkStartTime >= kBlinkHalfPeriodMs) {
        cursorVisible = !cursorVisible;
        cursorBlinkStartTime = now;
    }
    int x = mX + kTextPadX;
    int top = mY + kTextPadY;
    if (!mLayout.empty()) {
        const bool atEntry = static_cast<size_t>(mCursorIndex) < mLayout.size();
        const CharMetrics m = charMetrics(atEntry ? static_cast<size_t>(mCursorIndex) : mLayout.size() - 1);
        x = atEntry ? m.x : m.x + m.width;
        top = m.y - FT_Ascent();
    }
    const int lineH = FT_LineH();
    const int lineTop = top + TEXT_Y_OFFSET;
    const int bandTop = mLayout.rowTop(firstRow, mY);
    const int bandBottom = mLayout.rowTop(lastRow, mY) + lineH;
    if (lineTop < bandTop || lineTop + lineH > bandBottom || !cursorVisible) {
        return;
    }
    GuiFillRect(renderer, GUI_COLOR_BLACK, SDL_Rect{x - mScrollX, lineTop - mScrollY, 2, lineH});
}

void GuiTextCtrl::renderScrollbars(SDL_Renderer* renderer) {
    if (mVScroll.visible) {
        mVScroll.render(renderer, GUI_COLOR_SCROLL_TRACK, GUI_COLOR_SCROLL_THUMB);
    }
    if (mHScroll.visible) {
        mHScroll.render(renderer, GUI_COLOR_SCROLL_TRACK, GUI_COLOR_SCROLL_THUMB);
    }
    if (mVScroll.visible && mHScroll.visible) {
        GuiFillRect(renderer, GUI_COLOR_SCROLL_TRACK,
                    SDL_Rect{mX + effectiveWidth(), mY + effectiveHeight(), SCROLLBAR_THICKNESS,
                             SCROLLBAR_THICKNESS});
    }
}
