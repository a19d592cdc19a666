// The tree list in a headless window: the gallery's tree with its items and columns, rows
// under closed folders, the twisty's hit area, the path value text, the commands it sends,
// scrolling like the list, and the pixels of header, indentation and twisties.

#include <gtest/gtest.h>

#include <SDL_ttf.h>

#include <string>
#include <vector>

#include "TestSupport.h"
#include "views/GuiTreeListCtrl.h"

using namespace testing_support;

namespace {

constexpr SDL_Color HEADER_BG{225, 225, 225, 255};
constexpr SDL_Color GRID{210, 210, 210, 255};
constexpr SDL_Color TWISTY{90, 90, 90, 255};

class TreeListCtrlTest : public WindowTest {
protected:
    TreeListCtrlTest() {
        windowW = 700;
        windowH = 320;
    }
    GuiTreeListCtrl* addTree(int w, int h) {
        return root->addChild(new GuiTreeListCtrl(nullptr, 4001, X, Y, w, h, LIGHT_GREY, GuiDefaultFont));
    }
    // The gallery's tree: three columns and nine items.
    GuiTreeListCtrl* galleryTree() {
        GuiTreeListCtrl* tree = addTree(640, 260);
        tree->addColumn("Name", 300);
        tree->addColumn("Typ", 150);
        tree->addColumn("Größe", 120);
        const int docs = tree->addItem(-1, 1, {"Dokumente", "Ordner", ""});
        const int pics = tree->addItem(-1, 2, {"Bilder", "Ordner", ""});
        tree->addItem(docs, 11, {"Bericht.docx", "Word-Dokument", "128 KB"});
        tree->addItem(docs, 12, {"Rechnung.pdf", "PDF-Dokument", "64 KB"});
        const int archive = tree->addItem(docs, 13, {"Archiv", "Ordner", ""});
        tree->addItem(archive, 131, {"alt.docx", "Word-Dokument", "32 KB"});
        tree->addItem(pics, 21, {"urlaub.png", "PNG-Bild", "2,1 MB"});
        tree->addItem(pics, 22, {"profil.jpg", "JPEG-Bild", "512 KB"});
        tree->addItem(-1, 3, {"readme.txt", "Textdatei", "2 KB"});
        return tree;
    }
    // The first-column texts of the rows shown, top to bottom.
    static std::vector<std::string> shownLabels(const GuiTreeListCtrl* tree) {
        std::vector<std::string> labels;
        for (int row = 0; row < tree->getVisibleRowCount(); ++row) {
            labels.push_back(tree->getItem(tree->getItemIndexAtRow(row))->columns[0]);
        }
        return labels;
    }
    // The command identifiers and parameters sent since the last call.
    std::vector<std::pair<int, int>> takeCommands() {
        std::vector<std::pair<int, int>> out;
        for (const GuiCommandPayload& c : engine->commands) {
            out.emplace_back(c.cmd_id, static_cast<int>(c.param));
        }
        engine->commands.clear();
        return out;
    }
    void click(int x, int y) {
        send(mouseDown(windowId(), x, y));
        send(mouseUp(windowId(), x, y));
    }
    // Window y of the middle of a row.
    int rowY(const GuiTreeListCtrl* tree, int row) const {
        return Y + tree->getHeaderHeight() + row * tree->getLineHeight() + tree->getLineHeight() / 2;
    }
    static std::string value(const GuiTreeListCtrl* tree) {
        std::string out = "<none>";
        EXPECT_TRUE(tree->getValueText(out));
        return out;
    }
    static constexpr int X = 20, Y = 10;
    static constexpr int EXPANDED = GUI_CMD_TREELIST_EXPANDED;
    static constexpr int SELECTED_CMD = GUI_CMD_TREELIST_SELECTED;
};

TEST_F(TreeListCtrlTest, KeepsParentsDepthAndChildrenInTheOrderAdded) {
    GuiTreeListCtrl* tree = galleryTree();
    ASSERT_EQ(tree->getItemCount(), 9);
    const GuiTreeListCtrl::Item* docs = tree->getItem(0);
    EXPECT_EQ(docs->parent, -1);
    EXPECT_EQ(docs->depth, 0);
    EXPECT_EQ(docs->children, (std::vector<int>{2, 3, 4}));
    EXPECT_TRUE(docs->expanded);
    const GuiTreeListCtrl::Item* old = tree->getItem(5);
    EXPECT_EQ(old->id, 131);
    EXPECT_EQ(old->parent, 4);
    EXPECT_EQ(old->depth, 2);
    EXPECT_EQ(tree->getItem(9), nullptr);
    EXPECT_EQ(tree->getItem(-1), nullptr);
    // Rows follow the tree, not the order of adding.
    EXPECT_EQ(shownLabels(tree),
              (std::vector<std::string>{"Dokumente", "Bericht.docx", "Rechnung.pdf", "Archiv", "alt.docx",
                                        "Bilder", "urlaub.png", "profil.jpg", "readme.txt"}));
    EXPECT_EQ(tree->getHeaderHeight(), tree->getLineHeight());
    EXPECT_EQ(tree->getColumn(2)->title, "Größe");
    EXPECT_EQ(tree->getColumn(3), nullptr);
    // A parent index out of range makes a top-level item.
    EXPECT_EQ(tree->getItem(tree->addItem(42, 4, {"neu"}))->parent, -1);
    tree->clear();
    EXPECT_EQ(tree->getItemCount(), 0);
    EXPECT_EQ(tree->getVisibleRowCount(), 0);
    EXPECT_EQ(tree->getColumnCount(), 3);
    EXPECT_EQ(tree->getItemIndexAtRow(0), -1);
}

TEST_F(TreeListCtrlTest, ClosedFoldersHideEverythingBelowThem) {
    GuiTreeListCtrl* tree = galleryTree();
    tree->setExpanded(4, false, false);  // Archiv
    tree->setExpanded(0, false, false);  // Dokumente
    EXPECT_EQ(shownLabels(tree),
              (std::vector<std::string>{"Dokumente", "Bilder", "urlaub.png", "profil.jpg", "readme.txt"}));
    // Opening the outer folder brings its children back, the inner one stays closed.
    tree->setExpanded(0, true, false);
    EXPECT_EQ(shownLabels(tree),
              (std::vector<std::string>{"Dokumente", "Bericht.docx", "Rechnung.pdf", "Archiv", "Bilder",
                                        "urlaub.png", "profil.jpg", "readme.txt"}));
    EXPECT_FALSE(tree->isExpanded(4));
    EXPECT_FALSE(tree->isExpanded(99));
    EXPECT_EQ(tree->getRowOfItem(5), -1);
    EXPECT_EQ(tree->getItemIndexAtRow(8), -1);
    // A new child of a closed folder stays hidden; of an open one it shows at once.
    tree->addItem(4, 132, {"neu.docx"});
    EXPECT_EQ(tree->getVisibleRowCount(), 8);
    tree->addItem(1, 23, {"neu.png"});
    EXPECT_EQ(tree->getVisibleRowCount(), 9);
    EXPECT_TRUE(takeCommands().empty());
}

TEST_F(TreeListCtrlTest, TwistyTogglesAndTheRestOfTheRowSelects) {
    GuiTreeListCtrl* tree = galleryTree();
    // A top-level twisty spans x + 4 to x + 11; Archiv's, one level deeper, 16 further right.
    EXPECT_FALSE(tree->hitTestTwisty(X + 3, 0));
    EXPECT_TRUE(tree->hitTestTwisty(X + 4, 0));
    EXPECT_TRUE(tree->hitTestTwisty(X + 11, 0));
    EXPECT_FALSE(tree->hitTestTwisty(X + 12, 0));
    EXPECT_TRUE(tree->hitTestTwisty(X + 20, 4));
    EXPECT_FALSE(tree->hitTestTwisty(X + 4, 4));
    EXPECT_FALSE(tree->hitTestTwisty(X + 4, 8));  // readme.txt has no children

    click(X + 8, rowY(tree, 3));  // Archiv's row, left of its twisty: selects
    EXPECT_EQ(takeCommands(), (std::vector<std::pair<int, int>>{{SELECTED_CMD, 13}}));
    EXPECT_EQ(value(tree), "Dokumente/Archiv");
    click(X + 24, rowY(tree, 3));  // on its twisty
    EXPECT_EQ(takeCommands(), (std::vector<std::pair<int, int>>{{EXPANDED, 13}}));
    EXPECT_FALSE(tree->isExpanded(4));
    click(X + 8, rowY(tree, 0));
    EXPECT_FALSE(tree->isExpanded(0));
    EXPECT_EQ(shownLabels(tree),
              (std::vector<std::string>{"Dokumente", "Bilder", "urlaub.png", "profil.jpg", "readme.txt"}));
    // Any column of the row selects; the same item again sends the command again.
    click(X + 400, rowY(tree, 4));
    click(X + 400, rowY(tree, 4));
    EXPECT_EQ(takeCommands(),
              (std::vector<std::pair<int, int>>{{EXPANDED, 1}, {SELECTED_CMD, 3}, {SELECTED_CMD, 3}}));
    EXPECT_TRUE(tree->mHasFocus);
    // Below the last row nothing happens.
    click(X + 100, rowY(tree, 7));
    EXPECT_TRUE(takeCommands().empty());
    EXPECT_EQ(tree->getSelectedId(), 3);
}

TEST_F(TreeListCtrlTest, WithoutColumnsTheTwistyIsDrawnButAClickSelects) {
    GuiTreeListCtrl* tree = addTree(300, 200);
    const int folder = tree->addItem(-1, 7, {"Ordner"});
    tree->addItem(folder, 8, {"Datei"});
    EXPECT_EQ(tree->getHeaderHeight(), 0);
    EXPECT_TRUE(sameColor(pixelAt(X + 4, Y + (tree->getLineHeight() - 8) / 2), TWISTY));
    click(X + 6, Y + 5);
    EXPECT_EQ(takeCommands(), (std::vector<std::pair<int, int>>{{SELECTED_CMD, 7}}));
    EXPECT_TRUE(tree->isExpanded(folder));
}

TEST_F(TreeListCtrlTest, PathSelectsDeepItemsAndExpandsTheirAncestors) {
    GuiTreeListCtrl* tree = galleryTree();
    tree->setExpanded(0, false, false);
    tree->setExpanded(4, false, false);
    EXPECT_TRUE(tree->setValueText("Dokumente/Archiv/alt.docx"));
    EXPECT_EQ(takeCommands(),
              (std::vector<std::pair<int, int>>{{EXPANDED, 1}, {EXPANDED, 13}, {SELECTED_CMD, 131}}));
    EXPECT_TRUE(tree->isExpanded(0));
    EXPECT_TRUE(tree->isExpanded(4));
    EXPECT_EQ(tree->getSelectedIndex(), 5);
    EXPECT_EQ(value(tree), "Dokumente/Archiv/alt.docx");
    // Unknown paths, part paths and broken escapes are refused and change nothing.
    for (const char* bad : {"Dokumente/alt.docx", "Archiv/alt.docx", "Dokumente/Archiv/alt.docx/",
                            "dokumente", "Bilder\\x", "Bilder\\"}) {
        EXPECT_FALSE(tree->setValueText(bad)) << bad;
    }
    EXPECT_EQ(tree->getSelectedIndex(), 5);
    EXPECT_TRUE(takeCommands().empty());
    // "" clears without a command, and so does an index out of range.
    EXPECT_TRUE(tree->setValueText(""));
    EXPECT_EQ(value(tree), "");
    tree->setSelectedIndex(-1, true);
    tree->setExpanded(0, true, true);  // already open
    EXPECT_TRUE(takeCommands().empty());
}

TEST_F(TreeListCtrlTest, PathTextsEscapeSlashesAndTheFirstIndexWins) {
    GuiTreeListCtrl* tree = addTree(300, 200);
    const int first = tree->addItem(-1, 1, {"a/b"});
    const int second = tree->addItem(-1, 2, {"a/b"});
    const int late = tree->addItem(second, 3, {"c\\d"});
    const int early = tree->addItem(first, 4, {"c\\d"});
    const int bare = tree->addItem(early, 5, {});
    EXPECT_EQ(tree->pathOf(late), "a\\/b/c\\\\d");
    EXPECT_EQ(tree->pathOf(bare), "a\\/b/c\\\\d/");
    // Both "c\d" items have the same path: the one added first is chosen, although the
    // other one's row comes first.
    EXPECT_LT(tree->getRowOfItem(early), tree->getRowOfItem(late));
    EXPECT_TRUE(tree->setValueText("a\\/b/c\\\\d"));
    EXPECT_EQ(tree->getSelectedIndex(), late);
    EXPECT_TRUE(tree->setValueText("a\\/b/c\\\\d/"));
    EXPECT_EQ(tree->getSelectedIndex(), bare);
    EXPECT_FALSE(tree->setValueText("a/b"));
}

TEST_F(TreeListCtrlTest, ScrollsLikeTheListBelowItsHeader) {
    GuiTreeListCtrl* tree = addTree(300, 200);
    tree->addColumn("Name", 280);
    const int folder = tree->addItem(-1, 1, {"Ordner"});
    for (int i = 0; i < 1000; ++i) {
        tree->addItem(folder, 100 + i, {"Datei " + std::to_string(i)});
    }
    const int lh = tree->getLineHeight();
    const int clientH = 200 - lh;
    EXPECT_TRUE(tree->isVScrollVisible());
    EXPECT_FALSE(tree->isHScrollVisible());
    // The bar starts below the header.
    EXPECT_EQ(tree->getVScrollThumbRect().y, Y + lh);
    send(mouseWheel(windowId(), X + 50, Y + 50, -2));
    EXPECT_EQ(tree->getScrollY(), 2 * lh);
    EXPECT_EQ(tree->hitTestRow(X + 5, Y + lh), 2);
    EXPECT_EQ(tree->hitTestRow(X + 5, Y + lh - 1), -1);  // the header is no row
    // Dragging the thumb far down ends at the last row.
    const SDL_Rect thumb = tree->getVScrollThumbRect();
    send(mouseDown(windowId(), thumb.x + 3, thumb.y + 3));
    send(mouseMotion(windowId(), thumb.x + 3, thumb.y + 5000));
    send(mouseUp(windowId(), thumb.x + 3, thumb.y + 5000));
    EXPECT_EQ(tree->getScrollY(), 1001 * lh - clientH);
    EXPECT_TRUE(takeCommands().empty());
    // Selecting scrolls the item into view; closing the folder clamps the offset.
    tree->setSelectedIndex(folder + 10, true);
    EXPECT_EQ(tree->getScrollY(), 10 * lh);
    tree->setExpanded(folder, false, false);
    EXPECT_EQ(tree->getScrollY(), 0);
    EXPECT_FALSE(tree->isVScrollVisible());
    // A hidden selection is not scrolled to.
    tree->ensureSelectionVisible();
    EXPECT_EQ(tree->getScrollY(), 0);
}

TEST_F(TreeListCtrlTest, DrawsHeaderIndentationTwistiesAndSelection) {
    GuiTreeListCtrl* tree = galleryTree();
    tree->setExpanded(4, false, false);
    tree->setSelectedIndex(2, false);  // Bericht.docx, row 1
    drawFrame();
    const int lh = tree->getLineHeight();
    SDL_Renderer* r = aw->renderer;
    EXPECT_TRUE(sameColor(readPixel(r, X + 100, Y + 2), HEADER_BG));
    EXPECT_TRUE(sameColor(readPixel(r, X + 299, Y + 2), GRID));       // after "Name"
    EXPECT_TRUE(sameColor(readPixel(r, X + 449, Y + 2), GRID));       // after "Typ"
    EXPECT_TRUE(sameColor(readPixel(r, X + 100, Y + lh - 1), GRID));  // header's bottom line
    EXPECT_TRUE(sameColor(readPixel(r, X + 299, Y + lh + 5), GRID));  // separator through the rows
    EXPECT_TRUE(sameColor(readPixel(r, X + 100, Y + lh + 2), LIGHT_GREY));
    // Dokumente is open: a minus, no vertical stroke. Archiv (row 3) is closed: a plus.
    const int ty0 = Y + lh + (lh - 8) / 2;
    EXPECT_TRUE(sameColor(readPixel(r, X + 4, ty0), TWISTY));
    EXPECT_TRUE(sameColor(readPixel(r, X + 7, ty0 + 4), TWISTY));
    EXPECT_TRUE(sameColor(readPixel(r, X + 8, ty0 + 3), LIGHT_GREY));
    const int ty3 = ty0 + 3 * lh;
    EXPECT_TRUE(sameColor(readPixel(r, X + 20, ty3), TWISTY));
    EXPECT_TRUE(sameColor(readPixel(r, X + 24, ty3 + 3), TWISTY));
    // The selected row is filled across the client width.
    EXPECT_TRUE(sameColor(readPixel(r, X + 600, Y + 2 * lh + 1), SELECTED));
    // Text starts after the indentation and the room of a twisty: Bericht.docx (depth 1) at
    // x + 4 + 16 + 16, Dokumente (depth 0) at x + 4 + 16.
    auto firstInk = [&](int top, SDL_Color bg) {
        for (int x = X + 12; x < X + 299; ++x) {
            for (int y = top + 2; y < top + lh - 2; ++y) {
                if (!sameColor(readPixel(r, x, y), bg)) {
                    return x;
                }
            }
        }
        return -1;
    };
    const int docsInk = firstInk(Y + lh, LIGHT_GREY);
    const int reportInk = firstInk(Y + 2 * lh, SELECTED);
    EXPECT_GE(docsInk, X + 20);
    EXPECT_LE(docsInk, X + 22);
    EXPECT_EQ(reportInk - docsInk, 16);
}

TEST_F(TreeListCtrlTest, ACellScrolledPartlyOutKeepsItsTextInsideIt) {
    GuiTreeListCtrl* tree = addTree(300, 100);
    tree->addColumn("A", 100);
    tree->addColumn("B", 400);
    tree->addItem(-1, 1, {std::string(40, 'W'), ""});
    SDL_SetModState(KMOD_LSHIFT);
    send(mouseWheel(windowId(), X + 50, Y + 50, -1));
    SDL_SetModState(KMOD_NONE);
    ASSERT_EQ(tree->getScrollX(), 40);
    drawFrame();
    const int lh = tree->getLineHeight();
    // Column A now ends at x + 60; the long text stops there.
    for (int x = X + 61; x < X + 100; ++x) {
        for (int y = Y + lh + 2; y < Y + 2 * lh - 2; ++y) {
            ASSERT_TRUE(sameColor(readPixel(aw->renderer, x, y), LIGHT_GREY)) << x << "," << y;
        }
    }
}

}  // namespace
