#pragma once

#include <functional>
#include <string>

class GuiMenu;

// One row of a menu: sends its id when chosen, or opens a submenu that its builder fills
// afresh each time it opens. Owned by the menu that lists it.
class GuiMenuItem {
public:
    using Builder = std::function<void(GuiMenu&)>;

    GuiMenuItem(int id, const std::string& label, bool hasSubmenu = false, Builder buildSubmenu = {});
    // A name given where the submenu flag belongs would silently read as true.
    GuiMenuItem(int id, const std::string& label, const char* name) = delete;
    // Names the item for scripts; returns the item so that construction and naming chain.
    GuiMenuItem* setName(const std::string& name);

    int mId;
    std::string mLabel;  // caption with "&" mnemonic markers
    bool mHasSubmenu;
    Builder mBuildSubmenu;
    std::string mName;
};
