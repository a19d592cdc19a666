/*
 * Ties GuiNumericModel's apply operations to redraws: each setter invalidates only when the model
 * accepted its input. setValueText parses the text, sets the value, and then lets the subclass
 * report the change.
 */
#include "controls/GuiNumericControl.h"

GuiNumericControl::GuiNumericControl(GuiObject* parent, int id, int x, int y, int width, int height,
                                     SDL_Color background, double minValue, double maxValue, double value)
    : GuiObject(parent, id, x, y, width, height, background), GuiNumericModel(minValue, maxValue, value) {}

void GuiNumericControl::setRange(double minValue, double maxValue) {
    if (applyRange(minValue, maxValue)) {
        invalidate();
    }
}

void GuiNumericControl::setValue(double value) {
    if (applyValue(value)) {
        invalidate();
    }
}

void GuiNumericControl::setFraction(double f) {
    if (applyFraction(f)) {
        invalidate();
    }
}

bool GuiNumericControl::getValueText(std::string& out) const {
    out = formatValue(mValue);
    return true;
}

bool GuiNumericControl::setValueText(const std::string& text) {
    double value = 0;
    if (!parseValue(text, value)) {
        return false;
    }
    // Captured before setValue so onValueTextSet can compare against it; a clamped or unchanged
    // value still reaches it.
    const double before = mValue;
    setValue(value);
    onValueTextSet(before);
    return true;
}

void GuiNumericControl::onValueTextSet(double) {}
