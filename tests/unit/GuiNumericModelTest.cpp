// The value model shared by gauge, slider and spin box: the same rules for all three.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "controls/GuiGauge.h"
#include "controls/GuiSlider.h"
#include "controls/GuiSpinBox.h"

namespace {

// Non-finite inputs, used to check that the setters ignore or clamp them.
constexpr double INF = std::numeric_limits<double>::infinity();
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
// One colour for every colour parameter; these tests draw nothing.
constexpr SDL_Color C{0, 0, 0, 255};

// Which setter a step calls: setRange(a, b), setValue(a) or setValueText(text).
enum Op { Range, Value, Text };

// One call and the state expected after it; min, max and value are checked after every step.
struct Step {
    Op op;
    double a, b;
    const char* text;
    bool ok;  // for Text: setValueText's result
    double min, max, value;
};

// Steps run in order on one control, each starting from the state the previous one left. After
// setValue(-INF) leaves 0 in 0..100, setRange(10, 10) widens to 10..11 and clamps the value to 10.
// The ranges (0, INF), (NaN, 5) and (-1e308, 1e308), whose span exceeds the largest double, leave
// the range as it was. setRange(5, 1) becomes 5..6 and clamps 10 to 6. The whole text must parse,
// so "7 " fails; "1e1" gives 10, and "500" is accepted and clamped to 200.
const Step STEPS[] = {
    {Value, 42, 0, "", true, 0, 100, 42},     {Value, NaN, 0, "", true, 0, 100, 42},
    {Value, 150, 0, "", true, 0, 100, 100},   {Value, -5, 0, "", true, 0, 100, 0},
    {Value, INF, 0, "", true, 0, 100, 100},   {Value, -INF, 0, "", true, 0, 100, 0},
    {Range, 10, 10, "", true, 10, 11, 10},    {Range, 0, INF, "", true, 10, 11, 10},
    {Range, NaN, 5, "", true, 10, 11, 10},    {Range, -1e308, 1e308, "", true, 10, 11, 10},
    {Range, 5, 1, "", true, 5, 6, 6},         {Range, 0, 200, "", true, 0, 200, 6},
    {Text, 0, 0, "42.6", true, 0, 200, 42.6}, {Text, 0, 0, "abc", false, 0, 200, 42.6},
    {Text, 0, 0, "", false, 0, 200, 42.6},    {Text, 0, 0, "7 ", false, 0, 200, 42.6},
    {Text, 0, 0, "1e1", true, 0, 200, 10},    {Text, 0, 0, "500", true, 0, 200, 200},
    {Range, -50, 50, "", true, -50, 50, 50},
};

template <class T>
void checkRules(T* control) {
    const std::string name = control->className();
    // Puts each control into the same start, 0..100 at 0, before the steps.
    control->setRange(0, 100);
    control->setValue(0);
    for (const Step& s : STEPS) {
        // Cleared before each step so the check below can see whether a value change set it again.
        control->mCacheDirty = false;
        const double before = control->getValue();
        switch (s.op) {
            case Range:
                control->setRange(s.a, s.b);
                break;
            case Value:
                control->setValue(s.a);
                break;
            case Text:
                EXPECT_EQ(control->setValueText(s.text), s.ok) << name << " '" << s.text << "'";
                break;
        }
        EXPECT_EQ(control->mMinValue, s.min) << name << " step " << (&s - STEPS);
        EXPECT_EQ(control->mMaxValue, s.max) << name << " step " << (&s - STEPS);
        EXPECT_EQ(control->getValue(), s.value) << name << " step " << (&s - STEPS);
        if (control->getValue() != before) {
            EXPECT_TRUE(control->mCacheDirty) << name << " step " << (&s - STEPS) << ": a change invalidates";
        }
        std::string text;
        ASSERT_TRUE(control->getValueText(text));
        // The value text always equals formatValue of the expected value.
        EXPECT_EQ(text, GuiObject::formatValue(s.value)) << name;
    }
}

TEST(GuiNumericModel, SameRulesForAllThreeControls) {
    GuiGauge gauge(nullptr, -1, 0, 0, 100, 20, C, C, C, nullptr, GUI_GAUGE_HORIZONTAL);
    GuiSlider slider(nullptr, -1, 0, 0, 100, 20, C, C, C, 0, 100, 0, GUI_SLIDER_HORIZONTAL);
    GuiSpinBox spin(nullptr, -1, 0, 0, 60, 20, C, C, C, nullptr, 0, 100, 0, 1);
    checkRules(&gauge);
    checkRules(&slider);
    checkRules(&spin);
}

TEST(GuiNumericModel, ConstructorsApplyTheSetterRules) {
    // The constructors clamp like the setters. An equal or reversed range becomes min..min+1, a
    // NaN value becomes min, and an infinite end keeps the default 0..100.
    const struct {
        double min, max, value;
        double wantMin, wantMax, wantValue;
    } cases[] = {
        {0, 100, 25, 0, 100, 25}, {10, 10, 3, 10, 11, 10}, {5, 1, 9, 5, 6, 6},
        {0, 100, NaN, 0, 100, 0}, {0, INF, 7, 0, 100, 7},  {-1, 1, -3, -1, 1, -1},
    };
    for (const auto& c : cases) {
        GuiSlider slider(nullptr, -1, 0, 0, 100, 20, C, C, C, c.min, c.max, c.value, GUI_SLIDER_HORIZONTAL);
        GuiSpinBox spin(nullptr, -1, 0, 0, 60, 20, C, C, C, nullptr, c.min, c.max, c.value, 1);
        for (const GuiNumericModel* m :
             {static_cast<const GuiNumericModel*>(&slider), static_cast<const GuiNumericModel*>(&spin)}) {
            EXPECT_EQ(m->mMinValue, c.wantMin) << c.min << ".." << c.max;
            EXPECT_EQ(m->mMaxValue, c.wantMax) << c.min << ".." << c.max;
            EXPECT_EQ(m->getValue(), c.wantValue) << c.min << ".." << c.max << " @ " << c.value;
        }
    }
    // The gauge constructor takes no range and starts at 0..100 with value 0.
    GuiGauge gauge(nullptr, -1, 0, 0, 100, 20, C, C, C, nullptr, GUI_GAUGE_HORIZONTAL);
    EXPECT_EQ(gauge.mMinValue, 0);
    EXPECT_EQ(gauge.mMaxValue, 100);
    EXPECT_EQ(gauge.getValue(), 0);
}

TEST(GuiNumericModel, FractionAndProgress) {
    GuiGauge gauge(nullptr, -1, 0, 0, 100, 20, C, C, C, nullptr, GUI_GAUGE_HORIZONTAL);
    GuiSlider slider(nullptr, -1, 0, 0, 100, 20, C, C, C, 0, 200, 0, GUI_SLIDER_HORIZONTAL);
    gauge.setRange(0, 200);
    // setFraction maps 0..1 onto the range, so 0.25 of 200 is 50. It clamps values outside 0..1
    // and ignores NaN, which keeps the previous 50.
    const struct {
        double f, value;
    } fractions[] = {{0.25, 50}, {NaN, 50}, {2, 200}, {-1, 0}, {1, 200}, {0.5, 100}};
    for (const auto& c : fractions) {
        gauge.setFraction(c.f);
        slider.setFraction(c.f);
        EXPECT_EQ(gauge.getValue(), c.value) << c.f;
        EXPECT_EQ(slider.getValue(), c.value) << c.f;
        EXPECT_EQ(slider.getFraction(), c.value / 200) << c.f;
    }
    // setProgress takes a percent of the range: 42.6 % of 200 is 85.2. That product is not exact
    // in binary, hence EXPECT_DOUBLE_EQ.
    const struct {
        double percent, value;
    } progress[] = {{150, 200}, {NaN, 200}, {50, 100}, {-10, 0}, {42.6, 85.2}};
    for (const auto& c : progress) {
        gauge.setProgress(c.percent);
        EXPECT_DOUBLE_EQ(gauge.getValue(), c.value) << c.percent;
    }
    EXPECT_DOUBLE_EQ(gauge.getProgressPercent(), 42.6);
}

}  // namespace
