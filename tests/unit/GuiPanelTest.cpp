// Panels: routing among children (capture, hover, focus, empty area), clipping, the titled
// frame, sizers below the title, and children that follow when a panel moves.

#include <gtest/gtest.h>

#include "Probe.h"
#include "TestSupport.h"
#include "layout/GuiBoxSizer.h"
#include "layout/GuiPanel.h"
#include "layout/GuiScrolledPanel.h"

using namespace testing_support;

namespace {

// A panel at (20, 20, 200, 100) holding a at (30, 30, 50, 30) and b at (120, 30, 50, 30).
class PanelRouting : public WindowTest {
protected:
    // Children are added at positions relative to the panel, so a lands at (30, 30) and b at (120,
    // 30).
    void SetUp() override {
        WindowTest::SetUp();
        panel = root->addChild(new GuiPanel(nullptr, -1, 20, 20, 200, 100, PANEL_GREY, "", nullptr));
        a = panel->addChild(new Probe(10, 10, 50, 30));
        b = panel->addChild(new Probe(100, 10, 50, 30));
    }
    GuiPanel* panel = nullptr;
    Probe* a = nullptr;
    Probe* b = nullptr;
};

TEST_F(PanelRouting, ChildrenArePlacedFromThePanelsCorner) {
    EXPECT_EQ(a->rect().x, 30);
    EXPECT_EQ(a->rect().y, 30);
    EXPECT_EQ(a->mParent, panel);
    EXPECT_EQ(a->mOwner, root);
    // An empty name matches nothing, even though unnamed children exist.
    EXPECT_EQ(root->findByName(""), nullptr);
    b->setName("b");
    EXPECT_EQ(root->findByName("b"), b);
    EXPECT_EQ(root->objectAt(125, 35), b);
    // Between a and b, the panel itself is hit.
    EXPECT_EQ(root->objectAt(100, 35), panel) << "between the children";
}

TEST_F(PanelRouting, PressCapturesAcrossChildrenUntilTheRelease) {
    send(mouseDown(windowId(), 40, 40));
    EXPECT_EQ(root->mFocused, a) << "the panel focuses its child through the root window";
    EXPECT_EQ(panel->mMouseCaptureChild, a);
    send(mouseMotion(windowId(), 130, 40));  // over b, but a holds the capture
    send(mouseUp(windowId(), 130, 45));
    EXPECT_EQ(panel->mMouseCaptureChild, nullptr);
    EXPECT_EQ(root->mMouseCapture, nullptr);
    ASSERT_EQ(a->seen.size(), 3u);
    EXPECT_EQ(a->seen[1].type, SDL_MOUSEMOTION);
    // Motion and release keep going to a, the child captured at the press, in coordinates relative
    // to it: 130 - 30 = 100 and 45 - 30 = 15.
    EXPECT_EQ(a->seen[1].x, 100) << "positions relative to the capturing child";
    EXPECT_EQ(a->seen[2].type, SDL_MOUSEBUTTONUP);
    EXPECT_EQ(a->seen[2].y, 15);
    // a saw press, motion and release; b saw nothing.
    EXPECT_TRUE(b->seen.empty());
    EXPECT_EQ(b->enters, 0) << "no hover while a child holds the capture";
}

TEST_F(PanelRouting, PressOnTheEmptyAreaReachesNoChild) {
    // Clicks a first so that it holds focus, then presses at (100, 100), which is inside the panel
    // but on no child.
    send(mouseDown(windowId(), 40, 40));
    send(mouseUp(windowId(), 40, 40));
    a->seen.clear();
    send(mouseDown(windowId(), 100, 100));
    EXPECT_EQ(panel->mMouseCaptureChild, nullptr);
    // The press on empty space takes focus from a without giving it to b, and it captures no
    // child.
    EXPECT_FALSE(a->mHasFocus);
    EXPECT_NE(root->mFocused, b);
    send(mouseUp(windowId(), 100, 100));
    EXPECT_TRUE(a->seen.empty());
    EXPECT_TRUE(b->seen.empty());
}

TEST_F(PanelRouting, HoverEntersAndLeavesChildren) {
    send(mouseMotion(windowId(), 40, 40));
    EXPECT_EQ(a->enters, 1);
    EXPECT_EQ(panel->getLastHoverChild(), a);
    // A second motion inside a does not enter it again; hover changes only when the child under
    // the pointer changes.
    send(mouseMotion(windowId(), 41, 40));
    EXPECT_EQ(a->enters, 1);
    send(mouseMotion(windowId(), 130, 40));
    EXPECT_EQ(a->leaves, 1);
    EXPECT_EQ(b->enters, 1);
    send(mouseMotion(windowId(), 100, 100));
    EXPECT_EQ(b->leaves, 1) << "the panel's empty area ends the hover";
    EXPECT_EQ(panel->getLastHoverChild(), nullptr);
    // With no child hovered, the panel is its own tooltip target.
    EXPECT_EQ(panel->tooltipTarget(), panel);
    // Straight from a child out of the panel: the root window tells only the panel.
    send(mouseMotion(windowId(), 40, 40));
    // (390, 290) lies outside the panel.
    send(mouseMotion(windowId(), 390, 290));
    EXPECT_EQ(a->leaves, 2);
    EXPECT_EQ(panel->getLastHoverChild(), nullptr);
    // Losing the window's focus ends the hover as well.
    send(mouseMotion(windowId(), 130, 40));
    // Hovers b again, then sends a focus-lost window event addressed to the test window.
    SDL_Event focusLost{};
    focusLost.type = SDL_WINDOWEVENT;
    focusLost.window.windowID = windowId();
    focusLost.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    send(focusLost);
    EXPECT_EQ(b->leaves, 2);
    EXPECT_EQ(b->count(SDL_WINDOWEVENT), 1) << "children see window events";
}

TEST_F(PanelRouting, TooltipComesFromTheHoveredChild) {
    // The manual clock fixes the timing: the target is chosen at the first update and the tooltip
    // is shown 500 later.
    ManualClock clock;
    clock.set(1000);
    panel->setTooltip("Panel");
    b->setTooltip("Knopf B");
    send(mouseMotion(windowId(), 130, 40));
    root->update(clock.read());
    EXPECT_EQ(root->mTooltipTarget, b);
    clock.advance(500);
    root->update(clock.read());
    EXPECT_TRUE(root->mTooltipVisible);
    send(mouseMotion(windowId(), 100, 100));
    root->update(clock.read());
    EXPECT_EQ(root->mTooltipTarget, panel) << "over the empty area the panel's own tooltip";
}

TEST_F(PanelRouting, WheelGoesToAWheelTakingChildOnly) {
    a->takesWheel = true;
    // wheelTargetAt returns a child only if that child takes the wheel; b does not, and the empty
    // area gives null.
    EXPECT_EQ(panel->wheelTargetAt(40, 40), a);
    EXPECT_EQ(panel->wheelTargetAt(130, 40), nullptr);
    EXPECT_EQ(panel->wheelTargetAt(100, 100), nullptr);
}

TEST_F(PanelRouting, ChildrenAreClippedAtThePanelsEdge) {
    // Reaches 60 pixels beyond the right edge (x 220) and 30 below the bottom (y 120).
    auto* wide = panel->addChild(new Probe(160, 60, 100, 90, BLUE));
    // The panel spans x 20..219 and y 20..119, so the probe drawn from (180, 80) to (280, 170)
    // shows only inside that.
    EXPECT_TRUE(sameColor(pixelAt(219, 119), BLUE));
    EXPECT_TRUE(sameColor(pixelAt(220, 100), WINDOW_GREY));
    EXPECT_TRUE(sameColor(pixelAt(200, 120), WINDOW_GREY));
    EXPECT_EQ(root->objectAt(230, 100), root) << "what is cut off cannot be hit";
    EXPECT_EQ(root->objectAt(210, 100), wide);
    // A child of the root outside the panel, added after it, must be drawn without the panel's
    // clip.
    auto* later = root->addChild(new Probe(300, 200, 20, 20, BLUE));
    EXPECT_TRUE(sameColor(pixelAt(310, 210), BLUE)) << "the clip ends with the panel";
    (void)later;
}

TEST_F(PanelRouting, NestedPanelsClipToWhatIsVisibleInBoth) {
    // The inner panel reaches beyond the outer one; so does a child drawn after it.
    auto* inner = panel->addChild(new GuiPanel(nullptr, -1, 150, 10, 100, 40, PANEL_GREY, "", nullptr));
    // The inner panel covers x 170..269 while the outer ends at 219, so the inner probe's blue is
    // cut at the outer edge.
    inner->addChild(new Probe(0, 0, 100, 40, BLUE));
    // Drawn after the inner panel, so its pixels show whether the outer clip is back once the
    // inner panel is done.
    panel->addChild(new Probe(150, 60, 100, 20, RED));
    EXPECT_TRUE(sameColor(pixelAt(215, 40), BLUE));
    EXPECT_TRUE(sameColor(pixelAt(225, 40), WINDOW_GREY)) << "the inner clip stays within the outer";
    EXPECT_TRUE(sameColor(pixelAt(215, 90), RED));
    EXPECT_TRUE(sameColor(pixelAt(225, 90), WINDOW_GREY)) << "the outer clip is back after the inner panel";
}

TEST_F(PanelRouting, RepositionMovesChildrenAndNestedPanelsFollow) {
    auto* inner = panel->addChild(new GuiPanel(nullptr, -1, 60, 50, 100, 40, PANEL_GREY, "", nullptr));
    auto* deep = inner->addChild(new Probe(5, 5, 10, 10));
    ASSERT_EQ(deep->mX, 85);
    // Moving the panel by (30, 20) keeps each child's offset: a goes from (30, 30) to (60, 50),
    // inner to 110, and deep to 115 and 95 = 40 + 50 + 5.
    panel->reposition(50, 40, 200, 100);
    EXPECT_EQ(a->mX, 60);
    EXPECT_EQ(a->mY, 50);
    EXPECT_EQ(inner->mX, 110);
    EXPECT_EQ(deep->mX, 115) << "a nested panel brings its children along";
    EXPECT_EQ(deep->mY, 95);
}

// ---------------------------------------------------------------------------------------
// Frame and sizer

class PanelFrame : public WindowTest {};

TEST_F(PanelFrame, SizerStartsBelowTheTitleOrAtTheTop) {
    // A title takes fontH + 4 above the sizer, and the sizer's border of 4 adds on top, so an
    // untitled panel puts the button at 24.
    const int fontH = TTF_FontHeight(GuiDefaultFont);
    for (bool titled : {false, true}) {
        auto* panel = root->addChild(new GuiPanel(nullptr, -1, 10, 20, 280, 70, PANEL_GREY,
                                                  titled ? "Panel & Sizer" : "", GuiDefaultFont));
        auto* button = panel->addChild(new Probe(0, 0, 60, 25));
        auto* sizer = new GuiBoxSizer(GUI_SIZER_VERTICAL, 0);
        sizer->add(button, 0, GUI_SIZER_ALL, 4);
        panel->setSizer(sizer);
        EXPECT_EQ(button->mY, (titled ? 20 + fontH + 4 : 20) + 4) << titled;
        EXPECT_EQ(panel->getSizer(), sizer);
    }
}

TEST_F(PanelFrame, TitledFrameRunsThroughTheTitle) {
    auto* panel =
        root->addChild(new GuiPanel(nullptr, -1, 20, 20, 200, 100, PANEL_GREY, "Titel", GuiDefaultFont));
    const SDL_Color frame{120, 120, 120, 255};
    // The top frame line runs through the title's vertical middle.
    const int borderY = 20 + TTF_FontHeight(GuiDefaultFont) / 2;
    EXPECT_TRUE(sameColor(pixelAt(20, 80), frame)) << "left edge";
    EXPECT_TRUE(sameColor(pixelAt(219, 80), frame)) << "right edge";
    EXPECT_TRUE(sameColor(pixelAt(120, 119), frame)) << "bottom edge";
    EXPECT_TRUE(sameColor(pixelAt(180, borderY), frame)) << "top line right of the title";
    EXPECT_TRUE(sameColor(pixelAt(20, borderY - 1), PANEL_GREY)) << "no frame above the line";
    EXPECT_TRUE(sameColor(pixelAt(25, borderY), PANEL_GREY)) << "the title's patch cuts the line";
    panel->setTitle("");
    EXPECT_TRUE(sameColor(pixelAt(20, 80), PANEL_GREY)) << "no title, no frame";
}

// ---------------------------------------------------------------------------------------
// Scrolled panel

class ScrolledPanel : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        // A white background, so areas scrolled clear show white rather than the window's grey.
        panel = root->addChild(
            new GuiScrolledPanel(nullptr, -1, 20, 20, 200, 100, SDL_Color{255, 255, 255, 255}));
    }
    GuiScrolledPanel* panel = nullptr;
};

TEST_F(ScrolledPanel, BarsAndViewportFollowTheVirtualSize) {
    // Each bar takes 14 pixels (200 - 186). A bar appears when the virtual size exceeds the
    // viewport, and one bar can force the other. At 190 x 300 the vertical bar narrows the view to
    // 186 < 190, so the horizontal bar follows and the height drops to 86.
    const struct {
        int vw, vh;
        bool vbar, hbar;
        int viewW, viewH;
    } cases[] = {
        {150, 80, false, false, 200, 100},   // fits
        {200, 100, false, false, 200, 100},  // fits exactly
        {150, 300, true, false, 186, 100},   // taller
        {190, 300, true, true, 186, 86},     // the vertical bar makes the width too small
        {300, 95, true, true, 186, 86},      // the horizontal bar makes the height too small
        {300, 50, false, true, 200, 86},     // wider
        {-5, -5, false, false, 200, 100},    // negative sizes count as 0
    };
    for (const auto& c : cases) {
        panel->setVirtualSize(c.vw, c.vh);
        EXPECT_EQ(panel->isVScrollVisible(), c.vbar) << c.vw << "x" << c.vh;
        EXPECT_EQ(panel->isHScrollVisible(), c.hbar) << c.vw << "x" << c.vh;
        EXPECT_EQ(panel->viewportWidth(), c.viewW) << c.vw << "x" << c.vh;
        EXPECT_EQ(panel->viewportHeight(), c.viewH) << c.vw << "x" << c.vh;
    }
}

TEST_F(ScrolledPanel, ScrollingIsClampedToTheVirtualArea) {
    // The largest scroll is the virtual size minus the viewport: 300 - 186 = 114 and 400 - 86 =
    // 314. INT_MIN and INT_MAX clamp to 0 and 314.
    panel->setVirtualSize(300, 400);  // both bars: viewport 186 x 86
    const struct {
        int x, y, wantX, wantY;
    } cases[] = {
        {50, 60, 50, 60},           {-10, -1, 0, 0}, {1000, 1000, 114, 314}, {114, 314, 114, 314},
        {INT_MIN, INT_MAX, 0, 314},
    };
    for (const auto& c : cases) {
        panel->scrollTo(c.x, c.y);
        EXPECT_EQ(panel->getScrollX(), c.wantX) << c.x << "," << c.y;
        EXPECT_EQ(panel->getScrollY(), c.wantY) << c.x << "," << c.y;
    }
    panel->setVirtualSize(150, 50);
    EXPECT_EQ(panel->getScrollX(), 0) << "a smaller virtual size re-clamps";
    EXPECT_EQ(panel->getScrollY(), 0);
}

TEST_F(ScrolledPanel, ChildrenMoveWithTheScrollAndAreHitOnlyInTheViewport) {
    auto* top = panel->addChild(new Probe(0, 0, 100, 30));
    auto* low = panel->addChild(new Probe(0, 200, 100, 30, BLUE));
    panel->setVirtualSize(180, 300);
    // Screen y is the panel top 20 plus the virtual y minus the scroll. So low starts at 220,
    // below the panel's bottom at 120, and is not hit there.
    EXPECT_EQ(low->mY, 220);
    EXPECT_EQ(root->objectAt(30, 230), root) << "below the panel";
    panel->scrollTo(0, 150);
    // At scroll 150, top is at 20 - 150 = -130 and low at 20 + 200 - 150 = 70.
    EXPECT_EQ(top->mY, -130);
    EXPECT_EQ(low->mY, 70);
    EXPECT_EQ(root->objectAt(30, 75), low);
    EXPECT_TRUE(sameColor(pixelAt(30, 75), BLUE));
    // Added while scrolled: placed in the virtual area, not in the view.
    auto* added = panel->addChild(new Probe(0, 150, 10, 10));
    // Virtual y 150 at scroll 150 gives screen y 20.
    EXPECT_EQ(added->mY, 20);
    // The thumb and track are not children: a press there scrolls, reaching nobody.
    const SDL_Rect thumb = panel->getVScrollThumbRect();
    EXPECT_EQ(root->objectAt(thumb.x + 2, thumb.y + 2), panel);
    EXPECT_TRUE(top->seen.empty() && low->seen.empty());
}

TEST_F(ScrolledPanel, ChildScrolledOutIsNotDrawnOutsideTheViewport) {
    auto* child = panel->addChild(new Probe(0, 0, 150, 60, BLUE));
    panel->setVirtualSize(180, 300);
    panel->scrollTo(0, 40);  // the child now reaches from y 0 to 40, half above the panel
    // Pixels just inside and just outside the panel's top edge at y 20 show the child clipped
    // there.
    EXPECT_TRUE(sameColor(pixelAt(30, 21), BLUE));
    EXPECT_TRUE(sameColor(pixelAt(30, 19), WINDOW_GREY));
    panel->scrollTo(0, 100);
    // At scroll 100, the whole child lies above the panel, so it is neither hit nor drawn, and the
    // panel's white shows at y 25.
    EXPECT_EQ(root->objectAt(30, 5), root);
    EXPECT_TRUE(sameColor(pixelAt(30, 5), WINDOW_GREY));
    EXPECT_TRUE(sameColor(pixelAt(30, 25), SDL_Color{255, 255, 255, 255}));
    GuiLocation loc;
    EXPECT_FALSE(root->locate(child, loc)) << "scrolled out of its container";
}

TEST_F(ScrolledPanel, WheelScrollsFortyPixelsPerNotchUnlessAChildTakesIt) {
    auto* button = panel->addChild(new Probe(0, 0, 100, 30));
    auto* list = panel->addChild(new Probe(0, 40, 100, 30));
    list->takesWheel = true;
    // A virtual size of 180 x 400 gives only a vertical bar, a 100-high viewport and a largest
    // scroll of 300.
    panel->setVirtualSize(180, 400);
    // A wheel amount of -1 scrolls down by 40.
    send(mouseWheel(windowId(), 30, 30, -1));
    EXPECT_EQ(panel->getScrollY(), 40) << "over a button the panel scrolls";
    EXPECT_EQ(button->count(SDL_MOUSEWHEEL), 0);
    send(mouseWheel(windowId(), 30, list->mY + 5, -2));
    EXPECT_EQ(list->count(SDL_MOUSEWHEEL), 1) << "a list inside takes the wheel itself";
    EXPECT_EQ(panel->getScrollY(), 40);
    send(mouseWheel(windowId(), 30, 110, 1));
    EXPECT_EQ(panel->getScrollY(), 0);
    send(mouseWheel(windowId(), 30, 110, -1000000000));
    EXPECT_EQ(panel->getScrollY(), 300) << "a huge amount only reaches the end";
}

TEST_F(ScrolledPanel, TrackClickPagesAndThumbDragScrolls) {
    panel->setVirtualSize(180, 400);  // vertical bar only, viewport 186 x 100
    const SDL_Rect thumb = panel->getVScrollThumbRect();
    ASSERT_EQ(thumb.y, 20);
    // A press on the track below the thumb pages down by the viewport height, 100.
    send(mouseDown(windowId(), thumb.x + 5, thumb.y + thumb.h + 10));
    send(mouseUp(windowId(), thumb.x + 5, thumb.y + thumb.h + 10));
    EXPECT_EQ(panel->getScrollY(), 100) << "one viewport height down";
    const SDL_Rect moved = panel->getVScrollThumbRect();
    send(mouseDown(windowId(), moved.x + 5, moved.y + 2));
    // Dragging the thumb far down stops at the largest scroll, 300.
    send(mouseMotion(windowId(), moved.x + 5, 300));
    EXPECT_EQ(panel->getScrollY(), 300) << "dragged to the end";
    send(mouseUp(windowId(), moved.x + 5, 300));
    send(mouseMotion(windowId(), moved.x + 5, 20));
    EXPECT_EQ(panel->getScrollY(), 300) << "the release ended the drag";
}

TEST_F(ScrolledPanel, SizerGivesTheVirtualSize) {
    auto* sizer = new GuiBoxSizer(GUI_SIZER_VERTICAL, 4);
    for (int i = 0; i < 10; ++i) {
        sizer->add(panel->addChild(new Probe(0, 0, 150, 25)), 0, GUI_SIZER_ALL, 4);
    }
    panel->setSizer(sizer);
    // The width is 150 + 2 * 4 of border. The height is 10 rows of 25 + 8 border plus 9 gaps of 4,
    // which is 366, so only the vertical bar shows.
    EXPECT_EQ(panel->getVirtualWidth(), 158);
    EXPECT_EQ(panel->getVirtualHeight(), 10 * 33 + 9 * 4);
    EXPECT_TRUE(panel->isVScrollVisible());
    EXPECT_FALSE(panel->isHScrollVisible());
    panel->scrollTo(0, 1000);
    // The largest scroll is 366 - 100 = 266.
    EXPECT_EQ(panel->getScrollY(), 366 - 100);
    auto* last = panel->mChildren.back();
    EXPECT_EQ(last->mY + last->mHeight + 4, 120) << "the last row ends at the bottom of the view";
}

TEST_F(ScrolledPanel, NestedPanelScrollsWithItsChildren) {
    auto* inner = panel->addChild(new GuiPanel(nullptr, -1, 0, 100, 150, 50, PANEL_GREY, "", nullptr));
    auto* deep = inner->addChild(new Probe(10, 10, 20, 20));
    panel->setVirtualSize(180, 300);
    panel->scrollTo(0, 90);
    // The inner panel at virtual y 100 lands at 20 + 100 - 90 = 30, and its child, 10 lower, at
    // 40.
    EXPECT_EQ(inner->mY, 30);
    EXPECT_EQ(deep->mY, 40);
    EXPECT_EQ(root->objectAt(35, 45), deep);
}

}  // namespace
