/*
 * Implements the edit and selection model. Every text change goes through replaceBytes, which
 * updates mText and the incremental layout. While a TextChangeGuard is alive, replaceBytes also
 * keeps a window of the touched bytes together with their original content. When the outermost
 * guard ends it compares that window, so a handler wrapping a whole event in a guard notifies at
 * most once. Program changes (setText) notify at once and drop the tracked window. The selection
 * is kept as code point indices with matching byte offsets, recomputed through byteOf whenever the
 * ends are set.
 */
#include "text/GuiTextEditModel.h"

#include <algorithm>

#include "text/GuiUtf8.h"

namespace {

// Control characters below 0x20 and the listed punctuation separate words; every other code point,
// non-ASCII letters and symbols included, belongs to a word.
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

}  // namespace

// Password mode turns multi-line off before word wrap is decided, so a password field never wraps.
GuiTextEditModel::GuiTextEditModel(FT_Face face, uint32_t flags) : mFace(face) {
    mMultiLine = (flags & GUI_TEXTCTRL_MULTILINE) != 0;
    mReadOnly = (flags & GUI_TEXTCTRL_READONLY) != 0;
    if (flags & GUI_TEXTCTRL_PASSWORD) {
        mPassword = true;
        mMultiLine = false;
    }
    mWordWrap = mMultiLine && (flags & GUI_TEXTCTRL_WORDWRAP) != 0;
}

// ---------------------------------------------------------------------------------------
// The one place the text changes

void GuiTextEditModel::replaceBytes(size_t pos, size_t len, const std::string& ins) {
    // Clamping makes out-of-range requests harmless: a pos past the end appends, and len is cut to
    // what remains.
    pos = std::min(pos, mText.size());
    len = std::min(len, mText.size() - pos);
    if (mGuardDepth > 0) {
        // The first edit in a guard records [pos, pos+len) and the bytes it is about to replace.
        if (!mChangeTracked) {
            mChangeTracked = true;
            mChangeLo = pos;
            mChangeHi = pos + len;
            mChangeOriginal.assign(mText, pos, len);
        } else {
            // Bytes outside the window are still original; widen the window over them.
            if (pos < mChangeLo) {
                // Example: text "aXYbc" with window [1,3) and original "", then byte 0 is erased:
                // the original becomes "a", lo 0, hi 3-1 = 2, and the text is "XYbc" with window
                // [0,2) = "XY", which differs from "a".
                mChangeOriginal.insert(0, mText, pos, mChangeLo - pos);
                mChangeLo = pos;
            }
            if (pos + len > mChangeHi) {
                mChangeOriginal.append(mText, mChangeHi, pos + len - mChangeHi);
                mChangeHi = pos + len;
            }
        }
        // The window's end moves by the size difference. Example: in "abc", inserting "XY" at 1
        // gives window [1,1) with original "", then hi = 1 - 0 + 2 = 3.
        mChangeHi = mChangeHi - len + ins.size();
    }
    // The layout gets the same edit (position, removed length, inserted size) so it relays out
    // only around it; textLaidOut lets the view update its scroll bars and redraw.
    mText.replace(pos, len, ins);
    mLayout.applyEdit(mFace, mText, layoutWidth(), pos, len, ins.size());
    textLaidOut();
}

GuiTextEditModel::TextChangeGuard::TextChangeGuard(GuiTextEditModel& model) : mModel(model) {
    // Only the outermost guard resets tracking; nested guards just raise the depth.
    if (mModel.mGuardDepth++ == 0) {
        mModel.mChangeTracked = false;
        mModel.mChangeOriginal.clear();
    }
}

GuiTextEditModel::TextChangeGuard::~TextChangeGuard() {
    // Inner guards only lower the depth. The outermost one reports only if a replaceBytes was
    // tracked since it began; textChangedByProgram drops tracking.
    if (--mModel.mGuardDepth > 0 || !mModel.mChangeTracked) {
        return;
    }
    mModel.mChangeTracked = false;
    // Only the touched window is compared with its original bytes, so typing and then erasing the
    // same character within one event reports nothing.
    const bool changed = mModel.mText.compare(mModel.mChangeLo, mModel.mChangeHi - mModel.mChangeLo,
                                              mModel.mChangeOriginal) != 0;
    mModel.mChangeOriginal.clear();
    if (!changed) {
        return;
    }
    // mOnTextChanged runs before textEdited, so the callback sees the new text before the command
    // goes out.
    if (mModel.mOnTextChanged) {
        mModel.mOnTextChanged();
    }
    mModel.textEdited();
}

// ---------------------------------------------------------------------------------------
// Editing operations

void GuiTextEditModel::setText(const std::string& t) {
    // Taken before the replace; an identical text is still laid out again but fires no callback.
    const bool differs = t != mText;
    replaceBytes(0, mText.size(), t);
    clampCaret();
    resetSelection();
    if (differs) {
        textChangedByProgram();
    }
}

void GuiTextEditModel::textChangedByProgram() {
    // Dropping the tracked window keeps an enclosing guard from reporting this program change a
    // second time as the user's.
    mChangeTracked = false;
    mChangeOriginal.clear();
    if (mOnTextChanged) {
        mOnTextChanged();
    }
}

void GuiTextEditModel::clampCaret() {
    mCursorIndex = std::clamp<long long>(mCursorIndex, 0, codepointCount());
}

bool GuiTextEditModel::deleteSelectionIfAny() {
    // getSelectedText also puts the selection in text order, so the byte ends used below are
    // sorted.
    if (getSelectedText().empty()) {
        return false;
    }
    // Saved before replaceBytes, so the caret goes to the start of the erased range.
    const long long start = mSelStartIndex;
    replaceBytes(static_cast<size_t>(mSelStartByte), static_cast<size_t>(mSelEndByte - mSelStartByte), "");
    mCursorIndex = start;
    // The bytes on both sides of the erased range may join into one code point.
    clampCaret();
    resetSelection();
    return true;
}

void GuiTextEditModel::insertAtCaret(const std::string& bytes) {
    replaceBytes(byteOf(mCursorIndex), 0, bytes);
    mCursorIndex += static_cast<long long>(GuiUtf8::countCodepoints(bytes));
    // Bytes that joined a neighbour's broken sequence may make fewer code points than counted.
    clampCaret();
}

void GuiTextEditModel::eraseCodepoint(long long index) {
    const size_t from = byteOf(index);
    // At the last code point, byteOf(index + 1) is the text's size, so the erase runs through the
    // end.
    const size_t to = byteOf(index + 1);
    replaceBytes(from, to - from, "");
}

// ---------------------------------------------------------------------------------------
// Selection

std::string GuiTextEditModel::getSelectedText() {
    if (mPassword) {
        return {};
    }
    normalizeSelection();
    // A negative start means no selection and equal byte ends mean an empty one; both give an
    // empty string.
    if (mSelStartByte < 0 || mSelEndByte <= mSelStartByte) {
        return {};
    }
    return mText.substr(static_cast<size_t>(mSelStartByte), static_cast<size_t>(mSelEndByte - mSelStartByte));
}

void GuiTextEditModel::resetSelection() {
    mSelStartIndex = mSelEndIndex = -1;
    mSelStartByte = mSelEndByte = -1;
    selectionChanged();
}

void GuiTextEditModel::setSelection(long long start, long long end) {
    // The ends are kept as given, unsorted; their byte offsets come from the layout.
    mSelStartIndex = static_cast<int>(start);
    mSelEndIndex = static_cast<int>(end);
    mSelStartByte = static_cast<int>(byteOf(start));
    mSelEndByte = static_cast<int>(byteOf(end));
    selectionChanged();
}

void GuiTextEditModel::normalizeSelection() {
    // Both ends -1 means no selection; a single negative end is taken as 0 before sorting.
    if (mSelStartIndex < 0 && mSelEndIndex < 0) {
        return;
    }
    const int start = std::max(0, mSelStartIndex);
    const int end = std::max(0, mSelEndIndex);
    setSelection(std::min(start, end), std::max(start, end));
}

void GuiTextEditModel::extendTo(long long caret, bool shift) {
    if (!shift) {
        mCursorIndex = caret;
        resetSelection();
        return;
    }
    // Without a selection the anchor goes to the caret's old position, so Shift+Right from caret 3
    // selects [3,4).
    if (mSelStartIndex < 0 || mSelEndIndex < 0) {
        setSelection(mCursorIndex, mCursorIndex);
    }
    mCursorIndex = caret;
    mSelEndIndex = static_cast<int>(caret);
    mSelEndByte = static_cast<int>(byteOf(caret));
    selectionChanged();
}

// ---------------------------------------------------------------------------------------
// Lines and words

long long GuiTextEditModel::caretAtLineEnd(long long k) const {
    if (k >= 0 && static_cast<size_t>(k) < mLayout.size()) {
        if (mLayout.metric(static_cast<size_t>(k), 0, 0).codepoint == '\n') {
            return k;
        }
        // Inside a wrapped line that is not the layout's last entry, the caret stays at k, before
        // the row's last character; otherwise, including the last entry and out-of-range k, it is
        // k + 1.
        if (mWordWrap && static_cast<size_t>(k) + 1 < mLayout.size()) {
            return k;
        }
    }
    return k + 1;
}

std::pair<long long, long long> GuiTextEditModel::getWordBounds(long long index) const {
    const long long count = static_cast<long long>(mLayout.size());
    if (count == 0 || index < 0) {
        return {0, 0};
    }
    // An index past the end looks at the last entry.
    const long long requested = std::min(index, count - 1);
    auto word = [&](long long i) {
        return isWordChar(mLayout.metric(static_cast<size_t>(i), 0, 0).codepoint);
    };
    long long i = requested;
    // Steps back over separators to the nearest word character at or before the index.
    while (i > 0 && !word(i)) {
        --i;
    }
    // Reached only when the walk hit index 0 without finding a word, so the empty range at the
    // requested index is returned.
    if (!word(i)) {
        return {requested, requested};
    }
    long long start = i;
    // Example: for "hi, you" and index 3 (the space), the walk backs up to 1 ('i'), start becomes
    // 0 and end 2, giving {0, 2}.
    while (start > 0 && word(start - 1)) {
        --start;
    }
    long long end = i + 1;
    while (end < count && word(end)) {
        ++end;
    }
    return {start, end};
}
