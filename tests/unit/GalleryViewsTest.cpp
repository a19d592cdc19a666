// The gallery's tree and property grid: where they stand, what they hold, and the lines the
// event log writes when they change, driven through the engine's road as real input.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "TestSupport.h"
#include "DemoTestSupport.h"
#include "demo/Demo.h"
#include "demo/Gallery.h"
#include "text/GuiTextCtrl.h"
#include "views/GuiPropertyGrid.h"
#include "views/GuiTreeListCtrl.h"

using namespace testing_support;

namespace {

// The log is cleared after the gallery is built, so each test reads only the lines that its own
// actions write.
class GalleryViewsTest : public ::testing::Test {
protected:
    void SetUp() override {
        demo = std::make_unique<testing_support::TestDemo>();
        aw = demo->createAppWindow(demo.get(), "GuiEngine", 0, 0, WINDOW_W, WINDOW_H, SDL_WINDOW_HIDDEN,
                                   SDL_Color{200, 200, 200, 255});
        ASSERT_NE(aw, nullptr);
        MainAppWindow = aw;
        root = aw->main_window;
        gallery = &demo->buildGallery(aw);
        tree = dynamic_cast<GuiTreeListCtrl*>(root->findByName("tree"));
        grid = dynamic_cast<GuiPropertyGrid*>(root->findByName("properties"));
        ASSERT_NE(tree, nullptr);
        ASSERT_NE(grid, nullptr);
        gallery->eventLog->setText("");
    }
    void TearDown() override { demo.reset(); }
    void feed(const SDL_Event& e) {
        demo->injectEvent(e);
        SDL_Event next;
        ASSERT_TRUE(demo->pollEvent(next));
        demo->handlePolledEvent(next);
    }
    // Sends a press and a release at the same point. The button defaults to left, while the grid
    // tests pass right.
    void click(int x, int y, Uint8 button = SDL_BUTTON_LEFT) {
        feed(mouseButton(SDL_MOUSEBUTTONDOWN, aw->id, x, y, button));
        feed(mouseButton(SDL_MOUSEBUTTONUP, aw->id, x, y, button));
    }
    // The middle of a tree row, at x in the tree.
    void clickTreeRow(int row, int x) {
        // The row's top is found from the tree's top plus its header height plus row times the
        // line height. Adding 5 puts the click inside that row. x is measured from the tree's left
        // edge.
        click(tree->mX + x, tree->mY + tree->getHeaderHeight() + row * tree->getLineHeight() + 5);
    }
    void clickGridValue(int row, Uint8 button = SDL_BUTTON_LEFT) {
        const SDL_Rect cell = grid->valueCellRect(row);
        // Clicks 10 pixels in from the value cell's right edge, at half its height.
        click(cell.x + cell.w - 10, cell.y + cell.h / 2, button);
    }
    std::string log() const { return gallery->eventLog->text(); }

    std::unique_ptr<testing_support::TestDemo> demo;
    Gallery* gallery = nullptr;
    AppWindow* aw = nullptr;
    GuiWindow* root = nullptr;
    GuiTreeListCtrl* tree = nullptr;
    GuiPropertyGrid* grid = nullptr;
};

std::string captionAt(GuiWindow* root, int x, int y) {
    std::string text;
    GuiObject* o = root->objectAt(x, y);
    return o && std::string(o->className()) == "GuiLabel" && o->getValueText(text) ? text : "<none>";
}

TEST_F(GalleryViewsTest, TreeAndGridStandAtTheirRectanglesWithTheirContents) {
    EXPECT_EQ(captionAt(root, 1260, 40), "TreeListCtrl (GuiTreeListCtrl)");
    EXPECT_EQ(captionAt(root, 1260, 328), "PropertyGrid");
    const SDL_Rect t = tree->rect();
    EXPECT_TRUE(t.x == 1250 && t.y == 53 && t.w == 640 && t.h == 260);
    EXPECT_EQ(tree->mId, 4001);
    EXPECT_EQ(tree->mTooltipText, "Explorer-artige Baumansicht");
    const SDL_Rect g = grid->rect();
    EXPECT_TRUE(g.x == 1250 && g.y == 341 && g.w == 640 && g.h == 300);
    EXPECT_EQ(grid->mId, -1);
    EXPECT_EQ(grid->mTooltipText, "Eigenschaften");

    ASSERT_EQ(tree->getColumnCount(), 3);
    EXPECT_EQ(tree->getColumn(1)->title, "Typ");
    EXPECT_EQ(tree->getColumn(2)->width, 120);
    ASSERT_EQ(tree->getItemCount(), 14);
    // Ids in display order, with each folder's children directly after it. pathOf joins the names
    // on the way down with '/'.
    const int ids[] = {1, 2, 11, 12, 13, 131, 21, 22, 3, 4, 41, 42, 43, 44};
    for (int i = 0; i < 14; ++i) {
        EXPECT_EQ(tree->getItem(i)->id, ids[i]);
    }
    EXPECT_EQ(tree->pathOf(5), "Dokumente/Archiv/alt.docx");
    EXPECT_EQ(tree->getItem(6)->columns[2], "2,1 MB");
    // All 14 items are visible, so every folder starts out expanded.
    EXPECT_EQ(tree->getVisibleRowCount(), 14);

    ASSERT_EQ(grid->getRowCount(), 105);
    EXPECT_EQ(grid->getRow(0)->name, "Shape");
    EXPECT_EQ(grid->getRow(104)->name, "Eintrag 99");
    EXPECT_EQ(grid->getRow(104)->value, "Dummy");
    for (int i = 0; i < grid->getRowCount(); ++i) {
        // Only the first row, Shape, is read-only.
        EXPECT_EQ(grid->getRow(i)->readOnly, i == 0);
    }
    std::string out;
    EXPECT_TRUE(grid->getValueTextOf("Flow Type", out));
    EXPECT_EQ(out, "Constant");
    EXPECT_TRUE(grid->getValueTextOf("Show Position", out));
    EXPECT_EQ(out, "1");
    EXPECT_TRUE(grid->getValueTextOf("Width", out));
    EXPECT_EQ(out, "120");
}

TEST_F(GalleryViewsTest, TheLogReportsTreeSelectionsAndFolders) {
    // x 8 in row 0 hits the expander and folds the folder. The second click unfolds it again, and
    // a click in row 2's "Typ" column selects that row's file.
    clickTreeRow(0, 8);  // the twisty of "Dokumente"
    EXPECT_EQ(log(), "Dokumente: eingeklappt");
    clickTreeRow(0, 8);
    clickTreeRow(2, 350);  // "Rechnung.pdf", in the "Typ" column
    EXPECT_EQ(log(), "Dokumente: eingeklappt\nDokumente: aufgeklappt\ntree = Dokumente/Rechnung.pdf");
    gallery->eventLog->setText("");
    // Folding Archiv this way writes nothing to the log. Selecting a path inside it unfolds it
    // again, and that is reported.
    tree->setExpanded(4, false, false);
    ASSERT_TRUE(tree->setValueText("Dokumente/Archiv/alt.docx"));
    EXPECT_EQ(log(), "Archiv: aufgeklappt\ntree = Dokumente/Archiv/alt.docx");
}

TEST_F(GalleryViewsTest, TheLogReportsEveryChangedProperty) {
    ASSERT_TRUE(grid->setValueTextOf("Width", "7"));
    // "2.5" is refused for the integer Width row and leaves no log line.
    ASSERT_FALSE(grid->setValueTextOf("Width", "2.5"));
    // A right click on a value cell steps the value: the boolean row goes from 1 to false, and
    // Flow Type moves from Constant to Pulse.
    clickGridValue(3, SDL_BUTTON_RIGHT);  // Show Position
    clickGridValue(4, SDL_BUTTON_RIGHT);  // Flow Type
    EXPECT_EQ(log(), "properties.Width = 7\nproperties.Show Position = false\nproperties.Flow Type = Pulse");
    gallery->eventLog->setText("");
    // A left click opens the Name cell for editing. Ctrl+A selects the old text, the typed text
    // replaces it, and Return commits it, with focus staying on the grid.
    clickGridValue(1);  // Name, edited in place
    feed(keyDown(aw->id, SDLK_a, KMOD_LCTRL));
    feed(textInput(aw->id, "Rundgang"));
    feed(keyDown(aw->id, SDLK_RETURN));
    EXPECT_EQ(log(), "properties.Name = Rundgang");
    EXPECT_EQ(root->mFocused, grid);
}

}  // namespace
