/*
 * Opens real message boxes with GuiMessageBox over an 800 x 600 main window. The tests inspect
 * what each box builds: label and button children, the box window's title and position, modality,
 * and the frame drawn around the default button. GuiMessageBox returns the dialog at once while
 * the answer is still pending. Tests therefore read its children and window directly, and they
 * close the window themselves when a loop opens several boxes.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MoTestSupport.h"
#include "TestSupport.h"
#include "controls/GuiButton.h"
#include "controls/GuiLabel.h"
#include "dialogs/GuiMessageBox.h"

using namespace testing_support;

namespace {

class MessageBoxTest : public WindowTest {
protected:
    void SetUp() override {
        windowW = 800;
        windowH = 600;
        WindowTest::SetUp();
        GuiSetLanguage("C");
    }
    // Yields null for a null box instead of dereferencing it.
    AppWindow* boxWindow(GuiMessageBoxDialog* box) const { return box ? box->mAppWindow : nullptr; }
    template <class T>
    std::vector<T*> children(GuiMessageBoxDialog* box) const {
        // Keeps the children of type T in insertion order, so indexes line up with the layout's
        // order.
        std::vector<T*> out;
        for (GuiObject* child : box->mChildren) {
            if (auto* t = dynamic_cast<T*>(child)) {
                out.push_back(t);
            }
        }
        return out;
    }

    ScopedLanguageEnv mEnv;
};

TEST_F(MessageBoxTest, BuildsLabelsAndNamedButtonsAndReturnsBeforeTheAnswer) {
    GuiMessageBoxDialog* box =
        GuiMessageBox("eins\n\nzwei", "Titel", GUI_MB_YES_NO | GUI_MB_CANCEL | GUI_MB_ICON_ERROR, -1, -1);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(engine->m_modal, box) << "the box is modal as soon as it is returned";
    EXPECT_TRUE(engine->commands.empty()) << "no answer yet";
    EXPECT_EQ(boxWindow(box)->title, "Titel");

    const auto labels = children<GuiLabel>(box);
    ASSERT_EQ(labels.size(), 3u);
    const char* texts[] = {"eins", "", "zwei"};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(labels[i]->mLabel, texts[i]);
        // Labels get ids counting up from 1000, one per wrapped line, including the empty one.
        EXPECT_EQ(labels[i]->mId, 1000 + i);
        EXPECT_EQ(labels[i]->mX, 44 + 16);
        EXPECT_EQ(labels[i]->mY, 16 + 20 * i);
        EXPECT_EQ(labels[i]->mFlags, 0) << "centred text";
    }
    const auto buttons = children<GuiButton>(box);
    ASSERT_EQ(buttons.size(), 3u);
    const struct {
        const char* name;
        int id;
        const char* label;
    } expected[] = {{"yes", 2, "Yes"}, {"no", 3, "No"}, {"cancel", 0, "Cancel"}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(buttons[i]->mName, expected[i].name);
        EXPECT_EQ(box->findByName(expected[i].name), buttons[i]);
        // Each button carries the id checked here, a lower-case name that findByName resolves, and
        // its text in the "C" language.
        EXPECT_EQ(buttons[i]->mId, expected[i].id);
        EXPECT_EQ(buttons[i]->mLabel, expected[i].label);
        EXPECT_EQ(buttons[i]->mY, box->mHeight - 41);
    }
    // With no default flag, the first button (Yes) is the default, and it is marked because
    // several buttons are shown.
    EXPECT_EQ(box->getDefaultButton(), buttons[0]);
    EXPECT_TRUE(box->mMarkDefault);
    EXPECT_EQ(box->getDefaultResult(), ModalResult::Yes);
}

TEST_F(MessageBoxTest, CentredOrRelativeToTheUsableArea) {
    // Moves the main window away from the origin, so a centred position can be told apart from a
    // fixed one.
    SDL_SetWindowPosition(aw->window, 100, 50);
    SDL_Rect usable{};
    ASSERT_EQ(SDL_GetDisplayUsableBounds(0, &usable), 0);
    const struct {
        const char* what;
        long style;
        int x, y;
        bool centredX, centredY;
    } cases[] = {
        {"centre flag ignores the position", GUI_MB_CENTER, 200, 300, true, true},
        {"negative coordinates centre", 0, -1, -1, true, true},
        {"only x negative", 0, -5, 30, true, false},
        {"relative to the usable area", 0, 40, 30, false, false},
    };
    for (const auto& c : cases) {
        GuiMessageBoxDialog* box = GuiMessageBox("Text", "Ort", c.style, c.x, c.y);
        ASSERT_NE(box, nullptr) << c.what;
        int wx = 0, wy = 0;
        SDL_GetWindowPosition(boxWindow(box)->window, &wx, &wy);
        int cx = 0, cy = 0;
        // The centred position comes from GuiCenterOver over the main window's rectangle within
        // the display's usable area. A non-negative coordinate is taken relative to that area
        // instead, and each axis is decided on its own.
        GuiCenterOver(SDL_Rect{100, 50, windowW, windowH}, usable, box->mWidth, box->mHeight, cx, cy);
        EXPECT_EQ(wx, c.centredX ? cx : usable.x + c.x) << c.what;
        EXPECT_EQ(wy, c.centredY ? cy : usable.y + c.y) << c.what;
        // Each case's box window is closed before the next case opens another.
        engine->destroyWindow(boxWindow(box)->id);
    }
}

TEST_F(MessageBoxTest, WithoutMainWindowNothingOpens) {
    // With no main window, GuiMessageBox returns null and nothing becomes modal. The pointer is
    // put back afterwards for the rest of the fixture.
    MainAppWindow = nullptr;
    EXPECT_EQ(GuiMessageBox("Text", "Titel", GUI_MB_OK, -1, -1), nullptr);
    EXPECT_EQ(engine->m_modal, nullptr);
    MainAppWindow = aw;
}

TEST_F(MessageBoxTest, DefaultFrameIsDrawnAroundTheDefaultButton) {
    GuiMessageBoxDialog* box =
        GuiMessageBox("Frage?", "Titel", GUI_MB_OK_CANCEL | GUI_MB_DEFAULT_BUTTON_2, -1, -1);
    ASSERT_NE(box, nullptr);
    GuiObject* cancel = box->findByName("cancel");
    GuiObject* ok = box->findByName("ok");
    ASSERT_EQ(box->getDefaultButton(), cancel);
    // Renders straight into the box window's renderer, then reads pixels 3 left of Cancel and 2
    // below it, where the default frame is drawn in this colour.
    box->render(boxWindow(box)->renderer);
    const SDL_Color frame{32, 96, 208, 255};
    SDL_Renderer* r = boxWindow(box)->renderer;
    EXPECT_TRUE(sameColor(readPixel(r, cancel->mX - 3, cancel->mY + 10), frame));
    EXPECT_TRUE(sameColor(readPixel(r, cancel->mX + 50, cancel->mY + cancel->mHeight + 2), frame));
    EXPECT_FALSE(sameColor(readPixel(r, ok->mX - 3, ok->mY + 10), frame)) << "only the default is framed";
}

}  // namespace
