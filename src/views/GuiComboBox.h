#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <string>
#include <vector>

#include "core/GuiObject.h"

class GuiComboBoxDropDown;
class GuiListCtrl;

/// A closed drop-down selector: the selected item's label and an arrow button. A click, or
/// Down, Return or Space while it has the focus, opens a list of the items below it as a
/// popup of the window; choosing there selects the item and sends GUI_CMD_COMBOBOX_CHANGED
/// with the item's id (as the command's param). Up selects the previous item while the list
/// is closed, with the same command.
class GuiComboBox : public GuiObject {
public:
    /// One entry of the box.
    struct Item {
        int id;             ///< The caller's identifier, sent with GUI_CMD_COMBOBOX_CHANGED.
        std::string label;  ///< The text shown, UTF-8.
    };

    /// An empty box at x, y (pixels in the window), width by height, in background with
    /// labels in text drawn in font (not owned, kept alive as long as the box); the open
    /// list is dropDownHeight pixels high.
    GuiComboBox(GuiObject* parent, int id, int x, int y, int width, int height, SDL_Color background,
                SDL_Color text, TTF_Font* font, int dropDownHeight);
    /// Closes the list if it is open.
    ~GuiComboBox() override;

    /// Appends an item and returns its index; the first item of an empty box becomes
    /// selected, without a command.
    int addItem(int id, std::string label);
    /// Removes every item and the selection, without a command.
    void clear();
    /// Number of items.
    int getItemCount() const { return static_cast<int>(mItems.size()); }
    /// Index of the selected item, -1 without selection.
    int getSelectedIndex() const { return mSelectedIndex; }
    /// Id of the selected item, -1 without selection.
    int getSelectedId() const;
    /// Label of the selected item, empty without selection.
    std::string getSelectedLabel() const;
    /// Out of range clears the selection without command. Otherwise selects and, with notify,
    /// sends GUI_CMD_COMBOBOX_CHANGED even when the item was selected already.
    void setSelectedIndex(int index, bool notify);
    /// Selects the first item with this id as setSelectedIndex() does; nothing when none has
    /// it.
    void setSelectedId(int id, bool notify);

    /// Opens the list below the box as a popup of the window, with the selected item marked
    /// and the keyboard in it; nothing when it is open already, the box is in no window or
    /// has no items.
    void openDropDown();
    /// Closes the open list without changing the selection (commit makes no difference).
    void closeDropDown(bool commit = true);
    /// Whether the list is open.
    bool isDropDownOpen() const { return mDropDownOpen; }
    /// The open list, owned by the window; null while closed.
    GuiListCtrl* getDropDown() const;

    /// The arrow picture is one texture per renderer, shared by all combo boxes; it goes when
    /// its renderer goes (or earlier through this call).
    static void ReleaseArrowTexture(SDL_Renderer* renderer);
    /// Whether the arrow picture of this renderer is made and kept.
    static bool HasArrowTexture(SDL_Renderer* renderer);

    // GuiObject.
    const char* className() const override { return "GuiComboBox"; }
    bool acceptsFocus() const override { return true; }
    bool acceptsClickAnywhere() const override { return true; }
    bool wantsRenderCache() const override { return true; }
    void render(SDL_Renderer* renderer) override;
    void onMouseDown(GuiEvent& ge, const SDL_MouseButtonEvent& e) override;
    void onMouseMotion(GuiEvent& ge, const SDL_MouseMotionEvent& e) override;
    void onKeyDown(GuiEvent& ge, const SDL_KeyboardEvent& e) override;
    void loseFocus() override;
    void refreshLayout() override {}
    /// The selected label, empty without selection; always true.
    bool getValueText(std::string& out) const override;
    /// Selects the first item with this label and sends the command; "" clears the selection
    /// without one. False when no item has the label.
    bool setValueText(const std::string& text) override;

private:
    friend class GuiComboBoxDropDown;
    // The drop-down chose an item: select it with command, then close.
    void onDropDownSelected(int index);
    // The drop-down is being destroyed, by this box or by the window.
    void dropDownGone(GuiComboBoxDropDown* dropDown);
    void drawLabel(SDL_Renderer* renderer);
    void drawArrowButton(SDL_Renderer* renderer);

    std::vector<Item> mItems;
    int mSelectedIndex = -1;
    TTF_Font* mFont;  // not owned
    SDL_Color mBgColor;
    SDL_Color mTextColor;
    SDL_Color mBorderColor{80, 80, 80, 255};
    bool mDropDownOpen = false;
    GuiComboBoxDropDown* mDropDown = nullptr;  // owned by the window while open
    int mDropDownHeight;
    int mArrowWidth = 18;
    // The window closed the list because of a press outside it, and no other input reached
    // the box since: when that press lands on the box it only closes.
    bool mClosedByWindow = false;
};
