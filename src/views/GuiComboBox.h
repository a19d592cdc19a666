#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <string>
#include <vector>

#include "core/GuiObject.h"

class GuiComboBoxDropDown;
class GuiListCtrl;

// A closed drop-down selector: the selected item's label and an arrow button. A click, or
// Down, Return or Space while it has the focus, opens a list of the items below it as a
// popup of the window; choosing there selects the item and sends GUI_CMD_COMBOBOX_CHANGED
// with the item's id. Up selects the previous item while the list is closed.
class GuiComboBox : public GuiObject {
public:
    struct Item {
        int id;
        std::string label;
    };

    GuiComboBox(GuiObject* parent, int id, int x, int y, int width, int height, SDL_Color background,
                SDL_Color text, TTF_Font* font, int dropDownHeight);
    ~GuiComboBox() override;

    // Appends; the first item of an empty box becomes selected, without a command.
    int addItem(int id, std::string label);
    void clear();
    int getItemCount() const { return static_cast<int>(mItems.size()); }
    int getSelectedIndex() const { return mSelectedIndex; }
    int getSelectedId() const;
    std::string getSelectedLabel() const;
    // Out of range clears the selection without command. Otherwise selects and, with notify,
    // sends GUI_CMD_COMBOBOX_CHANGED even when the item was selected already.
    void setSelectedIndex(int index, bool notify);
    // Selects the first item with this id; nothing when none has it.
    void setSelectedId(int id, bool notify);

    void openDropDown();
    void closeDropDown(bool commit = true);
    bool isDropDownOpen() const { return mDropDownOpen; }
    GuiListCtrl* getDropDown() const;

    // The arrow picture is one texture per renderer, shared by all combo boxes; it goes when
    // its renderer goes (or earlier through this call).
    static void ReleaseArrowTexture(SDL_Renderer* renderer);
    // Whether the arrow picture of this renderer is made and kept.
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
    // The selected label, empty without selection.
    bool getValueText(std::string& out) const override;
    // Selects the first item with this label and sends the command; "" clears the selection.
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
