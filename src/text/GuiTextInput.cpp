/*
 * Maps mouse, wheel, keyboard, input-method and clipboard events onto the edit model and the view.
 * Presses place the caret or select a word, drags extend the selection with auto-scroll, keys move
 * or edit, and Ctrl combinations copy, paste and scroll. handleEvent wraps each dispatch in a
 * TextChangeGuard, so all edits of one event end in at most one mOnTextChanged and textEdited.
 * Scroll bar hits are checked before text hits. The flags mMouseSelecting, doubleClickActive and
 * mScrollbarInteraction carry a gesture from press to release.
 */
#include "text/GuiTextInput.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "engine/GuiClock.h"
#include "engine/GuiEngine.h"
#include "text/GuiUtf8.h"
#include "zentak/zkDebug.h"

namespace {

constexpr Uint32 kDoubleClickMs = 399;
constexpr int kDoubleClickDistance = 3;
constexpr int kKeepInViewMargin = 19;  // vertical moves scroll when the caret comes this close
constexpr int kWheelFallbackStep = 16;
constexpr int kWheelHorizontalStep = 40;
constexpr int kKeyboardPageReserve = 40;

}  // namespace

// ---------------------------------------------------------------------------------------
// Events

void GuiTextInput::handleEvent(GuiEvent& ge) {
    // The guard lives across the whole dispatch, so a paste that deletes the selection and then
    // inserts reports one change.
    TextChangeGuard guard(*this);
    GuiObject::handleEvent(ge);
}

void GuiTextInput::onMouseDown(GuiEvent&, const SDL_MouseButtonEvent& e) {
    if (e.button == SDL_BUTTON_LEFT) {
        onLeftPress(e);
    }
}

void GuiTextInput::onMouseUp(GuiEvent&, const SDL_MouseButtonEvent& e) {
    if (e.button == SDL_BUTTON_LEFT) {
        onLeftRelease(e);
    }
}

void GuiTextInput::onMouseMotion(GuiEvent&, const SDL_MouseMotionEvent& e) {
    // A running scroll bar drag takes the motion before any selection work.
    if (const auto to = dragBars(e.x, e.y, SDL_Point{mScrollX, mScrollY})) {
        // A vertical drag shows whole lines.
        mScrollX = to->x;
        mScrollY = mVScroll.isDragging() ? snapDown(to->y) : to->y;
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
    // Only the moving end follows the pointer; the anchor stays where the press put it, and the
    // ends may be out of order until the release.
    mSelEndIndex = static_cast<int>(index);
    mSelEndByte = static_cast<int>(byteOf(index));
    makeCaretSolid();
    invalidate();
}

void GuiTextInput::onMouseWheel(GuiEvent&, const SDL_MouseWheelEvent& e) {
    // A single-line field ignores the wheel, matching wantsMouseWheel.
    if (!mMultiLine) {
        return;
    }
    const int lineH = FT_LineH();
    // Vertical steps are one line, or 16 pixels when the face gives no line height; horizontal
    // steps are 40 pixels.
    const SDL_Point step{kWheelHorizontalStep, lineH >= 1 ? lineH : kWheelFallbackStep};
    const bool shift = (SDL_GetModState() & KMOD_SHIFT) != 0;
    const SDL_Point to = wheelTarget(SDL_Point{mScrollX, mScrollY}, e.x, e.y, step, shift);
    mScrollX = to.x;
    mScrollY = to.y;
    updateScrollbarsLayout();
}

void GuiTextInput::onTextInput(GuiEvent&, const SDL_TextInputEvent& e) {
    // Text that arrives with Ctrl held is not typed; Ctrl keys are handled in onCtrlKey.
    if (mReadOnly || !mHasFocus || (SDL_GetModState() & KMOD_CTRL)) {
        return;
    }
    // The input method commits what it composed as typed text.
    setComposition("", 0);
    // Typed text replaces the selection; the resetSelection afterwards also redraws.
    deleteSelectionIfAny();
    insertAtCaret(e.text);
    ensureCursorVisible();
    resetSelection();
}

void GuiTextInput::onTextEditing(GuiEvent&, const SDL_TextEditingEvent& e) {
    if (mReadOnly || !mHasFocus) {
        return;
    }
    // strnlen bounds the read by the event's fixed buffer, which has no terminator when it is
    // full.
    const std::string text(e.text, strnlen(e.text, sizeof e.text));
    // Counts the code points in the first e.start bytes (at most the text's size): for "日本" (6
    // bytes) and start 3 this gives 1.
    setComposition(text, static_cast<int>(
                             GuiUtf8::countCodepoints(text.data(), std::min<size_t>(text.size(), e.start))));
}

void GuiTextInput::onKeyDown(GuiEvent&, const SDL_KeyboardEvent& e) {
    if (!mHasFocus) {
        return;
    }
    // Redrawn on every key, even one that changes nothing.
    invalidate();
    if (composing()) {
        // Keys belong to the input method while it composes; Escape drops the composition.
        if (e.keysym.sym == SDLK_ESCAPE) {
            cancelComposition();
        }
        return;
    }
    // Ctrl takes precedence over Shift: Ctrl+Shift+arrow goes to onCtrlKey.
    if (e.keysym.mod & KMOD_CTRL) {
        onCtrlKey(e.keysym.sym);
    } else {
        onKey(e.keysym.sym, (e.keysym.mod & KMOD_SHIFT) != 0);
        // The caret is held visible after a key, so it does not blink out while moving.
        makeCaretSolid();
    }
}

void GuiTextInput::loseFocus() {
    // Losing focus drops the composition, any drag gesture and the selection.
    cancelComposition();
    mMouseSelecting = false;
    resetSelection();
}

// ---------------------------------------------------------------------------------------
// Mouse

bool GuiTextInput::pressOnScrollbars(int x, int y) {
    // A track pages by the view less one line (down) or less 40 pixels (sideways).
    const SDL_Point page{std::max(1, effectiveWidth() - 40), std::max(1, effectiveHeight() - FT_LineH())};
    const auto to = pressOnBars(x, y, SDL_Point{mScrollX, mScrollY}, page);
    if (!to) {
        return false;
    }
    // The scroll is written only when it moves, but the press still counts as a bar interaction,
    // so its release is swallowed.
    if (to->x != mScrollX || to->y != mScrollY) {
        mScrollX = to->x;
        mScrollY = to->y;
        updateScrollbarsLayout();
    }
    mScrollbarInteraction = true;
    return true;
}

void GuiTextInput::onLeftPress(const SDL_MouseButtonEvent& e) {
    GuiEngine* engine = this->engine();
    if (engine) {
        // The caret manager is pointed at this control before the press is processed.
        engine->getCaretManager().activate(this);
    }
    mHasFocus = true;
    // A press anywhere else since the last one here ends the series of clicks.
    const Uint64 press = engine ? engine->pressCount() : 0;
    // The press continues a series only when it is the window's next press after this control's
    // last one; without an engine every press counts as in series.
    const bool inSeries = !engine || press == lastClickPress + 1;
    lastClickPress = press;
    // A bar press skips the click timing, so it neither starts nor continues a double click.
    if (pressOnScrollbars(e.x, e.y)) {
        return;
    }
    const Uint32 now = GuiClock::now();
    // Example: a press at (100,50) at 1000 ms, then one at (102,51) at 1300 ms: 300 <= 399 and the
    // offsets 2 and 1 are <= 3, so it is a double click; at 1400 ms it would not be.
    const bool doubleClick = inSeries && now - lastClickTime <= kDoubleClickMs &&
                             std::abs(e.x - lastClickX) <= kDoubleClickDistance &&
                             std::abs(e.y - lastClickY) <= kDoubleClickDistance;
    lastClickTime = now;
    lastClickX = e.x;
    lastClickY = e.y;
    const long long index = getCharIndexAtMouse(e.x, e.y);
    if (doubleClick) {
        const auto [start, end] = getWordBounds(index);
        setSelection(start, end);
        // mSelEndIndex is the word's end, so the caret lands after the word.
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
        // An empty selection at the press point anchors a following drag.
        setSelection(index, index);
        mCursorIndex = index;
        doubleClickActive = false;
        makeCaretSolid();
    }
    // Set in both branches; the release after a double click clears it without reselecting.
    mMouseSelecting = true;
    invalidate();
}

void GuiTextInput::onLeftRelease(const SDL_MouseButtonEvent& e) {
    endBarDrags();
    // A press that hit a bar ends here and leaves the selection untouched.
    if (mScrollbarInteraction) {
        mScrollbarInteraction = false;
        return;
    }
    // A double click's word selection survives the release.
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
    // Example: a press at index 8 and a release at 3 give the ends 8 and 3, normalised to [3, 8),
    // and the caret goes to 8, the later end, whichever way the drag went.
    const long long index = getCharIndexAtMouse(e.x, e.y);
    mSelEndIndex = static_cast<int>(index);
    mSelEndByte = static_cast<int>(byteOf(index));
    normalizeSelection();
    mCursorIndex = mSelEndIndex;
    invalidate();
    logSelection(index, true);
}

void GuiTextInput::logSelection(long long indexUnderPointer, bool withBytes) {
    // withBytes is true on release: logs the start and length in bytes.
    if (withBytes && mSelStartByte >= 0) {
        ZK_INFO("[%d - %d]", mSelStartByte, mSelEndByte - mSelStartByte);
    }
    // Password text never goes to the log.
    if (!mPassword) {
        const std::string selected = getSelectedText();
        ZK_INFO("[%s]", selected.c_str());
    }
    ZK_INFO("Motion: %d", static_cast<int>(indexUnderPointer));
}

// ---------------------------------------------------------------------------------------
// Keys

void GuiTextInput::onCtrlKey(SDL_Keycode key) {
    const int lineH = FT_LineH();
    switch (key) {
        case SDLK_a:
            // Ctrl+A on an empty text leaves the selection as it was; the fields are set directly,
            // and the invalidate at the start of onKeyDown redraws.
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
                // Cutting needs an editable field, while Ctrl+C copies even from a read-only one.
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
            // Ctrl+Right and Ctrl+Left scroll sideways by one pixel without moving the caret; Left
            // stops at 0.
            mScrollX += 1;
            updateScrollbarsLayout();
            break;
        case SDLK_LEFT:
            mScrollX = std::max(0, mScrollX - 1);
            updateScrollbarsLayout();
            break;
        case SDLK_DOWN:
            if (lineH >= 1) {
                // One line down, limited to the last-line scroll and snapped to a line; a line
                // height below 1 means nothing scrolls.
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

void GuiTextInput::onKey(SDL_Keycode key, bool shift) {
    const long long n = codepointCount();
    switch (key) {
        case SDLK_BACKSPACE:
            // A read-only field does nothing; otherwise a selection is erased on its own, without
            // also erasing the character before the caret.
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
            // A selection is erased on its own; otherwise the code point after the caret goes, and
            // the caret stays.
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
            // Tab replaces the selection with a tab character.
            deleteSelectionIfAny();
            insertAtCaret("\t");
            resetSelection();
            ensureCursorVisible();
            break;
        case SDLK_KP_ENTER:
            // Keypad Enter never types a newline, even in a multi-line field; in a one-line field
            // it reports like Return.
            if (!mMultiLine) {
                textEntered();
            }
            break;
        case SDLK_RETURN:
            if (!mMultiLine) {
                textEntered();
                break;
            }
            if (mReadOnly) {
                break;
            }
            deleteSelectionIfAny();
            insertAtCaret("\n");
            ensureCursorVisible();
            break;
        case SDLK_LEFT:
        case SDLK_RIGHT:
            // In a line written right to left the arrows move the other way through the text.
            if ((key == SDLK_RIGHT) != inRightToLeftLine()) {
                if (mCursorIndex < n) {
                    extendTo(mCursorIndex + 1, shift);
                }
            } else {
                // At index 0 extendTo still runs with the same index, so without Shift the
                // selection is dropped.
                extendTo(mCursorIndex > 0 ? mCursorIndex - 1 : mCursorIndex, shift);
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

void GuiTextInput::moveHome(bool shift) {
    if (mLayout.empty()) {
        return;
    }
    // A caret at the end (index == size) uses the last entry's row.
    const size_t at = std::min<size_t>(static_cast<size_t>(mCursorIndex), mLayout.size() - 1);
    int first = 0, last = 0;
    long long target = 0;
    // rowsNear finds the row at the caret's baseline; without one the target stays 0, the text's
    // start.
    if (mLayout.rowsNear(charMetrics(at).y, 1, mY, first, last)) {
        target = static_cast<long long>(mLayout.rowFirst(first));
    }
    extendTo(target, shift);
    ensureCursorVisible();
}

void GuiTextInput::moveEnd(bool shift) {
    if (mLayout.empty()) {
        return;
    }
    const long long n = codepointCount();
    const size_t at = std::min<size_t>(static_cast<size_t>(mCursorIndex), mLayout.size() - 1);
    int first = 0, last = 0;
    long long target = n;
    if (mLayout.rowsNear(charMetrics(at).y, 1, mY, first, last)) {
        // rowEnd(last) - 1 is the row's last entry, and caretAtLineEnd puts the caret before its
        // newline or a wrapped line's last character, capped at n; without a row the caret goes to
        // the text's end.
        target = std::min(caretAtLineEnd(static_cast<long long>(mLayout.rowEnd(last)) - 1), n);
    }
    extendTo(target, shift);
    ensureCursorVisible();
}

bool GuiTextInput::inRightToLeftLine() const {
    if (mLayout.empty()) {
        return false;
    }
    // The character after the caret tells, or the one before it at the end of a line.
    const size_t size = mLayout.size();
    // A negative caret reads entry 0, and one at or past the end reads the last entry.
    const size_t at = std::min(static_cast<size_t>(std::max(0LL, mCursorIndex)), size - 1);
    const GuiTextLayout::Entry& e = mLayout.entryAt(at);
    if (e.codepoint == '\n' && at > 0) {
        return mLayout.entryAt(at - 1).rtlLine;
    }
    return e.rtlLine;
}

bool GuiTextInput::currentPoint(int& baseline, int& x) const {
    if (mLayout.empty()) {
        return false;
    }
    // A caret on an entry uses that entry's baseline.
    if (static_cast<size_t>(mCursorIndex) < mLayout.size()) {
        const CharMetrics m = charMetrics(static_cast<size_t>(mCursorIndex));
        baseline = m.y;
        x = caretWindowX(mCursorIndex);
        return true;
    }
    const CharMetrics last = charMetrics(mLayout.size() - 1);
    // A caret after a final newline stands at the start of the empty next line, one line height
    // lower.
    if (last.codepoint == '\n') {
        baseline = last.y + FT_LineH();
        x = mX + kTextPadX;
    } else {
        baseline = last.y;
        x = caretWindowX(mCursorIndex);
    }
    return true;
}

long long GuiTextInput::nearestOnBaseline(int baseline, int x) const {
    int first = 0, last = 0;
    if (!mLayout.rowsNear(baseline, 1, mY, first, last)) {
        return -1;
    }
    const size_t end = mLayout.rowEnd(last);
    const size_t best = mLayout.nearestX(mLayout.rowFirst(first), end, x, mX);
    // nearestX returns end when the row range holds no candidate; that becomes -1, meaning no
    // target.
    return best == end ? -1 : static_cast<long long>(best);
}

void GuiTextInput::verticalMove(int direction, bool shift) {
    int baseline = 0, x = 0;
    if (!currentPoint(baseline, x)) {
        return;
    }
    const int lineH = FT_LineH();
    // Looks one line height above or below the caret's baseline, at the same x.
    const long long best = nearestOnBaseline(baseline + direction * lineH, x);
    // Without a row there (first or last line) the caret stays, but the scrolling below still
    // runs.
    if (best >= 0) {
        extendTo(best, shift);
        makeCaretSolid();
    }
    const size_t at = std::min<size_t>(static_cast<size_t>(mCursorIndex), mLayout.size() - 1);
    const int caretTop = charMetrics(at).y - FT_Ascent();
    const int caretBottom = caretTop + lineH;
    // Example: with mY 0, mHeight 200 and lineH 20, a downward move whose caret bottom minus
    // mScrollY reaches 181 scrolls one line, capped at the last line.
    if (direction > 0 && caretBottom - mScrollY >= mY + mHeight - kKeepInViewMargin) {
        mScrollY = snapDown(std::min(mScrollY + lineH, maxScrollByLastLine()));
    } else if (direction < 0 && caretTop - mScrollY <= mY + kKeepInViewMargin) {
        mScrollY = snapDown(std::max(0, mScrollY - lineH));
    }
    ensureCursorVisible();
}

void GuiTextInput::pageMove(int direction, bool shift) {
    const int lineH = FT_LineH();
    int baseline = 0, x = 0;
    if (lineH < 1 || !currentPoint(baseline, x)) {
        return;
    }
    // Example: height 240 with lineH 20 gives (240 − 40)/20 = 10 lines per page; a field shorter
    // than 60 pixels still moves one line.
    const int lines = std::max(1, std::max(0, mHeight - kKeyboardPageReserve) / lineH) * direction;
    const long long best = nearestOnBaseline(baseline + lines * lineH, x);
    // Without a row at the target baseline the caret goes to the text's start (up) or end (down).
    extendTo(best >= 0 ? best : (direction < 0 ? 0 : codepointCount()), shift);
    // The view scrolls by the same distance, clamped to 0 to the last-line scroll.
    mScrollY = snapDown(clampInt(mScrollY + lines * lineH, 0, maxScrollByLastLine()));
    ensureCursorVisible();
    makeCaretSolid();
}

// ---------------------------------------------------------------------------------------
// Clipboard

void GuiTextInput::copySelection(bool cut) {
    // getSelectedText is empty in password mode, so a password field neither copies nor cuts.
    const std::string selected = getSelectedText();
    if (selected.empty()) {
        return;
    }
    SDL_SetClipboardText(selected.c_str());
    if (cut) {
        // Only a cut deletes; the enclosing guard reports it as the user's change.
        deleteSelectionIfAny();
    }
}

void GuiTextInput::pasteClipboard() {
    char* clip = SDL_GetClipboardText();
    // A null or empty clipboard changes nothing, and the selection survives.
    if (clip && *clip) {
        std::string bytes(clip);
        deleteSelectionIfAny();
        if (!mMultiLine) {
            // In a one-line field line breaks become spaces, so "a\r\nb" pastes as "a  b".
            std::replace(bytes.begin(), bytes.end(), '\n', ' ');
            std::replace(bytes.begin(), bytes.end(), '\r', ' ');
        }
        insertAtCaret(bytes);
        resetSelection();
    }
    if (clip) {
        // SDL allocates the returned copy; it is freed on every path, the empty one included.
        SDL_free(clip);
    }
}
