/*
 * Keeps a value clamped inside a finite, non-empty range. Each apply operation checks its input,
 * writes the fields, and returns whether it did.
 */
#include "controls/GuiNumericModel.h"

#include <cmath>

GuiNumericModel::GuiNumericModel(double minValue, double maxValue, double value) {
    // If the range is rejected, the defaults 0..100 remain, and the value is clamped against
    // whichever range holds.
    applyRange(minValue, maxValue);
    applyValue(value);
}

double GuiNumericModel::clamp(double v, double lo, double hi) {
    if (v < lo) {
        return lo;
    }
    if (v > hi) {
        return hi;
    }
    return v;
}

double GuiNumericModel::getFraction() const {
    // Avoids dividing by zero when the fields were written directly.
    if (mMaxValue == mMinValue) {
        return 0;
    }
    return (mValue - mMinValue) / (mMaxValue - mMinValue);
}

bool GuiNumericModel::applyRange(double minValue, double maxValue) {
    if (!std::isfinite(minValue) || !std::isfinite(maxValue) || !std::isfinite(maxValue - minValue)) {
        return false;
    }
    mMinValue = minValue;
    // E.g. 10..5 becomes 10..11.
    mMaxValue = maxValue > minValue ? maxValue : minValue + 1;
    mValue = clamp(mValue, mMinValue, mMaxValue);
    return true;
}

bool GuiNumericModel::applyValue(double value) {
    if (std::isnan(value)) {
        return false;
    }
    mValue = clamp(value, mMinValue, mMaxValue);
    return true;
}

bool GuiNumericModel::applyFraction(double f) {
    if (std::isnan(f)) {
        return false;
    }
    f = clamp(f, 0, 1);
    // Clamped again: rounding must not carry the value past the range ends.
    mValue = clamp((mMaxValue - mMinValue) * f + mMinValue, mMinValue, mMaxValue);
    return true;
}
