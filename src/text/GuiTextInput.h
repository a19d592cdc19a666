#pragma once

#include <SDL.h>

#include "text/GuiTextView.h"

/// The text control's input mapping: mouse presses, drags and double clicks onto caret,
/// selection and scroll bars; the wheel onto the scroll offsets; keys onto caret moves and
/// edits; Ctrl keys onto the clipboard and the view. Each event runs inside one
/// TextChangeGuard, so at most one text-changed call follows it. Programs use GuiTextCtrl.
///
/// Keys: arrows, Home, End (of the visual line), Page Up and Page Down move the caret, with
/// Shift extending the selection; Backspace, Delete, Tab and (with several lines) Return
/// edit. Ctrl+A selects all, Ctrl+C copies, Ctrl+X cuts, Ctrl+V pastes (newlines become
/// spaces in one line); Ctrl+Up and Ctrl+Down scroll by a line, Ctrl+Left and Ctrl+Right
/// by a pixel, without moving the caret. While an input method composes, keys belong to it
/// and Escape drops the composition. The wheel scrolls a multi-line field a line per notch,
/// sideways 40 pixels per notch with Shift or a horizontal wheel.
class GuiTextInput : public GuiTextView {
public:
    /// The constructors of GuiTextView.
    using GuiTextView::GuiTextView;

    /// Dispatches the event as GuiObject does, inside one TextChangeGuard: a text changed by
    /// the event is reported once, after it.
    void handleEvent(GuiEvent& ge) override;
    void onMouseWheel(GuiEvent& ge, const SDL_MouseWheelEvent& e) override;
    void onMouseDown(GuiEvent& ge, const SDL_MouseButtonEvent& e) override;
    void onMouseUp(GuiEvent& ge, const SDL_MouseButtonEvent& e) override;
    void onMouseMotion(GuiEvent& ge, const SDL_MouseMotionEvent& e) override;
    void onTextInput(GuiEvent& ge, const SDL_TextInputEvent& e) override;
    void onTextEditing(GuiEvent& ge, const SDL_TextEditingEvent& e) override;
    void onKeyDown(GuiEvent& ge, const SDL_KeyboardEvent& e) override;
    /// Ends a composition and a drag selection and clears the selection.
    void loseFocus() override;

    /// Double-click detection: time (milliseconds), window position and the engine's press
    /// count of the last left press in the text. A second press within 399 ms and 3 pixels,
    /// with no press elsewhere between, selects the word.
    /// @{
    Uint32 lastClickTime = 0;
    int lastClickX = -1;
    int lastClickY = -1;
    Uint64 lastClickPress = 0;  // the engine's press count at the last press here
    /// @}
    /// True from a double click's press to its release, which then leaves the word selected.
    bool doubleClickActive = false;
    /// True from a press on a scroll bar to the release, which then does not select.
    bool mScrollbarInteraction = false;

protected:
    /// Return (or Enter on the keypad) in a one-line field: the user confirmed its text. Does
    /// nothing here; GuiTextCtrl reports GUI_CMD_TEXT_ENTERED.
    virtual void textEntered() {}

private:
    // Mouse.
    void onLeftPress(const SDL_MouseButtonEvent& e);
    bool pressOnScrollbars(int x, int y);
    void onLeftRelease(const SDL_MouseButtonEvent& e);
    void logSelection(long long indexUnderPointer, bool withBytes);

    // Keys.
    void onCtrlKey(SDL_Keycode key);
    void onKey(SDL_Keycode key, bool shift);
    void moveHome(bool shift);
    void moveEnd(bool shift);
    bool currentPoint(int& baseline, int& x) const;
    bool inRightToLeftLine() const;
    void verticalMove(int direction, bool shift);
    void pageMove(int direction, bool shift);
    long long nearestOnBaseline(int baseline, int x) const;

    // Clipboard.
    void pasteClipboard();
    void copySelection(bool cut);

    // A left press in the text began a selection gesture that a release or motion may extend.
    bool mMouseSelecting = false;
};
