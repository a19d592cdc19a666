#pragma once

#include "dialogs/GuiDialog.h"

/// Message box styles (GuiMessageBox), combined as a long bit set.
enum : long {
    /// An OK button; also shown whenever neither Yes nor No is asked for.
    GUI_MB_OK = 1,
    GUI_MB_CANCEL = 2,                             ///< A Cancel button.
    GUI_MB_YES = 4,                                ///< A Yes button.
    GUI_MB_NO = 8,                                 ///< A No button.
    GUI_MB_OK_CANCEL = GUI_MB_OK | GUI_MB_CANCEL,  ///< OK and Cancel buttons.
    GUI_MB_YES_NO = GUI_MB_YES | GUI_MB_NO,        ///< Yes and No buttons.
    GUI_MB_ICON_INFO = 256,                        ///< An information icon.
    GUI_MB_ICON_WARNING = 512,                     ///< A warning icon.
    GUI_MB_ICON_ERROR = 1024,                      ///< An error icon.
    GUI_MB_ICON_QUESTION = 2048,                   ///< A question icon.
    GUI_MB_ICON_MASK = 0x0F00,                     ///< The bits that choose the icon.
    /// Centred over the main window; the given position is ignored.
    GUI_MB_CENTER = 4096,
    GUI_MB_STAY_ON_TOP = 8192,  ///< The box stays above the other windows.
    /// The first button is the default; also the default without any of these flags.
    GUI_MB_DEFAULT_BUTTON_1 = 65536,
    GUI_MB_DEFAULT_BUTTON_2 = 131072,  ///< The second button is the default (if there is one).
    GUI_MB_DEFAULT_BUTTON_3 = 262144,  ///< The third button is the default (if there is one).
};

/// Root window of a message box: a wrapped message, an optional drawn icon and a row of buttons
/// with a default (Enter) and an Escape result. Built by GuiMessageBox; the result reaches the
/// application as GUI_CMD_MODAL_CLOSED.
class GuiMessageBoxDialog : public GuiDialog {
public:
    /// Side of the square icon in pixels, drawn 16 pixels in from the top left corner.
    static constexpr int ICON_SIZE = 32;

    /// Makes an empty message box root of the given GUI_MB_* style bits (the icon is drawn
    /// from them); GuiMessageBox adds the labels and buttons and sets the default button.
    GuiMessageBoxDialog(AppWindow* aw, int id, int x, int y, int w, int h, SDL_Color color, long style);
    /// Releases the icon texture (queued for destruction with the window's renderer).
    ~GuiMessageBoxDialog() override;

    const char* className() const override { return "GuiMessageBoxDialog"; }
    /// Draws the window, then the icon (made at the first frame, tried again each frame
    /// while it cannot be made) and the frame around the marked default button.
    void render(SDL_Renderer* renderer) override;
    void handleEvent(GuiEvent& ge) override;
    /// A click on OK closes with ModalResult::Ok; Return closes with the default button's
    /// result.
    void onAccept() override;
    /// Escape, Cancel and the window's close button close with the Escape result.
    void onCancel() override;
    /// The Yes and No buttons close with ModalResult::Yes and ModalResult::No.
    void onCommand(GuiEvent& ge) override;

    /// The result the box closed with; ModalResult::None while it is open.
    ModalResult getResult() const { return mResult; }
    /// The result Return closes with: that of the default button.
    ModalResult getDefaultResult() const { return mDefaultResult; }
    /// The result Escape and the window's close button close with.
    ModalResult getEscapeResult() const { return mEscapeResult; }
    /// The button Return answers for; null until set.
    GuiObject* getDefaultButton() const { return mDefaultButton; }
    /// Makes button (a child of this box, not owned here) the default, Return closing with
    /// result; with mark, a blue frame is drawn around it.
    void setDefaultButton(GuiObject* button, ModalResult result, bool mark);
    /// Sets the result Escape and the window's close button close with.
    void setEscapeResult(ModalResult result) { mEscapeResult = result; }
    /// Records r as the result and closes the box: the engine ends the modal state and sends
    /// GUI_CMD_MODAL_CLOSED with r as its source_id.
    void closeWith(ModalResult r);

    /// The GUI_MB_* style bits the box was made with.
    long mStyle;
    ModalResult mResult = ModalResult::None;          ///< See getResult().
    ModalResult mDefaultResult = ModalResult::Ok;     ///< See getDefaultResult().
    ModalResult mEscapeResult = ModalResult::Cancel;  ///< See getEscapeResult().
    GuiObject* mDefaultButton = nullptr;              ///< See getDefaultButton().
    bool mMarkDefault = false;  ///< The default button gets a frame (the box offers a choice).
    /// True while handleEvent() runs: an accept then comes from the OK button, not Return.
    bool mInHandleEvent = false;
    /// The icon drawn from the style, null until the first frame or without an icon flag;
    /// owned by the box.
    SDL_Texture* mIconTexture = nullptr;

private:
    void renderDefaultFrame(SDL_Renderer* renderer);
};
