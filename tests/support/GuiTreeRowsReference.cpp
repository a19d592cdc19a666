#include "support/GuiTreeRowsReference.h"

std::vector<int> GuiTreeRowsReference::visibleOrder(const std::vector<GuiTreeItem>& items,
                                                    const std::vector<int>& roots) {
    std::vector<int> order;
    // An explicit stack, so that a deep tree cannot exhaust the call stack.
    std::vector<int> pending(roots.rbegin(), roots.rend());
    while (!pending.empty()) {
        const int index = pending.back();
        pending.pop_back();
        order.push_back(index);
        const GuiTreeItem& item = items[static_cast<size_t>(index)];
        if (item.expanded) {
            pending.insert(pending.end(), item.children.rbegin(), item.children.rend());
        }
    }
    return order;
}
