// Splitter window: the sash placed, clamped, dragged in both orientations and set by value
// text; panes laid out again after a resize; routing to the panes.

#include <gtest/gtest.h>

#include "Probe.h"
#include "TestSupport.h"
#include "layout/GuiPanel.h"
#include "layout/GuiSplitterWindow.h"

using namespace testing_support;

namespace {

// Opens a 600 x 500 window, so splitters of 400 at (10, 20) fit in both orientations; the size
// must be set before WindowTest::SetUp runs.
class Splitter : public WindowTest {
protected:
    void SetUp() override {
        windowW = 600;
        windowH = 500;
        WindowTest::SetUp();
    }
    // A splitter 400 long along its axis at (10, 20).
    GuiSplitterWindow* make(int orientation) {
        // GUI_SPLITTER_VERTICAL puts the panes side by side, so the splitter is 400 wide and 200
        // high; the other orientation swaps the two.
        const bool sideBySide = orientation == GUI_SPLITTER_VERTICAL;
        return root->addChild(new GuiSplitterWindow(nullptr, -1, 10, 20, sideBySide ? 400 : 200,
                                                    sideBySide ? 200 : 400, PANEL_GREY, orientation));
    }
    std::string value(GuiSplitterWindow* s) {
        std::string out;
        return s->getValueText(out) ? out : "<none>";
    }
    // Drags the sash's middle by delta along the axis.
    void dragSash(GuiSplitterWindow* s, int delta) {
        // The drag starts at the middle of the sash and needs only one motion before the release.
        const SDL_Rect sash = s->sashRect();
        const int x = sash.x + sash.w / 2;
        const int y = sash.y + sash.h / 2;
        const bool sideBySide = s->getOrientation() == GUI_SPLITTER_VERTICAL;
        send(mouseDown(windowId(), x, y));
        send(mouseMotion(windowId(), sideBySide ? x + delta : x, sideBySide ? y : y + delta));
        send(mouseUp(windowId(), sideBySide ? x + delta : x, sideBySide ? y : y + delta));
    }
};

TEST_F(Splitter, PanesLieBesideOrAboveTheSash) {
    GuiSplitterWindow* v = make(GUI_SPLITTER_VERTICAL);
    // The sash starts at 200, half of 400, and is 6 thick, so pane 2 starts at 10 + 200 + 6 = 216
    // with 400 - 206 = 194 left.
    EXPECT_EQ(v->getSashPosition(), 200);
    EXPECT_EQ(value(v), "200");
    const GuiPanel* p1 = v->getPane1();
    const GuiPanel* p2 = v->getPane2();
    EXPECT_TRUE(p1->mX == 10 && p1->mY == 20 && p1->mWidth == 200 && p1->mHeight == 200);
    EXPECT_TRUE(p2->mX == 216 && p2->mY == 20 && p2->mWidth == 194 && p2->mHeight == 200);
    // A pane's owner is root, while its parent is the splitter.
    EXPECT_EQ(p1->mOwner, root);
    EXPECT_EQ(p2->mParent, v);
    GuiSplitterWindow* h = make(GUI_SPLITTER_HORIZONTAL);
    EXPECT_TRUE(h->getPane1()->mHeight == 200 && h->getPane1()->mWidth == 200);
    EXPECT_TRUE(h->getPane2()->mY == 226 && h->getPane2()->mHeight == 194);
    const SDL_Rect sash = h->sashRect();
    // In the horizontal splitter the sash fills rows 220 to 225 across the full width.
    EXPECT_TRUE(sash.x == 10 && sash.y == 220 && sash.w == 200 && sash.h == 6);
}

TEST_F(Splitter, DraggingTheSashStopsAtTheMinimumPaneSizes) {
    for (int orientation : {GUI_SPLITTER_VERTICAL, GUI_SPLITTER_HORIZONTAL}) {
        GuiSplitterWindow* s = make(orientation);
        auto* inPane2 = s->getPane2()->addChild(new Probe(10, 10, 20, 20));
        // 200 - 50 = 150, so pane 2 starts 150 + 6 = 156 into the splitter and the probe sits at
        // its local 10 beyond that.
        dragSash(s, -50);
        EXPECT_EQ(s->getSashPosition(), 150) << orientation;
        const int axisPos = orientation == GUI_SPLITTER_VERTICAL ? inPane2->mX : inPane2->mY;
        EXPECT_EQ(axisPos, (orientation == GUI_SPLITTER_VERTICAL ? 10 : 20) + 156 + 10)
            << "the second pane's children move with it";
        // Each pane keeps at least 20: 5 clamps to 20, and 390 clamps to 400 - 6 - 20 = 374.
        dragSash(s, -145);  // to 5
        EXPECT_EQ(s->getSashPosition(), 20) << orientation;
        dragSash(s, 370);  // to 390
        EXPECT_EQ(s->getSashPosition(), 374) << orientation;
        EXPECT_TRUE(inPane2->seen.empty()) << "a drag of the sash reaches no pane";
        // Destroyed through the queue, so the next orientation starts with only its own splitter.
        s->requestDestroy();
        root->processDestroyQueue();
    }
}

TEST_F(Splitter, ValueTextRoundsAndClamps) {
    GuiSplitterWindow* s = make(GUI_SPLITTER_VERTICAL);
    // Decimal text is rounded (100.5 to 101, 100.4 to 100) and clamped to 20 and 374. Text that is
    // not entirely a decimal number, such as an empty string, "12px" or "0x20", is refused and
    // leaves the sash where it was.
    const struct {
        const char* text;
        bool ok;
        int sash;
    } cases[] = {
        {"100.5", true, 101}, {"100.4", true, 100}, {"-3", true, 20},     {"1e300", true, 374},
        {"abc", false, 374},  {"", false, 374},     {"12px", false, 374}, {"0x20", false, 374},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(s->setValueText(c.text), c.ok) << c.text;
        EXPECT_EQ(s->getSashPosition(), c.sash) << c.text;
    }
    EXPECT_EQ(value(s), "374");
}

TEST_F(Splitter, PanesAreLaidOutAgainAfterAResize) {
    GuiSplitterWindow* s = make(GUI_SPLITTER_VERTICAL);
    s->setSashPosition(300);
    // At 250 wide the bound is 250 - 26 = 224, so pane 2 starts at 10 + 224 + 6 = 240 and is 20
    // wide.
    s->resize(nullptr, 250, 150);
    EXPECT_EQ(s->getSashPosition(), 224) << "clamped to the new width";
    EXPECT_EQ(s->getPane2()->mX, 10 + 230);
    EXPECT_EQ(s->getPane2()->mWidth, 20);
    EXPECT_EQ(s->getPane1()->mHeight, 150);
    // At 30 wide the bound 4 falls below the minimum 20; the first pane keeps 20, and the second
    // gets 30 - 26 = 4.
    s->resize(nullptr, 30, 150);
    EXPECT_EQ(s->getSashPosition(), 20) << "too narrow for both panes: the first keeps its minimum";
    EXPECT_EQ(s->getPane2()->mWidth, 4);
}

TEST_F(Splitter, PressesGoToThePaneUnderThePointOnlyWithTheLeftButton) {
    GuiSplitterWindow* s = make(GUI_SPLITTER_VERTICAL);
    // Both probes are 50 x 30 at local (10, 10): the left one spans window x 20 to 69, the right
    // one from 226.
    auto* left = s->getPane1()->addChild(new Probe(10, 10, 50, 30));
    auto* right = s->getPane2()->addChild(new Probe(10, 10, 50, 30));
    send(mouseButton(SDL_MOUSEBUTTONDOWN, windowId(), 30, 40, SDL_BUTTON_RIGHT));
    send(mouseButton(SDL_MOUSEBUTTONUP, windowId(), 30, 40, SDL_BUTTON_RIGHT));
    EXPECT_TRUE(left->seen.empty()) << "a right press is not delivered";
    send(mouseDown(windowId(), 30, 40));
    send(mouseMotion(windowId(), 240, 40));
    send(mouseUp(windowId(), 240, 40));
    // The press, the motion and the release all reach the left probe, although 240 is over the
    // right probe.
    EXPECT_EQ(left->seen.size(), 3u) << "the pane that took the press keeps the capture";
    EXPECT_TRUE(right->seen.empty());
    EXPECT_EQ(root->mFocused, left);
    EXPECT_EQ(root->objectAt(240, 40), right);
    // x 212 falls in the sash, which spans 210 to 215.
    EXPECT_EQ(root->objectAt(212, 40), s) << "the sash";
}

TEST_F(Splitter, MovingToTheOtherPaneEndsTheHoverAndTooltipsComeFromThePane) {
    ManualClock clock;
    clock.set(1000);
    GuiSplitterWindow* s = make(GUI_SPLITTER_VERTICAL);
    auto* left = s->getPane1()->addChild(new Probe(10, 10, 50, 30));
    auto* right = s->getPane2()->addChild(new Probe(10, 10, 50, 30));
    // Only the right probe has a tooltip.
    right->setTooltip("Rechts");
    send(mouseMotion(windowId(), 30, 40));
    EXPECT_EQ(left->enters, 1);
    send(mouseMotion(windowId(), 240, 40));
    EXPECT_EQ(left->leaves, 1);
    EXPECT_EQ(right->enters, 1);
    root->update(clock.read());
    clock.advance(500);
    // Half a second of hover over the right probe is enough for its tooltip to show.
    root->update(clock.read());
    EXPECT_EQ(root->mTooltipTarget, right);
    EXPECT_TRUE(root->mTooltipVisible);
    // This point is inside the window but outside the splitter, which spans x 10 to 409 and y 20
    // to 219.
    send(mouseMotion(windowId(), 590, 490));
    EXPECT_EQ(right->leaves, 1) << "leaving the splitter ends the hover";
    EXPECT_EQ(s->getLastHoverChild(), nullptr);
}

}  // namespace
