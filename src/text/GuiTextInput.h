#pragma once

#include <SDL.h>

#include "text/GuiTextView.h"

// The text control's input mapping: mouse presses, drags and double clicks onto caret,
// selection and scroll bars; the wheel onto the scroll offsets; keys onto caret moves and
// edits; Ctrl keys onto the clipboard and the view. Each event runs inside one
// TextChangeGuard, so at most one text-changed call follows it. Programs use GuiTextCtrl.
class GuiTextInput : public GuiTextView {
public:
    using GuiTextView::GuiTextView;

    void handleEvent(GuiEvent& ge) override;
    void onMouseWheel(GuiEvent& ge, const SDL_MouseWheelEvent& e) override;
    void onMouseDown(GuiEvent& ge, const SDL_MouseButtonEvent& e) override;
    void onMouseUp(GuiEvent& ge, const SDL_MouseButtonEvent& e) override;
    void onMouseMotion(GuiEvent& ge, const SDL_MouseMotionEvent& e) override;
    void onTextInput(GuiEvent& ge, const SDL_TextInputEvent& e) override;
    void onTextEditing(GuiEvent& ge, const SDL_TextEditingEvent& e) override;
    void onKeyDown(GuiEvent& ge, const SDL_KeyboardEvent& e) override;
    void loseFocus() override;

    Uint32 lastClickTime = 0;
    int lastClickX = -1;
    int lastClickY = -1;
    Uint64 lastClickPress = 0;  // the engine's press count at the last press here
    bool doubleClickActive = false;
    bool mScrollbarInteraction = false;

protected:
    // Return (or Enter on the keypad) in a one-line field: the user confirmed its text.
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
