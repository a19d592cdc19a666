/*
 * Tests the message box dialog, opened in its own dialog window through the engine. The tests
 * check which icon a style draws and the marks inside it, the frame around a marked default
 * button, and how closing reports a ModalResult. Pixels are read after rendering the dialog once
 * and compared with a tolerance of 3 per channel. Tests that open several dialogs destroy each
 * dialog's window before opening the next.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>

#include "TestSupport.h"
#include "dialogs/GuiMessageBoxDialog.h"
#include "dialogs/GuiMessageBoxLayout.h"

using namespace testing_support;

namespace {

// Allows up to 3 per channel and ignores alpha, e.g. (204, 31, 31) matches (206, 29, 33).
bool near(SDL_Color a, SDL_Color b) {
    return std::abs(a.r - b.r) <= 3 && std::abs(a.g - b.g) <= 3 && std::abs(a.b - b.b) <= 3;
}

::testing::AssertionResult colorIs(SDL_Color actual, SDL_Color expected) {
    if (near(actual, expected)) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << "pixel (" << int(actual.r) << "," << int(actual.g) << "," << int(actual.b) << ") instead of ("
           << int(expected.r) << "," << int(expected.g) << "," << int(expected.b) << ")";
}

// A control that draws nothing, standing in for the default button.
class Blank : public GuiObject {
public:
    using GuiObject::GuiObject;
    void handleEvent(GuiEvent&) override {}
    void render(SDL_Renderer*) override {}
};
// Reference colours for the drawn icons and the default-button frame.
const SDL_Color ICON_RED{204, 31, 31, 255};
const SDL_Color ICON_YELLOW{242, 178, 25, 255};
const SDL_Color ICON_BLUE{38, 102, 204, 255};
const SDL_Color FRAME{32, 96, 208, 255};

class MessageBoxDialogTest : public WindowTest {
protected:
    // Creates a centred 320 × 130 dialog with the given style and keeps its window for pixel reads
    // and for destroying it later.
    GuiMessageBoxDialog* open(long style) {
        AppWindow* dw = engine->createAppDialogAs<GuiMessageBoxDialog>(
            engine.get(), "Box", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 320, 130, style);
        EXPECT_NE(dw, nullptr);
        dialogWindow = dw;
        return static_cast<GuiMessageBoxDialog*>(dw->main_window);
    }
    // Pixel of the dialog window after one frame; icon pixels are given relative to the icon.
    SDL_Color dialogPixel(int x, int y) {
        dialogWindow->main_window->render(dialogWindow->renderer);
        return readPixel(dialogWindow->renderer, x, y);
    }
    // The icon is drawn with its top-left corner at (16, 16) in the dialog.
    SDL_Color iconPixel(int x, int y) { return dialogPixel(16 + x, 16 + y); }

    AppWindow* dialogWindow = nullptr;
};

TEST_F(MessageBoxDialogTest, IconFollowsFlagPrecedence) {
    // Probe (8, 27) lies inside the disc and the triangle and away from every mark; probe
    // (11, 12) lies on the question mark's arc but on the plain disc of the information icon.
    const struct {
        const char* what;
        long style;
        SDL_Color body;
        SDL_Color arcProbe;
    } cases[] = {
        {"error wins over warning", GUI_MB_ICON_ERROR | GUI_MB_ICON_WARNING | GUI_MB_ICON_QUESTION, ICON_RED,
         WHITE},
        {"warning wins over question and information",
         GUI_MB_ICON_WARNING | GUI_MB_ICON_QUESTION | GUI_MB_ICON_INFO, ICON_YELLOW, ICON_YELLOW},
        {"question wins over information", GUI_MB_ICON_QUESTION | GUI_MB_ICON_INFO, ICON_BLUE, WHITE},
        {"information", GUI_MB_ICON_INFO, ICON_BLUE, ICON_BLUE},
        {"no icon", GUI_MB_OK, WINDOW_GREY, WINDOW_GREY},
    };
    for (const auto& c : cases) {
        GuiMessageBoxDialog* box = open(c.style);
        EXPECT_TRUE(colorIs(iconPixel(8, 27), c.body)) << c.what;
        EXPECT_TRUE(colorIs(iconPixel(11, 12), c.arcProbe)) << c.what;
        EXPECT_TRUE(colorIs(dialogPixel(8, 8), WINDOW_GREY)) << c.what << ": nothing outside the icon";
        // An icon texture exists exactly when some icon flag is set.
        EXPECT_EQ(box->mIconTexture != nullptr, (c.style & GUI_MB_ICON_MASK) != 0) << c.what;
        engine->destroyWindow(dialogWindow->id);
    }
}

TEST_F(MessageBoxDialogTest, InformationAndWarningMarks) {
    GuiMessageBoxDialog* box = open(GUI_MB_ICON_INFO);
    (void)box;
    EXPECT_TRUE(colorIs(iconPixel(15, 8), WHITE)) << "the dot of the i";
    EXPECT_TRUE(colorIs(iconPixel(15, 20), WHITE)) << "the stem of the i";
    engine->destroyWindow(dialogWindow->id);
    open(GUI_MB_ICON_WARNING);
    EXPECT_TRUE(colorIs(iconPixel(15, 15), SDL_Color{0, 0, 0, 255})) << "the stem of the exclamation mark";
    EXPECT_TRUE(colorIs(iconPixel(15, 24), SDL_Color{0, 0, 0, 255})) << "its dot";
    // Inside the icon's bounding box but outside the triangle, the window's grey shows through.
    EXPECT_TRUE(colorIs(iconPixel(1, 2), WINDOW_GREY)) << "outside the triangle";
}

TEST_F(MessageBoxDialogTest, DefaultFrameOnlyWhenMarked) {
    for (bool mark : {true, false}) {
        GuiMessageBoxDialog* box = open(GUI_MB_YES_NO);
        // The blank button covers x 100..199 and y 60..84, so any frame colour near it comes from
        // the dialog.
        GuiObject* button = box->addChild(new Blank(box, 2, 100, 60, 100, 25, WINDOW_GREY));
        box->setDefaultButton(button, ModalResult::Yes, mark);
        const SDL_Color expected = mark ? FRAME : WINDOW_GREY;
        // The frame lies 2 to 3 pixels outside the button; 4 pixels out is grey again. It is drawn
        // only when marked.
        EXPECT_TRUE(colorIs(dialogPixel(100 - 2, 70), expected)) << "grown by 2, mark " << mark;
        EXPECT_TRUE(colorIs(dialogPixel(100 - 3, 70), expected)) << "grown by 3";
        EXPECT_TRUE(colorIs(dialogPixel(150, 60 + 25 + 2), expected)) << "bottom edge grown by 2";
        EXPECT_TRUE(colorIs(dialogPixel(100 - 4, 70), WINDOW_GREY));
        // The default button and result are recorded whether or not the frame is drawn.
        EXPECT_EQ(box->getDefaultButton(), button);
        EXPECT_EQ(box->getDefaultResult(), ModalResult::Yes);
        engine->destroyWindow(dialogWindow->id);
    }
}

TEST_F(MessageBoxDialogTest, ClosingSendsTheResultOnce) {
    GuiMessageBoxDialog* box = open(GUI_MB_YES_NO);
    // With no button, Enter still yields the default result Yes.
    box->setDefaultButton(nullptr, ModalResult::Yes, true);
    box->setEscapeResult(ModalResult::No);
    const struct {
        const char* what;
        std::function<void()> act;
        ModalResult result;
    } cases[] = {
        {"Enter gives the default", [&] { box->onAccept(); }, ModalResult::Yes},
        {"Escape gives the Escape result", [&] { box->onCancel(); }, ModalResult::No},
        {"button 2 gives Yes",
         [&] {
             GuiEvent ge;
             ge.type = GE_Command;
             ge.cmd.cmd_id = GUI_CMD_BUTTON;
             ge.cmd.source_id = GUI_MB_BUTTON_YES;
             box->onCommand(ge);
         },
         ModalResult::Yes},
        {"button 3 gives No",
         [&] {
             GuiEvent ge;
             ge.type = GE_Command;
             ge.cmd.cmd_id = GUI_CMD_BUTTON;
             ge.cmd.source_id = GUI_MB_BUTTON_NO;
             box->onCommand(ge);
         },
         ModalResult::No},
    };
    for (const auto& c : cases) {
        engine->commands.clear();
        // Each case reopens the dialog modally, because closing it clears m_modal.
        engine->openModal(box);
        c.act();
        EXPECT_EQ(box->getResult(), c.result) << c.what;
        EXPECT_EQ(engine->m_modal, nullptr) << c.what;
        // Each close sends exactly one GUI_CMD_MODAL_CLOSED command, with the result as its
        // source_id and the box as its source.
        ASSERT_EQ(engine->commands.size(), 1u) << c.what;
        EXPECT_EQ(engine->commands[0].cmd_id, GUI_CMD_MODAL_CLOSED);
        EXPECT_EQ(engine->commands[0].source_id, static_cast<int>(c.result));
        EXPECT_EQ(engine->commands[0].source, box);
    }
    engine->commands.clear();
    GuiEvent other;
    other.type = GE_Command;
    other.cmd.cmd_id = GUI_CMD_MENU;
    other.cmd.source_id = GUI_MB_BUTTON_YES;
    engine->openModal(box);
    // Only button commands close the box: a menu command with a Yes id sends nothing, and the box
    // stays modal.
    box->onCommand(other);
    EXPECT_TRUE(engine->commands.empty()) << "other commands are ignored";
    EXPECT_EQ(engine->m_modal, box);
}

}  // namespace
