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

/// The file-system path of a UTF-8 text, as the toolkit's texts are.
std::filesystem::path GuiPathFromUtf8(const std::string& text);
/// The UTF-8 text of a file-system path.
std::string GuiPathToUtf8(const std::filesystem::path& path);

/// Base of the modal dialogs for choosing a file: start folders in a combo box, the current
/// folder, its subfolders and files (filtered by extension), a file-name field, a warning
/// line and OK and Cancel. Folders are listed and checked with error codes only, so a folder
/// that cannot be read or has vanished shows in the warning line and never throws. The two
/// subclasses decide what an accepted name must be (validateAndAccept). The owner reads
/// wasAccepted() and getSelectedPath() once GUI_CMD_MODAL_CLOSED has arrived.
class GuiFileDialog : public GuiDialog {
public:
    /// Width and height in pixels of the dialogs GuiFileOpenBox and GuiFileSaveBox open.
    /// @{
    static constexpr int DEFAULT_WIDTH = 480;
    static constexpr int DEFAULT_HEIGHT = 420;
    /// @}

    /// Where a file dialog starts when the program names no folder: the home folder, or "/".
    static std::string homeFolder();
    /// One entry of a listed folder.
    struct DirEntry {
        std::string name;    ///< UTF-8, without folder; ".." for the parent.
        bool isDir = false;  ///< A folder (the list shows it in brackets).
    };

    /// The entries of dir as the dialog lists them: "..", the subfolders, then the files that
    /// pass the extension filter (empty = all), hidden ones left out, each group sorted by
    /// bytes. False when the folder cannot be read (entries read before a failure are kept).
    static bool listDirectory(const std::string& dir, const std::vector<std::string>& extensions,
                              std::vector<DirEntry>& entries);
    /// The extension equals one of the listed ones, ignoring ASCII case. Both are compared
    /// whole, with their dot (".txt").
    static bool extensionMatches(const std::string& extension, const std::vector<std::string>& extensions);

    /// True when the dialog was closed with an accepted path; false while open and after a
    /// cancel.
    bool wasAccepted() const { return mAccepted; }
    /// The accepted path, UTF-8; empty until one is accepted.
    const std::string& getSelectedPath() const { return mSelectedPath; }
    /// The folder listed, UTF-8, made canonical when it exists.
    const std::string& getCurrentDir() const { return mCurrentDir; }
    /// Number of entries listed, ".." included.
    int getEntryCount() const { return static_cast<int>(mEntries.size()); }
    /// Name of entry i, in the order of the list; empty for an index out of range.
    std::string getEntryName(int i) const;
    /// Whether entry i is a folder; false for an index out of range.
    bool isEntryDir(int i) const;
    /// The dialog's controls, children owned by it: start folders, list, file-name
    /// field, OK (Open or Save) and Cancel.
    /// @{
    GuiComboBox* getDriveCombo() const { return mDriveCombo; }
    GuiListCtrl* getListCtrl() const { return mListCtrl; }
    GuiTextCtrl* getFilenameCtrl() const { return mFilenameCtrl; }
    GuiButton* getOkButton() const { return mOkButton; }
    GuiButton* getCancelButton() const { return mCancelButton; }
    /// @}
    /// The text of the file-name field, UTF-8.
    std::string getFilenameText() const;
    /// The warning line's text, empty when there is none.
    std::string getWarningText() const;

    const char* className() const override { return "GuiFileDialog"; }
    /// Takes the file-name field relative to the current folder (or as it is when absolute)
    /// and closes with ModalResult::Ok when validateAndAccept() agrees; a name that is no
    /// valid UTF-8 is refused with a warning.
    void onAccept() override;
    /// Closes with ModalResult::Cancel; wasAccepted() turns false.
    void onCancel() override;
    /// A start folder chosen in the combo box is entered; a file chosen in the list puts its
    /// name into the field; an activated entry (double click, Return) accepts a file or
    /// enters a folder.
    void onCommand(GuiEvent& ge) override;

protected:
    /// Makes the dialog's root, w by h pixels, listing initialDir ("." when empty) with the
    /// files of these extensions (all when none); okLabel names the accepting button.
    GuiFileDialog(AppWindow* aw, int id, int x, int y, int w, int h, SDL_Color color,
                  const std::string& initialDir, const std::vector<std::string>& extensions,
                  const std::string& okLabel);

    /// Whether fullPath is an acceptable choice; sets mSelectedPath, or the warning and false.
    virtual bool validateAndAccept(const std::string& fullPath) = 0;
    /// Lists mCurrentDir again into the list and the path line; the warning line tells when
    /// the folder cannot be read, and is cleared otherwise.
    void refreshDirectoryListing();
    /// Enters dir (made canonical) and clears the file-name field; a folder that does not
    /// exist leaves everything as it is and shows a warning.
    void navigateTo(const std::string& dir);
    /// name appended to the folder dir, UTF-8.
    std::string joinPath(const std::string& dir, const std::string& name) const;
    /// Shows text in the warning line; empty clears it.
    void setWarning(const std::string& text);
    /// Fills the combo box with the start folders: the home folder, /tmp and /opt.
    void populateDriveCombo();

    std::string mCurrentDir;               ///< See getCurrentDir().
    std::vector<std::string> mExtensions;  ///< The extension filter; empty lists all files.
    std::vector<DirEntry> mEntries;        ///< The entries listed, in the list's order.
    /// The dialog's controls, children owned by it (the path line names the folder
    /// listed, the warning line what went wrong).
    /// @{
    GuiComboBox* mDriveCombo = nullptr;
    GuiLabel* mPathLabel = nullptr;
    GuiListCtrl* mListCtrl = nullptr;
    GuiTextCtrl* mFilenameCtrl = nullptr;
    GuiLabel* mWarningLabel = nullptr;
    GuiButton* mOkButton = nullptr;
    GuiButton* mCancelButton = nullptr;
    /// @}
    bool mAccepted = false;     ///< See wasAccepted().
    std::string mSelectedPath;  ///< See getSelectedPath(); set by validateAndAccept().

private:
    // The list reports a chosen entry (its name goes into the field) and an activated one
    // (a double click or Return: a file is accepted, a folder entered).
    void onEntrySelected(int index);
    void onEntryActivated(int index);
};
