// The combo box and its drop-down in a headless window: selection and its command, the
// drop-down's place, choosing by mouse and keys, closing, and the arrow button's pixels.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "TestSupport.h"
#include "views/GuiComboBox.h"
#include "views/GuiListCtrl.h"

using namespace testing_support;

namespace {

class ComboBoxTest : public WindowTest {
protected:
    void SetUp() override {
        windowW = 400;
        windowH = 400;
        WindowTest::SetUp();
    }
    GuiComboBox* addCombo(int items, int h = 24, SDL_Color bg = LIGHT_GREY) {
        auto* combo =
            root->addChild(new GuiComboBox(nullptr, 100, X, Y, W, h, bg, BLACK, GuiDefaultFont, 150));
        combo->setName("combo");
        for (int i = 0; i < items; ++i) {
            combo->addItem(1000 + i, "Eintrag " + std::to_string(i));
        }
        return combo;
    }
    void click(int x, int y) {
        send(mouseMotion(windowId(), x, y));
        send(mouseDown(windowId(), x, y));
        send(mouseUp(windowId(), x, y));
    }
    void clickCombo(GuiComboBox* c) { click(c->mX + 20, c->mY + c->mHeight / 2); }
    void key(SDL_Keycode k) { send(keyDown(windowId(), k)); }
    // The command sent last, checked to be the combo box's.
    gui_param lastChoice(GuiComboBox* combo) {
        EXPECT_FALSE(engine->commands.empty());
        if (engine->commands.empty()) {
            return -99;
        }
        const GuiCommandPayload& c = engine->commands.back();
        EXPECT_EQ(c.cmd_id, GUI_CMD_COMBOBOX_CHANGED);
        EXPECT_EQ(c.source_id, 100);
        EXPECT_EQ(c.source, combo);
        return c.param;
    }
    std::string value(GuiObject* o) {
        std::string out = "<none>";
        EXPECT_TRUE(o->getValueText(out));
        return out;
    }
    // The bounding box of the dark pixels in the arrow button of a combo box of height h at
    // (X, Y); empty when there are none.
    static SDL_Rect arrowInk(SDL_Renderer* renderer, int h) {
        int left = 1000, right = -1, top = 1000, bottom = -1;
        for (int y = Y + 1; y < Y + h - 1; ++y) {
            for (int x = X + W - 18 + 1; x < X + W - 1; ++x) {
                if (readPixel(renderer, x, y).r < 60) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                }
            }
        }
        return right < 0 ? SDL_Rect{} : SDL_Rect{left, top, right - left + 1, bottom - top + 1};
    }
    static constexpr int X = 10, Y = 30, W = 280;
};

TEST_F(ComboBoxTest, TheFirstItemIsSelectedWithoutCommand) {
    GuiComboBox* combo = addCombo(0);
    EXPECT_EQ(value(combo), "");
    EXPECT_EQ(combo->getSelectedId(), -1);
    combo->addItem(7, "Apfel");
    combo->addItem(8, "Birne");
    EXPECT_EQ(combo->getSelectedIndex(), 0);
    EXPECT_EQ(value(combo), "Apfel");
    EXPECT_TRUE(engine->commands.empty());
    combo->clear();
    EXPECT_EQ(combo->getSelectedIndex(), -1);
    EXPECT_EQ(combo->getSelectedLabel(), "");
}

TEST_F(ComboBoxTest, ValueTextSendsExactlyOneCommandWithTheItemsId) {
    GuiComboBox* combo = addCombo(3);
    EXPECT_TRUE(combo->setValueText("Eintrag 2"));
    ASSERT_EQ(engine->commands.size(), 1u);
    EXPECT_EQ(lastChoice(combo), 1002);
    EXPECT_EQ(combo->getSelectedIndex(), 2);
    EXPECT_FALSE(combo->setValueText("Eintrag 3"));
    EXPECT_EQ(combo->getSelectedIndex(), 2);
    EXPECT_TRUE(combo->setValueText(""));
    EXPECT_EQ(combo->getSelectedIndex(), -1);
    EXPECT_EQ(engine->commands.size(), 1u);
    // Selecting by index or id: the command comes even for the item already selected.
    combo->setSelectedId(1001, true);
    combo->setSelectedIndex(1, true);
    EXPECT_EQ(engine->commands.size(), 3u);
    combo->setSelectedIndex(9, true);
    combo->setSelectedId(4711, true);
    EXPECT_EQ(engine->commands.size(), 3u);
    EXPECT_EQ(combo->getSelectedIndex(), -1);
}

TEST_F(ComboBoxTest, TheDropDownOpensBelowWithTheSelectionInView) {
    GuiComboBox* combo = addCombo(1001);
    combo->setSelectedIndex(500, false);
    clickCombo(combo);
    ASSERT_TRUE(combo->isDropDownOpen());
    GuiListCtrl* list = combo->getDropDown();
    ASSERT_NE(list, nullptr);
    EXPECT_STREQ(list->className(), "GuiComboBoxDropDown");
    const SDL_Rect r = list->rect();
    EXPECT_EQ(r.x, X);
    EXPECT_EQ(r.y, Y + 24);
    EXPECT_EQ(r.w, W);
    EXPECT_EQ(r.h, 150);
    ASSERT_EQ(root->mPopupStack.size(), 1u);
    EXPECT_EQ(root->mPopupStack.back(), list);
    EXPECT_EQ(list->getItemCount(), 1001);
    EXPECT_EQ(list->getSelectedIndex(), 500);
    EXPECT_TRUE(list->mHasFocus);
    const int lh = list->getLineHeight();
    EXPECT_EQ(list->hitTestItemIndex(X + 10, Y + 24 + 149), 500);
    EXPECT_EQ(list->getScrollY(), 501 * lh - 150);
    EXPECT_TRUE(engine->commands.empty());
}

TEST_F(ComboBoxTest, ChoosingByClickSelectsSendsAndCloses) {
    GuiComboBox* combo = addCombo(20);
    clickCombo(combo);
    GuiListCtrl* list = combo->getDropDown();
    ASSERT_NE(list, nullptr);
    const int lh = list->getLineHeight();
    // The item selected already keeps the list open.
    click(X + 30, Y + 24 + lh / 2);
    EXPECT_TRUE(combo->isDropDownOpen());
    EXPECT_TRUE(engine->commands.empty());
    click(X + 30, Y + 24 + 3 * lh + lh / 2);
    EXPECT_FALSE(combo->isDropDownOpen());
    EXPECT_EQ(combo->getDropDown(), nullptr);
    EXPECT_EQ(lastChoice(combo), 1003);
    EXPECT_EQ(value(combo), "Eintrag 3");
    EXPECT_TRUE(root->mPopupStack.empty());
    EXPECT_EQ(root->mChildren.size(), 1u);  // the list is gone
    EXPECT_EQ(engine->commands.size(), 1u);
}

TEST_F(ComboBoxTest, KeysOpenChooseAndCancel) {
    GuiComboBox* combo = addCombo(5);
    root->setFocus(combo);
    key(SDLK_UP);  // at the first item: nothing
    EXPECT_TRUE(engine->commands.empty());
    for (SDL_Keycode opener : {SDLK_DOWN, SDLK_SPACE, SDLK_RETURN}) {
        key(opener);
        ASSERT_TRUE(combo->isDropDownOpen()) << SDL_GetKeyName(opener);
        key(SDLK_ESCAPE);
        EXPECT_FALSE(combo->isDropDownOpen());
    }
    EXPECT_TRUE(engine->commands.empty());
    combo->setSelectedIndex(3, false);
    key(SDLK_UP);
    EXPECT_EQ(lastChoice(combo), 1002);
    // Return in the open list chooses its selection: the same item, sent again.
    key(SDLK_DOWN);
    key(SDLK_UP);  // not handled in the list
    key(SDLK_RETURN);
    EXPECT_FALSE(combo->isDropDownOpen());
    EXPECT_EQ(engine->commands.size(), 2u);
    EXPECT_EQ(lastChoice(combo), 1002);
    EXPECT_TRUE(root->mPopupStack.empty());
    // Without an item nothing opens.
    combo->clear();
    key(SDLK_DOWN);
    EXPECT_FALSE(combo->isDropDownOpen());
}

TEST_F(ComboBoxTest, APressOutsideClosesAndAPressOnTheBoxToggles) {
    GuiComboBox* combo = addCombo(5);
    clickCombo(combo);
    ASSERT_TRUE(combo->isDropDownOpen());
    // On the window's background: the window closes the list and the box learns of it.
    click(350, 350);
    EXPECT_FALSE(combo->isDropDownOpen());
    EXPECT_TRUE(root->mPopupStack.empty());
    EXPECT_EQ(root->mChildren.size(), 1u);
    clickCombo(combo);
    EXPECT_TRUE(combo->isDropDownOpen());
    // A second press on the box closes, a third opens again, without moving in between.
    send(mouseDown(windowId(), X + 20, Y + 12));
    send(mouseUp(windowId(), X + 20, Y + 12));
    EXPECT_FALSE(combo->isDropDownOpen());
    EXPECT_TRUE(root->mPopupStack.empty());
    send(mouseDown(windowId(), X + 20, Y + 12));
    send(mouseUp(windowId(), X + 20, Y + 12));
    EXPECT_TRUE(combo->isDropDownOpen());
    // Focus going elsewhere closes it too.
    root->setFocus(nullptr);
    EXPECT_FALSE(combo->isDropDownOpen());
    root->processDestroyQueue();
    EXPECT_EQ(root->mChildren.size(), 1u);
    EXPECT_TRUE(engine->commands.empty());
}

TEST_F(ComboBoxTest, ABoxDestroyedWhileOpenTakesItsListAlong) {
    GuiComboBox* combo = addCombo(5);
    clickCombo(combo);
    ASSERT_TRUE(combo->isDropDownOpen());
    combo->requestDestroy();
    root->processDestroyQueue();
    EXPECT_TRUE(root->mChildren.empty());
    EXPECT_TRUE(root->mPopupStack.empty());
    EXPECT_EQ(root->mInputGrab, nullptr);
}

// The arrow button: the background darkened by 15, a border line at its left, and the 9 x 9
// arrow centred, shrunk only when the button leaves less than 2 pixels around it.
TEST_F(ComboBoxTest, ArrowButtonColourAndArrowScaling) {
    const struct {
        SDL_Color bg;
        int h;
        SDL_Color button;
        int arrowW, arrowH;
    } cases[] = {
        {LIGHT_GREY, 24, {225, 225, 225, 255}, 9, 5},
        {{10, 10, 10, 255}, 24, {0, 0, 0, 255}, 9, 5},
        // 12 high: scaled by 8 / 9 to 8 x 8.
        {LIGHT_GREY, 12, {225, 225, 225, 255}, 8, 5},
    };
    root->mRenderCacheDecided = true;
    root->mRenderCacheEnabled = false;
    for (const auto& c : cases) {
        GuiComboBox* combo = addCombo(1, c.h, c.bg);
        drawFrame();
        const int bx = X + W - 18;
        EXPECT_TRUE(sameColor(readPixel(aw->renderer, bx + 2, Y + 1), c.button)) << c.h;
        EXPECT_TRUE(sameColor(readPixel(aw->renderer, bx, Y + c.h / 2), SDL_Color{80, 80, 80, 255}));
        // The black pixels of the arrow, where the button is not black itself.
        if (c.button.r != 0) {
            const SDL_Rect ink = arrowInk(aw->renderer, c.h);
            EXPECT_EQ(ink.w, c.arrowW) << c.h;
            EXPECT_LE(ink.h, c.arrowH) << c.h;
            EXPECT_EQ(ink.x, bx + 9 - c.arrowW / 2) << c.h;
        }
        root->mChildren.clear();
        delete combo;
    }
}

// The arrow picture is a texture of the renderer that draws it: a second window makes its
// own, and a window's goes when the window (and so its renderer) is destroyed, while the
// other window keeps drawing with its own.
TEST_F(ComboBoxTest, TheArrowPictureIsKeptPerRendererAndGoesWithIt) {
    root->mRenderCacheDecided = true;
    root->mRenderCacheEnabled = false;
    addCombo(1);
    drawFrame();
    EXPECT_TRUE(GuiComboBox::HasArrowTexture(aw->renderer));
    EXPECT_EQ(arrowInk(aw->renderer, 24).w, 9);

    AppWindow* other = engine->createAppWindow(engine.get(), "Zweites", 0, 0, 400, 400, SDL_WINDOW_HIDDEN,
                                               SDL_Color{200, 200, 200, 255});
    ASSERT_NE(other, nullptr);
    GuiWindow* otherRoot = other->main_window;
    otherRoot->mRenderCacheDecided = true;
    otherRoot->mRenderCacheEnabled = false;
    otherRoot->addChild(new GuiComboBox(nullptr, 100, X, Y, W, 24, LIGHT_GREY, BLACK, GuiDefaultFont, 150))
        ->addItem(1, "Zweites Fenster");
    EXPECT_FALSE(GuiComboBox::HasArrowTexture(other->renderer));
    otherRoot->render(other->renderer);
    EXPECT_TRUE(GuiComboBox::HasArrowTexture(other->renderer));
    EXPECT_EQ(arrowInk(other->renderer, 24).w, 9) << "drawn with a texture of the second renderer";

    SDL_Renderer* gone = other->renderer;
    ASSERT_TRUE(engine->destroyWindow(other->id));
    EXPECT_FALSE(GuiComboBox::HasArrowTexture(gone));
    EXPECT_TRUE(GuiComboBox::HasArrowTexture(aw->renderer));
    drawFrame();
    EXPECT_EQ(arrowInk(aw->renderer, 24).w, 9);
}

TEST_F(ComboBoxTest, AWideLabelIsCutBeforeTheArrowButton) {
    GuiComboBox* combo = addCombo(0);
    combo->addItem(1, std::string(80, 'W'));
    root->mRenderCacheDecided = true;
    root->mRenderCacheEnabled = false;
    drawFrame();
    const int cut = X + W - 18 - 3;
    int rightmostInk = -1;
    for (int x = X + 1; x < X + W - 18; ++x) {
        for (int y = Y + 2; y < Y + 22; ++y) {
            if (readPixel(aw->renderer, x, y).r < 120) {
                rightmostInk = std::max(rightmostInk, x);
            }
        }
    }
    EXPECT_GT(rightmostInk, cut - 10);
    EXPECT_LT(rightmostInk, cut);
}

}  // namespace
