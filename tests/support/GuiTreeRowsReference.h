#pragma once

#include <vector>

#include "views/GuiTreeItem.h"

// The rows of a tree computed the plain way: a depth-first walk over every item that is
// shown, made anew after each change. It is the yardstick the tree's row index is checked
// against, and the baseline of the benchmarks.
class GuiTreeRowsReference {
public:
    static std::vector<int> visibleOrder(const std::vector<GuiTreeItem>& items,
                                         const std::vector<int>& roots);
};
