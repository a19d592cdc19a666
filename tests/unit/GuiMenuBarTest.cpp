/*
 * Tests the menu bar inside a window fixture: how titles are laid out, hit testing and named
 * parts, and opening and closing top menus. Menus are opened by index, by label, by next and
 * previous, by arrow keys and by the pointer. The tests also cover item commands, drawing and
 * resize. Tests either call the bar's methods directly or feed synthetic SDL events through
 * send(), then inspect the window's popup stack, input grab, mouse capture and the commands the
 * engine recorded. An opened menu is parented to root and pushed on mPopupStack. Closing takes it
 * back out without destroying it, so the bar can reopen it later.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "menus/GuiMenu.h"
#include "menus/GuiMenuBar.h"

using namespace testing_support;

namespace {

// Measures a caption the way the bar is expected to, in the default font; the height is read but
// dropped.
int captionWidth(const char* caption) {
    int w = 0, h = 0;
    TTF_SizeUTF8(GuiDefaultFont, caption, &w, &h);
    return w;
}

// A window with a menu bar of three titles, each with a one-item menu named m0, m1, m2.
class MenuBarTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        // The bar is made without a parent and then added to root; the layout test expects it to
        // take the full window width and a height of 25.
        bar = root->addChild(new GuiMenuBar(nullptr, -1, WHITE, "MenuBar", GuiDefaultFont));
        // The marker sits on the second letter of the middle label, so mnemonics are not simply
        // first letters; addTopMenu keeps the labels with their markers.
        const char* labels[] = {"&Datei", "B&earbeiten", "&Hilfe"};
        for (int i = 0; i < 3; ++i) {
            // Each menu is 150 wide with height 0 and no parent; the bar decides where it opens.
            menus[i] = new GuiMenu(nullptr, -1, 0, 0, 150, 0, WHITE, labels[i], GuiDefaultFont);
            // Parts are found by these names, not by the title labels.
            menus[i]->setName("m" + std::to_string(i));
            // Item ids 100 + i tell the menus apart in commands, e.g. the only item of menus[2]
            // sends 102.
            menus[i]->addItem(new GuiMenuItem(100 + i, "Eintrag &" + std::to_string(i)));
            bar->addTopMenu(labels[i], menus[i]);
        }
    }
    // A menu counts as open only while it is on the window's popup stack.
    bool isOpen(int i) const {
        return std::find(root->mPopupStack.begin(), root->mPopupStack.end(), menus[i]) !=
               root->mPopupStack.end();
    }
    // Horizontal middle of title i, used as a pointer position that surely lands on that title.
    int titleCentre(int i) const { return bar->mItems[i].x + bar->mItems[i].w / 2; }

    GuiMenuBar* bar = nullptr;
    GuiMenu* menus[3] = {};
};

TEST_F(MenuBarTest, TitlesAreLaidOutFromTwelveWithTwelvePixelsOnEitherSide) {
    EXPECT_EQ(bar->mWidth, windowW) << "takes the window's width";
    EXPECT_EQ(bar->mHeight, 25);
    // Titles start at x = 12, and each title's width is its caption width plus 24 (12 pixels on
    // each side), so each title's x is the previous x plus the previous width.
    int x = 12;
    for (int i = 0; i < 3; ++i) {
        const char* captions[] = {"Datei", "Bearbeiten", "Hilfe"};
        EXPECT_EQ(bar->mItems[i].x, x) << i;
        // Measured from the caption without the marker.
        EXPECT_EQ(bar->mItems[i].w, captionWidth(captions[i]) + 24) << "measured without the marker";
        x += bar->mItems[i].w;
    }

    // Without a font, captions measure 0, so every title is 24 wide: "a" spans 12..35, and "b"
    // starts at 12 + 24 = 36.
    GuiMenuBar fontless(nullptr, -1, WHITE, "x", nullptr);
    fontless.addTopMenu("a", nullptr);
    fontless.addTopMenu("b", nullptr);
    EXPECT_EQ(fontless.mItems[1].x, 36);
    EXPECT_EQ(fontless.mItems[1].w, 24);
}

TEST_F(MenuBarTest, HitTestAndPartsFollowTheTitles) {
    // Title 1 covers the full 25-pixel height of the bar.
    const SDL_Rect t1{bar->mItems[1].x, 0, bar->mItems[1].w, 25};
    // Edges are inclusive on the left and top and exclusive on the right and bottom. x = 11 is
    // left of the first title, y = 25 is just below the bar, and the x just past the last title
    // misses.
    const struct {
        int x, y, index;
    } hits[] = {
        {11, 10, -1},  {12, 10, 0},    {t1.x - 1, 10, 0}, {t1.x, 10, 1},
        {t1.x, 24, 1}, {t1.x, 25, -1}, {t1.x, -1, -1},    {bar->mItems[2].x + bar->mItems[2].w, 5, -1},
    };
    for (const auto& h : hits) {
        EXPECT_EQ(bar->hitTopIndex(h.x, h.y), h.index) << h.x << "," << h.y;
    }
    SDL_Rect r{};
    // partRect looks a part up by the menu's name and returns the title's rectangle.
    ASSERT_TRUE(bar->partRect("m1", r));
    EXPECT_TRUE(SDL_RectEquals(&r, &t1));
    EXPECT_FALSE(bar->partRect("", r));
    EXPECT_FALSE(bar->partRect("B&earbeiten", r)) << "parts are named after the menus, not the titles";
    GuiObject* owner = nullptr;
    // Searching from root reaches the bar's parts and reports the bar as their owner.
    EXPECT_TRUE(root->findPart("m2", owner, r));
    EXPECT_EQ(owner, bar);
}

TEST_F(MenuBarTest, OpeningPlacesThePersistentMenuBelowItsTitle) {
    // The menu is placed under title 1 at y = 25, the bar's height, is reparented to root and
    // takes the window's input grab.
    ASSERT_TRUE(bar->openTopMenuIndex(1));
    EXPECT_EQ(bar->activeIndex(), 1);
    EXPECT_TRUE(bar->hasOpenMenu());
    EXPECT_TRUE(menus[1]->mPersistent);
    EXPECT_EQ(menus[1]->mParent, root);
    EXPECT_EQ(menus[1]->mX, bar->mItems[1].x);
    EXPECT_EQ(menus[1]->mY, 25);
    EXPECT_EQ(menus[1]->mWidth, 150) << "keeps its own width";
    EXPECT_EQ(root->mInputGrab, menus[1]);

    // With three titles, valid indices are 0..2; out-of-range indices fail without changing
    // anything.
    EXPECT_FALSE(bar->openTopMenuIndex(3));
    EXPECT_FALSE(bar->openTopMenuIndex(-1));
    // Labels are compared exactly as given to addTopMenu, markers included.
    EXPECT_FALSE(bar->openTopMenuLabel("Datei")) << "labels compare with their markers";
    EXPECT_TRUE(bar->openTopMenuLabel("&Datei"));
    EXPECT_EQ(bar->activeIndex(), 0);
    // Opening title 0 closed title 1's menu and cleared its parent.
    EXPECT_FALSE(isOpen(1)) << "one top menu at a time";
    EXPECT_EQ(menus[1]->mParent, nullptr);

    // Escape reaches the menu that holds the grab; it closes every popup and resets the bar's
    // active index to -1.
    send(keyDown(windowId(), SDLK_ESCAPE));
    EXPECT_TRUE(root->mPopupStack.empty());
    EXPECT_EQ(bar->activeIndex(), -1);
    EXPECT_FALSE(bar->hasOpenMenu());
    // The menu leaves the window's children but stays owned by the bar.
    EXPECT_EQ(std::count(root->mChildren.begin(), root->mChildren.end(), menus[0]), 0)
        << "kept, not destroyed";
}

TEST_F(MenuBarTest, FailsWithoutParentOrMenu) {
    GuiMenuBar loose(nullptr, -1, WHITE, "x", GuiDefaultFont);
    auto* menu = new GuiMenu(nullptr, -1, 0, 0, 100, 0, WHITE, "m", GuiDefaultFont);
    loose.addTopMenu("&M", menu);
    // A bar without a parent has no window to open into, so opening by index and by next both
    // fail.
    EXPECT_FALSE(loose.openTopMenuIndex(0));
    EXPECT_FALSE(loose.openNextTopMenu());
    // Index 3 now exists but has no menu, so it still cannot open.
    bar->addTopMenu("&Leer", nullptr);
    EXPECT_FALSE(bar->openTopMenuIndex(3));
    GuiMenuBar empty(nullptr, -1, WHITE, "x", GuiDefaultFont);
    // A bar without titles has nothing to step to in either direction.
    EXPECT_FALSE(empty.openNextTopMenu());
    EXPECT_FALSE(empty.openPrevTopMenu());
}

TEST_F(MenuBarTest, OwnsItsMenusOpenOrClosed) {
    // Checked by the sanitizer build: each menu is deleted exactly once, whether the window
    // holds it (open) or the bar does (closed), and whatever parent it was made with.
    bar->addTopMenu("&Extra", new GuiMenu(root, -1, 0, 0, 100, 0, WHITE, "Extra", GuiDefaultFont));
    ASSERT_TRUE(bar->openTopMenuIndex(1));
    // Opening 2 after 1 moves menu 1 back under the bar's keeping.
    ASSERT_TRUE(bar->openTopMenuIndex(2));
}

TEST_F(MenuBarTest, NextAndPreviousWrap) {
    const struct {
        int active;
        bool next;
        int opened;
    } cases[] = {
        {-1, true, 0}, {0, true, 1}, {2, true, 0}, {-1, false, 2}, {0, false, 2}, {2, false, 1},
    };
    for (const auto& c : cases) {
        // Each case starts with no popup open.
        root->closeAllPopups(true);
        if (c.active >= 0) {
            ASSERT_TRUE(bar->openTopMenuIndex(c.active));
        }
        EXPECT_TRUE(c.next ? bar->openNextTopMenu() : bar->openPrevTopMenu());
        EXPECT_EQ(bar->activeIndex(), c.opened) << c.active << (c.next ? " next" : " prev");
        EXPECT_TRUE(isOpen(c.opened));
        // Stepping replaces the open menu instead of stacking a second one.
        EXPECT_EQ(root->mPopupStack.size(), 1u);
    }
}

TEST_F(MenuBarTest, ArrowKeysAtTheMenuEdgesMoveAlongTheBar) {
    const struct {
        std::vector<SDL_Keycode> keys;
        int active;
    } cases[] = {
        {{SDLK_RIGHT}, 1},
        {{SDLK_RIGHT, SDLK_RIGHT, SDLK_RIGHT}, 0},
        {{SDLK_LEFT}, 2},
        {{SDLK_DOWN, SDLK_RIGHT, SDLK_LEFT}, 0},
    };
    for (const auto& c : cases) {
        root->closeAllPopups(true);
        ASSERT_TRUE(bar->openTopMenuIndex(0));
        for (SDL_Keycode k : c.keys) {
            send(keyDown(windowId(), k));
        }
        EXPECT_EQ(bar->activeIndex(), c.active);
        EXPECT_EQ(root->mPopupStack.size(), 1u);
        EXPECT_EQ(root->mInputGrab, menus[c.active]);
        // The newly opened menu starts with no row highlighted, even after Down highlighted a row
        // in the previous one.
        EXPECT_EQ(menus[c.active]->mHoveredItem, -1) << "a menu opens without a stale highlight";
    }
}

TEST_F(MenuBarTest, ClickOpensAndMotionOverAnotherTitleSwitches) {
    // Hovering alone opens nothing; opening takes a click.
    send(mouseMotion(windowId(), titleCentre(0), 10));
    EXPECT_TRUE(root->mPopupStack.empty()) << "hovering alone opens nothing";
    send(mouseDown(windowId(), titleCentre(0), 10));
    send(mouseUp(windowId(), titleCentre(0), 10));
    ASSERT_TRUE(isOpen(0));
    EXPECT_EQ(bar->activeIndex(), 0);
    // After the button is released, the pointer is no longer captured; the menu holds the input
    // through its grab.
    EXPECT_EQ(root->mMouseCapture, nullptr) << "the menu has the input";

    // While a menu is open, moving over another title switches to that title's menu.
    send(mouseMotion(windowId(), titleCentre(1), 10));
    EXPECT_EQ(bar->activeIndex(), 1);
    EXPECT_TRUE(isOpen(1));
    EXPECT_FALSE(isOpen(0));
    EXPECT_EQ(std::count(root->mChildren.begin(), root->mChildren.end(), menus[0]), 0);
    EXPECT_EQ(root->mPopupStack.size(), 1u);

    send(mouseMotion(windowId(), titleCentre(1) + 2, 12));  // the same title: stays
    EXPECT_TRUE(isOpen(1));

    // Pressing on the title that is already open closes its menu and opens it again, so exactly
    // one popup remains.
    send(mouseDown(windowId(), titleCentre(1), 10));  // the open title closes and reopens
    EXPECT_TRUE(isOpen(1));
    EXPECT_EQ(bar->activeIndex(), 1);
    EXPECT_EQ(root->mPopupStack.size(), 1u);

    // The point (300, 200) lies outside the bar and the open menu.
    send(mouseDown(windowId(), 300, 200));  // elsewhere closes everything
    EXPECT_TRUE(root->mPopupStack.empty());
    EXPECT_EQ(bar->activeIndex(), -1);
    // Closing by a click outside sends no command.
    EXPECT_TRUE(engine->commands.empty());
}

TEST_F(MenuBarTest, PointerReachesOtherControlsAfterAClickedMenuClosesByKey) {
    struct Probe : GuiObject {
        // Covers x 100..149 and y 100..149 and counts the motion events it receives.
        Probe() : GuiObject(nullptr, 7, 100, 100, 50, 50, SDL_Color{1, 2, 3, 255}) {}
        void handleEvent(GuiEvent& ge) override { motions += ge.raw->type == SDL_MOUSEMOTION; }
        int motions = 0;
    };
    auto* probe = root->addChild(new Probe);
    send(mouseDown(windowId(), titleCentre(0), 10));
    send(mouseUp(windowId(), titleCentre(0), 10));
    send(keyDown(windowId(), SDLK_ESCAPE));
    // The point (120, 120) is inside the probe; after Escape, neither a grab nor a capture may
    // keep the motion from reaching it.
    send(mouseMotion(windowId(), 120, 120));
    EXPECT_EQ(probe->motions, 1);
    EXPECT_EQ(root->mLastHover, probe);
}

TEST_F(MenuBarTest, ChoosingAnItemSendsItsIdAndClosesTheMenu) {
    send(mouseDown(windowId(), titleCentre(2), 10));
    send(mouseUp(windowId(), titleCentre(2), 10));
    // Five pixels into the menu is inside its only row.
    const int y = menus[2]->mY + 5;
    // The motion highlights the row first, so the press then chooses it.
    send(mouseMotion(windowId(), menus[2]->mX + 10, y));
    send(mouseDown(windowId(), menus[2]->mX + 10, y));
    ASSERT_EQ(engine->commands.size(), 1u);
    EXPECT_EQ(engine->commands[0].cmd_id, GUI_CMD_MENU);
    // source_id carries the item's id, and source is the menu that holds the item.
    EXPECT_EQ(engine->commands[0].source_id, 102);
    EXPECT_EQ(engine->commands[0].source, menus[2]);
    EXPECT_TRUE(root->mPopupStack.empty());
    EXPECT_EQ(bar->activeIndex(), -1);
}

TEST_F(MenuBarTest, DrawsTheActiveTitleHighlighted) {
    ASSERT_TRUE(bar->openTopMenuIndex(1));
    drawFrame();
    const auto& t = bar->mItems[1];
    // Title 1's left column shows the outline colour and the inside shows the fill colour, while
    // inactive titles keep the bar's white background.
    EXPECT_TRUE(sameColor(readPixel(aw->renderer, t.x, 10), SDL_Color{160, 160, 200, 255})) << "outline";
    EXPECT_TRUE(sameColor(readPixel(aw->renderer, t.x + 2, 2), SDL_Color{0, 0, 150, 255})) << "fill";
    EXPECT_TRUE(sameColor(readPixel(aw->renderer, bar->mItems[0].x + 2, 2), WHITE)) << "bar background";
    // The bar's last row, y = 24, is drawn as a black line across the width.
    EXPECT_TRUE(sameColor(readPixel(aw->renderer, windowW - 5, 24), SDL_Color{0, 0, 0, 255}))
        << "bottom line";
}

TEST_F(MenuBarTest, ResizeReLaysOutToTheNewWidth) {
    // Resizing the window lays the bar out again at the new width, still at the top.
    root->resize(aw->renderer, 620, 280);
    EXPECT_EQ(bar->mWidth, 620);
    EXPECT_EQ(bar->mY, 0);
}

}  // namespace
