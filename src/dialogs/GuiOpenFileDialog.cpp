#include "dialogs/GuiOpenFileDialog.h"

#include <system_error>

#include "i18n/GuiTranslation.h"

namespace fs = std::filesystem;

GuiOpenFileDialog::GuiOpenFileDialog(AppWindow* aw, int id, int x, int y, int w, int h, SDL_Color color,
                                     const std::string& initialDir,
                                     const std::vector<std::string>& extensions)
    : GuiFileDialog(aw, id, x, y, w, h, color, initialDir, extensions, GuiTr("Open")) {}

bool GuiOpenFileDialog::validateAndAccept(const std::string& fullPath) {
    if (getFilenameText().empty()) {
        setWarning(GuiTr("Please select a file."));
        return false;
    }
    std::error_code ec;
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
