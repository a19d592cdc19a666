#pragma once

#include <vector>

#include "views/GuiTreeItem.h"

/// Which item of a tree shows in which row, with folders open and closed: the rows are the
/// items in depth-first order, leaving out everything under a closed folder.
///
/// Every question and every change costs time in the depth of the item and the logarithm
/// of its number of siblings, never in the number of items, so a tree of a million items
/// scrolls, opens a folder of ten thousand children and finds the row of an item at once.
///
/// The index reads the items' parents, children and open state from its owner's item list
/// and is told of every change; it never changes an item.
class GuiTreeRowIndex {
public:
    /// An index over items and the top-level item indices roots, both owned by the caller
    /// and kept alive as long as the index; it starts empty and learns each item through
    /// added().
    GuiTreeRowIndex(const std::vector<GuiTreeItem>& items, const std::vector<int>& roots);
    GuiTreeRowIndex(const GuiTreeRowIndex&) = delete;             ///< Not copyable.
    GuiTreeRowIndex& operator=(const GuiTreeRowIndex&) = delete;  ///< Not copyable.

    /// The item with the next index was appended to its parent's children (or to the roots).
    void added(int item);
    /// The item's expanded flag was changed.
    void expandedChanged(int item);
    /// Forgets every item, as after the owner's list was emptied.
    void clear();

    /// Rows shown.
    int rowCount() const { return mRootRows.total(); }
    /// The item shown in a row, -1 out of range.
    int itemAt(int row) const;
    /// The row of an item, -1 when it is hidden under a closed folder or out of range.
    int rowOf(int item) const;
    /// The item in the row below the item's row, -1 after the last row. The item must be shown.
    int next(int item) const;

private:
    // Each item keeps how many rows it takes when shown (itself and, when open, the rows of
    // its children), and each folder keeps a Fenwick tree over its children's row counts: the
    // row of an item is a sum of prefixes along its ancestors, and the item of a row is found
    // by descending from the top level, one prefix search per level.

    // Sums over the row counts of one folder's children: prefix sums and prefix searches in
    // logarithmic time; new children are appended at the end.
    class Fenwick {
    public:
        void append(int value);
        void add(int index, int delta);
        // Sum of the first count values.
        int prefix(int count) const;
        int total() const { return mTotal; }
        // The index whose range of rows holds row (0 <= row < total), and the sum before it.
        int find(int row, int& before) const;
        void clear();

    private:
        std::vector<int> mTree;  // 1-based Fenwick tree stored from index 0
        int mTotal = 0;
    };

    const std::vector<int>& childrenOf(int parent) const;
    Fenwick& rowsOf(int parent);
    const Fenwick& rowsOf(int parent) const;
    // The rows of an item's subtree changed by delta: its parent's sum follows, and so on up
    // while the parents are open.
    void changeRows(int item, int delta);

    const std::vector<GuiTreeItem>& mItems;
    const std::vector<int>& mRoots;
    std::vector<int> mPosition;       // index of each item among its parent's children
    std::vector<int> mRows;           // rows of each item's subtree when the item shows
    std::vector<Fenwick> mChildRows;  // per item: its children's row counts
    Fenwick mRootRows;
};
