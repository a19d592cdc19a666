#pragma once

#include <SDL.h>

#include <string>

#include "controls/GuiNumericModel.h"
#include "core/GuiObject.h"

/// The base of gauge, slider and spin box: a control over a GuiNumericModel, with the setters
/// that keep the value in its range and redraw, and the one value text all three read and
/// write alike (the value as a decimal number).
class GuiNumericControl : public GuiObject, public GuiNumericModel {
public:
    /// Ignored unless both ends and their difference are finite; max <= min becomes min + 1.
    /// The value is clamped into the new range. Reports nothing.
    void setRange(double minValue, double maxValue);
    /// Clamped into the range; NaN is ignored. Reports nothing.
    void setValue(double value);
    /// Sets the value at f (limited to 0..1) of the way through the range; NaN is ignored.
    /// Reports nothing.
    void setFraction(double f);

    /// The value as a decimal number.
    bool getValueText(std::string& out) const override;
    /// Sets the value from a decimal number as setValue does, then reports it as the control
    /// reports a user's change (onValueTextSet). False for a text that is no number.
    bool setValueText(const std::string& text) override;

protected:
    /// A control at the given place over minValue..maxValue at value, by the setters' rules.
    GuiNumericControl(GuiObject* parent, int id, int x, int y, int width, int height, SDL_Color background,
                      double minValue, double maxValue, double value);
    /// Called after setValueText set a value, with the value before it: a control that
    /// reports its user's changes reports this one alike. Reports nothing by default.
    virtual void onValueTextSet(double before);
};
