/*
 * Keeps one button of a group pressed: each added button's onToggled callback reports to the
 * group, which then releases all the others directly.
 */
#include "controls/GuiButtonGroup.h"

#include "controls/GuiButton.h"
#include "zentak/zkDebug.h"

void GuiButtonGroup::add(GuiButton* b) {
    mButtons.push_back(b);
    // Appended after any callbacks b already has, so those run before the group releases the
    // others.
    b->onToggled.push_back([this, b](GuiButton*, bool state) { onButtonToggled(b, state); });
}

GuiButton* GuiButtonGroup::getSelected() const {
    for (GuiButton* b : mButtons) {
        if (b->mIsPressed) {
            return b;
        }
    }
    return nullptr;
}

void GuiButtonGroup::onButtonToggled(GuiButton* src, bool) {
    for (GuiButton* b : mButtons) {
        if (b == src) {
            continue;
        }
        ZK_INFO("Button toggled");
        // Directly, not through setValueText: the others' callbacks must not run.
        b->mIsPressed = false;
        b->invalidate();
    }
}
