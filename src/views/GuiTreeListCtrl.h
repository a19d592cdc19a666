#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <string>
#include <vector>

#include "views/GuiRowView.h"
#include "views/GuiTreeItem.h"
#include "views/GuiTreeRowIndex.h"

/// A tree of items shown as rows with several columns: an optional header with the column
/// titles, indentation by depth, a twisty (a box with a plus or minus) in front of items
/// that have children, one selected item, and scroll bars like the list control's.
/// Selecting or expanding an item by the mouse sends GUI_CMD_TREELIST_SELECTED or
/// GUI_CMD_TREELIST_EXPANDED with the item's id (as the command's param). The value text is
/// the selected item's path of first-column texts, so scripts select deep items by path.
/// While it has the focus, Up, Down, Page Up, Page Down, Home and End move the selection over
/// the rows shown (reported when it moved); Left folds an unfolded row or else goes to the
/// parent, Right unfolds a folded row or else goes to the first child, as file managers do.
///
/// It stays fast with many items: adding, expanding and collapsing cost time independent of
/// the item count, and the layout, events and drawing look only at the rows in view.
// Which item shows in which row is kept by a row index (GuiTreeRowIndex); the texts in view
// come from the shared texture cache of GuiTextPainter.
class GuiTreeListCtrl : public GuiRowView {
public:
    /// One column: its header title and width in pixels.
    struct Column {
        std::string title;  ///< Header text, UTF-8; may be empty.
        int width;          ///< Width in pixels.
    };
    /// One item of the tree (see GuiTreeItem).
    using Item = GuiTreeItem;
    static constexpr int INDENT_PX = 16;    ///< Indentation per depth level, in pixels.
    static constexpr int TWISTY_SIZE = 8;   ///< Side of the twisty's box, in pixels.
    static constexpr int CELL_PADDING = 4;  ///< Text distance from a cell's left edge, in pixels.

    /// An empty tree without columns at x, y (pixels in the window), width by height, filled
    /// with color, texts drawn in black in font (not owned, kept alive as long as the tree;
    /// without a font no text is drawn). Rows are as high as GuiRowGeometry::textRowHeight()
    /// gives.
    GuiTreeListCtrl(GuiObject* parent, int id, int x, int y, int width, int height, SDL_Color color,
                    TTF_Font* font);

    // Columns. Without any there is no header and the first cells fill the width.
    /// Appends a column of width pixels titled title; returns its index. The first column
    /// makes the header show.
    int addColumn(const std::string& title, int width);
    /// Sets the width of a column in pixels; nothing for an index out of range.
    void setColumnWidth(int index, int width);
    /// Number of columns.
    int getColumnCount() const { return static_cast<int>(mColumns.size()); }
    /// The column at index, null out of range; valid until columns are added.
    const Column* getColumn(int index) const;

    // Items. Indices are the order in which items were added.
    /// Appends an item with these cell texts under the item parentIndex and returns its
    /// index. A parent index outside the items makes a top-level item; new items are
    /// expanded. Reports nothing.
    int addItem(int parentIndex, int id, std::vector<std::string> columns);
    /// Removes every item and the selection and scrolls back to the top; reports nothing.
    void clear();
    /// Makes room for count items in all, so that adding many is faster.
    void reserve(size_t count);
    /// Number of items, shown or not.
    int getItemCount() const { return static_cast<int>(mItems.size()); }
    /// The item at index, null out of range; valid until items are added or cleared.
    const Item* getItem(int index) const;
    /// The selected item, null without selection; valid until items are added or cleared.
    const Item* getSelectedItem() const { return getItem(mSelectedIndex); }
    /// Index of the selected item, -1 without selection.
    int getSelectedIndex() const { return mSelectedIndex; }
    /// Id of the selected item, -1 without selection.
    int getSelectedId() const;
    /// Out of range clears the selection without a command; otherwise selects the item,
    /// scrolls it into view (when its row shows) and, with notify, sends
    /// GUI_CMD_TREELIST_SELECTED (also when it was selected already).
    void setSelectedIndex(int index, bool notify);
    /// Opens or closes an item's children. Nothing when out of range or unchanged; otherwise,
    /// with notify, sends GUI_CMD_TREELIST_EXPANDED.
    void setExpanded(int index, bool expanded, bool notify);
    /// Whether the item is expanded; false out of range.
    bool isExpanded(int index) const;
    /// Closes an expanded item, opens a closed one, as setExpanded() does.
    void toggleExpanded(int index, bool notify) { setExpanded(index, !isExpanded(index), notify); }

    // Scrolling and geometry, in pixels and window coordinates (more in GuiRowView; the
    // header scrolls sideways with the rows and is as high as a row).
    /// Scrolls the least that shows the selected row whole; nothing without selection or
    /// when the selected item is hidden under a closed one.
    void ensureSelectionVisible();
    /// The row height when there are columns, else 0.
    int getHeaderHeight() const { return mColumns.empty() ? 0 : mLineHeight; }
    /// Number of rows shown: the items not hidden under a closed one.
    int getVisibleRowCount() const { return mRowIndex.rowCount(); }
    /// The item shown in a row, -1 out of range.
    int getItemIndexAtRow(int row) const { return mRowIndex.itemAt(row); }
    /// The row of an item, -1 when it is hidden or out of range.
    int getRowOfItem(int index) const { return mRowIndex.rowOf(index); }
    /// The row at a window point in the client area below the header, or -1.
    int hitTestRow(int x, int y) const;
    /// Whether window x lies on the item's twisty (only items with children, only with columns).
    bool hitTestTwisty(int x, int index) const;
    /// The item's path: first-column texts from the top down, joined by "/", with every slash
    /// and backslash in a text escaped by a backslash.
    std::string pathOf(int index) const;

    // GuiObject.
    const char* className() const override { return "GuiTreeListCtrl"; }
    void render(SDL_Renderer* renderer) override;
    void onMouseDown(GuiEvent& ge, const SDL_MouseButtonEvent& e) override;
    void onKeyDown(GuiEvent& ge, const SDL_KeyboardEvent& e) override;
    /// The selected item's path (see pathOf()), empty without selection; always true.
    bool getValueText(std::string& out) const override;
    /// Selects the first item (in index order) with this path, expanding its ancestors; each
    /// expansion and the selection are reported. "" clears the selection without a command;
    /// an unknown path is refused (false).
    bool setValueText(const std::string& text) override;
    /// "N" as a key: the first cell of the Nth row shown (folded rows are not counted);
    /// "N.C": its cell in column C (empty when the item has no text there). False for a row
    /// out of range or a column the tree lacks.
    bool getValueTextOf(const std::string& key, std::string& out) const override;

protected:
    // GuiRowView: the rows shown, as wide as the columns, below the header.
    int rowCount() const override { return mRowIndex.rowCount(); }
    int contentWidth() const override { return totalColumnWidth(); }
    SDL_Rect rowArea() const override;

private:
    int totalColumnWidth() const;
    void drawHeader(SDL_Renderer* renderer, const GuiRowGeometry& g);
    void drawRows(SDL_Renderer* renderer, const GuiRowGeometry& g);
    void drawTwisty(SDL_Renderer* renderer, int tx, int top, bool expanded, const SDL_Rect& cell);
    void drawText(SDL_Renderer* renderer, const std::string& text, SDL_Color color, int x, int top);
    int findPath(const std::string& path) const;
    void sendCommand(int cmd, int index);
    // Keys: the item itself when its row is shown, else its nearest shown ancestor.
    int shownItem(int index) const;
    // Selects for the user: reported when the selection moved, kept in view either way.
    void selectByUser(int index);
    void moveByRows(SDL_Keycode key);
    void foldOrGoUp();
    void unfoldOrGoDown();

    std::vector<Column> mColumns;
    std::vector<Item> mItems;
    std::vector<int> mRoots;
    GuiTreeRowIndex mRowIndex{mItems, mRoots};
    SDL_Color mHeaderBg{225, 225, 225, 255};
    SDL_Color mHeaderFg{0, 0, 0, 255};
    SDL_Color mGridColor{210, 210, 210, 255};
    SDL_Color mTwistyColor{90, 90, 90, 255};
};
