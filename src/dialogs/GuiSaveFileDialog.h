#pragma once

#include "dialogs/GuiFileDialog.h"

/// The file dialog for saving: a new name is accepted at once; an existing file only when
/// Save is chosen a second time for it without the name changing in between. The dialog
/// writes nothing itself.
class GuiSaveFileDialog : public GuiFileDialog {
public:
    /// Makes the dialog's root as GuiOpenFileDialog does, with initialName in the file-name
    /// field; its accepting button reads "Save" (translated).
    GuiSaveFileDialog(AppWindow* aw, int id, int x, int y, int w, int h, SDL_Color color,
                      const std::string& initialDir, const std::vector<std::string>& extensions,
                      const std::string& initialName);

    const char* className() const override { return "GuiSaveFileDialog"; }
    /// The existing file the user was warned about, empty when none; a change of the name
    /// clears it.
    const std::string& getOverwriteConfirmPath() const { return mOverwriteConfirmPath; }

protected:
    /// Accepts a new name in an existing folder, or an existing file named a second time;
    /// refuses with a warning an empty name, a missing folder and a folder's name.
    bool validateAndAccept(const std::string& fullPath) override;

private:
    std::string mOverwriteConfirmPath;
};

/// Opens a modal dialog for saving a file, as GuiFileOpenBox does, with name proposed in
/// the file-name field.
GuiSaveFileDialog* GuiFileSaveBox(const std::string& caption, const std::string& folder = "",
                                  const std::vector<std::string>& extensions = {},
                                  const std::string& name = "");
