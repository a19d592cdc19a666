// The file dialogs: the folder listing over a temporary tree, navigation by double click, by
// typed paths and through the start-folder combo box, the open and save rules, and what bad
// input does (warning line, dialog stays open). The dialogs are driven through the
// demonstration's event handling exactly as in the program.

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "DialogTestSupport.h"
#include "controls/GuiButton.h"
#include "dialogs/GuiOpenFileDialog.h"
#include "dialogs/GuiSaveFileDialog.h"
#include "text/GuiTextCtrl.h"
#include "views/GuiComboBox.h"
#include "views/GuiListCtrl.h"

using namespace testing_support;
namespace fs = std::filesystem;

namespace {

// A fresh folder, removed with everything in it at the end.
class TempFolder {
public:
    TempFolder() {
        std::string pattern = (fs::temp_directory_path() / "quorvin-files-XXXXXX").string();
        const char* made = mkdtemp(pattern.data());
        // canonical resolves symbolic links, so this path compares equal to the paths the dialog
        // reports, such as getCurrentDir().
        mPath = fs::canonical(made ? made : ".");
    }
    ~TempFolder() {
        // The error_code overload keeps remove_all from throwing inside a destructor.
        std::error_code ec;
        fs::remove_all(mPath, ec);
    }
    // Copying is deleted, so only one object ever removes the folder.
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const fs::path& path() const { return mPath; }
    std::string str() const { return mPath.string(); }
    // Creates any missing parent folders and writes a one-byte file holding "x", then returns its
    // full path; file("img/inside.png") also makes img.
    std::string file(const std::string& relative) const {
        const fs::path p = mPath / relative;
        fs::create_directories(p.parent_path());
        std::ofstream(p) << "x";
        return p.string();
    }
    // Creates every missing folder along the path and returns its full path.
    std::string folder(const std::string& relative) const {
        const fs::path p = mPath / relative;
        fs::create_directories(p);
        return p.string();
    }

private:
    fs::path mPath;
};

// The entries as the list shows them.
std::vector<std::string> labels(GuiFileDialog* d) {
    // Reads the labels in list order; as the tests show, folders appear as "[name]" and the parent
    // as "[..]".
    std::vector<std::string> out;
    const GuiListCtrl* list = d->getListCtrl();
    for (int i = 0; i < list->getItemCount(); ++i) {
        out.push_back(list->getItem(i)->label);
    }
    return out;
}

// Sets HOME, or unsets it for nullopt, for as long as it lives.
class ScopedHome {
public:
    // Keeps the previous HOME if there was one; the destructor restores it, or unsets HOME if
    // there was none.
    explicit ScopedHome(const std::optional<std::string>& value) {
        if (const char* old = std::getenv("HOME")) {
            mSaved = old;
        }
        if (value) {
            setenv("HOME", value->c_str(), 1);
        } else {
            unsetenv("HOME");
        }
    }
    ~ScopedHome() {
        if (mSaved) {
            setenv("HOME", mSaved->c_str(), 1);
        } else {
            unsetenv("HOME");
        }
    }

private:
    std::optional<std::string> mSaved;
};

class FileDialogTest : public DialogHostTest {
protected:
    // What the dialog reported when it closed (read before its window is destroyed).
    struct Closed {
        bool accepted = false;
        std::string path;
    };
    // The recorder's command hook catches GUI_CMD_MODAL_CLOSED when its source is a file dialog
    // and copies the accepted flag and the selected path into closed as that command arrives.
    void SetUp() override {
        DialogHostTest::SetUp();
        recorder.onCommand = [this](const GuiEvent& ge) {
            if (ge.cmd.cmd_id == GUI_CMD_MODAL_CLOSED) {
                if (auto* d = dynamic_cast<GuiFileDialog*>(ge.cmd.source)) {
                    closed = Closed{d->wasAccepted(), d->getSelectedPath()};
                }
            }
        };
    }

    // Creates the dialog in the demo as an app dialog, opens it as the modal and puts the focus on
    // the name field.
    GuiOpenFileDialog* openDialog(const std::string& dir, const std::vector<std::string>& extensions = {}) {
        AppWindow* aw = demo->createAppDialogAs<GuiOpenFileDialog>(demo.get(), "Datei öffnen", 0, 0, 480, 420,
                                                                   dir, extensions);
        auto* d = static_cast<GuiOpenFileDialog*>(aw->main_window);
        demo->openModal(d);
        d->setFocus(d->getFilenameCtrl());
        return d;
    }
    // Same as openDialog, for saving: no extension filter and a suggested name.
    GuiSaveFileDialog* saveDialog(const std::string& dir, const std::string& name) {
        AppWindow* aw = demo->createAppDialogAs<GuiSaveFileDialog>(
            demo.get(), "Datei speichern", 0, 0, 480, 420, dir, std::vector<std::string>{}, name);
        auto* d = static_cast<GuiSaveFileDialog*>(aw->main_window);
        demo->openModal(d);
        d->setFocus(d->getFilenameCtrl());
        return d;
    }
    // Clicks the list entry with this label, once or as a double click.
    void clickEntry(GuiFileDialog* d, const std::string& label, bool twice = false) {
        const std::vector<std::string> all = labels(d);
        const auto it = std::find(all.begin(), all.end(), label);
        ASSERT_NE(it, all.end()) << label;
        GuiListCtrl* list = d->getListCtrl();
        // The row comes from the label's position, and y is the middle of that row: list top + row
        // × line height + half a line. Row 2 with a line height of 18 gives mY + 45. The assert
        // checks that the point really hits that row.
        const int row = static_cast<int>(it - all.begin());
        const int x = list->mX + 20;
        const int y = list->mY + row * list->getLineHeight() + list->getLineHeight() / 2;
        ASSERT_EQ(list->hitTestItemIndex(x, y), row);
        // A second press with click count 2 at the same point makes the pair a double click.
        click(d->mAppWindow->id, x, y, 1);
        if (twice) {
            click(d->mAppWindow->id, x, y, 2);
        }
    }
    void setName(GuiFileDialog* d, const std::string& text) { d->getFilenameCtrl()->setText(text); }
    // accept presses Return in the dialog's window.
    void accept(GuiFileDialog* d) { key(d->mAppWindow, SDLK_RETURN); }
    // The dialog counts as open while it is still the demo's modal.
    bool isOpen(GuiFileDialog* d) const { return demo->m_modal == d; }

    // Stays empty until a file dialog reports closing.
    std::optional<Closed> closed;
};

// Expected order: ".." first, then folders, then files, each group in byte order, so capitals sort
// first ("Bilder" before "img", "A.PNG" before "a.PnG"). Hidden dot entries never appear.
// Extension matching ignores case (".PNG" matches "a.PnG"), looks at the end of the name
// ("archive.tar.png") and leaves folders alone ("zz.png" is a folder). ".pn" matches no file, and
// no extensions lists every file.
TEST(FileDialogListing, OrderFilterAndHiddenEntries) {
    TempFolder tree;
    for (const char* f :
         {"b.png", "A.PNG", "c.txt", ".x.png", "Z.png", "a.PnG", "noext", "archive.tar.png"}) {
        tree.file(f);
    }
    for (const char* d : {"img", "Bilder", ".hidden", "zz.png"}) {
        tree.folder(d);
    }
    const struct {
        std::vector<std::string> extensions;
        std::vector<std::string> names;
    } cases[] = {
        {{".png"}, {"..", "Bilder", "img", "zz.png", "A.PNG", "Z.png", "a.PnG", "archive.tar.png", "b.png"}},
        {{".txt", ".PNG"},
         {"..", "Bilder", "img", "zz.png", "A.PNG", "Z.png", "a.PnG", "archive.tar.png", "b.png", "c.txt"}},
        {{},
         {"..", "Bilder", "img", "zz.png", "A.PNG", "Z.png", "a.PnG", "archive.tar.png", "b.png", "c.txt",
          "noext"}},
        {{".pn"}, {"..", "Bilder", "img", "zz.png"}},
    };
    for (const auto& c : cases) {
        std::vector<GuiFileDialog::DirEntry> entries;
        ASSERT_TRUE(GuiFileDialog::listDirectory(tree.str(), c.extensions, entries));
        std::vector<std::string> names;
        for (const auto& e : entries) {
            names.push_back(e.name);
        }
        EXPECT_EQ(names, c.names) << c.extensions.size() << " extensions";
        // The first four entries are ".." and the three folders, and entry 4, if there is one, is
        // a file.
        ASSERT_GE(entries.size(), 4u);
        EXPECT_TRUE(entries[0].isDir && entries[3].isDir);
        EXPECT_EQ(entries.size() > 4 && entries[4].isDir, false);
    }
}

// The root lists without "..". A plain file, a missing folder and an empty path each fail, and
// entries comes back empty even though it still held the root's listing.
TEST(FileDialogListing, RootHasNoParentAndUnreadableFoldersFail) {
    std::vector<GuiFileDialog::DirEntry> entries;
    ASSERT_TRUE(GuiFileDialog::listDirectory("/", {}, entries));
    ASSERT_FALSE(entries.empty());
    for (const auto& e : entries) {
        EXPECT_NE(e.name, "..");
    }
    TempFolder tree;
    const std::string file = tree.file("plain.txt");
    for (const std::string& bad : {file, tree.str() + "/vanished", std::string()}) {
        EXPECT_FALSE(GuiFileDialog::listDirectory(bad, {}, entries)) << bad;
        EXPECT_TRUE(entries.empty()) << bad;
    }
}

// Rectangles are x, y, w, h inside the 480x420 dialog. Ok and Cancel are each 100 wide with 8
// pixels between them (262 + 100 = 362, Cancel at 370), and Cancel ends 10 pixels from the right
// edge (370 + 100 = 470). Texts are English by default.
TEST_F(FileDialogTest, LayoutNamesAndEnglishTexts) {
    TempFolder tree;
    tree.file("b.png");
    GuiOpenFileDialog* d = openDialog(tree.str());
    const struct {
        const char* name;
        SDL_Rect rect;
    } parts[] = {{"drive", {10, 10, 140, 22}},
                 {"files", {10, 40, 460, 307}},
                 {"filename", {10, 355, 460, 22}},
                 {"ok", {262, 385, 100, 25}},
                 {"cancel", {370, 385, 100, 25}}};
    for (const auto& p : parts) {
        GuiObject* o = d->findByName(p.name);
        ASSERT_NE(o, nullptr) << p.name;
        const SDL_Rect r = o->rect();
        EXPECT_TRUE(SDL_RectEquals(&r, &p.rect))
            << p.name << " at " << r.x << "," << r.y << " " << r.w << "x" << r.h;
    }
    EXPECT_EQ(d->getOkButton()->mLabel, "Open");
    EXPECT_EQ(d->getCancelButton()->mLabel, "Cancel");
    EXPECT_EQ(d->getCurrentDir(), tree.str());
    EXPECT_EQ(labels(d), (std::vector<std::string>{"[..]", "b.png"}));
    EXPECT_EQ(d->getWarningText(), "");
}

TEST_F(FileDialogTest, TextsAreGermanWithTheBuiltInCatalog) {
    TempFolder tree;
    tree.file("da.txt");
    // After GuiSetLanguage("de") each warning that the English tests check comes in German: no
    // file chosen, file missing, file exists, empty name, folder name, name not valid UTF-8.
    // Escape closes each dialog before the next one opens.
    GuiSetLanguage("de");
    GuiOpenFileDialog* open = openDialog(tree.str());
    EXPECT_EQ(open->getOkButton()->mLabel, "Öffnen");
    EXPECT_EQ(open->getCancelButton()->mLabel, "Abbrechen");
    accept(open);
    EXPECT_EQ(open->getWarningText(), "Bitte eine Datei auswählen.");
    setName(open, "fehlt.txt");
    accept(open);
    EXPECT_EQ(open->getWarningText(), "Datei nicht gefunden.");
    key(open->mAppWindow, SDLK_ESCAPE);

    GuiSaveFileDialog* save = saveDialog(tree.str(), "da.txt");
    EXPECT_EQ(save->getOkButton()->mLabel, "Speichern");
    accept(save);
    EXPECT_EQ(save->getWarningText(),
              "Datei existiert bereits - nochmal auf \"Speichern\" klicken zum Überschreiben.");
    setName(save, "");
    accept(save);
    EXPECT_EQ(save->getWarningText(), "Bitte einen Dateinamen eingeben.");
    setName(save, "..");
    accept(save);
    EXPECT_EQ(save->getWarningText(), "Das ist ein Ordner, kein Dateiname.");
    setName(save, "\xC3(.txt");
    accept(save);
    EXPECT_EQ(save->getWarningText(), "Der Dateiname ist kein gültiges UTF-8.");
    key(save->mAppWindow, SDLK_ESCAPE);
}

// A single click on a folder neither enters it nor replaces the typed name, a single click on a
// file copies its name, and a double click on a folder or on "[..]" moves into it and clears the
// name.
TEST_F(FileDialogTest, ClicksSelectFilesAndDoubleClicksEnterFolders) {
    TempFolder tree;
    tree.file("b.png");
    tree.file("img/inside.png");
    GuiOpenFileDialog* d = openDialog(tree.str());
    setName(d, "typed");
    clickEntry(d, "[img]");
    EXPECT_EQ(d->getFilenameText(), "typed") << "a single click on a folder leaves the name";
    EXPECT_EQ(d->getCurrentDir(), tree.str());
    clickEntry(d, "b.png");
    EXPECT_EQ(d->getFilenameText(), "b.png");
    clickEntry(d, "[img]", true);
    EXPECT_EQ(d->getCurrentDir(), tree.str() + "/img");
    EXPECT_EQ(d->getFilenameText(), "") << "entering a folder empties the name";
    EXPECT_EQ(labels(d), (std::vector<std::string>{"[..]", "inside.png"}));
    clickEntry(d, "[..]", true);
    EXPECT_EQ(d->getCurrentDir(), tree.str());

    // Two presses on different entries are no double click.
    clickEntry(d, "b.png");
    clickEntry(d, "[img]");
    // This press with count 2 lands on row 1, the "[img]" row (line height + 5 below the top),
    // right after a single press on "[img]", so it enters img; the earlier press on b.png pairs
    // with nothing.
    click(d->mAppWindow->id, d->getListCtrl()->mX + 20,
          d->getListCtrl()->mY + 1 * d->getListCtrl()->getLineHeight() + 5, 2);
    EXPECT_EQ(d->getCurrentDir(), tree.str() + "/img") << "the second click on [img] counts";

    // A double click on a file accepts it: the dialog closes with the full path, and exactly one
    // modal-closed notice carries ModalResult::Ok as source_id.
    clickEntry(d, "inside.png", true);
    ASSERT_TRUE(closed);
    EXPECT_TRUE(closed->accepted);
    EXPECT_EQ(closed->path, tree.str() + "/img/inside.png");
    ASSERT_EQ(modalClosed().size(), 1u);
    EXPECT_EQ(modalClosed()[0].source_id, static_cast<int>(ModalResult::Ok));
}

// The dialog hears its list only through the list's commands: an entry chosen by click or
// key gives its name, an activated one (a double click) enters a folder or accepts a file.
TEST_F(FileDialogTest, TheListsCommandsChooseEnterAndAccept) {
    TempFolder tree;
    tree.file("a.txt");
    tree.file("b.txt");
    tree.file("sub/c.txt");
    GuiOpenFileDialog* d = openDialog(tree.str());
    ASSERT_EQ(labels(d), (std::vector<std::string>{"[..]", "[sub]", "a.txt", "b.txt"}));
    clickEntry(d, "a.txt");
    EXPECT_EQ(d->getFilenameText(), "a.txt");
    setName(d, "anders");
    clickEntry(d, "a.txt");
    EXPECT_EQ(d->getFilenameText(), "a.txt") << "a click on the selected file takes its name anew";
    key(d->mAppWindow, SDLK_DOWN);  // the list has the focus since the click
    EXPECT_EQ(d->getFilenameText(), "b.txt");
    key(d->mAppWindow, SDLK_HOME);  // a folder leaves the name
    EXPECT_EQ(d->getFilenameText(), "b.txt");

    // An activation names the list as its source; the same command from elsewhere is not
    // the list's.
    GuiEvent activated;
    activated.type = GE_Command;
    // The payload holds the command, the list's id, row 1 ("[sub]") and a source. With the combo
    // box as source the dialog ignores it even though the id is the list's. With the list as
    // source, row 1 enters sub, where row 1 is "c.txt", so the same command then accepts that
    // file.
    activated.cmd = GuiCommandPayload{GUI_CMD_LIST_ACTIVATED, d->getListCtrl()->mId, 1, d->getDriveCombo()};
    d->onCommand(activated);
    EXPECT_EQ(d->getCurrentDir(), tree.str());
    activated.cmd.source = d->getListCtrl();
    d->onCommand(activated);
    EXPECT_EQ(d->getCurrentDir(), tree.str() + "/sub");
    ASSERT_EQ(labels(d), (std::vector<std::string>{"[..]", "c.txt"}));
    EXPECT_FALSE(closed);
    d->onCommand(activated);
    ASSERT_TRUE(closed);
    EXPECT_TRUE(closed->accepted);
    EXPECT_EQ(closed->path, tree.str() + "/sub/c.txt");
}

// Typed names are read against the current folder: a folder is entered and the name cleared, a
// missing file or an empty name only warns, and an absolute path closes the dialog with that path.
TEST_F(FileDialogTest, TypedPathsInTheOpenDialog) {
    TempFolder tree;
    const std::string picture = tree.file("bild.png");
    tree.file("sub/x.txt");
    GuiOpenFileDialog* d = openDialog(tree.str());

    setName(d, "sub");
    accept(d);
    EXPECT_TRUE(isOpen(d)) << "a typed folder is entered";
    EXPECT_EQ(d->getCurrentDir(), tree.str() + "/sub");
    EXPECT_EQ(d->getFilenameText(), "");

    setName(d, "missing.png");
    accept(d);
    EXPECT_TRUE(isOpen(d));
    EXPECT_EQ(d->getWarningText(), "File not found.");
    setName(d, "");
    accept(d);
    EXPECT_EQ(d->getWarningText(), "Please select a file.");

    setName(d, picture);
    accept(d);
    ASSERT_TRUE(closed);
    EXPECT_EQ(closed->path, picture) << "an absolute path is taken as it is";
}

// The first save on an existing name only warns and remembers its full path, which
// getOverwriteConfirmPath returns. Another existing name asks again, and editing the text away and
// back also asks again even though it ends equal. Clicking ok then closes with the path, and the
// file still holds its "x".
TEST_F(FileDialogTest, SaveOverwritesOnlyAfterASecondSave) {
    TempFolder tree;
    const std::string existing = tree.file("da.txt");
    tree.file("auch.txt");
    GuiSaveFileDialog* d = saveDialog(tree.str(), "da.txt");
    EXPECT_EQ(d->getOkButton()->mLabel, "Save");
    EXPECT_EQ(d->getFilenameText(), "da.txt");

    accept(d);
    EXPECT_TRUE(isOpen(d));
    EXPECT_EQ(d->getWarningText(), "The file already exists. Click \"Save\" again to overwrite it.");
    // Another existing name asks again, and so does the first name after an edit.
    setName(d, "auch.txt");
    accept(d);
    EXPECT_TRUE(isOpen(d));
    setName(d, "da.tx");
    setName(d, "da.txt");
    accept(d);
    EXPECT_TRUE(isOpen(d)) << "the name changed in between: ask again";
    EXPECT_EQ(d->getOverwriteConfirmPath(), existing);

    clickNamed(d->mAppWindow, "ok");
    ASSERT_TRUE(closed);
    EXPECT_TRUE(closed->accepted);
    EXPECT_EQ(closed->path, existing);
    EXPECT_EQ(std::ifstream(existing).get(), 'x') << "the dialog writes nothing";
}

// Each bad name warns and keeps the dialog open: empty, an existing folder, a missing subfolder
// (shown as the full folder path), a trailing slash (the name is taken as a folder and reported
// missing), and a name not valid UTF-8. The folder stays the same and nothing is created; then
// "neu.txt" closes with its full path.
TEST_F(FileDialogTest, SaveRefusesBadNamesAndKeepsItsFolder) {
    TempFolder tree;
    tree.folder("ordner");
    GuiSaveFileDialog* d = saveDialog(tree.str(), "");
    const struct {
        std::string name;
        std::string warning;
    } cases[] = {
        {"", "Please enter a file name."},
        {"ordner", "This is a folder, not a file name."},
        {"fehlt/neu.txt", "Directory not found: " + tree.str() + "/fehlt"},
        {"neu.txt/", "Directory not found: " + tree.str() + "/neu.txt"},
        {"\xFF\xFE.txt", "The file name is not valid UTF-8."},
    };
    for (const auto& c : cases) {
        setName(d, c.name);
        accept(d);
        EXPECT_TRUE(isOpen(d)) << c.name;
        EXPECT_EQ(d->getWarningText(), c.warning) << c.name;
    }
    EXPECT_EQ(d->getCurrentDir(), tree.str());
    EXPECT_FALSE(fs::exists(tree.path() / "neu.txt"));

    setName(d, "neu.txt");
    accept(d);
    ASSERT_TRUE(closed);
    EXPECT_EQ(closed->path, tree.str() + "/neu.txt");
}

TEST_F(FileDialogTest, VanishedAndUnreadableFoldersShowInTheWarningLine) {
    TempFolder tree;
    tree.file("gone/a.txt");
    tree.file("b.txt");
    GuiOpenFileDialog* d = openDialog(tree.str());
    // The folder is removed after the listing is shown, so the double click finds it gone: folder,
    // list and dialog stay as they were, and only the warning changes.
    fs::remove_all(tree.path() / "gone");
    clickEntry(d, "[gone]", true);
    EXPECT_TRUE(isOpen(d));
    EXPECT_EQ(d->getWarningText(), "Directory not found: " + tree.str() + "/gone");
    EXPECT_EQ(d->getCurrentDir(), tree.str()) << "nothing else changed";
    EXPECT_EQ(labels(d), (std::vector<std::string>{"[..]", "[gone]", "b.txt"}));

    // A start folder that cannot be listed: an empty list and the reason.
    const std::string file = tree.str() + "/b.txt";
    GuiOpenFileDialog* broken = nullptr;
    key(d->mAppWindow, SDLK_ESCAPE);
    // A file given as the start folder gives an empty list and a "Cannot read directory" warning
    // with that path; the Escape that follows reports the dialog as not accepted.
    broken = openDialog(file);
    EXPECT_EQ(broken->getWarningText(), "Cannot read directory: " + file);
    EXPECT_TRUE(labels(broken).empty());
    key(broken->mAppWindow, SDLK_ESCAPE);
    ASSERT_TRUE(closed);
    EXPECT_FALSE(closed->accepted);
}

// With HOME set to the temporary folder, that folder comes first, before "/tmp" and "/opt"; an
// unset or empty HOME leaves only those two. Each label is read by selecting its index in turn.
TEST_F(FileDialogTest, StartFoldersWithAndWithoutHome) {
    TempFolder tree;
    const struct {
        std::optional<std::string> home;
        std::vector<std::string> items;
    } cases[] = {
        {tree.str(), {tree.str(), "/tmp", "/opt"}},
        {std::nullopt, {"/tmp", "/opt"}},
        {std::string(), {"/tmp", "/opt"}},
    };
    for (const auto& c : cases) {
        ScopedHome home(c.home);
        GuiOpenFileDialog* d = openDialog(tree.str());
        GuiComboBox* combo = d->getDriveCombo();
        std::vector<std::string> items;
        for (int i = 0; i < combo->getItemCount(); ++i) {
            combo->setSelectedIndex(i, false);
            items.push_back(combo->getSelectedLabel());
        }
        EXPECT_EQ(items, c.items);
        key(d->mAppWindow, SDLK_ESCAPE);
    }
}

TEST_F(FileDialogTest, ChoosingAStartFolderListsIt) {
    TempFolder tree;
    GuiOpenFileDialog* d = openDialog(tree.str());
    std::string value;
    // The dialog lists the canonical form of "/tmp", since /tmp may be a symbolic link, and it
    // stays open.
    ASSERT_TRUE(d->getDriveCombo()->setValueText("/tmp"));
    EXPECT_EQ(d->getCurrentDir(), fs::canonical("/tmp").string());
    EXPECT_TRUE(isOpen(d)) << "the combo box's command reached the dialog, not the dialog's close";
}

TEST_F(FileDialogTest, EmptyInitialFolderIsTheCanonicalWorkingFolder) {
    // An empty start folder means the working folder exactly as fs::current_path reports it.
    GuiOpenFileDialog* d = openDialog("");
    EXPECT_EQ(d->getCurrentDir(), fs::current_path().string());
}

TEST_F(FileDialogTest, CancelAndEscapeReportNoPath) {
    TempFolder tree;
    const std::string file = tree.file("a.txt");
    // With a name typed, Escape and Cancel both report not accepted and an empty path, and the
    // latest modal-closed notice carries ModalResult::Cancel. closed is reset between rounds so
    // that the second round cannot pass on the first round's result.
    for (bool byKey : {false, true}) {
        GuiOpenFileDialog* d = openDialog(tree.str());
        setName(d, "a.txt");
        if (byKey) {
            key(d->mAppWindow, SDLK_ESCAPE);
        } else {
            clickNamed(d->mAppWindow, "cancel");
        }
        ASSERT_TRUE(closed);
        EXPECT_FALSE(closed->accepted);
        EXPECT_EQ(closed->path, "");
        closed.reset();
        ASSERT_FALSE(modalClosed().empty());
        EXPECT_EQ(modalClosed().back().source_id, static_cast<int>(ModalResult::Cancel));
    }
}

TEST_F(FileDialogTest, NamesThatAreNoUtf8AreListedAndRefused) {
    TempFolder tree;
    tree.file("\xFF\xFE.txt");
    // A name that is not valid UTF-8 is still listed, so there are two entries with "[..]", and
    // the dialog is drawn once with it. Double-clicking it keeps the dialog open with the UTF-8
    // warning.
    GuiOpenFileDialog* d = openDialog(tree.str());
    ASSERT_EQ(labels(d).size(), 2u);
    d->render(d->mAppWindow->renderer);
    clickEntry(d, "\xFF\xFE.txt", true);
    EXPECT_TRUE(isOpen(d));
    EXPECT_EQ(d->getWarningText(), "The file name is not valid UTF-8.");
}

}  // namespace
