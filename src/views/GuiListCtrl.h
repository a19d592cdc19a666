#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <string>
#include <unordered_map>

#include "views/GuiLabelWidths.h"
#include "views/GuiRowView.h"
#include "zentak/zkPodArray.h"
#include "zentak/zkStringPool.h"

/// A single-column list of text items with one selected item, scroll bars that appear when
/// needed, wheel scrolling and thumb dragging. A click on a row (also the selected one), and
/// a key or a setValueText that changed the selection, is reported as GUI_CMD_LIST_SELECTED
/// with the row (-1 for none); a double click on a row or Return on the selected one as
/// GUI_CMD_LIST_ACTIVATED with the row. The row is the command's param. setSelectedIndex,
/// the program's, reports nothing. While it has the focus, Up, Down, Page Up, Page Down, Home
/// and End move the selection and keep it in view.
///
/// It stays fast with a million items: each label is measured once, when it is added, and
/// the layout, events and drawing look only at the rows in view.
// The labels are measured from the font's width table, the widest is kept as labels come and
// go (GuiLabelWidths), and the labels in view come from the shared texture cache of
// GuiTextPainter.
class GuiListCtrl : public GuiRowView {
public:
    /// One entry of the list.
    struct Item {
        int id;             ///< The caller's identifier.
        std::string label;  ///< The text shown, UTF-8.
    };
    /// An empty list at x, y (pixels in the window), width by height, filled with color,
    /// labels drawn in black in font (not owned, kept alive as long as the list; without a
    /// font no text is drawn). Rows are as high as GuiRowGeometry::textRowHeight() gives.
    GuiListCtrl(GuiObject* parent, int id, int x, int y, int width, int height, SDL_Color color,
                TTF_Font* font);
    /// An empty list without parent and id -1 at rect: white, in the default font.
    explicit GuiListCtrl(SDL_Rect rect);

    // Items. Indices are positions in display order.
    /// Appends an item and returns its index; the selection stays.
    int addItem(int id, std::string label);
    /// Inserts before index (appends when index is the count or beyond); returns its index.
    /// The selection follows its item.
    int insertItem(int index, int id, std::string label);
    /// Removes one item; the selection follows its item or goes with it. Nothing for an index
    /// out of range. Reports nothing.
    void removeItem(int index);
    /// Removes every item and the selection and scrolls back to the top; reports nothing.
    void clear();
    /// Prepares for count items in all, so that adding many is faster.
    void reserve(size_t count);
    /// Number of items.
    int getItemCount() const { return static_cast<int>(mIds.size()); }
    /// The item at index, null out of range; valid until the items change. The list keeps
    /// its labels packed and makes the items asked for on demand.
    const Item* getItem(int index) const;
    /// The selected item, null without selection; valid until the items change.
    const Item* getSelectedItem() const { return getItem(mSelectedIndex); }
    /// Index of the selected item, -1 without selection.
    int getSelectedIndex() const { return mSelectedIndex; }
    /// Id of the selected item, -1 without selection.
    int getSelectedId() const;
    /// Out of range clears the selection; otherwise selects and scrolls the item into view.
    /// Reports nothing.
    void setSelectedIndex(int index);

    // Scrolling and geometry, in pixels and window coordinates (more in GuiRowView).
    /// Scrolls the least that shows the selected row whole; nothing without selection.
    void ensureSelectionVisible();
    /// The widest label in pixels.
    int getContentWidth() const { return mWidths.widest(); }
    /// The item at a window point, or -1 (also on the bars and below the last row).
    int hitTestItemIndex(int x, int y) const;

    // GuiObject.
    const char* className() const override { return "GuiListCtrl"; }
    void render(SDL_Renderer* renderer) override;
    void onMouseDown(GuiEvent& ge, const SDL_MouseButtonEvent& e) override;
    void onKeyDown(GuiEvent& ge, const SDL_KeyboardEvent& e) override;
    /// The selected item's label, empty without selection; always true.
    bool getValueText(std::string& out) const override;
    /// Selects the first item with exactly this label and scrolls it into view; "" clears the
    /// selection. Reported when the selection changed. False when no item has the label.
    bool setValueText(const std::string& text) override;
    /// "N" as a key: the label of row N; false for a row out of range.
    bool getValueTextOf(const std::string& key, std::string& out) const override;

protected:
    /// Sends a selection or activation command (cmd) for a row to the window; a list that
    /// serves another control (the combo box's drop-down) reports through that control
    /// instead.
    virtual void report(int cmd, int row);
    // GuiRowView.
    int rowCount() const override { return getItemCount(); }
    int contentWidth() const override { return mWidths.widest(); }

private:
    // Selects a row (or none) for the user: into view, and reported when it changed.
    void selectByUser(int index);
    // The row a key moves the selection to, or -1 when the key moves nothing.
    int keyTarget(SDL_Keycode key) const;
    int measure(const std::string& label) const;
    void drawRows(SDL_Renderer* renderer, const GuiRowGeometry& g);

    // Ids and labels in row order, packed: 16 bytes an item besides its label's bytes.
    zkPodArray<int> mIds;
    zkStringPool mLabels;
    // The items getItem handed out, by index; forgotten when rows move.
    mutable std::unordered_map<int, Item> mItemCopies;
    GuiLabelWidths mWidths;
    // The row of the last left press, so that a second press there is a double click; -1
    // after a press elsewhere or a change of the items.
    int mLastPressRow = -1;
};
