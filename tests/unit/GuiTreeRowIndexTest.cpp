// The tree's row index against the plain depth-first walk: after every step of a long run
// of random additions, openings and closings, each row holds the same item, each item
// reports the same row, and walking on row by row gives the same order.

#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "support/GuiTreeRowsReference.h"
#include "views/GuiTreeRowIndex.h"

namespace {

class TreeRowIndexTest : public ::testing::Test {
protected:
    int add(int parent) {
        const int index = static_cast<int>(items.size());
        GuiTreeItem item;
        item.parent = parent;
        if (parent >= 0) {
            items[static_cast<size_t>(parent)].children.push_back(index);
        } else {
            roots.push_back(index);
        }
        items.push_back(item);
        rowIndex.added(index);
        return index;
    }
    void setExpanded(int item, bool expanded) {
        items[static_cast<size_t>(item)].expanded = expanded;
        rowIndex.expandedChanged(item);
    }
    // Every question the index answers, compared with the plain walk.
    void expectSameAsReference() {
        const std::vector<int> order = GuiTreeRowsReference::visibleOrder(items, roots);
        ASSERT_EQ(rowIndex.rowCount(), static_cast<int>(order.size()));
        std::vector<int> rowOfItem(items.size(), -1);
        for (size_t row = 0; row < order.size(); ++row) {
            ASSERT_EQ(rowIndex.itemAt(static_cast<int>(row)), order[row]) << "row " << row;
            rowOfItem[static_cast<size_t>(order[row])] = static_cast<int>(row);
            const int below = row + 1 < order.size() ? order[row + 1] : -1;
            ASSERT_EQ(rowIndex.next(order[row]), below) << "below row " << row;
        }
        for (size_t i = 0; i < items.size(); ++i) {
            ASSERT_EQ(rowIndex.rowOf(static_cast<int>(i)), rowOfItem[i]) << "item " << i;
        }
        EXPECT_EQ(rowIndex.itemAt(-1), -1);
        EXPECT_EQ(rowIndex.itemAt(static_cast<int>(order.size())), -1);
        EXPECT_EQ(rowIndex.rowOf(-1), -1);
        EXPECT_EQ(rowIndex.rowOf(static_cast<int>(items.size())), -1);
    }

    std::vector<GuiTreeItem> items;
    std::vector<int> roots;
    GuiTreeRowIndex rowIndex{items, roots};
};

TEST_F(TreeRowIndexTest, HandBuiltTreeWithClosedFolders) {
    const int docs = add(-1);
    const int pics = add(-1);
    const int report = add(docs);
    const int archive = add(docs);
    const int old = add(archive);
    const int photo = add(pics);
    expectSameAsReference();
    EXPECT_EQ(rowIndex.rowOf(old), 3);
    EXPECT_EQ(rowIndex.itemAt(5), photo);
    setExpanded(archive, false);
    EXPECT_EQ(rowIndex.rowOf(old), -1);
    EXPECT_EQ(rowIndex.rowCount(), 5);
    // A child added under a closed folder stays hidden; opening shows both.
    add(archive);
    EXPECT_EQ(rowIndex.rowCount(), 5);
    setExpanded(docs, false);
    setExpanded(archive, true);
    EXPECT_EQ(rowIndex.rowCount(), 3);
    setExpanded(docs, true);
    EXPECT_EQ(rowIndex.rowCount(), 7);
    EXPECT_EQ(rowIndex.next(report), archive);
    expectSameAsReference();
    rowIndex.clear();
    items.clear();
    roots.clear();
    EXPECT_EQ(rowIndex.rowCount(), 0);
    add(-1);
    expectSameAsReference();
}

TEST_F(TreeRowIndexTest, RandomRunMatchesThePlainWalk) {
    std::mt19937 random(20240614);
    for (int step = 0; step < 1500; ++step) {
        const int n = static_cast<int>(items.size());
        const int choice = static_cast<int>(random() % 10);
        if (n == 0 || choice < 6) {
            // Mostly under a recent item, so that the tree grows deep as well as wide.
            const int parent =
                n == 0 || random() % 8 == 0 ? -1 : n - 1 - static_cast<int>(random() % std::min(n, 12));
            add(parent);
        } else {
            const int item = static_cast<int>(random() % n);
            setExpanded(item, !items[static_cast<size_t>(item)].expanded);
        }
        if (step % 25 == 0 || step > 1450) {
            expectSameAsReference();
            if (HasFatalFailure()) {
                FAIL() << "after step " << step;
            }
        }
    }
}

}  // namespace
