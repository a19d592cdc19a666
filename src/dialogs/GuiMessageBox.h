#pragma once
// The toolkit's message box. GuiMessageBox returns as soon as the box is open and modal; the
// answer arrives later as GUI_CMD_MODAL_CLOSED whose source_id is the ModalResult.

#include <string>

#include "dialogs/GuiMessageBoxDialog.h"

/// Builds, opens and makes modal a message box over the main window and returns its root;
/// null without a main window or when its window cannot be made. style combines GUI_MB_*
/// flags (buttons, icon, default button, placement); x and y are relative to the usable area
/// of the main window's display; a negative value or GUI_MB_CENTER centres the box. The
/// answer arrives as GUI_CMD_MODAL_CLOSED whose source_id is the ModalResult.
GuiMessageBoxDialog* GuiMessageBox(const std::string& message, const std::string& caption, long style, int x,
                                   int y);
