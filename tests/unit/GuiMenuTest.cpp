/*
 * Tests parse_mnemonic on a table of labels, and GuiMenu inside a window fixture that opens one
 * persistent menu as a popup. The GuiMenu tests cover row height, keyboard navigation and
 * mnemonics, and submenus built on demand by a callback. They also cover hover and click handling,
 * drawing, and freeing on window close. The menu is driven with synthetic key and mouse events.
 * The tests then check mHoveredItem, mOpenChild, the window's popup stack and input grab, and the
 * GUI_CMD_MENU commands the engine recorded. Closing a persistent menu only takes it out of the
 * window, so TearDown deletes the menu when it is left without a parent.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestSupport.h"
#include "menus/GuiMenu.h"
#include "menus/GuiMenuBar.h"
#include "menus/GuiMnemonic.h"

using namespace testing_support;

namespace {

// In the expected output, "&&" becomes a literal "&", and the last single "&" marks the character
// after it. index is the byte offset of that character in the stripped text and length is its byte
// count, or -1 and 0 when nothing is marked. For example, "Save &As" gives "Save As" with index 5
// and length 1. For "&&&x", the first pair is a literal "&", so x is marked at index 1.
TEST(ParseMnemonic, Table) {
    const struct {
        const char* label;
        const char* out;
        int index;
        int length;
    } cases[] = {
        {"&&Save", "&Save", -1, 0},
        {"Save &As", "Save As", 5, 1},
        {"\xC3\x96"
         "&ffnen...",
         "\xC3\x96"
         "ffnen...",
         2, 1},  // the mnemonic's offset counts bytes
        {"&\xC3\x96l", "\xC3\x96l", 0, 2},
        {"a&\xE2\x82\xAC", "a\xE2\x82\xAC", 1, 3},
        {"&\xF0\x9F\x98\x80!", "\xF0\x9F\x98\x80!", 0, 4},
        {"&a&b", "ab", 1, 1},  // the last marker counts
        {"&ab&", "ab", 0, 1},  // a trailing marker marks nothing
        {"&", "", -1, 0},
        {"&&&x", "&x", 1, 1},
        {"", "", -1, 0},
        {"Beenden", "Beenden", -1, 0},
        {"&\xC3", "\xC3", 0, 1},  // a sequence cut off by the end stays within the label
    };
    for (const auto& c : cases) {
        // Nonsense starting values show that all three outputs are overwritten, including when
        // nothing is marked.
        std::string out = "junk";
        int index = 7;
        int length = 7;
        parse_mnemonic(c.label, out, index, length);
        EXPECT_EQ(out, c.out) << c.label;
        EXPECT_EQ(index, c.index) << c.label;
        EXPECT_EQ(length, c.length) << c.label;
    }
}

// A window with one top-level menu "&Neu", "Save &As", "&&Save", "Zu&letzt" (submenu with
// three items, counted builds), "Beenden" opened at (20, 30).
class MenuTest : public WindowTest {
protected:
    // ROW_* are row positions in the order the items are added, and ROWS is the row count, 5.
    enum { NEW = 257, SAVE_AS = 259, AMP_SAVE = 260, QUIT = 65534 };
    enum { ROW_NEW, ROW_SAVE_AS, ROW_AMP_SAVE, ROW_RECENT, ROW_QUIT, ROWS };

    void SetUp() override {
        WindowTest::SetUp();
        menu = new GuiMenu(nullptr, -1, 20, 30, 200, 0, WHITE, "Datei", GuiDefaultFont);
        menu->addItem(new GuiMenuItem(NEW, "&Neu"))->setName("file_new");
        menu->addItem(new GuiMenuItem(SAVE_AS, "Save &As"))->setName("save_as");
        menu->addItem(new GuiMenuItem(AMP_SAVE, "&&Save"));
        // Id 0 with true makes a submenu row. The callback runs each time the submenu opens,
        // clearing the items before refilling them so that reopening does not add the items twice,
        // and builds counts those runs.
        menu->addItem(new GuiMenuItem(0, "Zu&letzt", true,
                                      [this](GuiMenu& m) {
                                          ++builds;
                                          m.clearItems();
                                          m.addItem(new GuiMenuItem(1100, "Didel &1"))->setName("recent1");
                                          m.addItem(new GuiMenuItem(1101, "Didel &2"))->setName("recent2");
                                          m.addItem(new GuiMenuItem(1102, "Didel &3"))->setName("recent3");
                                      }))
            ->setName("file_recent");
        menu->addItem(new GuiMenuItem(QUIT, "Beenden"));
        // Persistent, so closing takes the menu out of the window instead of deleting it.
        menu->mPersistent = true;
        root->openPopup(menu);
        // The row height the menu is expected to use: line skip plus 5, i.e. 22 for a 17-pixel
        // skip.
        lh = TTF_FontLineSkip(GuiDefaultFont) + 5;
    }
    void TearDown() override {
        // A closed persistent menu no longer belongs to the window.
        if (menu && !menu->mParent) {
            delete menu;
        }
        WindowTest::TearDown();
    }

    // Vertical middle of a row, e.g. row 1 with mY = 30 and lh = 22 is 30 + 22 + 11 = 63.
    int rowY(int row) const { return menu->mY + row * lh + lh / 2; }
    void hover(int row) { send(mouseMotion(windowId(), menu->mX + 10, rowY(row))); }
    void key(SDL_Keycode sym, Uint16 mod = KMOD_NONE) { send(keyDown(windowId(), sym, mod)); }
    GuiMenu* topPopup() const {
        // The cast relies on every popup in these tests being a GuiMenu.
        return root->mPopupStack.empty() ? nullptr : static_cast<GuiMenu*>(root->mPopupStack.back());
    }
    // Returns the source ids in the order sent, and flags any command that is not a menu command.
    std::vector<int> commandIds() const {
        std::vector<int> ids;
        for (const auto& c : engine->commands) {
            EXPECT_EQ(c.cmd_id, GUI_CMD_MENU);
            ids.push_back(c.source_id);
        }
        return ids;
    }

    GuiMenu* menu = nullptr;
    int lh = 0;
    int builds = 0;
};

TEST_F(MenuTest, RowHeightFollowsTheFontAndTheHeightTheRows) {
    ASSERT_EQ(TTF_FontLineSkip(GuiDefaultFont), 17) << "Vera at 14 pixels";
    EXPECT_EQ(menu->lineHeight(), 22);
    // Five rows of 22 give 110, set once the menu is opened in the window.
    EXPECT_EQ(menu->mHeight, ROWS * 22) << "sized when it enters the window";

    GuiMenu loose(nullptr, -1, 0, 0, 100, 0, WHITE, "x", GuiDefaultFont);
    for (int id : {1, 2, 3}) {
        loose.addItem(new GuiMenuItem(id, "Eintrag"));
    }
    // A menu that is not in a window stays unsized until it is rendered; after rendering, 3 rows ×
    // 22 = 66.
    EXPECT_EQ(loose.mHeight, 0);
    loose.render(aw->renderer);
    EXPECT_EQ(loose.mHeight, 66);

    GuiMenu fontless(nullptr, -1, 0, 0, 100, 0, WHITE, "x", nullptr);
    // Without a font, rows fall back to 25 pixels.
    EXPECT_EQ(fontless.lineHeight(), 25);
}

TEST_F(MenuTest, KeyboardNavigationTable) {
    const struct {
        const char* what;
        std::vector<std::pair<SDL_Keycode, Uint16>> keys;
        int hovered;                // highlighted row of the menu afterwards (a parent keeps its
                                    // row when a submenu item is chosen)
        std::vector<int> commands;  // ids of GUI_CMD_MENU commands sent
        size_t popups;              // open popups afterwards
    } cases[] = {
        {"nothing", {}, -1, {}, 1},
        {"down selects the first", {{SDLK_DOWN, 0}}, ROW_NEW, {}, 1},
        {"down twice", {{SDLK_DOWN, 0}, {SDLK_DOWN, 0}}, ROW_SAVE_AS, {}, 1},
        {"up from none selects the last", {{SDLK_UP, 0}}, ROW_QUIT, {}, 1},
        {"up from the first wraps", {{SDLK_DOWN, 0}, {SDLK_UP, 0}}, ROW_QUIT, {}, 1},
        {"down from the last wraps", {{SDLK_UP, 0}, {SDLK_DOWN, 0}}, ROW_NEW, {}, 1},
        {"return chooses", {{SDLK_DOWN, 0}, {SDLK_RETURN, 0}}, -1, {NEW}, 0},
        {"space chooses", {{SDLK_UP, 0}, {SDLK_SPACE, 0}}, -1, {QUIT}, 0},
        {"keypad enter chooses", {{SDLK_DOWN, 0}, {SDLK_DOWN, 0}, {SDLK_KP_ENTER, 0}}, -1, {SAVE_AS}, 0},
        {"return without highlight", {{SDLK_RETURN, 0}}, -1, {}, 1},
        {"mnemonic", {{SDLK_n, 0}}, -1, {NEW}, 0},
        {"mnemonic with shift", {{SDLK_a, KMOD_LSHIFT}}, -1, {SAVE_AS}, 0},
        {"mnemonic with ctrl", {{SDLK_a, KMOD_LCTRL}}, -1, {}, 1},
        {"mnemonic with alt", {{SDLK_n, KMOD_RALT}}, -1, {}, 1},
        {"mnemonic with the logo key", {{SDLK_n, KMOD_LGUI}}, -1, {}, 1},
        {"&& is no mnemonic", {{SDLK_s, 0}}, -1, {}, 1},
        {"escape closes", {{SDLK_DOWN, 0}, {SDLK_ESCAPE, 0}}, -1, {}, 0},
        {"return on a submenu opens it", {{SDLK_UP, 0}, {SDLK_UP, 0}, {SDLK_RETURN, 0}}, ROW_RECENT, {}, 2},
        {"right on a submenu opens it", {{SDLK_UP, 0}, {SDLK_UP, 0}, {SDLK_RIGHT, 0}}, ROW_RECENT, {}, 2},
        {"mnemonic of a submenu opens it", {{SDLK_l, 0}}, ROW_RECENT, {}, 2},
        {"right without submenu or bar", {{SDLK_DOWN, 0}, {SDLK_RIGHT, 0}}, ROW_NEW, {}, 1},
        {"left in a top menu without bar", {{SDLK_LEFT, 0}}, -1, {}, 1},
        {"down closes an open submenu", {{SDLK_l, 0}, {SDLK_LEFT, 0}, {SDLK_DOWN, 0}}, ROW_QUIT, {}, 1},
        {"submenu: down and return",
         {{SDLK_l, 0}, {SDLK_DOWN, 0}, {SDLK_DOWN, 0}, {SDLK_RETURN, 0}},
         ROW_RECENT,
         {1101},
         0},
        {"submenu: keyboard opening highlights its first row",
         {{SDLK_UP, 0}, {SDLK_UP, 0}, {SDLK_RIGHT, 0}, {SDLK_RETURN, 0}},
         ROW_RECENT,
         {1100},
         0},
        {"submenu: mnemonic", {{SDLK_l, 0}, {SDLK_3, 0}}, ROW_RECENT, {1102}, 0},
        {"submenu: left closes only it", {{SDLK_l, 0}, {SDLK_LEFT, 0}}, ROW_RECENT, {}, 1},
        {"submenu: right without submenu does nothing",
         {{SDLK_l, 0}, {SDLK_DOWN, 0}, {SDLK_RIGHT, 0}},
         ROW_RECENT,
         {},
         2},
        {"submenu: escape closes all", {{SDLK_l, 0}, {SDLK_ESCAPE, 0}}, ROW_RECENT, {}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case resets the state: no popups, no highlight, the menu reopened, and no commands
        // recorded.
        root->closeAllPopups(true);
        menu->mHoveredItem = -1;
        root->openPopup(menu);
        engine->commands.clear();
        for (auto [sym, mod] : c.keys) {
            key(sym, mod);
        }
        EXPECT_EQ(menu->mHoveredItem, c.hovered);
        EXPECT_EQ(commandIds(), c.commands);
        // A chosen item closes every menu, so popups is 0 whenever a command was sent.
        EXPECT_EQ(root->mPopupStack.size(), c.popups);
        for (const auto& cmd : engine->commands) {
            EXPECT_NE(cmd.source, nullptr);
        }
    }
}

TEST_F(MenuTest, KeysOfAMenuOutsideAnyWindow) {
    // Without a window nothing can open or be sent, but the highlight still follows the keys.
    GuiMenu loose(nullptr, -1, 0, 0, 100, 0, WHITE, "x", GuiDefaultFont);
    // Without a window, the submenu row cannot open anything, and choosing cannot send a command.
    loose.addItem(new GuiMenuItem(1, "&Neu"));
    loose.addItem(new GuiMenuItem(0, "Zu&letzt", true));
    const struct {
        SDL_Keycode sym;
        int hovered;
    } cases[] = {{SDLK_DOWN, 0}, {SDLK_l, 1}, {SDLK_RIGHT, 1}, {SDLK_n, -1}, {SDLK_UP, 1}, {SDLK_RETURN, 1}};
    for (const auto& c : cases) {
        // The event is handed straight to the menu, bypassing the window's dispatch.
        const SDL_Event e = keyDown(windowId(), c.sym);
        GuiEvent ge;
        ge.raw = &e;
        loose.handleEvent(ge);
        EXPECT_EQ(loose.mHoveredItem, c.hovered) << SDL_GetKeyName(c.sym);
    }
    EXPECT_EQ(loose.mOpenChild, nullptr);
    EXPECT_TRUE(engine->commands.empty());
}

TEST_F(MenuTest, LeftClosesTheSubmenuThatHasTheKeysEvenBelowItsOwnSubmenu) {
    // "Zu&letzt" opens a submenu whose first row opens another one.
    menu->mMenuItems[ROW_RECENT]->mBuildSubmenu = [](GuiMenu& m) {
        m.clearItems();
        // Its first row is itself a submenu, marked with "t".
        m.addItem(new GuiMenuItem(0, "&Tiefer", true, [](GuiMenu& deeper) {
            deeper.clearItems();
            deeper.addItem(new GuiMenuItem(1200, "Ganz &unten"));
        }));
        m.addItem(new GuiMenuItem(1101, "Didel &2"));
    };
    // "l" opens the middle submenu and "t" opens the deepest one from it, leaving three popups.
    key(SDLK_l);
    GuiMenu* middle = topPopup();
    key(SDLK_t);
    ASSERT_EQ(root->mPopupStack.size(), 3u);
    // The pointer comes to rest on the row that opened the deepest menu: the middle submenu
    // takes the keys while the deepest one stays open.
    send(mouseMotion(windowId(), middle->mX + 10, middle->mY + lh / 2));
    ASSERT_EQ(root->mInputGrab, middle);
    ASSERT_EQ(root->mPopupStack.size(), 3u);
    // Left goes to the middle submenu, which holds the grab. It closes both the middle submenu and
    // the deepest one, and the grab returns to the top menu.
    key(SDLK_LEFT);
    EXPECT_EQ(root->mPopupStack.size(), 1u) << "the middle submenu closed, and the one above it";
    EXPECT_EQ(root->mInputGrab, menu);
    EXPECT_EQ(menu->mOpenChild, nullptr);
}

TEST_F(MenuTest, HoverHighlightsEachRowOnceAndLeavingClears) {
    std::vector<int> seen;
    // Deleting items from mMenuItems directly leaves the layout stale, hence the refreshLayout
    // call below.
    while (menu->mMenuItems.size() > 3) {  // keep "&Neu", "Save &As", "&&Save"
        delete menu->mMenuItems.back();
        menu->mMenuItems.pop_back();
    }
    menu->refreshLayout();
    // Three-pixel steps land in every 22-pixel row. Consecutive duplicates are skipped, so each
    // row must appear once and in order.
    for (int y = menu->mY; y < menu->mY + menu->mHeight; y += 3) {
        send(mouseMotion(windowId(), menu->mX + 5, y));
        if (seen.empty() || seen.back() != menu->mHoveredItem) {
            seen.push_back(menu->mHoveredItem);
        }
    }
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 2}));
    // Moving below the menu clears the highlight but leaves the menu open.
    send(mouseMotion(windowId(), menu->mX + 5, menu->mY + menu->mHeight + 4));
    EXPECT_EQ(menu->mHoveredItem, -1);
    EXPECT_EQ(root->mPopupStack.size(), 1u);
}

TEST_F(MenuTest, HoverOpensTheSubmenuAtTheRightEdgeAndLeavingClosesIt) {
    hover(ROW_RECENT);
    ASSERT_EQ(root->mPopupStack.size(), 2u);
    GuiMenu* sub = topPopup();
    // The submenu overlaps its parent by 2 pixels, at 20 + 200 - 2 = 218, and its top lines up
    // with row 3, at 30 + 3 × 22 = 96. It is 240 wide and three rows tall.
    EXPECT_EQ(sub->mX, menu->mX + menu->mWidth - 2);
    EXPECT_EQ(sub->mY, menu->mY + ROW_RECENT * lh);
    EXPECT_EQ(sub->mWidth, 240);
    EXPECT_EQ(sub->mHeight, 3 * lh);
    EXPECT_EQ(sub->mHoveredItem, -1) << "opened by hover: nothing highlighted";
    EXPECT_EQ(sub->mParentMenu, menu);
    EXPECT_EQ(sub->mParentIndex, ROW_RECENT);
    EXPECT_EQ(menu->mOpenChild, sub);
    // Not persistent, unlike the top menu, so closing the submenu destroys it.
    EXPECT_FALSE(sub->isPersistentPopup());
    EXPECT_EQ(builds, 1);

    SDL_Rect r{};
    EXPECT_TRUE(sub->partRect("recent1", r));
    EXPECT_EQ(r.x, sub->mX);
    EXPECT_EQ(r.y, sub->mY);
    EXPECT_EQ(r.w, 240);
    EXPECT_EQ(r.h, lh);
    // partRect searches only the menu's own items; the window's findPart reaches the submenu's
    // items.
    EXPECT_FALSE(menu->partRect("recent1", r)) << "only a menu's own items";
    GuiObject* owner = nullptr;
    EXPECT_TRUE(root->findPart("recent2", owner, r));
    EXPECT_EQ(owner, sub);

    // Hovering another row closes the open submenu.
    hover(ROW_QUIT);  // another row closes the submenu
    EXPECT_EQ(root->mPopupStack.size(), 1u);
    EXPECT_EQ(menu->mOpenChild, nullptr);

    hover(ROW_RECENT);  // a fresh submenu, built again and not filled twice
    ASSERT_EQ(root->mPopupStack.size(), 2u);
    // Reopening runs the builder again, and its clearItems call keeps the count at three.
    EXPECT_EQ(builds, 2);
    EXPECT_EQ(topPopup()->mMenuItems.size(), 3u);

    // The next motion inside the menu takes the input back from the new submenu; leaving
    // the menu then closes the submenu.
    send(mouseMotion(windowId(), menu->mX + 5, rowY(ROW_RECENT)));
    send(mouseMotion(windowId(), menu->mX + 5, menu->mY - 3));
    EXPECT_EQ(root->mPopupStack.size(), 1u);
    EXPECT_EQ(menu->mHoveredItem, -1);
}

TEST_F(MenuTest, ClicksChooseItemsButNotSubmenuItems) {
    // Clicking a submenu row sends nothing and opens nothing; only hovering or keys open a
    // submenu.
    send(mouseDown(windowId(), menu->mX + 10, rowY(ROW_RECENT)));
    EXPECT_TRUE(engine->commands.empty());
    EXPECT_EQ(root->mPopupStack.size(), 1u);

    hover(ROW_RECENT);
    GuiMenu* sub = topPopup();
    // lh + 3 below the submenu's top lies in its row 1, the item with id 1101.
    send(mouseMotion(windowId(), sub->mX + 20, sub->mY + lh + 3));
    EXPECT_EQ(sub->mHoveredItem, 1);
    send(mouseDown(windowId(), sub->mX + 20, sub->mY + lh + 3));
    ASSERT_EQ(commandIds(), std::vector<int>{1101});
    EXPECT_EQ(engine->commands[0].source, sub) << "the menu that holds the item sends it";
    EXPECT_TRUE(root->mPopupStack.empty()) << "the parent menu closes too";
    EXPECT_EQ(menu->mParent, nullptr) << "the persistent menu is only taken out";
    EXPECT_EQ(std::count(root->mChildren.begin(), root->mChildren.end(), sub), 0) << "the submenu is gone";
}

TEST_F(MenuTest, ClickOutsideClosesAllMenus) {
    hover(ROW_RECENT);
    // The point (390, 290) is outside the menu and the submenu.
    send(mouseDown(windowId(), 390, 290));
    EXPECT_TRUE(root->mPopupStack.empty());
    EXPECT_TRUE(engine->commands.empty());
    EXPECT_EQ(root->mInputGrab, nullptr);
}

TEST_F(MenuTest, DrawsHighlightCaptionsAndUnderlines) {
    menu->mHoveredItem = ROW_NEW;
    drawFrame();
    auto px = [&](int x, int y) { return readPixel(aw->renderer, x, y); };
    const int x = menu->mX;
    const int w = menu->mWidth;
    // The highlight band starts one pixel in from the menu's left edge, and its top and bottom
    // rows use the outline colour.
    EXPECT_TRUE(sameColor(px(x + 1, menu->mY + lh / 2), SDL_Color{0, 0, 150, 255})) << "highlight band";
    EXPECT_TRUE(sameColor(px(x, menu->mY + lh / 2), WHITE)) << "the band leaves one pixel";
    EXPECT_TRUE(sameColor(px(x + 1, menu->mY), SDL_Color{160, 160, 200, 255}));
    EXPECT_TRUE(sameColor(px(x + 1, menu->mY + lh - 1), SDL_Color{160, 160, 200, 255}));
    EXPECT_TRUE(sameColor(px(x + w / 2, menu->mY + menu->mHeight - 1), BLACK)) << "bottom line";
    EXPECT_TRUE(sameColor(px(x + w / 2, menu->mY + lh + 1), WHITE));

    // "Save &As": the A is underlined one pixel high at text bottom - 2.
    int th = 0, wBefore = 0, wA = 0, unused = 0;
    TTF_SizeUTF8(GuiDefaultFont, "Save ", &wBefore, &th);
    TTF_SizeUTF8(GuiDefaultFont, "A", &wA, &unused);
    // Captions are centred vertically in the row and start 8 pixels from the menu's left edge, so
    // the A starts after the width of "Save ".
    const int textY = menu->mY + ROW_SAVE_AS * lh + (lh - th) / 2;
    const int ux = x + 8 + wBefore;
    const int uy = textY + th - 2;
    for (int cx = ux; cx < ux + wA; ++cx) {
        EXPECT_TRUE(sameColor(px(cx, uy), BLACK)) << cx;
    }
    // The underline covers exactly the A's width: neither pixel beside it is black, nor the pixel
    // below it.
    EXPECT_FALSE(sameColor(px(ux - 1, uy), BLACK));
    EXPECT_FALSE(sameColor(px(ux + wA, uy), BLACK));
    EXPECT_FALSE(sameColor(px(ux, uy + 1), BLACK)) << "one pixel high";

    // "&&Save" shows "&Save" without any underline.
    const int ampY = menu->mY + ROW_AMP_SAVE * lh + (lh - th) / 2 + th - 2;
    // Scans 60 pixels of the "&&Save" row at the height an underline would have.
    for (int cx = x + 8; cx < x + 8 + 60; ++cx) {
        EXPECT_FALSE(sameColor(px(cx, ampY), BLACK)) << cx;
    }

    // The submenu row has a chevron ending at x + w - 10, centred on the row.
    const int ay = menu->mY + ROW_RECENT * lh + lh / 2;
    // The tip is at x + w - 10, and the arms reach 5 pixels left and 4 pixels up and down.
    EXPECT_TRUE(sameColor(px(x + w - 10, ay), BLACK));
    EXPECT_TRUE(sameColor(px(x + w - 15, ay - 4), BLACK));
    EXPECT_TRUE(sameColor(px(x + w - 15, ay + 4), BLACK));
}

TEST_F(MenuTest, HighlightedCaptionIsWhite) {
    // Counts pixels of one colour in a row's caption area, inset 2 pixels from the row's top and
    // bottom.
    auto darkPixelsInRow = [&](int row, SDL_Color ink) {
        drawFrame();
        int count = 0;
        for (int y = menu->mY + row * lh + 2; y < menu->mY + (row + 1) * lh - 2; ++y) {
            for (int x = menu->mX + 8; x < menu->mX + 60; ++x) {
                count += sameColor(readPixel(aw->renderer, x, y), ink);
            }
        }
        return count;
    };
    EXPECT_GT(darkPixelsInRow(ROW_QUIT, BLACK), 10);
    menu->mHoveredItem = ROW_QUIT;
    // Once highlighted, the same caption has no black pixels and is drawn white instead.
    EXPECT_EQ(darkPixelsInRow(ROW_QUIT, BLACK), 0);
    EXPECT_GT(darkPixelsInRow(ROW_QUIT, WHITE), 10);
}

TEST_F(MenuTest, WindowClosingWithOpenSubmenuFreesEverything) {
    // The window deletes the open menu and submenu; nothing may be deleted twice (the
    // sanitizer build checks this). The menu bar owns its menus.
    auto* bar = root->addChild(new GuiMenuBar(nullptr, -1, WHITE, "MenuBar", GuiDefaultFont));
    root->closeAllPopups(true);
    menu->mPersistent = true;
    // The bar now owns the menu, which is reopened through the bar.
    bar->addTopMenu("&Datei", menu);
    ASSERT_TRUE(bar->openTopMenuIndex(0));
    hover(ROW_RECENT);
    ASSERT_EQ(root->mPopupStack.size(), 2u);
    // Destroying the engine closes the window while the menu and its submenu are still open.
    engine.reset();
    // Cleared so that TearDown does not delete the menu the bar already freed.
    menu = nullptr;
}

}  // namespace
