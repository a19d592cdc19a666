// The search field in a headless window: the editor's place, focus and typing through the
// window, one callback per change, the clear cross and the box's pixels.

#include <gtest/gtest.h>

#include <string>

#include "TestSupport.h"
#include "engine/GuiDraw.h"
#include "text/GuiSearchCtrl.h"
#include "text/GuiTextCtrl.h"

using namespace testing_support;

namespace {

// The grey of the magnifier's ring and handle and of the clear cross, as the pixel test reads
// them.
constexpr SDL_Color HINT_GREY{100, 100, 100, 255};

// One search box in the headless window, with each mOnSearchChanged call counted in calls. Places
// are computed from X, Y, W and H.
class SearchCtrlTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        search = root->addChild(
            new GuiSearchCtrl(nullptr, 5001, X, Y, W, H, SDL_Color{240, 240, 240, 255}, GuiDefaultFace));
        search->mOnSearchChanged = [this] { ++calls; };
        // Fixes the window's render-cache choice as off before the first frame.
        root->mRenderCacheDecided = true;
        root->mRenderCacheEnabled = false;
    }
    // A press and a release at one point, sent through the window.
    void click(int x, int y) {
        send(mouseDown(windowId(), x, y));
        send(mouseUp(windowId(), x, y));
    }
    void type(const char* text) { send(textInput(windowId(), text)); }
    SDL_Rect cross() const { return search->clearButtonRect(); }

    static constexpr int X = 40, Y = 30, W = 280, H = 24;
    GuiSearchCtrl* search = nullptr;
    int calls = 0;
};

TEST_F(SearchCtrlTest, TheEditorSitsBetweenMagnifierAndCross) {
    const SDL_Rect e = search->editor()->rect();
    // The editor is the box minus 20 pixels at each end, for the magnifier and the cross, and 2
    // pixels at top and bottom: x 60, width 240.
    EXPECT_EQ(e.x, X + 20);
    EXPECT_EQ(e.y, Y + 2);
    EXPECT_EQ(e.w, W - 40);
    EXPECT_EQ(e.h, H - 4);
    // Parent is the box, but owner is the window.
    EXPECT_EQ(search->editor()->mParent, search);
    EXPECT_EQ(search->editor()->mOwner, root);
    const SDL_Rect c = cross();
    EXPECT_EQ(c.x, X + W - 20);
    EXPECT_EQ(c.w, 20);
    EXPECT_EQ(c.h, H);
    // Not a child of the window: the window knows only the box.
    EXPECT_EQ(root->mChildren.size(), 1u);
}

TEST_F(SearchCtrlTest, AClickGivesTheEditorTheFocusAndTypingCallsBackOncePerEvent) {
    // X + 60 lies inside the editor, which starts at X + 20, so the click focuses it and hands it
    // the caret.
    click(X + 60, Y + 12);
    EXPECT_EQ(root->mFocused, search->editor());
    EXPECT_EQ(engine->getCaretManager().getOwner(), static_cast<IEditable*>(search->editor()));
    type("b");
    type("e");
    type("e");
    // Each text-input event is one change and one callback.
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(search->getText(), "bee");
    std::string value;
    EXPECT_TRUE(search->getValueText(value));
    EXPECT_EQ(value, "bee");
    // A paste of several characters is one change.
    SDL_SetClipboardText("ren");
    // Ctrl+V inserts the clipboard's three characters as a single edit, so the count rises by one.
    send(keyDown(windowId(), SDLK_v, KMOD_LCTRL));
    EXPECT_EQ(search->getText(), "beeren");
    EXPECT_EQ(calls, 4);
    // A key that changes nothing calls nothing.
    send(keyDown(windowId(), SDLK_LEFT));
    EXPECT_EQ(calls, 4);
}

TEST_F(SearchCtrlTest, ValueTextCallsBackOnlyForAnotherText) {
    // setValueText succeeds even for an unchanged text. Only a different text, the empty one after
    // Kiwi included, calls back.
    EXPECT_TRUE(search->setValueText("Kiwi"));
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(search->setValueText("Kiwi"));
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(search->setValueText(""));
    EXPECT_EQ(calls, 2);
}

TEST_F(SearchCtrlTest, TheCrossClearsOnceAndKeepsTheCaretInTheField) {
    // With no text there is no clear button, so a press in the cross's columns goes to the editor.
    EXPECT_FALSE(search->hasClearButton());
    // Empty: a press where the cross would be is an ordinary press into the editor.
    click(cross().x + 10, Y + 12);
    EXPECT_EQ(root->mFocused, search->editor());
    EXPECT_EQ(calls, 0);
    type("Apfel");
    ASSERT_TRUE(search->hasClearButton());
    // The count is reset and focus taken away, so the cross's own effects can be seen.
    calls = 0;
    root->setFocus(nullptr);
    // The press on the cross clears the text with one callback and hides the cross. It also
    // refocuses the editor with an empty selection, so the next letter goes into the field.
    click(cross().x + 10, Y + 12);
    EXPECT_EQ(search->getText(), "");
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(search->hasClearButton());
    EXPECT_EQ(root->mFocused, search->editor());
    EXPECT_EQ(search->editor()->getSelection().first, search->editor()->getSelection().second);
    type("x");
    EXPECT_EQ(search->getText(), "x");
}

TEST_F(SearchCtrlTest, MagnifierFrameAndACrossOnlyWithText) {
    drawFrame();
    // The magnifier is centred in the left 20-pixel strip and at mid-height. Its ring passes 5
    // pixels right of the centre and its handle through (cx + 6, cy + 6), while the centre stays
    // white.
    const int cx = X + 10;
    const int cy = Y + H / 2;
    EXPECT_TRUE(sameColor(readPixel(aw->renderer, cx + 5, cy), HINT_GREY));  // the ring
    EXPECT_TRUE(sameColor(readPixel(aw->renderer, cx, cy), GUI_COLOR_WHITE));
    EXPECT_TRUE(sameColor(readPixel(aw->renderer, cx + 6, cy + 6), HINT_GREY));  // the handle
    EXPECT_TRUE(sameColor(readPixel(aw->renderer, X, Y), SDL_Color{80, 80, 80, 255}));
    EXPECT_TRUE(sameColor(readPixel(aw->renderer, X + W - 1, Y + H - 1), SDL_Color{80, 80, 80, 255}));
    const SDL_Rect c = cross();
    // An empty text draws no cross, so this point stays white. After setText, both upper ends of
    // the cross are grey.
    EXPECT_TRUE(sameColor(readPixel(aw->renderer, c.x + 6, c.y + 6), GUI_COLOR_WHITE));
    search->setText("a");
    drawFrame();
    EXPECT_TRUE(sameColor(readPixel(aw->renderer, c.x + 6, c.y + 6), HINT_GREY));
    EXPECT_TRUE(sameColor(readPixel(aw->renderer, c.x + c.w - 6, c.y + 6), HINT_GREY));
}

TEST_F(SearchCtrlTest, DestroyingTheBoxReleasesTheFocusedEditor) {
    click(X + 60, Y + 12);
    ASSERT_EQ(root->mFocused, search->editor());
    // requestDestroy only queues the box. processDestroyQueue must also release the focused editor
    // and the caret.
    search->requestDestroy();
    root->processDestroyQueue();
    EXPECT_EQ(root->mFocused, nullptr);
    EXPECT_EQ(engine->getCaretManager().getOwner(), nullptr);
    type("nach dem Ende");  // reaches nobody
}

TEST_F(SearchCtrlTest, AnInputMethodComposesInTheBoxAndSearchesOnlyOnTheCommit) {
    click(X + 60, Y + 12);
    // A text-editing event carries uncommitted input-method text, here with start 2.
    SDL_Event e{};
    e.type = SDL_TEXTEDITING;
    e.edit.windowID = windowId();
    SDL_strlcpy(e.edit.text, "にほ", sizeof e.edit.text);
    e.edit.start = 2;
    send(e);
    EXPECT_TRUE(search->editor()->composing());
    EXPECT_EQ(search->getText(), "");
    EXPECT_EQ(calls, 0) << "no search for what is still being composed";
    EXPECT_FALSE(search->hasClearButton());
    // The composition is not part of the text, yet update must mark the box's cache dirty so it
    // gets drawn.
    search->update(GuiClock::now());
    EXPECT_TRUE(search->mCacheDirty) << "the box shows the composition";
    // Committing through a text-input event is the first real change and the only callback.
    type("日本");
    EXPECT_EQ(search->getText(), "日本");
    EXPECT_EQ(calls, 1);
    // A new composition cancelled with Escape leaves the committed text as it was.
    send(e);
    send(keyDown(windowId(), SDLK_ESCAPE));
    EXPECT_FALSE(search->editor()->composing());
    EXPECT_EQ(search->getText(), "日本");
}

}  // namespace
