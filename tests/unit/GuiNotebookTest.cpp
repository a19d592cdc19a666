// Notebook: tab geometry, switching by click and by value text, only the shown page reached,
// drawn and updated, hover ending when the pointer leaves, and the tab highlight.

#include <gtest/gtest.h>

#include "Probe.h"
#include "TestSupport.h"
#include "engine/GuiTextPainter.h"
#include "layout/GuiNotebook.h"
#include "layout/GuiPanel.h"

using namespace testing_support;

namespace {

// Outline colour of the tabs and of the page frame.
constexpr SDL_Color EDGE{120, 120, 120, 255};
// Fill of tabs that are not shown; the shown tab is white like the notebook.
constexpr SDL_Color INACTIVE{210, 210, 210, 255};

// Measures a label in the default font; the tests expect each tab to be this width plus 20.
int labelWidth(const char* label) {
    int w = 0;
    int h = 0;
    GuiTextPainter::measure(GuiDefaultFont, label, w, h);
    return w;
}

// A notebook at (20, 30, 300, 150) with three pages; the third tab has no name.
class Notebook : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        // Pages sit below a 26-pixel tab row, so each page is (20, 56, 300, 124). Children added
        // to a page are positioned relative to it.
        notebook = root->addChild(new GuiNotebook(nullptr, -1, 20, 30, 300, 150, WHITE, GuiDefaultFont));
        general = notebook->addPage("Allgemein", "tab_general");
        advanced = notebook->addPage("Erweitert", "tab_advanced");
        info = notebook->addPage("Info", "");
        onGeneral = general->addChild(new Probe(10, 10, 50, 30));
        onAdvanced = advanced->addChild(new Probe(10, 10, 50, 30, BLUE));
    }
    // Sends a press and a release at the same window point, which makes one whole click.
    void clickAt(int x, int y, Uint8 button = SDL_BUTTON_LEFT) {
        send(mouseButton(SDL_MOUSEBUTTONDOWN, windowId(), x, y, button));
        send(mouseButton(SDL_MOUSEBUTTONUP, windowId(), x, y, button));
    }
    void clickTab(int index) {
        const SDL_Rect r = notebook->tabRect(index);
        // Clicks a tab at its centre, taken from tabRect, so the test does not depend on label
        // widths.
        clickAt(r.x + r.w / 2, r.y + r.h / 2);
    }
    std::string value() {
        std::string out = "<none>";
        notebook->getValueText(out);
        return out;
    }
    GuiNotebook* notebook = nullptr;
    GuiPanel* general = nullptr;
    GuiPanel* advanced = nullptr;
    GuiPanel* info = nullptr;
    Probe* onGeneral = nullptr;
    Probe* onAdvanced = nullptr;
};

TEST_F(Notebook, TabsAreSizedByTheirLabelsAndPagesFillTheRest) {
    const char* labels[] = {"Allgemein", "Erweitert", "Info"};
    int x = 20;
    for (int i = 0; i < 3; ++i) {
        const SDL_Rect r = notebook->tabRect(i);
        EXPECT_EQ(r.x, x) << labels[i];
        EXPECT_EQ(r.y, 30);
        // Each tab is its label's width plus 20, and each one starts where the previous ended,
        // beginning at the notebook's left edge, 20.
        EXPECT_EQ(r.w, labelWidth(labels[i]) + 20) << labels[i];
        EXPECT_EQ(r.h, 26);
        x += r.w;
        GuiPanel* page = notebook->getPage(i);
        // Pages fill what the tab row leaves: y = 30 + 26 = 56 and height = 150 - 26 = 124.
        EXPECT_TRUE(page->mX == 20 && page->mY == 56 && page->mWidth == 300 && page->mHeight == 124) << i;
        EXPECT_EQ(page->mParent, notebook);
        // Pages hang under the notebook but belong to the root window, so their children are
        // reached from the root.
        EXPECT_EQ(page->mOwner, root);
    }
    SDL_Rect part{};
    ASSERT_TRUE(notebook->partRect("tab_advanced", part));
    EXPECT_EQ(part.x, notebook->tabRect(1).x);
    EXPECT_FALSE(notebook->partRect("", part)) << "a tab without name is no part";
    GuiObject* owner = nullptr;
    EXPECT_TRUE(root->findPart("tab_general", owner, part));
    EXPECT_EQ(owner, notebook);
    // The probe's offset of 10 plus the page's top at 56.
    EXPECT_EQ(onGeneral->mY, 66) << "children are placed on their page";
}

TEST_F(Notebook, FirstPageShowsAndLaterPagesDoNotChangeIt) {
    // A notebook without pages reports index -1, no page, and an empty value text with success,
    // while setting a value fails.
    auto* empty = root->addChild(new GuiNotebook(nullptr, -1, 0, 0, 100, 100, WHITE, GuiDefaultFont));
    std::string out = "x";
    EXPECT_TRUE(empty->getValueText(out));
    EXPECT_EQ(out, "");
    EXPECT_EQ(empty->getActiveIndex(), -1);
    EXPECT_EQ(empty->getActivePage(), nullptr);
    EXPECT_FALSE(empty->setValueText(""));
    // The first page added becomes active, and later pages leave that choice alone.
    empty->addPage("Eins", "one");
    EXPECT_EQ(empty->getActiveIndex(), 0);
    empty->addPage("Zwei", "two");
    EXPECT_EQ(empty->getActiveIndex(), 0);
    EXPECT_EQ(empty->getPage(2), nullptr);
    EXPECT_EQ(empty->findTab("two"), 1);
    EXPECT_EQ(empty->findTab(""), -1);
}

TEST_F(Notebook, ClickOnATabSwitchesAndFocusesTheNotebook) {
    // (40, 76) lies inside both probes, because both use page coordinates (10, 10, 50, 30); only
    // the shown page's probe can take it.
    clickAt(40, 76);  // the probe on the first page
    EXPECT_EQ(root->mFocused, onGeneral);
    clickTab(1);
    EXPECT_EQ(notebook->getActiveIndex(), 1);
    EXPECT_EQ(value(), "tab_advanced");
    // Clicking a tab moves focus from the probe to the notebook itself.
    EXPECT_EQ(root->mFocused, notebook);
    EXPECT_EQ(onAdvanced->count(SDL_MOUSEBUTTONDOWN), 0);
    clickAt(40, 76);
    EXPECT_EQ(onAdvanced->count(SDL_MOUSEBUTTONDOWN), 1) << "the shown page takes the press";
    EXPECT_EQ(onGeneral->count(SDL_MOUSEBUTTONDOWN), 1) << "the hidden one does not";
    clickTab(1);
    EXPECT_EQ(notebook->getActiveIndex(), 1) << "the shown tab again changes nothing";
    clickTab(2);
    EXPECT_EQ(value(), "Info") << "a tab without name is known by its label";
    // Beyond the last tab the row holds nothing to click.
    clickAt(310, 40);
    EXPECT_EQ(notebook->getActiveIndex(), 2);
}

TEST_F(Notebook, OnlyTheLeftButtonSwitchesAndReachesThePage) {
    clickTab(1);
    clickAt(40, 76, SDL_BUTTON_RIGHT);
    EXPECT_TRUE(onAdvanced->seen.empty()) << "a right press is not delivered to the page";
    // A right click on the first tab leaves tab 1 shown.
    clickAt(notebook->tabRect(0).x + 5, 40, SDL_BUTTON_RIGHT);
    EXPECT_EQ(notebook->getActiveIndex(), 1);
}

TEST_F(Notebook, ValueTextSelectsByNameThenByLabel) {
    // Matching is exact, by name or by label, and a label matches even when the tab also has a
    // name. Lower-case "info", a trailing blank, an index such as "2" and an unknown name all fail
    // and leave the shown page alone.
    EXPECT_TRUE(notebook->setValueText("tab_advanced"));
    EXPECT_EQ(notebook->getActiveIndex(), 1);
    EXPECT_TRUE(notebook->setValueText("Info"));
    EXPECT_EQ(notebook->getActiveIndex(), 2);
    EXPECT_TRUE(notebook->setValueText("Allgemein")) << "a label also works for a tab with a name";
    EXPECT_EQ(notebook->getActiveIndex(), 0);
    for (const char* bad : {"", "tab_unknown", "info", "Info ", "2"}) {
        EXPECT_FALSE(notebook->setValueText(bad)) << bad;
        EXPECT_EQ(notebook->getActiveIndex(), 0) << bad;
    }
}

TEST_F(Notebook, HiddenPagesAreFoundByNameButNotReached) {
    onAdvanced->setName("hidden_probe");
    // Lookup by name walks the hidden pages too, while hit tests and locate see only the shown
    // page.
    EXPECT_EQ(root->findByName("hidden_probe"), onAdvanced);
    EXPECT_EQ(root->objectAt(40, 76), onGeneral);
    GuiLocation loc;
    EXPECT_FALSE(root->locate(onAdvanced, loc)) << "covered by the shown page";
    EXPECT_TRUE(root->locate(onGeneral, loc));
    notebook->setValueText("tab_advanced");
    EXPECT_TRUE(root->locate(onAdvanced, loc));
    EXPECT_EQ(root->objectAt(25, 35), notebook) << "the tab row belongs to the notebook";
}

TEST_F(Notebook, OnlyTheShownPageIsDrawnAndUpdated) {
    // Each drawFrame renders only the shown page's probe. After switching, the new probe takes the
    // next render and its blue covers (40, 76).
    drawFrame();
    EXPECT_EQ(onGeneral->renders, 1);
    EXPECT_EQ(onAdvanced->renders, 0);
    notebook->setActiveIndex(1);
    drawFrame();
    EXPECT_EQ(onGeneral->renders, 1);
    EXPECT_EQ(onAdvanced->renders, 1);
    EXPECT_TRUE(sameColor(pixelAt(40, 76), BLUE));
}

TEST_F(Notebook, HoverEndsWhenThePointerLeavesOrThePageChanges) {
    // (390, 290) lies outside the notebook and (40, 40) lies in the tab row; motion to either ends
    // the probe's hover.
    send(mouseMotion(windowId(), 40, 76));
    EXPECT_EQ(onGeneral->enters, 1);
    send(mouseMotion(windowId(), 390, 290));
    EXPECT_EQ(onGeneral->leaves, 1) << "leaving the notebook ends the hover on its page";
    send(mouseMotion(windowId(), 40, 76));
    send(mouseMotion(windowId(), 40, 40));
    EXPECT_EQ(onGeneral->leaves, 2) << "the tab row lies outside the page's children";
    send(mouseMotion(windowId(), 40, 76));
    // Switching pages with the pointer still sends the leave and clears the page's hover child.
    notebook->setActiveIndex(1);
    EXPECT_EQ(onGeneral->leaves, 3) << "a page that goes out of sight keeps nothing hovered";
    EXPECT_EQ(general->getLastHoverChild(), nullptr);
}

TEST_F(Notebook, TooltipOfAControlOnThePage) {
    // The first update at 1000 picks the hovered probe as target, and 500 later the tooltip is
    // shown.
    ManualClock clock;
    clock.set(1000);
    onGeneral->setTooltip("Auf Seite eins");
    send(mouseMotion(windowId(), 40, 76));
    root->update(clock.read());
    clock.advance(500);
    root->update(clock.read());
    EXPECT_EQ(root->mTooltipTarget, onGeneral);
    EXPECT_TRUE(root->mTooltipVisible);
}

TEST_F(Notebook, ShownTabIsWhiteAndOpensIntoThePage) {
    const SDL_Rect shown = notebook->tabRect(0);
    const SDL_Rect other = notebook->tabRect(1);
    // The tab row spans 26 rows from y 30, so 55 is the tabs' last row and 56 is the page frame's
    // top line.
    const int bottom = 30 + 25;
    EXPECT_TRUE(sameColor(pixelAt(shown.x + 3, shown.y + 3), WHITE));
    EXPECT_TRUE(sameColor(pixelAt(other.x + 3, other.y + 3), INACTIVE));
    EXPECT_TRUE(sameColor(pixelAt(other.x + 3, bottom), EDGE)) << "a hidden tab is closed below";
    EXPECT_TRUE(sameColor(pixelAt(shown.x + 3, bottom), WHITE)) << "the shown tab is open below";
    // Under the shown tab, the frame's top line is white too, so tab and page form one surface.
    EXPECT_TRUE(sameColor(pixelAt(shown.x + 3, bottom + 1), WHITE)) << "and so is the page's edge under it";
    EXPECT_TRUE(sameColor(pixelAt(other.x + 3, bottom + 1), EDGE));
    EXPECT_TRUE(sameColor(pixelAt(shown.x, shown.y + 3), EDGE)) << "left edge";
    // The frame's left, right and bottom lines are x 20, x 20 + 300 - 1 and y 30 + 150 - 1.
    EXPECT_TRUE(sameColor(pixelAt(20, 120), EDGE)) << "the page's frame";
    EXPECT_TRUE(sameColor(pixelAt(319, 120), EDGE));
    EXPECT_TRUE(sameColor(pixelAt(100, 179), EDGE));
    notebook->setActiveIndex(1);
    // After switching, the colours swap: tab 0 turns grey and tab 1 opens into the page.
    EXPECT_TRUE(sameColor(pixelAt(shown.x + 3, shown.y + 3), INACTIVE));
    EXPECT_TRUE(sameColor(pixelAt(other.x + 3, bottom + 1), WHITE));
}

TEST_F(Notebook, MovedNotebookTakesPagesAndTheirChildrenAlong) {
    notebook->mX += 30;
    // Changing mX alone moves nothing else; refreshLayout places tabs, pages and page children
    // again, 30 further right.
    notebook->refreshLayout();
    EXPECT_EQ(advanced->mX, 50);
    EXPECT_EQ(onAdvanced->mX, 60);
    EXPECT_EQ(notebook->tabRect(0).x, 50);
}

}  // namespace
