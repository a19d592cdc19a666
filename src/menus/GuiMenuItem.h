#pragma once

#include <functional>
#include <string>

class GuiMenu;

/// One row of a menu: sends its id when chosen, or opens a submenu that its builder fills
/// afresh each time it opens. Owned by the menu that lists it.
class GuiMenuItem {
public:
    /// Fills a freshly made submenu with its items each time it opens.
    using Builder = std::function<void(GuiMenu&)>;

    /// An item captioned label ("&" marks the mnemonic) that, chosen, sends GUI_CMD_MENU with
    /// id as the source id; with hasSubmenu it opens a submenu filled by buildSubmenu
    /// instead, and shows an arrow.
    GuiMenuItem(int id, const std::string& label, bool hasSubmenu = false, Builder buildSubmenu = {});
    // A name given where the submenu flag belongs would silently read as true.
    GuiMenuItem(int id, const std::string& label, const char* name) = delete;
    /// Names the item for scripts; returns the item so that construction and naming chain.
    GuiMenuItem* setName(const std::string& name);

    /// The id sent with GUI_CMD_MENU when the item is chosen.
    int mId;
    std::string mLabel;  ///< caption with "&" mnemonic markers
    /// The item opens a submenu instead of sending its id.
    bool mHasSubmenu;
    /// Fills the submenu each time it opens; may be empty.
    Builder mBuildSubmenu;
    /// The item's name for screenplays (setName), the name of its part; may be empty.
    std::string mName;
};
