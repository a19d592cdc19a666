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
