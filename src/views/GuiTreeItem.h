#pragma once

#include <string>
#include <vector>

/// One item of a tree list: its cell texts and its place in the tree. Items are kept in the
/// order they were added and referred to by that index; parents always come before their
/// children.
struct GuiTreeItem {
    int id = 0;                        ///< The caller's identifier, reported in commands.
    std::vector<std::string> columns;  ///< Cell texts, UTF-8; the first is the tree label.
    int parent = -1;                   ///< Index of the parent item, -1 for a top-level item.
    std::vector<int> children;         ///< Child indices in the order they were added.
    bool expanded = true;              ///< The children show (new items start open).
    int depth = 0;                     ///< 0 for top-level items, the parent's depth + 1 otherwise.
};
