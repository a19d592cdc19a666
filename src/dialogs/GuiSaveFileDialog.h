#pragma once

#include "dialogs/GuiFileDialog.h"

// The file dialog for saving: a new name is accepted at once; an existing file only when
// Save is chosen a second time for it without the name changing in between. The dialog
// writes nothing itself.
class GuiSaveFileDialog : public GuiFileDialog {
public:
    GuiSaveFileDialog(AppWindow* aw, int id, int x, int y, int w, int h, SDL_Color color,
                      const std::string& initialDir, const std::vector<std::string>& extensions,
                      const std::string& initialName);

    const char* className() const override { return "GuiSaveFileDialog"; }
    // The existing file the user was warned about, empty when none.
    const std::string& getOverwriteConfirmPath() const { return mOverwriteConfirmPath; }

protected:
    bool validateAndAccept(const std::string& fullPath) override;

private:
    std::string mOverwriteConfirmPath;
};

// Opens a modal dialog for saving a file, as GuiFileOpenBox does, with name proposed.
GuiSaveFileDialog* GuiFileSaveBox(const std::string& caption, const std::string& folder = "",
                                  const std::vector<std::string>& extensions = {},
                                  const std::string& name = "");
