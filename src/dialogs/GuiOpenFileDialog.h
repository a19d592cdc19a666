#pragma once

#include "dialogs/GuiFileDialog.h"

/// The file dialog for opening: the chosen file must exist; a chosen folder is entered.
class GuiOpenFileDialog : public GuiFileDialog {
public:
    /// Makes the dialog's root, w by h pixels, listing initialDir with the files of these
    /// extensions (with their dot, all when none); its accepting button reads "Open"
    /// (translated).
    GuiOpenFileDialog(AppWindow* aw, int id, int x, int y, int w, int h, SDL_Color color,
                      const std::string& initialDir, const std::vector<std::string>& extensions);

    const char* className() const override { return "GuiOpenFileDialog"; }

protected:
    /// Accepts an existing file; an empty name or a missing file gets a warning, a folder
    /// is entered; both stay open.
    bool validateAndAccept(const std::string& fullPath) override;
};

/// Opens a modal dialog for opening a file, of its own window over the main window, titled
/// caption, in folder (the home folder when empty) with the files of these extensions (with
/// their dot, such as ".png"; all when none) and the file-name field focused; returns at once
/// (null without a main window). The answer arrives as GUI_CMD_MODAL_CLOSED; then
/// wasAccepted() and getSelectedPath() tell it.
GuiOpenFileDialog* GuiFileOpenBox(const std::string& caption, const std::string& folder = "",
                                  const std::vector<std::string>& extensions = {});
