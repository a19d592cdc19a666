#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "dialogs/GuiDialog.h"

class GuiButton;
class GuiComboBox;
class GuiLabel;
class GuiListCtrl;
class GuiTextCtrl;

// File-system paths from and to the UTF-8 texts the toolkit works with.
std::filesystem::path GuiPathFromUtf8(const std::string& text);
std::string GuiPathToUtf8(const std::filesystem::path& path);

// Base of the modal dialogs for choosing a file: start folders in a combo box, the current
// folder, its subfolders and files (filtered by extension), a file-name field, a warning
// line and OK and Cancel. Folders are listed and checked with error codes only, so a folder
// that cannot be read or has vanished shows in the warning line and never throws. The two
// subclasses decide what an accepted name must be (validateAndAccept). The owner reads
// wasAccepted() and getSelectedPath() once GUI_CMD_MODAL_CLOSED has arrived.
class GuiFileDialog : public GuiDialog {
public:
    static constexpr int DEFAULT_WIDTH = 480;
    static constexpr int DEFAULT_HEIGHT = 420;

    // Where a file dialog starts when the program names no folder: the home folder, or "/".
    static std::string homeFolder();
    struct DirEntry {
        std::string name;  // UTF-8, without folder
        bool isDir = false;
    };

    // The entries of dir as the dialog lists them: "..", the subfolders, then the files that
    // pass the extension filter (empty = all), hidden ones left out, each group sorted by
    // bytes. False when the folder cannot be read (entries read before a failure are kept).
    static bool listDirectory(const std::string& dir, const std::vector<std::string>& extensions,
                              std::vector<DirEntry>& entries);
    // The extension equals one of the listed ones, ignoring ASCII case.
    static bool extensionMatches(const std::string& extension, const std::vector<std::string>& extensions);

    bool wasAccepted() const { return mAccepted; }
    const std::string& getSelectedPath() const { return mSelectedPath; }
    const std::string& getCurrentDir() const { return mCurrentDir; }
    int getEntryCount() const { return static_cast<int>(mEntries.size()); }
    std::string getEntryName(int i) const;
    bool isEntryDir(int i) const;
    GuiComboBox* getDriveCombo() const { return mDriveCombo; }
    GuiListCtrl* getListCtrl() const { return mListCtrl; }
    GuiTextCtrl* getFilenameCtrl() const { return mFilenameCtrl; }
    GuiButton* getOkButton() const { return mOkButton; }
    GuiButton* getCancelButton() const { return mCancelButton; }
    std::string getFilenameText() const;
    std::string getWarningText() const;

    const char* className() const override { return "GuiFileDialog"; }
    void onAccept() override;
    void onCancel() override;
    void onCommand(GuiEvent& ge) override;

protected:
    GuiFileDialog(AppWindow* aw, int id, int x, int y, int w, int h, SDL_Color color,
                  const std::string& initialDir, const std::vector<std::string>& extensions,
                  const std::string& okLabel);

    // Whether fullPath is an acceptable choice; sets mSelectedPath, or the warning and false.
    virtual bool validateAndAccept(const std::string& fullPath) = 0;
    void refreshDirectoryListing();
    void navigateTo(const std::string& dir);
    std::string joinPath(const std::string& dir, const std::string& name) const;
    void setWarning(const std::string& text);
    void populateDriveCombo();

    std::string mCurrentDir;
    std::vector<std::string> mExtensions;
    std::vector<DirEntry> mEntries;
    GuiComboBox* mDriveCombo = nullptr;
    GuiLabel* mPathLabel = nullptr;
    GuiListCtrl* mListCtrl = nullptr;
    GuiTextCtrl* mFilenameCtrl = nullptr;
    GuiLabel* mWarningLabel = nullptr;
    GuiButton* mOkButton = nullptr;
    GuiButton* mCancelButton = nullptr;
    bool mAccepted = false;
    std::string mSelectedPath;

private:
    // The list reports a chosen entry (its name goes into the field) and an activated one
    // (a double click or Return: a file is accepted, a folder entered).
    void onEntrySelected(int index);
    void onEntryActivated(int index);
};
