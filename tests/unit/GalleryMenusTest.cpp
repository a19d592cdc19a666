/*
 * Checks the gallery's menu bar, its menus and items, the recent-files submenu, how chosen
 * commands are reported, the Alt mnemonic and the status bar. Events skip the SDL queue and go
 * straight to Demo::onEvent, as the main loop hands them over. A CommandRecorder, installed as the
 * demo runner, stores each observed command with the name of its source. Parts are looked up by
 * name with findPart and clicked at their centre, the way a screenplay drives the program. Each
 * test builds a fresh Demo and gallery in a hidden window and destroys them in TearDown.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "demo/Demo.h"
#include "demo/Gallery.h"
#include "engine/IDemoRunner.h"
#include "menus/GuiMenu.h"
#include "menus/GuiMenuBar.h"
#include "menus/GuiStatusBar.h"

using namespace testing_support;

namespace {

// Records commands by the names the screenplay runner knows them by: a menu command by the
// name of the chosen item.
class CommandRecorder : public IDemoRunner {
public:
    // Pairs the command id with its source's name; the defaulted == lets whole vectors be compared
    // in one EXPECT_EQ.
    struct Seen {
        int cmd;
        std::string source;
        bool operator==(const Seen&) const = default;
    };
    // The remaining overrides are inert: running reports false, every real event is accepted, and
    // update, drawOverlay and releaseFonts do nothing.
    bool running() const override { return false; }
    bool acceptRealEvent(const SDL_Event&) override { return true; }
    void update(Uint32) override {}
    void observeCommand(const GuiEvent& ge) override {
        // A command without a source is recorded with an empty name; otherwise the source resolves
        // source_id to a name, e.g. "recent2" for that menu item.
        seen.push_back(
            {ge.cmd.cmd_id, ge.cmd.source ? ge.cmd.source->commandSourceName(ge.cmd.source_id) : ""});
    }
    void drawOverlay(AppWindow*, SDL_Renderer*) override {}
    void releaseFonts() override {}
    std::vector<Seen> seen;
};

class GalleryMenusTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A plain Demo is enough here, as send delivers events directly instead of through the
        // injected queue.
        demo = std::make_unique<Demo>();
        aw = demo->createAppWindow(demo.get(), "GuiEngine", 0, 0, WINDOW_W, WINDOW_H, SDL_WINDOW_HIDDEN,
                                   SDL_Color{200, 200, 200, 255});
        ASSERT_NE(aw, nullptr);
        MainAppWindow = aw;
        root = aw->main_window;
        gallery = &demo->buildGallery(aw);
        // demo is reset in TearDown, before the recorder member is destroyed, so the demo never
        // holds a runner that is already gone.
        demo->setDemoRunner(&recorder);
        ASSERT_NE(gallery->menubar1, nullptr);
    }
    void TearDown() override { demo.reset(); }

    // Hands a raw event to the application, as the main loop does.
    void send(const SDL_Event& e) {
        GuiEvent ge;
        // ge.raw points at the caller's event, which lives for the duration of the onEvent call.
        ge.raw = &e;
        ge.window_id = aw->id;
        demo->onEvent(aw, ge);
    }
    // Moves to a named part (a menu title or item) and clicks it, as a screenplay does.
    void clickPart(const std::string& name) {
        GuiObject* owner = nullptr;
        SDL_Rect r{};
        // findPart fills in the owner and the part's rectangle, whose centre is sent as a window
        // position; a part at {10, 0, 60, 20} is clicked at (40, 10).
        ASSERT_TRUE(root->findPart(name, owner, r)) << name;
        const int x = r.x + r.w / 2;
        const int y = r.y + r.h / 2;
        send(mouseMotion(aw->id, x, y));
        send(mouseDown(aw->id, x, y));
        send(mouseUp(aw->id, x, y));
    }
    void hoverPart(const std::string& name) {
        GuiObject* owner = nullptr;
        SDL_Rect r{};
        ASSERT_TRUE(root->findPart(name, owner, r)) << name;
        // Only a motion event is sent, which is enough to open a submenu under the pointer, as the
        // recent-files test relies on.
        send(mouseMotion(aw->id, r.x + r.w / 2, r.y + r.h / 2));
    }
    GuiMenu* topPopup() const {
        // Returns the most recently pushed popup, or null when the stack is empty or the top popup
        // is not a GuiMenu.
        return root->mPopupStack.empty() ? nullptr : dynamic_cast<GuiMenu*>(root->mPopupStack.back());
    }

    std::unique_ptr<Demo> demo;
    Gallery* gallery = nullptr;
    AppWindow* aw = nullptr;
    GuiWindow* root = nullptr;
    CommandRecorder recorder;
};

// Expected item of a menu; submenu defaults to false, so only rows that open a submenu set it.
struct Item {
    int id;
    const char* label;
    const char* name;
    bool submenu = false;
};

TEST_F(GalleryMenusTest, MenuBarHasEveryMenuAndItem) {
    const struct {
        const char* title;
        const char* label;
        const char* name;
        int width;
        std::vector<Item> items;
    } menus[] = {
        {"&Datei",
         "Datei",
         "file",
         220,
         {{257, "&Neu", "file_new"},
          {258, "Ö&ffnen...", "file_open"},
          {0, "Zu&letzt verwendet", "file_recent", true},
          {259, "&Speichern...", "file_save"},
          {65534, "Beenden", "file_quit"}}},
        {"&Bearbeiten",
         "Bearbeiten",
         "edit",
         220,
         {{2001, "Rückgängig", "edit_undo"},
          {2002, "Wiederholen", "edit_redo"},
          {0, "Erweitert", "edit_advanced"}}},
        {"D&ialoge",
         "Dialoge",
         "dialogs",
         300,
         {{8192, "Datei öffnen... (F7)", "dlg_open"},
          {8193, "Datei öffnen, nur .png...", "dlg_open_png"},
          {8194, "Datei speichern... (F8)", "dlg_save"},
          {8195, "Farbe wählen... (F9)", "dlg_color"},
          {8196, "Testdialog... (F3)", "dlg_test"},
          {8197, "Meldung: Information, OK", "dlg_msg_ok"},
          {8198, "Meldung: Warnung, Enter bricht ab", "dlg_msg_ok_cancel"},
          {8199, "Meldung: Frage, Ja/Nein", "dlg_msg_yes_no"},
          {8200, "Meldung: Fehler, Ja/Nein/Abbrechen", "dlg_msg_yes_no_cancel"},
          {8201, "Meldung: im Vordergrund", "dlg_msg_on_top"},
          {8202, "Eingabe...", "dlg_input"},
          {8203, "Eingabe, mehrzeilig...", "dlg_input_multi"}}},
        {"&Hilfe",
         "Help",
         "help",
         220,
         {{2003, "Rückgängig", "help_undo"},
          {2004, "Wiederholen", "help_redo"},
          {0, "Erweitert", "help_advanced"}}},
    };
    // The menu bar must be the root's first child and span the whole window width.
    EXPECT_EQ(root->mChildren.front(), gallery->menubar1) << "added first";
    EXPECT_EQ(gallery->menubar1->mLabel, "MenuBar");
    EXPECT_EQ(gallery->menubar1->mWidth, WINDOW_W);
    ASSERT_EQ(gallery->menubar1->topCount(), 4);
    for (int i = 0; i < 4; ++i) {
        const auto& want = menus[i];
        // mItems keeps the order of the menus table: file, edit, dialogs, help.
        const GuiMenuBar::TopMenu& top = gallery->menubar1->mItems[i];
        SCOPED_TRACE(want.name);
        EXPECT_EQ(top.label, want.title);
        ASSERT_NE(top.menu, nullptr);
        EXPECT_EQ(top.menu->mLabel, want.label);
        EXPECT_EQ(top.menu->mName, want.name);
        EXPECT_EQ(top.menu->mWidth, want.width);
        EXPECT_TRUE(top.menu->mPersistent);
        ASSERT_EQ(top.menu->mMenuItems.size(), want.items.size());
        for (size_t k = 0; k < want.items.size(); ++k) {
            const GuiMenuItem* item = top.menu->mMenuItems[k];
            // Rows that open a submenu carry id 0.
            EXPECT_EQ(item->mId, want.items[k].id);
            EXPECT_EQ(item->mLabel, want.items[k].label);
            EXPECT_EQ(item->mName, want.items[k].name);
            EXPECT_EQ(item->mHasSubmenu, want.items[k].submenu);
        }
    }
}

TEST_F(GalleryMenusTest, RecentSubmenuIsRebuiltOnEachOpening) {
    clickPart("file");
    // Two rounds: if reopening appended instead of rebuilding, the second round would find six
    // items instead of three.
    for (int round = 0; round < 2; ++round) {
        hoverPart("file_recent");
        GuiMenu* sub = topPopup();
        ASSERT_NE(sub, nullptr);
        ASSERT_EQ(sub->mMenuItems.size(), 3u) << "round " << round;
        const Item want[] = {
            {1100, "Didel &1", "recent1"}, {1101, "Didel &2", "recent2"}, {1102, "Didel &3", "recent3"}};
        for (int k = 0; k < 3; ++k) {
            EXPECT_EQ(sub->mMenuItems[k]->mId, want[k].id);
            EXPECT_EQ(sub->mMenuItems[k]->mLabel, want[k].label);
            EXPECT_EQ(sub->mMenuItems[k]->mName, want[k].name);
        }
        // Hovering a plain item closes the submenu and leaves only the file menu on the popup
        // stack.
        hoverPart("file_new");
        EXPECT_EQ(root->mPopupStack.size(), 1u);
    }
}

TEST_F(GalleryMenusTest, ChoosingARecentFileIsSeenByItsItemName) {
    clickPart("file");
    hoverPart("file_recent");
    clickPart("recent2");
    // The choice arrives under the item's name; afterwards every popup is closed, the bar has no
    // active menu (-1) and no quit is requested.
    EXPECT_EQ(recorder.seen, (std::vector<CommandRecorder::Seen>{{GUI_CMD_MENU, "recent2"}}));
    EXPECT_TRUE(root->mPopupStack.empty());
    EXPECT_EQ(gallery->menubar1->activeIndex(), -1);
    EXPECT_FALSE(demo->mQuitRequest);
}

TEST_F(GalleryMenusTest, AnItemWithoutDialogOnlySendsItsCommand) {
    // The window count taken before shows afterwards that choosing the item opened no dialog
    // window.
    const size_t windows = GuiGlobalWindowList.size();
    clickPart("edit");
    clickPart("edit_undo");
    EXPECT_EQ(recorder.seen, (std::vector<CommandRecorder::Seen>{{GUI_CMD_MENU, "edit_undo"}}));
    EXPECT_EQ(GuiGlobalWindowList.size(), windows);
    EXPECT_FALSE(demo->mQuitRequest);
    EXPECT_TRUE(root->mPopupStack.empty());
}

TEST_F(GalleryMenusTest, BeendenEndsTheProgram) {
    clickPart("file");
    clickPart("file_quit");
    EXPECT_EQ(recorder.seen, (std::vector<CommandRecorder::Seen>{{GUI_CMD_MENU, "file_quit"}}));
    // Choosing "Beenden" sets the demo's quit request.
    EXPECT_TRUE(demo->mQuitRequest);
}

TEST_F(GalleryMenusTest, AltDOpensTheFileMenuAndEscapeClosesAll) {
    const struct {
        Uint16 mod;
        bool opens;
    } cases[] = {
        {KMOD_NONE, false}, {KMOD_LCTRL, false}, {KMOD_LSHIFT, false}, {KMOD_LALT, true}, {KMOD_RALT, true}};
    for (const auto& c : cases) {
        send(keyDown(aw->id, SDLK_d, c.mod));
        EXPECT_EQ(gallery->menubar1->activeIndex(), c.opens ? 0 : -1) << c.mod;
        EXPECT_EQ(root->mPopupStack.size(), c.opens ? 1u : 0u) << c.mod;
        if (c.opens) {
            // "l" is the mnemonic of "Zu&letzt verwendet", so the recent-files submenu opens as a
            // second popup.
            send(keyDown(aw->id, SDLK_l));  // into the submenu by its mnemonic
            EXPECT_EQ(root->mPopupStack.size(), 2u);
            // One Escape closes both popup levels and deactivates the bar.
            send(keyDown(aw->id, SDLK_ESCAPE));
            EXPECT_TRUE(root->mPopupStack.empty());
            EXPECT_EQ(gallery->menubar1->activeIndex(), -1);
        }
    }
    // None of the key presses may issue a command.
    EXPECT_TRUE(recorder.seen.empty());
}

TEST_F(GalleryMenusTest, StatusBar) {
    ASSERT_NE(gallery->statusbar1, nullptr);
    EXPECT_EQ(root->findByName("statusbar"), gallery->statusbar1);
    EXPECT_EQ(root->mChildren.back(), gallery->statusbar1) << "added last";
    EXPECT_EQ(gallery->statusbar1->mTooltipText, "Statusleiste");
    // The status bar sits at y 938 and spans the window; its first field covers all but the last
    // 200 pixels, where the second field begins.
    EXPECT_EQ(gallery->statusbar1->mY, 938);
    EXPECT_EQ(gallery->statusbar1->mWidth, WINDOW_W);
    ASSERT_EQ(gallery->statusbar1->mFields.size(), 2u);
    EXPECT_EQ(gallery->statusbar1->getText(0), "Bereit");
    EXPECT_EQ(gallery->statusbar1->getText(1), "quorvin Demo");
    EXPECT_EQ(gallery->statusbar1->mFields[0].w, WINDOW_W - 200);
    EXPECT_EQ(gallery->statusbar1->mFields[1].x, WINDOW_W - 200);
    EXPECT_TRUE(sameColor(gallery->statusbar1->mColor, SDL_Color{240, 240, 240, 255}));
}

}  // namespace
