#pragma once

#include "dialogs/GuiFileDialog.h"

// The file dialog for opening: the chosen file must exist; a chosen folder is entered.
class GuiOpenFileDialog : public GuiFileDialog {
public:
    GuiOpenFileDialog(AppWindow* aw, int id, int x, int y, int w, int h, SDL_Color color,
                      const std::string& initialDir, const std::vector<std::string>& extensions);

    const char* className() const override { return "GuiOpenFileDialog"; }

protected:
    bool validateAndAccept(const std::string& fullPath) override;
};

// Opens a modal dialog for opening a file, of its own window over the main window, titled
// caption, in folder (the home folder when empty) with the files of these extensions (all
// when none); returns at once (null without a main window). The answer arrives as
// GUI_CMD_MODAL_CLOSED; then wasAccepted() and getSelectedPath() tell it.
GuiOpenFileDialog* GuiFileOpenBox(const std::string& caption, const std::string& folder = "",
                                  const std::vector<std::string>& extensions = {});
