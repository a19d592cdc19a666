// Windows of the engine: placement of dialogs, deferred texture destruction, destruction of
// windows and modality.

#include <gtest/gtest.h>

#include "Probe.h"
#include "TestSupport.h"
#include "dialogs/GuiDialog.h"
#include "engine/RetireBins.h"

using namespace testing_support;

namespace {

// Each row gives a parent rectangle, the usable bounds, the dialog's width and height and the
// expected top-left corner. In the first row, x = 100 + (800 - 400) / 2 = 300 and y = 100 + (600 -
// 200) / 2 = 300. In the third row, centring gives 1700 and 1050. The dialog would then end at
// 2100 and 1350, past the 1920 by 1080 area, so the corner is pulled back to 1920 - 400 = 1520 and
// 1080 - 300 = 780.
TEST(GuiCenterOverTest, Table) {
    const struct {
        const char* what;
        SDL_Rect parent, bounds;
        int w, h, x, y;
    } cases[] = {
        {"centred over the parent", {100, 100, 800, 600}, {0, 0, 1920, 1080}, 400, 200, 300, 300},
        {"odd differences truncate", {0, 0, 801, 601}, {0, 0, 1920, 1080}, 400, 200, 200, 200},
        {"pulled back from the right and bottom",
         {1500, 900, 800, 600},
         {0, 0, 1920, 1080},
         400,
         300,
         1520,
         780},
        {"pulled back from the left and top", {-600, -400, 400, 300}, {0, 0, 1920, 1080}, 400, 300, 0, 0},
        {"larger than the area: top-left corner", {0, 0, 800, 600}, {10, 20, 300, 200}, 400, 300, 10, 20},
        {"no bounds: no clamping", {-600, -400, 400, 300}, {0, 0, 0, 0}, 200, 100, -500, -300},
        {"usable area offset by a panel", {0, 0, 400, 300}, {0, 40, 1920, 1040}, 400, 300, 0, 40},
    };
    // The row's label is streamed into every failing expectation, so a failure names the case
    // without a separate test per row.
    for (const auto& c : cases) {
        int x = 0, y = 0;
        GuiCenterOver(c.parent, c.bounds, c.w, c.h, x, y);
        EXPECT_EQ(x, c.x) << c.what;
        EXPECT_EQ(y, c.y) << c.what;
    }
}

// dialog() creates a 120 by 80 GuiDialog through the engine. It is centred by default; given x and
// y, it is placed at those coordinates instead.
class Windows : public WindowTest {
protected:
    AppWindow* dialog(int x = SDL_WINDOWPOS_CENTERED, int y = SDL_WINDOWPOS_CENTERED) {
        return engine->createAppDialogAs<GuiDialog>(engine.get(), "Dialog", x, y, 120, 80);
    }
};

// A retired texture outlives the first two AfterPresentDestroyOld calls for its renderer:
// SDL_QueryTexture still succeeds after each of them. It is destroyed by the third call.
TEST_F(Windows, RetiredTextureLivesThroughTwoPresentsAndDiesAtTheThird) {
    SDL_Texture* t =
        SDL_CreateTexture(aw->renderer, SDL_PIXELFORMAT_RGBA8888, SDL_TEXTUREACCESS_STATIC, 4, 4);
    ASSERT_NE(t, nullptr);
    EnqueueTextureForDestruction(aw->renderer, t);
    int w = 0;
    AfterPresentDestroyOld(aw->renderer);
    EXPECT_EQ(SDL_QueryTexture(t, nullptr, nullptr, &w, nullptr), 0);
    AfterPresentDestroyOld(aw->renderer);
    EXPECT_EQ(SDL_QueryTexture(t, nullptr, nullptr, &w, nullptr), 0);
    AfterPresentDestroyOld(aw->renderer);
    // SDL validates texture handles, so a destroyed one is reported as invalid.
    EXPECT_NE(SDL_QueryTexture(t, nullptr, nullptr, &w, nullptr), 0);
    // A null texture or null renderer must be accepted, because the test only passes if these
    // calls return.
    EnqueueTextureForDestruction(aw->renderer, nullptr);
    EnqueueTextureForDestruction(nullptr, nullptr);
    AfterPresentDestroyOld(nullptr);
}

// The expected dialog position is computed with GuiCenterOver itself, using the parent's position,
// the fixture's window size and display 0's usable bounds. The check therefore holds whatever
// clamping that display imposes.
TEST_F(Windows, DialogIsCentredOverTheMainWindowAndExplicitPlacesStay) {
    SDL_SetWindowPosition(aw->window, 100, 50);
    AppWindow* d = dialog();
    ASSERT_NE(d, nullptr);
    int x = 0, y = 0;
    SDL_GetWindowPosition(d->window, &x, &y);
    // The parent's position is read back rather than taken as 100, 50, so the expectation uses
    // wherever the window actually ended up.
    int px = 0, py = 0;
    SDL_GetWindowPosition(aw->window, &px, &py);
    int expectX = 0, expectY = 0;
    SDL_Rect bounds{};
    SDL_GetDisplayUsableBounds(0, &bounds);
    GuiCenterOver(SDL_Rect{px, py, windowW, windowH}, bounds, 120, 80, expectX, expectY);
    EXPECT_EQ(x, expectX);
    EXPECT_EQ(y, expectY);
    // A dialog given explicit coordinates keeps them instead of being centred.
    AppWindow* e = dialog(33, 44);
    SDL_GetWindowPosition(e->window, &x, &y);
    EXPECT_EQ(x, 33);
    EXPECT_EQ(y, 44);
}

// Destroying the active dialog makes aw active again. A second destroy of the same id returns
// false, and only one window is left in the global list.
TEST_F(Windows, DestroyingTheActiveWindowActivatesAnother) {
    AppWindow* d = dialog();
    engine->setActive(d->id);
    const Uint32 dialogId = d->id;
    EXPECT_TRUE(engine->destroyWindow(dialogId));
    EXPECT_EQ(engine->active(), aw);
    EXPECT_EQ(engine->byId(dialogId), nullptr);
    EXPECT_FALSE(engine->destroyWindow(dialogId));
    EXPECT_EQ(GuiGlobalWindowList.size(), 1u);
}

// Destroying the fixture's window resets MainAppWindow to null and leaves GuiGlobalWindowList
// empty.
TEST_F(Windows, DestroyingTheMainWindowClearsTheGlobal) {
    EXPECT_TRUE(engine->destroyWindow(aw->id));
    EXPECT_EQ(MainAppWindow, nullptr);
    EXPECT_TRUE(GuiGlobalWindowList.empty());
}

// requestDestroy only queues a request. The window survives until processDestroyRequests, and two
// requests for one id still end in a single destruction that leaves m_toDestroy empty.
TEST_F(Windows, DestructionRequestedTwiceHappensOnceAfterTheEvent) {
    AppWindow* d = dialog();
    const Uint32 id = d->id;
    engine->requestDestroy(id);
    engine->requestDestroy(id);
    EXPECT_NE(engine->byId(id), nullptr) << "nothing happens before the loop processes requests";
    engine->processDestroyRequests();
    EXPECT_EQ(engine->byId(id), nullptr);
    EXPECT_EQ(GuiGlobalWindowList.size(), 1u);
    EXPECT_TRUE(engine->m_toDestroy.empty());
}

// The press at (20, 110) lands inside the Probe at 10, 100 and starts a mouse capture. Opening a
// modal dialog ends that capture, which the Probe sees as one SDL_MOUSEBUTTONUP, and takes the
// caret from the focused editor. closeModal for another window is ignored. For the modal window,
// it queues one GUI_CMD_MODAL_CLOSED carrying the result as source_id and returns the caret, but
// keeps the window alive.
TEST_F(Windows, ClosingAModalDialogReportsTheResultAndGivesTheCaretBack) {
    auto* capture = root->addChild(new Probe(10, 100, 100, 20));
    send(mouseDown(windowId(), 20, 110));
    auto* editor = root->addChild(new EditorProbe(10, 10, 100, 20));
    root->setFocus(editor);
    AppWindow* d = dialog();
    engine->openModal(d->main_window);
    EXPECT_EQ(engine->m_modal, d->main_window);
    EXPECT_EQ(engine->getCaretManager().getOwner(), nullptr);
    EXPECT_EQ(root->mMouseCapture, nullptr) << "a drag elsewhere ends when a dialog opens";
    EXPECT_EQ(capture->count(SDL_MOUSEBUTTONUP), 1);

    engine->closeModal(root, 1);  // not the modal window: ignored
    EXPECT_EQ(engine->m_modal, d->main_window);
    engine->closeModal(d->main_window, static_cast<int>(ModalResult::Yes));
    EXPECT_EQ(engine->m_modal, nullptr);
    ASSERT_EQ(engine->commands.size(), 1u);
    EXPECT_EQ(engine->commands[0].cmd_id, GUI_CMD_MODAL_CLOSED);
    EXPECT_EQ(engine->commands[0].source_id, static_cast<int>(ModalResult::Yes));
    EXPECT_EQ(engine->commands[0].source, d->main_window);
    EXPECT_EQ(engine->getCaretManager().getOwner(), static_cast<IEditable*>(editor));
    EXPECT_NE(engine->byId(d->id), nullptr) << "closing does not destroy the window";
}

// Caret ownership is handed back level by level across modal dialogs. The application opens a
// second dialog from the first one's close command and destroys the first. The second dialog's
// editor then owns the caret, and closing it returns the caret to the editor under root.
TEST_F(Windows, ADialogOpenedWhenAnotherClosesKeepsTheCaretChain) {
    auto* mainEditor = root->addChild(new EditorProbe(10, 10, 100, 20));
    root->setFocus(mainEditor);
    AppWindow* first = dialog();
    engine->openModal(first->main_window);
    auto* firstEditor = first->main_window->addChild(new EditorProbe(10, 10, 50, 20));
    first->main_window->setFocus(firstEditor);

    // The application answers the first dialog's result by opening the next one.
    AppWindow* second = nullptr;
    EditorProbe* secondEditor = nullptr;
    // The !second guard makes the handler act only once, so the second dialog's own close at the
    // end opens nothing new.
    engine->onCommand = [&](const GuiEvent& ge) {
        if (ge.cmd.cmd_id == GUI_CMD_MODAL_CLOSED && !second) {
            engine->requestDestroy(ge.window_id);
            second = dialog();
            engine->openModal(second->main_window);
            secondEditor = second->main_window->addChild(new EditorProbe(10, 10, 50, 20));
            second->main_window->setFocus(secondEditor);
        }
    };
    engine->closeModal(first->main_window, static_cast<int>(ModalResult::Ok));
    // The handler only requested the first dialog's destruction; this call carries it out before
    // the checks.
    engine->processDestroyRequests();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(engine->m_modal, second->main_window);
    EXPECT_EQ(engine->getCaretManager().getOwner(), static_cast<IEditable*>(secondEditor));
    engine->closeModal(second->main_window, static_cast<int>(ModalResult::Ok));
    EXPECT_EQ(engine->getCaretManager().getOwner(), static_cast<IEditable*>(mainEditor));
}

// Destroying a modal dialog, rather than closing it, also ends modality and returns the caret.
// However, it queues no GUI_CMD_MODAL_CLOSED command.
TEST_F(Windows, DestroyingAModalDialogClearsModalityAndRestoresTheCaret) {
    auto* editor = root->addChild(new EditorProbe(10, 10, 100, 20));
    root->setFocus(editor);
    AppWindow* d = dialog();
    engine->openModal(d->main_window);
    engine->destroyWindow(d->id);
    EXPECT_EQ(engine->m_modal, nullptr);
    EXPECT_EQ(engine->getCaretManager().getOwner(), static_cast<IEditable*>(editor));
    EXPECT_TRUE(engine->commands.empty()) << "no result is reported for a destroyed dialog";
}

// An editor of a destroyed window must not remain the caret owner, even when no other editor is
// there to take over.
TEST_F(Windows, DestroyingAWindowForgetsItsEditorsAsCaretOwners) {
    AppWindow* d = dialog();
    auto* editor = d->main_window->addChild(new EditorProbe(10, 10, 50, 20));
    d->main_window->setFocus(editor);
    engine->destroyWindow(d->id);
    EXPECT_EQ(engine->getCaretManager().getOwner(), nullptr);
}

// A SDL_WINDOWEVENT_SIZE_CHANGED of 640 by 480 reaches the window's recorded size, the root's
// width, the Cairo image surface and the renderer's logical size. It also starts a 15-frame resize
// cooldown on the root.
TEST_F(Windows, SizeChangeEventResizesCanvasAndRoot) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.windowID = windowId();
    e.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
    e.window.data1 = 640;
    e.window.data2 = 480;
    engine->handlePolledEvent(e);
    EXPECT_EQ(aw->w, 640);
    EXPECT_EQ(aw->h, 480);
    EXPECT_EQ(root->mWidth, 640);
    EXPECT_EQ(root->mResizeCooldownFrames, 15);
    EXPECT_EQ(cairo_image_surface_get_width(aw->csurface), 640);
    int lw = 0, lh = 0;
    SDL_RenderGetLogicalSize(aw->renderer, &lw, &lh);
    EXPECT_EQ(lw, 640);
}

}  // namespace
