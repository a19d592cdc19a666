// Box and grid sizers: the integer arithmetic of minima, shares and placement.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/GuiObject.h"
#include "layout/GuiBoxSizer.h"
#include "layout/GuiGridSizer.h"

namespace {

// Test widget created at -999,-999, so a widget the sizer never places keeps that position.
// refreshLayout only counts its calls, and the box table compares that count with the number of
// layouts.
struct Box : GuiObject {
    Box(int w, int h) : GuiObject(nullptr, -1, -999, -999, w, h, SDL_Color{}) {}
    void handleEvent(GuiEvent&) override {}
    void refreshLayout() override { ++layouts; }
    int layouts = 0;
};

// Describes one widget to add: w and h become its size at adding, and the other three fields go
// unchanged to add().
struct ItemSpec {
    int w, h;
    int proportion;
    unsigned flags;
    int border;
};

struct Placed {
    int x, y, w, h;
};

// Owns the test widgets while the sizer holds only their raw pointers, so a Boxes must outlive
// every layout call on its sizer.
struct Boxes {
    std::vector<std::unique_ptr<Box>> all;
    void addTo(GuiSizer& sizer, const std::vector<ItemSpec>& items) {
        for (const ItemSpec& s : items) {
            all.push_back(std::make_unique<Box>(s.w, s.h));
            sizer.add(all.back().get(), s.proportion, s.flags, s.border);
        }
    }
    // Compares widget i with want[i] for each entry of want, so want must not be longer than all.
    // The result is empty when everything matches; otherwise it lists the actual rectangle of each
    // mismatch, so the failure message shows it.
    std::string check(const std::vector<Placed>& want) const {
        std::string errors;
        for (size_t i = 0; i < want.size(); ++i) {
            const Box& b = *all[i];
            const Placed& p = want[i];
            if (b.mX != p.x || b.mY != p.y || b.mWidth != p.w || b.mHeight != p.h) {
                errors += " item " + std::to_string(i) + " at " + std::to_string(b.mX) + "," +
                          std::to_string(b.mY) + " " + std::to_string(b.mWidth) + "x" +
                          std::to_string(b.mHeight);
            }
        }
        return errors;
    }
};

struct BoxCase {
    const char* name;
    GuiSizerOrientation orientation;
    int spacing;
    std::vector<ItemSpec> items;
    int minW, minH;
    std::vector<SDL_Rect> layouts;  // laid out in order; the last one is checked
    std::vector<Placed> want;
};

TEST(GuiBoxSizer, Table) {
    // Across the axis, an item without this flag keeps its size and is centred with integer
    // division. In "centred across", (31 - 20) / 2 = 5 puts it at y 12. In "larger than the cell",
    // (20 - 41) / 2 truncates to -10.
    const unsigned EXP = GUI_SIZER_EXPAND;
    // With these flags the border lies only on the left and top. In "left and top border", 30 x 20
    // plus 6 gives the minimum 36 x 26, and the widget sits at 10 + 6 = 16 on both axes.
    const unsigned LT = GUI_SIZER_LEFT | GUI_SIZER_TOP;
    // The first case gives a minimum of 50 + 4 + 30 = 84 and extra 200 - 84 = 116. Proportion 1 of
    // 3 gets 116 / 3 = 38 by truncation, and the last proportional item gets the remaining 78, so
    // the widths are 88 and 108, the second starting at 88 + 4. With proportions 3, -2 and 1, only
    // 4 counts: 40 extra gives 30 to the first, nothing to the second and the rest, 10, to the
    // third.
    const BoxCase cases[] = {
        {"proportions 1 and 2 share 116",
         GUI_SIZER_HORIZONTAL,
         4,
         {{50, 20, 1, 0, 0}, {30, 20, 2, 0, 0}},
         84,
         20,
         {{0, 0, 200, 20}},
         {{0, 0, 88, 20}, {92, 0, 108, 20}}},
        {"rest to the last proportional item",
         GUI_SIZER_HORIZONTAL,
         0,
         {{10, 5, 1, 0, 0}, {10, 5, 1, 0, 0}, {10, 5, 1, 0, 0}},
         30,
         5,
         {{100, 50, 40, 5}},
         {{100, 50, 13, 5}, {113, 50, 13, 5}, {126, 50, 14, 5}}},
        {"too small: nothing shrinks, items overflow",
         GUI_SIZER_HORIZONTAL,
         5,
         {{50, 10, 1, 0, 0}, {60, 10, 0, 0, 0}},
         115,
         10,
         {{0, 0, 80, 10}},
         {{0, 0, 50, 10}, {55, 0, 60, 10}}},
        // The sizer's own stretching is no minimum: shrunk again, the first layout comes back.
        {"a grown widget shrinks back",
         GUI_SIZER_HORIZONTAL,
         0,
         {{50, 10, 1, 0, 0}, {30, 10, 0, 0, 0}},
         80,
         10,
         {{0, 0, 100, 10}, {0, 0, 200, 10}, {0, 0, 100, 10}},
         {{0, 0, 70, 10}, {70, 0, 30, 10}}},
        {"centred across, truncating",
         GUI_SIZER_HORIZONTAL,
         0,
         {{40, 20, 0, 0, 0}, {40, 20, 0, EXP, 0}},
         80,
         20,
         {{0, 7, 80, 31}},
         {{0, 12, 40, 20}, {40, 7, 40, 31}}},
        {"larger than the cell: negative offset",
         GUI_SIZER_HORIZONTAL,
         0,
         {{10, 41, 0, 0, 0}},
         10,
         41,
         {{0, 0, 10, 20}},
         {{0, -10, 10, 41}}},
        {"vertical with spacing",
         GUI_SIZER_VERTICAL,
         2,
         {{30, 20, 0, 0, 0}, {30, 20, 1, EXP, 0}},
         30,
         42,
         {{0, 0, 100, 100}},
         {{35, 0, 30, 20}, {0, 22, 100, 78}}},
        {"left and top border",
         GUI_SIZER_VERTICAL,
         0,
         {{30, 20, 0, LT, 6}},
         36,
         26,
         {{10, 10, 36, 26}},
         {{16, 16, 30, 20}}},
        {"all borders with expand",
         GUI_SIZER_HORIZONTAL,
         4,
         {{60, 25, 0, GUI_SIZER_ALL, 4}, {60, 25, 1, GUI_SIZER_ALL, 4}, {60, 25, 0, GUI_SIZER_ALL, 4}},
         212,
         33,
         {{10, 228, 280, 70}},
         {{14, 250, 60, 25}, {86, 250, 128, 25}, {226, 250, 60, 25}}},
        {"negative proportions take no share",
         GUI_SIZER_HORIZONTAL,
         0,
         {{10, 5, 3, 0, 0}, {10, 5, -2, 0, 0}, {10, 5, 1, 0, 0}},
         30,
         5,
         {{0, 0, 70, 5}},
         {{0, 0, 40, 5}, {40, 0, 10, 5}, {50, 0, 20, 5}}},
    };
    // The outputs start at -1 so that an unwritten value fails. Every rectangle in layouts is
    // applied before the check, so "a grown widget shrinks back" shows that the minima come from
    // adding and not from the 200 wide layout.
    for (const BoxCase& c : cases) {
        GuiBoxSizer sizer(c.orientation, c.spacing);
        Boxes boxes;
        boxes.addTo(sizer, c.items);
        int w = -1, h = -1;
        sizer.getMinSize(w, h);
        EXPECT_EQ(w, c.minW) << c.name;
        EXPECT_EQ(h, c.minH) << c.name;
        // In "all borders with expand", each slot is 60 + 8 wide, so 3 x 68 + 2 x 4 = 212. All 68
        // extra go to the proportional middle slot, now 136 wide, whose widget gets 136 - 8 = 128
        // at 82 + 4 = 86. Across, (70 - 8 - 25) / 2 = 18 puts the widgets at 228 + 4 + 18 = 250.
        for (const SDL_Rect& r : c.layouts) {
            sizer.layout(r.x, r.y, r.w, r.h);
        }
        EXPECT_EQ(boxes.check(c.want), "") << c.name;
        // Only the first widget's count is checked: one refreshLayout per layout call.
        EXPECT_EQ(boxes.all[0]->layouts, static_cast<int>(c.layouts.size()))
            << c.name << ": refreshLayout per layout";
    }
}

// The program may give a widget another minimum, also inside a nested sizer.
TEST(GuiBoxSizer, SetMinSizeReplacesTheSizeAtAdding) {
    GuiBoxSizer outer(GUI_SIZER_VERTICAL, 0);
    // The test never deletes inner after handing it to outer.
    auto* inner = new GuiBoxSizer(GUI_SIZER_HORIZONTAL, 0);
    Boxes boxes;
    boxes.addTo(*inner, {{50, 10, 0, 0, 0}, {30, 10, 1, 0, 0}});
    outer.add(inner, 0, 0, 0);
    Box stranger(5, 5);
    // A widget in neither sizer is refused; the first box is found inside the nested sizer.
    EXPECT_FALSE(outer.setMinSize(&stranger, 1, 1));
    ASSERT_TRUE(outer.setMinSize(boxes.all[0].get(), 20, 12));
    int w = -1, h = -1;
    // After the replacement, the inner row is 20 + 30 = 50 wide, and the new height 12 becomes the
    // minimum height.
    outer.getMinSize(w, h);
    EXPECT_EQ(w, 50);
    EXPECT_EQ(h, 12);
    // The inner row receives the whole 100 width, so the proportional second box takes 100 - 50 =
    // 50 more and becomes 80 wide. Both boxes stay 10 high in the 12 high row, centred at (12 -
    // 10) / 2 = 1.
    outer.layout(0, 0, 100, 12);
    EXPECT_EQ(boxes.check({{0, 1, 20, 10}, {20, 1, 80, 10}}), "");
}

struct GridCase {
    const char* name;
    int rows, cols, vgap, hgap;
    std::vector<ItemSpec> items;
    int minW, minH;
    SDL_Rect area;
    std::vector<Placed> want;
};

TEST(GuiGridSizer, Table) {
    const unsigned EXP = GUI_SIZER_EXPAND;
    // A 10 x 10 expanding grid item that fills its cell.
    const ItemSpec ten{10, 10, 0, EXP, 0};
    // In the first case, extra 8 / 3 gives 2 per column, and the remainder goes one each to the
    // first columns, giving 3, 3, 2. In the second case, the fifth item counts toward column 0's
    // width (40, so the minimum is 50) but not toward the height, since both rows are full, and it
    // keeps its -999 position.
    const GridCase cases[] = {
        {"3 columns, 7 items make 3 rows; extra 8 gives 3, 3, 2",
         0,
         3,
         0,
         0,
         {ten, ten, ten, ten, ten, ten, ten},
         30,
         30,
         {0, 0, 38, 30},
         {{0, 0, 13, 10},
          {13, 0, 13, 10},
          {26, 0, 12, 10},
          {0, 10, 13, 10},
          {13, 10, 13, 10},
          {26, 10, 12, 10},
          {0, 20, 13, 10}}},
        {"fifth item of a 2 x 2 grid widens column 0 but gets no place",
         2,
         2,
         0,
         0,
         {ten, ten, ten, ten, {40, 99, 0, EXP, 0}},
         50,
         20,
         {0, 0, 50, 20},
         {{0, 0, 40, 10}, {40, 0, 10, 10}, {0, 10, 40, 10}, {40, 10, 10, 10}, {-999, -999, 40, 99}}},
        {"gaps and extra rows",
         2,
         0,
         4,
         6,
         {ten, ten, ten, {20, 15, 0, 0, 0}},
         36,
         29,
         {100, 100, 40, 34},
         {{100, 100, 12, 13}, {118, 100, 22, 13}, {100, 117, 12, 17}, {119, 118, 20, 15}}},
        {"no counts: one row",
         0,
         0,
         0,
         0,
         {ten, {5, 30, 0, 0, 0}},
         15,
         30,
         {0, 0, 15, 30},
         {{0, 0, 10, 30}, {10, 0, 5, 30}}},
        {"border of a grid cell",
         1,
         1,
         0,
         0,
         {{10, 10, 0, GUI_SIZER_LEFT | GUI_SIZER_TOP, 6}},
         16,
         16,
         {0, 0, 16, 16},
         {{6, 6, 10, 10}}},
    };
    for (const GridCase& c : cases) {
        // A count of 0 is derived from the number of items. Three columns with 7 items make 3
        // rows, 2 rows with 4 items make 2 columns, and with both at 0 every item lies in one row.
        GuiGridSizer sizer(c.rows, c.cols, c.vgap, c.hgap);
        Boxes boxes;
        boxes.addTo(sizer, c.items);
        int w = -1, h = -1;
        sizer.getMinSize(w, h);
        EXPECT_EQ(w, c.minW) << c.name;
        EXPECT_EQ(h, c.minH) << c.name;
        // In "gaps and extra rows", columns of 10 and 20 with hgap 6 give 36, and rows of 10 and
        // 15 with vgap 4 give 29. The extra 4 and 5 split as 2, 2 and 3, 2, so the columns are 12
        // and 22 wide and the rows 13 and 17 high. The non-expanding 20 x 15 item is centred one
        // pixel into its cell at 119, 118.
        sizer.layout(c.area.x, c.area.y, c.area.w, c.area.h);
        EXPECT_EQ(boxes.check(c.want), "") << c.name;
    }
}

// Both kinds of sizer report 0 x 0 when empty, and a layout of an empty sizer has to return
// without placing anything.
TEST(GuiSizer, EmptySizersHaveNoSize) {
    GuiBoxSizer box(GUI_SIZER_HORIZONTAL, 4);
    GuiGridSizer grid(0, 0, 4, 4);
    for (GuiSizer* s : {static_cast<GuiSizer*>(&box), static_cast<GuiSizer*>(&grid)}) {
        int w = -1, h = -1;
        s->getMinSize(w, h);
        EXPECT_EQ(w, 0);
        EXPECT_EQ(h, 0);
        s->layout(0, 0, 100, 100);
    }
}

// The sizer page of the gallery: a grid and a column side by side, each with a border.
TEST(GuiSizer, NestedSizersAreOwnedAndLaidOutInTheirCell) {
    Boxes boxes;
    // grid and column are allocated with new and handed to page; the test never deletes them.
    auto* grid = new GuiGridSizer(2, 3, 4, 4);
    boxes.addTo(*grid, std::vector<ItemSpec>(6, ItemSpec{60, 25, 0, GUI_SIZER_EXPAND, 0}));
    auto* column = new GuiBoxSizer(GUI_SIZER_VERTICAL, 4);
    Boxes stack;
    stack.addTo(*column, std::vector<ItemSpec>(2, ItemSpec{60, 25, 1, GUI_SIZER_EXPAND, 0}));
    GuiBoxSizer page(GUI_SIZER_HORIZONTAL, 4);
    // Proportions 3 and 1 split the page's extra width between the two slots.
    page.add(grid, 3, GUI_SIZER_ALL | GUI_SIZER_EXPAND, 6);
    page.add(column, 1, GUI_SIZER_ALL | GUI_SIZER_EXPAND, 6);
    int w = 0, h = 0;
    page.getMinSize(w, h);
    // Grid 188 x 54 and column 60 x 54, each with 12 of borders, 4 between them.
    EXPECT_EQ(w, 200 + 4 + 72);
    // The minimum height is 54 plus 6 above and below.
    EXPECT_EQ(h, 66);
    page.layout(0, 0, 616, 120);
    // Extra 340: the grid's slot gets 255 (85 per column), the column's 85.
    EXPECT_EQ(boxes.check({{6, 6, 145, 52}, {155, 6, 145, 52}, {304, 6, 145, 52}, {6, 62, 145, 52}}), "");
    // The column's slot starts at 455 + 4 and its boxes at 459 + 6 = 465, each 60 + 85 wide. Its
    // 108 high inner area leaves 54 extra, 27 for each proportional box, so the boxes are 52 high
    // with the second at 6 + 52 + 4.
    EXPECT_EQ(stack.check({{465, 6, 145, 52}, {465, 62, 145, 52}}), "");
}

}  // namespace
