#pragma once

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdint>
#include <functional>
#include <string>
#include <utility>

#include "text/GuiTextLayout.h"

/// Options of a text control, or-ed together into the flags of GuiTextCtrl's constructor.
enum GuiTextCtrlFlags : uint32_t {
    GUI_TEXTCTRL_NONE = 0,       ///< One editable line.
    GUI_TEXTCTRL_MULTILINE = 1,  ///< Several lines: Return types a newline, scroll bars as needed.
    GUI_TEXTCTRL_READONLY = 2,   ///< The user can select and copy but not change the text.
    GUI_TEXTCTRL_PASSWORD = 4,   ///< Shows bullets and copies nothing; forces single-line.
    GUI_TEXTCTRL_WORDWRAP = 8,   ///< Wraps at the width; only together with GUI_TEXTCTRL_MULTILINE.
};

/// The text control's edit and selection model: the UTF-8 text with its glyph layout, the
/// caret and the selection as code point indices (with the selection's byte positions), and
/// the editing operations. Every change of the text goes through replaceBytes, which keeps
/// the layout current incrementally and lets the view follow. It draws nothing and reads no
/// input; the view (GuiTextView) learns of changes through the hooks at the end.
class GuiTextEditModel {
public:
    /// An empty text in face (not owned) with the GuiTextCtrlFlags in flags.
    GuiTextEditModel(FT_Face face, uint32_t flags);
    /// Virtual, as the base of the text control.
    virtual ~GuiTextEditModel() = default;
    GuiTextEditModel(const GuiTextEditModel&) = delete;
    GuiTextEditModel& operator=(const GuiTextEditModel&) = delete;

    /// Replaces everything with t (UTF-8), keeps the caret where it fits, clears the
    /// selection and calls mOnTextChanged when the text differs; it is the program's change,
    /// never reported as the user's (see textEdited).
    void setText(const std::string& t);
    /// The text, UTF-8.
    const std::string& text() const { return mText; }
    /// The selected bytes, in text order; empty without a selection and always in password
    /// mode. Puts the selection into text order (normalizeSelection) first.
    std::string getSelectedText();
    /// The caret as a code point index, 0 to codepointCount().
    long long getCursor() const { return mCursorIndex; }
    /// The selection's anchor and moving end as code point indices, in the order the user
    /// made them; {-1, -1} without a selection, equal ends for an empty one.
    std::pair<int, int> getSelection() const { return {mSelStartIndex, mSelEndIndex}; }
    /// Drops the selection (both ends -1) and has the control drawn anew.
    void resetSelection();
    /// Puts the selection's ends into text order (start <= end) and recomputes their bytes.
    void normalizeSelection();
    /// Number of code points of the text.
    long long codepointCount() const { return static_cast<long long>(mLayout.codepointCount()); }

    /// Number of layout entries: codepointCount(), plus one when the text ends with a newline.
    size_t charMetricsCount() const { return mLayout.size(); }
    /// The laid-out text, indexed by code point.
    const GuiTextLayout& layout() const { return mLayout; }
    /// Where the caret stands after the last code point of a line: before a line's newline or
    /// a wrapped line's last character, otherwise after it.
    long long caretAtLineEnd(long long lastOnLine) const;
    /// The word at code point index, or the nearest one before it, as [first, end) code point
    /// indices. Words are runs of characters other than spaces, control characters and
    /// . , : ; ! ? ( ) " ' -. {i, i} (i = index limited to the last entry) when no word stands
    /// at or before index; {0, 0} for an empty text or a negative index.
    std::pair<long long, long long> getWordBounds(long long index) const;

    /// The caret as a code point index, 0 to codepointCount().
    long long mCursorIndex = 0;
    /// The selection: anchor and moving end as code point indices and as byte offsets into
    /// the text; all -1 without a selection. The ends stand in the order the user made them
    /// until normalizeSelection sorts them.
    /// @{
    int mSelStartIndex = -1;
    int mSelEndIndex = -1;
    int mSelStartByte = -1;
    int mSelEndByte = -1;
    /// @}
    /// The GuiTextCtrlFlags given to the constructor (password forces one line, word wrap
    /// needs several).
    /// @{
    bool mMultiLine = false;
    bool mReadOnly = false;
    bool mPassword = false;
    bool mWordWrap = false;
    /// @}
    /// Called once after every change of the text: after each user event that changed it and
    /// after the program's setText or append; may be empty.
    std::function<void()> mOnTextChanged;
    /// The font the text is laid out and drawn in; not owned.
    FT_Face mFace;

protected:
    /// Calls mOnTextChanged and then textEdited once when the text at the end of the scope
    /// differs from the text at its start; guards nest, only the outermost one reports.
    // Compares only the window of bytes the edits touched, so an event costs nothing that
    // grows with the size of the text.
    class TextChangeGuard {
    public:
        /// Starts watching model's text (or joins the running guard).
        explicit TextChangeGuard(GuiTextEditModel& model);
        /// Reports the change, if the text differs, when this is the outermost guard.
        ~TextChangeGuard();
        TextChangeGuard(const TextChangeGuard&) = delete;
        TextChangeGuard& operator=(const TextChangeGuard&) = delete;

    private:
        GuiTextEditModel& mModel;
    };

    /// The one way the text changes: bytes [pos, pos + len) become ins (both clamped to the
    /// text); the layout follows and textLaidOut is called. Caret and selection are not moved.
    void replaceBytes(size_t pos, size_t len, const std::string& ins);
    /// Erases the selected text, puts the caret at its start and clears the selection; false
    /// (and nothing changed) when nothing is selected.
    bool deleteSelectionIfAny();
    /// Inserts bytes at the caret and moves the caret after them.
    void insertAtCaret(const std::string& bytes);
    /// Erases the code point at index; the caret is not moved.
    void eraseCodepoint(long long index);
    /// Byte offset of code point index: 0 up to 0, the text's size at or beyond the end.
    size_t byteOf(long long index) const { return mLayout.byteOffset(index, mText.size()); }
    /// Selects code points [start, end) as given (anchor start, moving end) and has the
    /// control drawn anew.
    void setSelection(long long start, long long end);
    /// Moves the caret; with shift the selection follows it from its anchor (one is made at
    /// the caret when there is none), without shift the selection is cleared.
    void extendTo(long long caret, bool shift);
    /// Limits the caret to 0 to codepointCount().
    void clampCaret();

    /// The program changed the text (setText, appending): mOnTextChanged runs now, and a
    /// guard around the change (the program reacting inside an event of this control) does
    /// not report it again.
    void textChangedByProgram();
    /// The user's edits of one event changed the text; called after mOnTextChanged. Does
    /// nothing here; GuiTextCtrl reports GUI_CMD_TEXT_CHANGED.
    virtual void textEdited() {}

    /// Hook for the view: the width in pixels the layout wraps at (the control's width).
    virtual int layoutWidth() const = 0;
    /// Hook for the view: the layout changed after an edit; scroll bars follow, the control
    /// is drawn anew.
    virtual void textLaidOut() = 0;
    /// Hook for the view: the caret or the selection changed; the control is drawn anew.
    virtual void selectionChanged() = 0;

    /// The text, UTF-8. Changed only through replaceBytes and setText, so the layout matches it.
    std::string mText;
    /// The layout of mText, one entry per code point; kept current by replaceBytes.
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
