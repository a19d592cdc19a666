/*
 * Keeps an item's id, caption, submenu flag and builder as given, the builder moved in; setName
 * returns the item itself so it can be named in the same expression that creates it.
 */
#include "menus/GuiMenuItem.h"

#include <utility>

GuiMenuItem::GuiMenuItem(int id, const std::string& label, bool hasSubmenu, Builder buildSubmenu)
    : mId(id), mLabel(label), mHasSubmenu(hasSubmenu), mBuildSubmenu(std::move(buildSubmenu)) {}

GuiMenuItem* GuiMenuItem::setName(const std::string& name) {
    mName = name;
    return this;
}
