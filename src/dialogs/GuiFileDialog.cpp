/*
 * Lists folders for the file dialogs and routes their input. listDirectory reads a folder, using
 * error codes only, into "..", sorted subfolders and filtered files. refreshDirectoryListing
 * copies these into mEntries and into the list control, whose item ids are the indices into
 * mEntries. Combo box and list commands reach onCommand, which either enters a folder through
 * navigateTo or fills the file-name field. onAccept builds a full path and hands it to the
 * subclass's validateAndAccept before closing. Every listing goes through refreshDirectoryListing,
 * which keeps mCurrentDir, mEntries, the list and the path line in step.
 */
#include "dialogs/GuiFileDialog.h"

#include <utf8.h>

#include <algorithm>
#include <cstdlib>
#include <system_error>

#include "controls/GuiButton.h"
#include "controls/GuiLabel.h"
#include "engine/GuiDraw.h"
#include "engine/GuiEngine.h"
#include "i18n/GuiTranslation.h"
#include "text/GuiTextCtrl.h"
#include "views/GuiComboBox.h"
#include "views/GuiListCtrl.h"

namespace fs = std::filesystem;

namespace {

constexpr SDL_Color COMBO_BACKGROUND{240, 240, 240, 255};
constexpr SDL_Color WARNING_COLOR{200, 0, 0, 255};
constexpr int DROP_DOWN_HEIGHT = 150;

// Only A to Z are folded, so any other byte, such as one of a UTF-8 sequence, must match exactly.
char asciiLower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// ".." first, then by bytes.
bool folderBefore(const GuiFileDialog::DirEntry& a, const GuiFileDialog::DirEntry& b) {
    // ".." comes ahead of every other name but not ahead of itself, which keeps the ordering
    // strict for std::sort; other names follow std::string's comparison, so "Zeta" sorts before
    // "alpha".
    if (a.name == ".." || b.name == "..") {
        return a.name == ".." && b.name != "..";
    }
    return a.name < b.name;
}

bool byName(const GuiFileDialog::DirEntry& a, const GuiFileDialog::DirEntry& b) {
    return a.name < b.name;
}

}  // namespace

// The bytes go through a std::u8string, so the path reads them as UTF-8 rather than in the native
// narrow encoding.
fs::path GuiPathFromUtf8(const std::string& text) {
    return fs::path(std::u8string(text.begin(), text.end()));
}

std::string GuiPathToUtf8(const fs::path& path) {
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

// ---------------------------------------------------------------------------------------
// Listing

std::string GuiFileDialog::homeFolder() {
    const char* home = std::getenv("HOME");
    // An unset or empty HOME gives "/".
    return home && *home ? home : "/";
}

bool GuiFileDialog::extensionMatches(const std::string& extension,
                                     const std::vector<std::string>& extensions) {
    for (const std::string& wanted : extensions) {
        // The sizes are compared first, so std::equal never reads past the end of extension;
        // ".TXT" matches ".txt", but ".tx" does not.
        if (wanted.size() == extension.size() &&
            std::equal(wanted.begin(), wanted.end(), extension.begin(),
                       [](char a, char b) { return asciiLower(a) == asciiLower(b); })) {
            return true;
        }
    }
    return false;
}

bool GuiFileDialog::listDirectory(const std::string& dir, const std::vector<std::string>& extensions,
                                  std::vector<DirEntry>& entries) {
    entries.clear();
    std::error_code ec;
    const fs::path folder = GuiPathFromUtf8(dir);
    fs::directory_iterator it(folder, ec);
    if (ec) {
        return false;
    }
    std::vector<DirEntry> folders;
    std::vector<DirEntry> files;
    // The root folder gets no parent entry; any other folder, including a relative one such as
    // ".", gets "..".
    if (folder != folder.root_path()) {
        folders.push_back({"..", true});
    }
    bool complete = true;
    for (const fs::directory_iterator end; it != end; it.increment(ec)) {
        if (ec) {
            complete = false;
            break;
        }
        const fs::path& path = it->path();
        std::string name = GuiPathToUtf8(path.filename());
        // Names with a leading dot count as hidden, so the only ".." listed is the one added
        // above.
        if (name.empty() || name[0] == '.') {
            continue;
        }
        std::error_code typeError;
        // An entry whose type cannot be read is skipped without marking the listing incomplete.
        const bool isDir = it->is_directory(typeError);
        if (typeError) {
            continue;
        }
        if (isDir) {
            folders.push_back({std::move(name), true});
        } else if (extensions.empty() || extensionMatches(GuiPathToUtf8(path.extension()), extensions)) {
            files.push_back({std::move(name), false});
        }
    }
    // An increment that fails leaves the iterator at its end; the loop stops there as well.
    if (ec) {
        complete = false;
    }
    // Folders and files are sorted separately and then joined, so every folder comes before every
    // file.
    std::sort(folders.begin(), folders.end(), folderBefore);
    std::sort(files.begin(), files.end(), byName);
    entries = std::move(folders);
    entries.insert(entries.end(), files.begin(), files.end());
    return complete;
}

// ---------------------------------------------------------------------------------------
// Construction

GuiFileDialog::GuiFileDialog(AppWindow* aw, int id, int x, int y, int w, int h, SDL_Color color,
                             const std::string& initialDir, const std::vector<std::string>& extensions,
                             const std::string& okLabel)
    : GuiDialog(aw, id, x, y, w, h, color),
      mCurrentDir(initialDir.empty() ? "." : initialDir),
      mExtensions(extensions) {
    std::error_code ec;
    // A start folder that cannot be made canonical is kept as given; the listing then reports it
    // in the warning line.
    const fs::path canonical = fs::canonical(GuiPathFromUtf8(mCurrentDir), ec);
    if (!ec) {
        mCurrentDir = GuiPathToUtf8(canonical);
    }

    mDriveCombo = addChild(new GuiComboBox(this, -1, 10, 10, 140, 22, COMBO_BACKGROUND, GUI_COLOR_BLACK,
                                           GuiDefaultFont, DROP_DOWN_HEIGHT));
    populateDriveCombo();
    mPathLabel = addChild(new GuiLabel(this, -1, 158, 10, w - 168, 22, color, mCurrentDir, GuiDefaultFont,
                                       GUI_LABEL_ALIGN_LEFT | GUI_LABEL_TRUNCATE_START));
    // The list runs from y 40 to 8 pixels above the file-name field at h - 65; with the default
    // height of 420 it is 307 pixels high.
    mListCtrl =
        addChild(new GuiListCtrl(this, -1, 10, 40, w - 20, h - 65 - 40 - 8, GUI_COLOR_WHITE, GuiDefaultFont));
    mFilenameCtrl = addChild(new GuiTextCtrl(this, -1, 10, h - 65, w - 20, 22, GUI_COLOR_WHITE,
                                             GuiDefaultFace, GUI_TEXTCTRL_NONE));
    mWarningLabel =
        addChild(new GuiLabel(this, -1, 10, h - 35, w - 236, 25, WARNING_COLOR, "", GuiDefaultFont, 0));
    // Ids 1 and 0 are the ones GuiDialog routes to onAccept and onCancel.
    mOkButton = addChild(
        new GuiButton(this, 1, w - 218, h - 35, 100, 25, GUI_COLOR_FACE, okLabel, GuiDefaultFont, 0));
    mCancelButton = addChild(
        new GuiButton(this, 0, w - 110, h - 35, 100, 25, GUI_COLOR_FACE, GuiTr("Cancel"), GuiDefaultFont, 0));

    mDriveCombo->setName("drive");
    mListCtrl->setName("files");
    mFilenameCtrl->setName("filename");
    mOkButton->setName("ok");
    mCancelButton->setName("cancel");
    // Not clickable, but screenplays check the folder shown and the warning by these names.
    mPathLabel->setName("path");
    mWarningLabel->setName("warning");
    refreshDirectoryListing();
}

void GuiFileDialog::populateDriveCombo() {
    int id = 0;
    // The start folders get ids counting from 0, so without HOME "/tmp" has id 0.
    if (const char* home = std::getenv("HOME"); home && *home) {
        mDriveCombo->addItem(id++, home);
    }
    mDriveCombo->addItem(id++, "/tmp");
    mDriveCombo->addItem(id++, "/opt");
}

// ---------------------------------------------------------------------------------------
// Folders

// The label always names the folder whose entries the list shows (or would show, when it
// cannot be read): a typed name is taken relative to it.
void GuiFileDialog::refreshDirectoryListing() {
    mEntries.clear();
    mListCtrl->clear();
    mPathLabel->setValueText(mCurrentDir);
    mPathLabel->setTooltip(mCurrentDir);
    // The label is set before the folder is read, so a folder that cannot be read still shows its
    // path, with a partial or empty list.
    const bool complete = listDirectory(mCurrentDir, mExtensions, mEntries);
    mListCtrl->reserve(mEntries.size());
    for (std::size_t i = 0; i < mEntries.size(); ++i) {
        const DirEntry& e = mEntries[i];
        // The item id is the index into mEntries, which lets onEntrySelected and onEntryActivated
        // map the list's parameter back to an entry.
        mListCtrl->addItem(static_cast<int>(i), e.isDir ? "[" + e.name + "]" : e.name);
    }
    // A complete listing clears any earlier warning, such as one left by a failed navigation.
    setWarning(complete ? std::string() : std::string(GuiTr("Cannot read directory:")) + " " + mCurrentDir);
}

void GuiFileDialog::navigateTo(const std::string& dir) {
    std::error_code ec;
    // canonical fails for a path that does not exist and resolves "..", so "/home/u/.." becomes
    // "/home".
    const fs::path canonical = fs::canonical(GuiPathFromUtf8(dir), ec);
    if (ec) {
        setWarning(std::string(GuiTr("Directory not found:")) + " " + dir);
        return;
    }
    mCurrentDir = GuiPathToUtf8(canonical);
    // Otherwise a name typed for the old folder would be joined to the new one at accept.
    mFilenameCtrl->setText("");
    refreshDirectoryListing();
}

std::string GuiFileDialog::joinPath(const std::string& dir, const std::string& name) const {
    // For example, joinPath("/tmp", "a.txt") gives "/tmp/a.txt".
    return GuiPathToUtf8(GuiPathFromUtf8(dir) / GuiPathFromUtf8(name));
}

void GuiFileDialog::setWarning(const std::string& text) {
    mWarningLabel->setValueText(text);
}

std::string GuiFileDialog::getEntryName(int i) const {
    return i >= 0 && i < getEntryCount() ? mEntries[i].name : std::string();
}

bool GuiFileDialog::isEntryDir(int i) const {
    return i >= 0 && i < getEntryCount() && mEntries[i].isDir;
}

std::string GuiFileDialog::getFilenameText() const {
    return mFilenameCtrl->text();
}

std::string GuiFileDialog::getWarningText() const {
    return mWarningLabel->mLabel;
}

// ---------------------------------------------------------------------------------------
// Input

// A file chosen in the list gives its name; a folder leaves the name as it is.
void GuiFileDialog::onEntrySelected(int index) {
    if (index >= 0 && index < getEntryCount() && !mEntries[index].isDir) {
        mFilenameCtrl->setText(mEntries[index].name);
    }
}

// An activated file is accepted under its name; an activated folder is entered.
void GuiFileDialog::onEntryActivated(int index) {
    if (index < 0 || index >= getEntryCount()) {
        return;
    }
    // The entry is copied, so it stays intact whatever the calls below do to mEntries, which
    // navigateTo clears and refills.
    const DirEntry entry = mEntries[index];
    if (entry.isDir) {
        // Activating "[..]" joins ".." to the current folder, and navigateTo's canonical step
        // turns it into the parent.
        navigateTo(joinPath(mCurrentDir, entry.name));
    } else {
        mFilenameCtrl->setText(entry.name);
        // validateAndAccept may refuse the name, which leaves the dialog open with a warning.
        onAccept();
    }
}

void GuiFileDialog::onCommand(GuiEvent& ge) {
    if (ge.type != GE_Command) {
        return;
    }
    // For list commands, the parameter is the item id set in refreshDirectoryListing, that is, an
    // index into mEntries.
    const int param = static_cast<int>(ge.cmd.param);
    if (ge.cmd.cmd_id == GUI_CMD_COMBOBOX_CHANGED && ge.cmd.source == mDriveCombo) {
        // The combo box's label is the folder itself; its ids only give the order.
        navigateTo(mDriveCombo->getSelectedLabel());
    } else if (ge.cmd.cmd_id == GUI_CMD_LIST_SELECTED && ge.cmd.source == mListCtrl) {
        onEntrySelected(param);
    } else if (ge.cmd.cmd_id == GUI_CMD_LIST_ACTIVATED && ge.cmd.source == mListCtrl) {
        onEntryActivated(param);
    }
}

// The text names a file relative to the current folder, or anywhere when it is absolute. A
// name that is no valid UTF-8 is refused: every path the dialog hands out is UTF-8.
void GuiFileDialog::onAccept() {
    const std::string text = mFilenameCtrl->text();
    if (!utf8::is_valid(text.begin(), text.end())) {
        setWarning(GuiTr("The file name is not valid UTF-8."));
        return;
    }
    // "notes.txt" in "/home/u" becomes "/home/u/notes.txt", while "/tmp/x" is taken as it is.
    const std::string fullPath = GuiPathFromUtf8(text).is_absolute() ? text : joinPath(mCurrentDir, text);
    if (validateAndAccept(fullPath)) {
        // A refused path leaves mAccepted unchanged and the dialog open; an accepted one is marked
        // before GuiDialog::onAccept closes with ModalResult::Ok.
        mAccepted = true;
        GuiDialog::onAccept();
    }
}

void GuiFileDialog::onCancel() {
    // Set before GuiDialog::onCancel closes the dialog with ModalResult::Cancel.
    mAccepted = false;
    GuiDialog::onCancel();
}
