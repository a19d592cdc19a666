#pragma once

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdint>
#include <functional>
#include <string>
#include <utility>

#include "text/GuiTextLayout.h"

enum GuiTextCtrlFlags : uint32_t {
    GUI_TEXTCTRL_NONE = 0,
    GUI_TEXTCTRL_MULTILINE = 1,
    GUI_TEXTCTRL_READONLY = 2,
    GUI_TEXTCTRL_PASSWORD = 4,  // forces single-line
    GUI_TEXTCTRL_WORDWRAP = 8,  // only together with GUI_TEXTCTRL_MULTILINE
};

// The text control's edit and selection model: the UTF-8 text with its glyph layout, the
// caret and the selection as code point indices (with the selection's byte positions), and
// the editing operations. Every change of the text goes through replaceBytes, which keeps
// the layout current incrementally and lets the view follow. It draws nothing and reads no
// input; the view (GuiTextView) learns of changes through the hooks at the end.
class GuiTextEditModel {
public:
    GuiTextEditModel(FT_Face face, uint32_t flags);
    virtual ~GuiTextEditModel() = default;
    GuiTextEditModel(const GuiTextEditModel&) = delete;
    GuiTextEditModel& operator=(const GuiTextEditModel&) = delete;

    // Text. setText replaces everything and calls mOnTextChanged when the text differs; it is
    // the program's change, never reported as the user's (see textEdited).
    void setText(const std::string& t);
    const std::string& text() const { return mText; }
    std::string getSelectedText();
    long long getCursor() const { return mCursorIndex; }
    std::pair<int, int> getSelection() const { return {mSelStartIndex, mSelEndIndex}; }
    void resetSelection();
    void normalizeSelection();
    // Number of code points of the text.
    long long codepointCount() const { return static_cast<long long>(mLayout.codepointCount()); }

    // Layout by code point index.
    size_t charMetricsCount() const { return mLayout.size(); }
    const GuiTextLayout& layout() const { return mLayout; }
    // Where the caret stands after the last code point of a line: before a line's newline or
    // a wrapped line's last character, otherwise after it.
    long long caretAtLineEnd(long long lastOnLine) const;
    std::pair<long long, long long> getWordBounds(long long index) const;

    long long mCursorIndex = 0;
    int mSelStartIndex = -1;
    int mSelEndIndex = -1;
    int mSelStartByte = -1;
    int mSelEndByte = -1;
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
        explicit TextChangeGuard(GuiTextEditModel& model);
        ~TextChangeGuard();
        TextChangeGuard(const TextChangeGuard&) = delete;
        TextChangeGuard& operator=(const TextChangeGuard&) = delete;

    private:
        GuiTextEditModel& mModel;
    };

    // The one way the text changes: bytes [pos, pos + len) become ins; the layout follows.
    void replaceBytes(size_t pos, size_t len, const std::string& ins);
    bool deleteSelectionIfAny();
    void insertAtCaret(const std::string& bytes);
    void eraseCodepoint(long long index);
    size_t byteOf(long long index) const { return mLayout.byteOffset(index, mText.size()); }
    void setSelection(long long start, long long end);
    // Moves the caret; with shift the selection follows it from its anchor (one is made at
    // the caret when there is none), without shift the selection is cleared.
    void extendTo(long long caret, bool shift);
    void clampCaret();

    // The program changed the text (setText, appending): mOnTextChanged runs now, and a
    // guard around the change (the program reacting inside an event of this control) does
    // not report it again.
    void textChangedByProgram();
    // The user's edits of one event changed the text; called after mOnTextChanged.
    virtual void textEdited() {}

    // Hooks for the view. The width the layout wraps at.
    virtual int layoutWidth() const = 0;
    // The layout changed after an edit: scroll bars follow, the control is drawn anew.
    virtual void textLaidOut() = 0;
    // The caret or the selection changed: the control is drawn anew.
    virtual void selectionChanged() = 0;

    // The text, UTF-8. Changed only through replaceBytes and setText, so the layout matches it.
    std::string mText;
    GuiTextLayout mLayout;

private:
    // Edit window of the running TextChangeGuard: bytes [mChangeLo, mChangeHi) of the
    // current text replaced mChangeOriginal.
    int mGuardDepth = 0;
    bool mChangeTracked = false;
    size_t mChangeLo = 0;
    size_t mChangeHi = 0;
    std::string mChangeOriginal;
};
