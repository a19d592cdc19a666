// The list control in a headless window: layout through its geometry, selection by mouse
// and by value text, wheel, track and thumb, and the pixels of its rows.

#include <gtest/gtest.h>

#include <SDL_ttf.h>

#include <string>

#include "TestSupport.h"
#include "views/GuiListCtrl.h"

using namespace testing_support;

namespace {

class ListCtrlTest : public WindowTest {
protected:
    GuiListCtrl* addList(int w, int h, TTF_Font* font) {
        return root->addChild(new GuiListCtrl(nullptr, 42, X, Y, w, h, LIGHT_GREY, font));
    }
    // The gallery's list: "Eintrag 0" to "Eintrag 9999", then "Eintrag LAST".
    GuiListCtrl* galleryList() {
        GuiListCtrl* list = addList(280, 200, GuiDefaultFont);
        for (int i = 0; i < 10000; ++i) {
            list->addItem(-1, "Eintrag " + std::to_string(i));
        }
        list->addItem(-1, "Eintrag LAST");
        return list;
    }
    void click(int x, int y, Uint8 button = SDL_BUTTON_LEFT) {
        send(mouseButton(SDL_MOUSEBUTTONDOWN, windowId(), x, y, button));
        send(mouseButton(SDL_MOUSEBUTTONUP, windowId(), x, y, button));
    }
    std::string value(GuiListCtrl* list) {
        std::string out = "<none>";
        EXPECT_TRUE(list->getValueText(out));
        return out;
    }
    static constexpr int X = 30, Y = 20;
};

TEST_F(ListCtrlTest, ShowsABarOnlyWhenTheItemsNeedIt) {
    // Without a font the rows are 20 pixels high and the labels take no width.
    GuiListCtrl* list = addList(200, 100, nullptr);
    EXPECT_EQ(list->getLineHeight(), 20);
    for (int i = 0; i < 5; ++i) {
        list->addItem(i, "x");
    }
    EXPECT_FALSE(list->isVScrollVisible());
    EXPECT_FALSE(list->isHScrollVisible());
    list->addItem(5, "x");
    EXPECT_TRUE(list->isVScrollVisible());
    EXPECT_EQ(list->getVScrollThumbRect().x, X + 186);
    // A label wider than the list brings the horizontal bar, and goes with it.
    GuiListCtrl* wide = addList(200, 100, GuiDefaultFont);
    wide->addItem(0, "kurz");
    EXPECT_FALSE(wide->isHScrollVisible());
    const int at = wide->addItem(1, std::string(60, 'W'));
    EXPECT_TRUE(wide->isHScrollVisible());
    wide->insertItem(0, 2, "auch kurz");
    wide->removeItem(at + 1);
    EXPECT_FALSE(wide->isHScrollVisible());
    EXPECT_EQ(wide->getItemCount(), 2);
    EXPECT_EQ(wide->getItem(0)->label, "auch kurz");
}

// The list keeps its labels packed and makes the items it hands out: each stays what it was
// until the items change, and every edit is seen by the next call.
TEST_F(ListCtrlTest, ItemsHandedOutStayValidUntilTheItemsChange) {
    GuiListCtrl* list = addList(200, 100, GuiDefaultFont);
    list->addItem(7, "sieben");
    list->addItem(8, "acht");
    const GuiListCtrl::Item* first = list->getItem(0);
    EXPECT_EQ(list->getItem(0), first);
    const GuiListCtrl::Item* second = list->getItem(1);
    list->addItem(9, "neun");
    EXPECT_EQ(first->id, 7);
    EXPECT_EQ(first->label, "sieben");
    EXPECT_EQ(second->label, "acht");
    list->insertItem(0, 6, "sechs");
    list->removeItem(2);
    const struct {
        int id;
        const char* label;
    } expected[] = {{6, "sechs"}, {7, "sieben"}, {9, "neun"}};
    ASSERT_EQ(list->getItemCount(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(list->getItem(i)->id, expected[i].id);
        EXPECT_EQ(list->getItem(i)->label, expected[i].label);
    }
    list->setSelectedIndex(2);
    EXPECT_EQ(list->getSelectedId(), 9);
    EXPECT_EQ(value(list), "neun");
    EXPECT_TRUE(list->setValueText("sieben"));
    EXPECT_EQ(list->getSelectedId(), 7);
    std::string label;
    EXPECT_TRUE(list->getValueTextOf("0", label));
    EXPECT_EQ(label, "sechs");
    EXPECT_FALSE(list->getValueTextOf("3", label));
}

TEST_F(ListCtrlTest, ValueTextSelectsByLabelAndScrollsItIntoView) {
    GuiListCtrl* list = galleryList();
    EXPECT_EQ(value(list), "");
    EXPECT_EQ(list->getSelectedId(), -1);
    EXPECT_TRUE(list->setValueText("Eintrag LAST"));
    EXPECT_EQ(list->getSelectedIndex(), 10000);
    EXPECT_EQ(value(list), "Eintrag LAST");
    const int lh = list->getLineHeight();
    EXPECT_EQ(list->getScrollY(), 10001 * lh - 200);
    EXPECT_EQ(list->hitTestItemIndex(X + 10, Y + 199), 10000);
    // An unknown label is refused and keeps the selection.
    EXPECT_FALSE(list->setValueText("Eintrag 10000"));
    EXPECT_EQ(list->getSelectedIndex(), 10000);
    // Back near the top: the item comes in at the top edge.
    EXPECT_TRUE(list->setValueText("Eintrag 3"));
    EXPECT_EQ(list->getScrollY(), 3 * lh);
    EXPECT_TRUE(list->setValueText(""));
    EXPECT_EQ(list->getSelectedIndex(), -1);
    EXPECT_EQ(value(list), "");
    EXPECT_EQ(list->getScrollY(), 3 * lh);
}

TEST_F(ListCtrlTest, ClicksSelectTheRowUnderThePointerButNotBelowTheLastItem) {
    GuiListCtrl* list = addList(200, 100, GuiDefaultFont);
    for (const char* label : {"Apfel", "Birne"}) {
        list->addItem(-1, label);
    }
    const int lh = list->getLineHeight();
    click(X + 10, Y + lh - 1);
    EXPECT_EQ(list->getSelectedIndex(), 0);
    EXPECT_TRUE(list->mHasFocus);
    // Any button selects.
    click(X + 10, Y + lh, SDL_BUTTON_RIGHT);
    EXPECT_EQ(value(list), "Birne");
    click(X + 10, Y + 2 * lh);
    EXPECT_EQ(list->getSelectedIndex(), 1);
    // Each click that changed the selection reported it; the one below the items did not.
    ASSERT_EQ(engine->commands.size(), 2u);
    EXPECT_EQ(engine->commands[0].cmd_id, GUI_CMD_LIST_SELECTED);
    EXPECT_EQ(engine->commands[0].param, 0);
    EXPECT_EQ(engine->commands[1].param, 1);
}

TEST_F(ListCtrlTest, WheelScrollsByRowsAndShiftAlsoSideways) {
    GuiListCtrl* list = galleryList();
    list->addItem(-1, std::string(80, 'W'));
    const int lh = list->getLineHeight();
    send(mouseWheel(windowId(), X + 50, Y + 50, -1));
    EXPECT_EQ(list->getScrollY(), lh);
    EXPECT_EQ(list->getScrollX(), 0);
    send(mouseWheel(windowId(), X + 50, Y + 50, 3));
    EXPECT_EQ(list->getScrollY(), 0);
    SDL_SetModState(KMOD_LSHIFT);
    send(mouseWheel(windowId(), X + 50, Y + 50, -2));
    SDL_SetModState(KMOD_NONE);
    EXPECT_EQ(list->getScrollY(), 2 * lh);
    EXPECT_EQ(list->getScrollX(), 80);
    // A sideways turn moves only sideways; at the ends the offsets stay clamped.
    SDL_Event side = mouseWheel(windowId(), X + 50, Y + 50, 0);
    side.wheel.x = 1;
    send(side);
    EXPECT_EQ(list->getScrollX(), 40);
    EXPECT_EQ(list->getScrollY(), 2 * lh);
    send(mouseWheel(windowId(), X + 50, Y + 50, -100000));
    EXPECT_EQ(list->getScrollY(), 10002 * lh - (200 - GuiListCtrl::SCROLLBAR_THICKNESS));
}

TEST_F(ListCtrlTest, TrackPagesAndThumbDragsToTheEnd) {
    GuiListCtrl* list = galleryList();
    const int lh = list->getLineHeight();
    const SDL_Rect thumb = list->getVScrollThumbRect();
    const int barX = thumb.x + 5;
    // Below the thumb: a page is the track height less one row.
    click(barX, Y + 150);
    EXPECT_EQ(list->getScrollY(), 200 - lh);
    click(barX, Y + 150);
    EXPECT_EQ(list->getScrollY(), 2 * (200 - lh));
    // Above the thumb a page goes back; on the thumb's last pixel nothing happens.
    list->setValueText("Eintrag 5000");
    const int middle = list->getScrollY();
    const SDL_Rect t0 = list->getVScrollThumbRect();
    click(barX, t0.y - 1);
    EXPECT_EQ(list->getScrollY(), middle - (200 - lh));
    // Dragging the thumb far below the track ends at the last row.
    const SDL_Rect t = list->getVScrollThumbRect();
    send(mouseDown(windowId(), barX, t.y + 2));
    send(mouseMotion(windowId(), barX, Y + 5000));
    EXPECT_EQ(list->getScrollY(), 10001 * lh - 200);
    send(mouseMotion(windowId(), barX, Y - 5000));
    EXPECT_EQ(list->getScrollY(), 0);
    send(mouseUp(windowId(), barX, Y - 5000));
    send(mouseMotion(windowId(), barX, Y + 5000));
    EXPECT_EQ(list->getScrollY(), 0);
    EXPECT_EQ(list->getSelectedIndex(), 5000);  // bar presses never select
}

TEST_F(ListCtrlTest, ClearEmptiesAndScrollsHome) {
    GuiListCtrl* list = galleryList();
    list->setSelectedIndex(5000);
    list->clear();
    EXPECT_EQ(list->getItemCount(), 0);
    EXPECT_EQ(list->getSelectedIndex(), -1);
    EXPECT_EQ(list->getScrollY(), 0);
    EXPECT_FALSE(list->isVScrollVisible());
    EXPECT_EQ(list->getContentWidth(), 0);
    EXPECT_EQ(list->getItem(0), nullptr);
    list->setSelectedIndex(0);
    EXPECT_EQ(list->getSelectedIndex(), -1);
}

TEST_F(ListCtrlTest, SelectedRowIsFilledAcrossTheClientAreaWithWhiteText) {
    GuiListCtrl* list = galleryList();
    list->setSelectedIndex(1);
    const int lh = list->getLineHeight();
    root->mRenderCacheDecided = true;
    root->mRenderCacheEnabled = false;
    drawFrame();
    const int rowTop = Y + lh;
    const int clientRight = X + 280 - GuiListCtrl::SCROLLBAR_THICKNESS;
    EXPECT_TRUE(sameColor(readPixel(aw->renderer, X, rowTop), SELECTED));
    EXPECT_TRUE(sameColor(readPixel(aw->renderer, clientRight - 1, rowTop + lh - 1), SELECTED));
    EXPECT_TRUE(sameColor(readPixel(aw->renderer, X, rowTop - 1), LIGHT_GREY));
    EXPECT_TRUE(sameColor(readPixel(aw->renderer, X, rowTop + lh), LIGHT_GREY));
    EXPECT_TRUE(sameColor(readPixel(aw->renderer, clientRight, rowTop), SDL_Color{230, 230, 230, 255}));
    // The label: light pixels on blue, starting 4 pixels in.
    int lightLeft = -1;
    for (int x = X; x < X + 100 && lightLeft < 0; ++x) {
        for (int y = rowTop; y < rowTop + lh; ++y) {
            if (readPixel(aw->renderer, x, y).r > 200) {
                lightLeft = x;
                break;
            }
        }
    }
    EXPECT_GE(lightLeft, X + 4);
    EXPECT_LE(lightLeft, X + 6);
}

TEST_F(ListCtrlTest, DrawingKeepsAClipThatAContainerSet) {
    GuiListCtrl* list = galleryList();
    const SDL_Rect outer{0, 0, 100, 100};
    SDL_RenderSetClipRect(aw->renderer, &outer);
    list->render(aw->renderer);
    SDL_Rect after{};
    SDL_RenderGetClipRect(aw->renderer, &after);
    EXPECT_TRUE(SDL_RenderIsClipEnabled(aw->renderer));
    EXPECT_TRUE(SDL_RectEquals(&after, &outer));
    SDL_RenderSetClipRect(aw->renderer, nullptr);
}

}  // namespace
