#pragma once

#include "engine/GuiWindow.h"

// Result of a modal dialog, delivered as the source_id of GUI_CMD_MODAL_CLOSED.
enum class ModalResult : int { None = 0, Ok = 1, Cancel = 2, Yes = 3, No = 4 };

// Root window of a dialog: the application reports accept, cancel and other commands
// through these operations while the dialog is modal.
class GuiDialog : public GuiWindow {
public:
    GuiDialog(AppWindow* aw, int id, int x, int y, int w, int h, SDL_Color color);

    virtual void onAccept();
    virtual void onCancel();
    virtual void onCommand(GuiEvent& ge);
    // Closing a dialog's window through the window manager cancels the dialog, as Escape does.
    bool onCloseRequest() override;
    // Dialogs draw over their children after the window has drawn them (an icon, a default
    // button's frame, a colour preview), and they are small: drawn whole every frame.
    bool drawsOnlyChanges() const override { return false; }
};
