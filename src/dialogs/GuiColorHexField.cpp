/*
 * Sends outside-set value text to the owner's handler, otherwise to the plain field.
 */
#include "dialogs/GuiColorHexField.h"

bool GuiColorHexField::setValueText(const std::string& text) {
    return mOnSetValue ? mOnSetValue(text) : GuiTextCtrl::setValueText(text);
}
