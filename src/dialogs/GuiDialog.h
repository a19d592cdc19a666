#pragma once

#include "engine/GuiWindow.h"

/// Result of a modal dialog, delivered as the source_id of GUI_CMD_MODAL_CLOSED.
enum class ModalResult : int {
    None = 0,    ///< No answer yet.
    Ok = 1,      ///< Accepted: the OK (or Open, Save) button or Return.
    Cancel = 2,  ///< Cancelled: the Cancel button, Escape or the window's close button.
    Yes = 3,     ///< The Yes button of a message box.
    No = 4       ///< The No button of a message box.
};

/// Root window of a dialog: the application reports accept, cancel and other commands
/// through these operations while the dialog is modal.
class GuiDialog : public GuiWindow {
public:
    /// Makes the root of the dialog's window aw, w by h pixels at x, y inside it, filled with
    /// color. The engine makes it (createAppDialogAs); programs open dialogs through the
    /// functions that make them, such as GuiMessageBox.
    GuiDialog(AppWindow* aw, int id, int x, int y, int w, int h, SDL_Color color);

    /// Called while the dialog is modal on Return and on a click on a button of id 1 (OK).
    /// Closes the dialog with ModalResult::Ok, which reaches the application as
    /// GUI_CMD_MODAL_CLOSED. Subclasses may check the input first and stay open.
    virtual void onAccept();
    /// Called while the dialog is modal on Escape, on a click on a button of id 0 (Cancel)
    /// and when its window is closed. Closes the dialog with ModalResult::Cancel.
    virtual void onCancel();
    /// Called while the dialog is modal with every other command its controls send (a
    /// combo box changed, a list entry chosen, another button). Does nothing here.
    virtual void onCommand(GuiEvent& ge);
    /// Closing a dialog's window through the window manager cancels the dialog, as Escape
    /// does (onCancel()); returns true.
    bool onCloseRequest() override;
    /// False: dialogs draw over their children (an icon, a default button's frame, a colour
    /// preview), so they are drawn whole every frame.
    bool drawsOnlyChanges() const override { return false; }
};
