/*
 * Implements the opening variant of the file dialog. validateAndAccept decides on each accept
 * whether the dialog closes with a path, warns, or steps into a folder. GuiFileOpenBox builds the
 * dialog and opens it modally over the main window.
 */
#include "dialogs/GuiOpenFileDialog.h"

#include <system_error>

#include "dialogs/GuiOpenModalDialog.h"
#include "i18n/GuiTranslation.h"
#include "text/GuiTextCtrl.h"

namespace fs = std::filesystem;

GuiOpenFileDialog::GuiOpenFileDialog(AppWindow* aw, int id, int x, int y, int w, int h, SDL_Color color,
                                     const std::string& initialDir,
                                     const std::vector<std::string>& extensions)
    : GuiFileDialog(aw, id, x, y, w, h, color, initialDir, extensions, GuiTr("Open")) {}

// A false return keeps the dialog open; only the true return at the end leaves mSelectedPath set
// for getSelectedPath().
bool GuiOpenFileDialog::validateAndAccept(const std::string& fullPath) {
    if (getFilenameText().empty()) {
        setWarning(GuiTr("Please select a file."));
        return false;
    }
    std::error_code ec;
    // fs::status follows symbolic links, so a link counts as what it points to; a lookup error is
    // reported like a missing file.
    const fs::file_status status = fs::status(GuiPathFromUtf8(fullPath), ec);
    if (ec || !fs::exists(status)) {
        setWarning(GuiTr("File not found."));
        return false;
    }
    if (fs::is_directory(status)) {
        navigateTo(fullPath);
        return false;
    }
    mSelectedPath = fullPath;
    return true;
}

GuiOpenFileDialog* GuiFileOpenBox(const std::string& caption, const std::string& folder,
                                  const std::vector<std::string>& extensions) {
    auto* dialog = GuiOpenModalDialog<GuiOpenFileDialog>(
        caption, GuiFileDialog::DEFAULT_WIDTH, GuiFileDialog::DEFAULT_HEIGHT,
        folder.empty() ? GuiFileDialog::homeFolder() : folder, extensions);
    if (dialog) {
        dialog->setFocus(dialog->getFilenameCtrl());
    }
    return dialog;
}
