#pragma once

/// The value model shared by gauge, slider and spin box: a range and a value in double
/// precision, the value always kept within the range (mMinValue < mMaxValue as a rule).
/// The apply operations return false when they ignored their input; the controls
/// invalidate only after an accepted change.
class GuiNumericModel {
public:
    /// The value, within [mMinValue, mMaxValue].
    double getValue() const { return mValue; }
    /// Where the value lies in the range, 0 at the minimum to 1 at the maximum (0 for an
    /// empty range).
    double getFraction() const;

    /// The range and the value. Write them through the controls' setters, which keep the
    /// value in the range and redraw.
    /// @{
    double mMinValue = 0;
    double mMaxValue = 100;
    double mValue = 0;
    /// @}

protected:
    /// The range 0..100 at value 0.
    GuiNumericModel() = default;
    /// Starts from 0..100 at 0 and applies the given range and value by the setters' rules.
    GuiNumericModel(double minValue, double maxValue, double value);

    /// Ignored unless min, max and max - min are finite; max <= min becomes min + 1. The value
    /// is clamped into the new range.
    bool applyRange(double minValue, double maxValue);
    /// Ignored for NaN; otherwise clamped.
    bool applyValue(double value);
    /// Ignored for NaN; f is limited to [0, 1].
    bool applyFraction(double f);
    /// v limited to [lo, hi].
    static double clamp(double v, double lo, double hi);
};
