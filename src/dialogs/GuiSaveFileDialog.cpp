/*
 * Implements the saving variant of the file dialog, and GuiFileSaveBox, which opens it modally.
 * validateAndAccept runs on each Save and shares mOverwriteConfirmPath with the file-name field's
 * change handler. A first Save on an existing file stores its path and warns; only a second Save
 * on the same unchanged path accepts it.
 */
#include "dialogs/GuiSaveFileDialog.h"

#include <system_error>

#include "dialogs/GuiOpenModalDialog.h"
#include "i18n/GuiTranslation.h"
#include "text/GuiTextCtrl.h"

namespace fs = std::filesystem;

GuiSaveFileDialog::GuiSaveFileDialog(AppWindow* aw, int id, int x, int y, int w, int h, SDL_Color color,
                                     const std::string& initialDir,
                                     const std::vector<std::string>& extensions,
                                     const std::string& initialName)
    : GuiFileDialog(aw, id, x, y, w, h, color, initialDir, extensions, GuiTr("Save")) {
    // An empty initialName leaves the field as the base dialog set it.
    if (!initialName.empty()) {
        mFilenameCtrl->setText(initialName);
    }
    // The second Save overwrites only the name the warning was about: any edit asks again.
    mFilenameCtrl->mOnTextChanged = [this] { mOverwriteConfirmPath.clear(); };
}

bool GuiSaveFileDialog::validateAndAccept(const std::string& fullPath) {
    if (getFilenameText().empty()) {
        setWarning(GuiTr("Please enter a file name."));
        // Each refusal other than the overwrite warning clears the remembered path, so a later
        // Save on an existing file warns again.
        mOverwriteConfirmPath.clear();
        return false;
    }
    const fs::path path = GuiPathFromUtf8(fullPath);
    std::error_code ec;
    const fs::file_status status = fs::status(path, ec);
    if (ec || !fs::exists(status)) {
        // A new file needs a folder to go into: one that vanished or never was is reported
        // here, not when the program fails to write.
        const fs::path folder = path.parent_path();
        std::error_code folderError;
        // A failing check counts as a missing folder, since its error code is never read.
        if (!fs::is_directory(folder, folderError)) {
            setWarning(std::string(GuiTr("Directory not found:")) + " " + GuiPathToUtf8(folder));
            mOverwriteConfirmPath.clear();
            return false;
        }
        mSelectedPath = fullPath;
        return true;
    }
    if (fs::is_directory(status)) {
        setWarning(GuiTr("This is a folder, not a file name."));
        mOverwriteConfirmPath.clear();
        return false;
    }
    // Example: Save on an existing report.txt stores its path and refuses; Save again with the
    // field untouched finds the same path and accepts.
    if (fullPath != mOverwriteConfirmPath) {
        mOverwriteConfirmPath = fullPath;
        setWarning(GuiTr("The file already exists. Click \"Save\" again to overwrite it."));
        return false;
    }
    mSelectedPath = fullPath;
    return true;
}

GuiSaveFileDialog* GuiFileSaveBox(const std::string& caption, const std::string& folder,
                                  const std::vector<std::string>& extensions, const std::string& name) {
    auto* dialog = GuiOpenModalDialog<GuiSaveFileDialog>(
        caption, GuiFileDialog::DEFAULT_WIDTH, GuiFileDialog::DEFAULT_HEIGHT,
        folder.empty() ? GuiFileDialog::homeFolder() : folder, extensions, name);
    if (dialog) {
        dialog->setFocus(dialog->getFilenameCtrl());
    }
    return dialog;
}
