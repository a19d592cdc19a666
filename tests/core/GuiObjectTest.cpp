/*
 * Checks GuiObject's text conversion of numbers and flags, its name lookup and hit test,
 * GuiEvent's defaults, and GuiCaretManager's ownership rules. The locale fixture installs a global
 * locale with a comma decimal mark and dot grouping before each test and restores the previous one
 * after. formatValue and parseValue are expected to keep the classic dot form regardless.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <locale>
#include <string>

#include "core/GuiCaretManager.h"
#include "core/GuiEvent.h"
#include "core/GuiObject.h"
#include "core/IEditable.h"

namespace {

// A process locale with a comma as decimal mark and grouping, as a German desktop has.
struct CommaNumpunct : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    // Groups of three digits mean a locale-aware writer would print 1234567 as 1.234.567.
    std::string do_grouping() const override { return "\3"; }
};

class NonClassicLocale : public ::testing::Test {
protected:
    void SetUp() override {
        // std::locale::global returns the locale it replaces, and the new locale takes over
        // deleting the facet.
        previous = std::locale::global(std::locale(std::locale::classic(), new CommaNumpunct));
    }
    void TearDown() override { std::locale::global(previous); }
    std::locale previous;
};

// Fifteen significant digits: 1/3 stops after fifteen threes. 1e15 switches to exponent form while
// the fifteen-digit 123456789012345 does not, and values below 0.0001 switch too.
TEST_F(NonClassicLocale, FormatValueWritesClassicGeneralNotation) {
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {0.1, "0.1"},
        {100, "100"},
        {-2.5, "-2.5"},
        {2.0, "2"},
        {1e20, "1e+20"},
        {1e15, "1e+15"},
        {123456789012345.0, "123456789012345"},
        {0.0001, "0.0001"},
        {0.00001, "1e-05"},
        {1.0 / 3, "0.333333333333333"},
        {1234567.0, "1234567"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(GuiObject::formatValue(c.value), c.text) << c.value;
    }
}

// Leading spaces are accepted, but trailing spaces and leftover characters are not. Comma
// decimals, grouping and hex are refused as well.
TEST_F(NonClassicLocale, ParseValueReadsNumbersStrictly) {
    const struct {
        const char* text;
        bool ok;
        double value;
    } cases[] = {
        {"42", true, 42},    {"  42", true, 42}, {"1e3", true, 1000},     {"-2.5", true, -2.5},
        {"0.1", true, 0.1},  {"", false, 0},     {"42 ", false, 0},       {"4,2", false, 0},
        {"abc", false, 0},   {"0x10", false, 0}, {"1.234.567", false, 0}, {" ", false, 0},
        {"12abc", false, 0},
    };
    for (const auto& c : cases) {
        // -7 marks an untouched output, which a failed parse must leave as it was.
        double out = -7;
        EXPECT_EQ(GuiObject::parseValue(c.text, out), c.ok) << '"' << c.text << '"';
        EXPECT_EQ(out, c.ok ? c.value : -7) << "output must be written only on success: " << c.text;
    }
}

TEST(ParseValueBool, AcceptsExactlyTheFourWords) {
    const struct {
        const char* text;
        bool ok;
        bool value;
    } cases[] = {
        {"1", true, true},      {"true", true, true},  {"0", true, false},   {"false", true, false},
        {"True", false, false}, {"yes", false, false}, {" 1", false, false}, {"", false, false},
    };
    for (const auto& c : cases) {
        // Starting at true shows that a failed parse leaves the flag unchanged.
        bool out = true;
        const bool before = out;
        EXPECT_EQ(GuiObject::parseValue(std::string(c.text), out), c.ok) << c.text;
        EXPECT_EQ(out, c.ok ? c.value : before) << c.text;
    }
}

struct Plain : GuiObject {
    Plain() : GuiObject(nullptr, 7, 10, 20, 30, 40, SDL_Color{1, 2, 3, 4}) {}
    void handleEvent(GuiEvent&) override {}
};

// An empty query finds nothing, even on an object whose name has not been set.
TEST(GuiObjectBase, EmptyNameNeverMatches) {
    Plain p;
    EXPECT_EQ(p.findByName(""), nullptr);
    p.setName("x");
    EXPECT_EQ(p.findByName("x"), &p);
    EXPECT_EQ(p.findByName("y"), nullptr);
}

// The object starts at 10,20 with width 30 and height 40. So 39,59 is its last pixel, and x 40 or
// y 60 lies outside.
TEST(GuiObjectBase, ObjectAtUsesHalfOpenRectangle) {
    Plain p;
    EXPECT_EQ(p.objectAt(10, 20), &p);
    EXPECT_EQ(p.objectAt(39, 59), &p);
    EXPECT_EQ(p.objectAt(40, 20), nullptr);
    EXPECT_EQ(p.objectAt(10, 60), nullptr);
}

TEST(GuiEventDefaults, RawEventWithoutObject) {
    GuiEvent ge;
    EXPECT_EQ(ge.type, GE_RawSDL);
    EXPECT_EQ(ge.mId, -1);
    EXPECT_EQ(ge.raw, nullptr);
    EXPECT_EQ(ge.mEventObject, nullptr);
}

// Editor adds nothing to IEditable. Two instances give the manager two distinct owners.
struct Editor : IEditable {};

TEST(GuiCaretManagerTest, DeactivateKeepsAnotherOwner) {
    GuiCaretManager m;
    Editor a;
    Editor b;
    m.activate(&a);
    EXPECT_TRUE(m.allow(&a));
    EXPECT_FALSE(m.allow(&b));
    // Deactivating an object that doesn't own the caret leaves the owner in place.
    m.deactivate(&b);
    EXPECT_EQ(m.getOwner(), &a);
    m.deactivate(&a);
    EXPECT_EQ(m.getOwner(), nullptr);
    m.activate(&b);
    // Passing nullptr releases the caret from whoever holds it.
    m.deactivate(nullptr);
    EXPECT_EQ(m.getOwner(), nullptr);
}

}  // namespace
