/*
 * Maps rows to items for a tree whose items live in the owner's list. Each item's mRows holds 1,
 * plus the total of its children's counts when it is expanded. Each folder's Fenwick, with the
 * roots' in mRootRows, holds every child's mRows at that child's mPosition, whether or not the
 * folder is open. added() and expandedChanged() keep this true by passing each change up through
 * changeRows() until a closed folder or the top level absorbs it. itemAt() descends this structure
 * with one prefix search per level, and rowOf() climbs it summing prefixes. Items must be added in
 * index order, each after the owner has appended it to its parent's children.
 */
#include "views/GuiTreeRowIndex.h"

// ---------------------------------------------------------------------------------------
// Fenwick tree

void GuiTreeRowIndex::Fenwick::append(int value) {
    // Node n covers the values (n - lowbit(n), n]; all but the new one are already counted.
    const int n = static_cast<int>(mTree.size()) + 1;
    const int low = n & -n;
    // Example: the sixth value has lowbit 2, so its node is the value plus prefix(5) − prefix(4),
    // which is the fifth value. The fourth value has lowbit 4 and adds prefix(3) − prefix(0).
    // prefix() here sees only the n − 1 nodes already stored.
    mTree.push_back(value + prefix(n - 1) - prefix(n - low));
    mTotal += value;
}

void GuiTreeRowIndex::Fenwick::add(int index, int delta) {
    const int n = static_cast<int>(mTree.size());
    // index is 0-based. The walk starts at node index+1 and visits each node above it whose range
    // covers that value.
    for (int i = index + 1; i <= n; i += i & -i) {
        mTree[static_cast<size_t>(i - 1)] += delta;
    }
    mTotal += delta;
}

int GuiTreeRowIndex::Fenwick::prefix(int count) const {
    int sum = 0;
    // Dropping the lowest set bit each step sums disjoint ranges, at most about log2(count) + 1 of
    // them. A count of 0 gives 0.
    for (int i = count; i > 0; i -= i & -i) {
        sum += mTree[static_cast<size_t>(i - 1)];
    }
    return sum;
}

int GuiTreeRowIndex::Fenwick::find(int row, int& before) const {
    // Binary lifting: the longest prefix whose sum stays at or below row. Row counts are at
    // least 1, so the prefix sums grow strictly.
    const int n = static_cast<int>(mTree.size());
    // step becomes the largest power of two not above n. An empty tree leaves pos at 0.
    int step = 1;
    while (step * 2 <= n) {
        step *= 2;
    }
    int pos = 0;
    int rest = row;
    for (; step > 0; step /= 2) {
        const int next = pos + step;
        if (next <= n && mTree[static_cast<size_t>(next - 1)] <= rest) {
            pos = next;
            rest -= mTree[static_cast<size_t>(next - 1)];
        }
    }
    // Example: for values 1, 3, 1 and row 2, node 2 (sum 4) is too big and node 1 (sum 1) fits. So
    // pos is 1 and before is 1, and the second value covers rows 1 to 3.
    before = row - rest;
    return pos;
}

void GuiTreeRowIndex::Fenwick::clear() {
    // Swapping with an empty vector frees the storage, not only the elements.
    std::vector<int>().swap(mTree);
    mTotal = 0;
}

// ---------------------------------------------------------------------------------------
// Index

GuiTreeRowIndex::GuiTreeRowIndex(const std::vector<GuiTreeItem>& items, const std::vector<int>& roots)
    : mItems(items), mRoots(roots) {}

const std::vector<int>& GuiTreeRowIndex::childrenOf(int parent) const {
    return parent < 0 ? mRoots : mItems[static_cast<size_t>(parent)].children;
}

GuiTreeRowIndex::Fenwick& GuiTreeRowIndex::rowsOf(int parent) {
    return parent < 0 ? mRootRows : mChildRows[static_cast<size_t>(parent)];
}

const GuiTreeRowIndex::Fenwick& GuiTreeRowIndex::rowsOf(int parent) const {
    return parent < 0 ? mRootRows : mChildRows[static_cast<size_t>(parent)];
}

void GuiTreeRowIndex::added(int item) {
    const GuiTreeItem& it = mItems[static_cast<size_t>(item)];
    // The owner has already appended the item, so its place is the last one among its siblings.
    mPosition.push_back(static_cast<int>(childrenOf(it.parent).size()) - 1);
    // A new item has no children yet, so it takes one row whether open or not.
    mRows.push_back(1);
    mChildRows.emplace_back();
    // The parent's sums take the row even when the parent is closed, so opening it later finds the
    // count in total().
    rowsOf(it.parent).append(1);
    // Only an open parent's own count includes its children, so nothing above a closed parent
    // moves.
    if (it.parent >= 0 && mItems[static_cast<size_t>(it.parent)].expanded) {
        changeRows(it.parent, 1);
    }
}

void GuiTreeRowIndex::expandedChanged(int item) {
    const int children = rowsOf(item).total();
    const bool expanded = mItems[static_cast<size_t>(item)].expanded;
    // The item's own row count says whether its children were counted before.
    const int delta = (expanded ? 1 + children : 1) - mRows[static_cast<size_t>(item)];
    changeRows(item, delta);
}

void GuiTreeRowIndex::changeRows(int item, int delta) {
    // delta never changes inside the loop, so the loop ends only at the return below. A zero delta
    // touches nothing.
    while (delta != 0) {
        mRows[static_cast<size_t>(item)] += delta;
        const int parent = mItems[static_cast<size_t>(item)].parent;
        rowsOf(parent).add(mPosition[static_cast<size_t>(item)], delta);
        // The top level, or a closed parent, takes the change in its sums but not in a row count
        // of its own, so the walk stops there.
        if (parent < 0 || !mItems[static_cast<size_t>(parent)].expanded) {
            return;
        }
        item = parent;
    }
}

void GuiTreeRowIndex::clear() {
    // mItems and mRoots stay bound, so the next added() must be item 0.
    std::vector<int>().swap(mPosition);
    std::vector<int>().swap(mRows);
    std::vector<Fenwick>().swap(mChildRows);
    mRootRows.clear();
}

int GuiTreeRowIndex::itemAt(int row) const {
    if (row < 0 || row >= rowCount()) {
        return -1;
    }
    int parent = -1;
    for (;;) {
        int before = 0;
        const int pos = rowsOf(parent).find(row, before);
        // find() needs row below the folder's total. The range check above keeps it there, and so
        // does descending only into items whose count is above 1.
        const int item = childrenOf(parent)[static_cast<size_t>(pos)];
        row -= before;
        // Example: roots A (closed) and B (open, with one-row children C and D) give rows A, B, C,
        // D. itemAt(3) finds B with before 1, which leaves 2, then steps past B's row to 1 and
        // finds D with before 1.
        if (row == 0) {
            return item;
        }
        // Below the item's own row come its children's rows.
        row -= 1;
        parent = item;
    }
}

int GuiTreeRowIndex::rowOf(int item) const {
    if (item < 0 || item >= static_cast<int>(mRows.size())) {
        return -1;
    }
    int row = 0;
    for (int node = item; node >= 0;) {
        const int parent = mItems[static_cast<size_t>(node)].parent;
        // The prefix counts the earlier siblings' rows. For D above, that is 1 from C, plus 1 for
        // B's own row, then 1 from A at the top, giving 3.
        row += rowsOf(parent).prefix(mPosition[static_cast<size_t>(node)]);
        if (parent >= 0) {
            if (!mItems[static_cast<size_t>(parent)].expanded) {
                return -1;
            }
            row += 1;
        }
        node = parent;
    }
    return row;
}

int GuiTreeRowIndex::next(int item) const {
    const GuiTreeItem& it = mItems[static_cast<size_t>(item)];
    // This reads the children list and the flag, not the counts, so an open empty folder falls
    // through to the sibling search.
    if (it.expanded && !it.children.empty()) {
        return it.children.front();
    }
    // Climbs from the item itself to the nearest one with a later sibling, and that sibling is the
    // next row. Past the last root the result is -1.
    for (int node = item; node >= 0; node = mItems[static_cast<size_t>(node)].parent) {
        const std::vector<int>& siblings = childrenOf(mItems[static_cast<size_t>(node)].parent);
        const size_t pos = static_cast<size_t>(mPosition[static_cast<size_t>(node)]) + 1;
        if (pos < siblings.size()) {
            return siblings[pos];
        }
    }
    return -1;
}
