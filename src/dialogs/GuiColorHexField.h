#pragma once

#include <functional>
#include <string>

#include "text/GuiTextCtrl.h"

// The colour picker's hexadecimal field: a text field whose value text, set from outside
// (a screenplay's set), goes to its owner, which takes a colour for good and refuses any
// other text. What the user types stays plain text input.
class GuiColorHexField : public GuiTextCtrl {
public:
    using GuiTextCtrl::GuiTextCtrl;

    bool setValueText(const std::string& text) override;

    std::function<bool(const std::string&)> mOnSetValue;
};
