/*
 * Checks zkParseNumber and zkParseInt against tables of text, allowed form flags and expected
 * outcome. Each loop also checks that the output variable keeps its sentinel whenever parsing
 * fails.
 */
#include <gtest/gtest.h>

#include "zentak/zkNumber.h"

namespace {

// The cases show that ZK_NUMBER_DIGITS alone still takes a decimal point but no sign, that an
// exponent needs its own flag, and that the whole text must be consumed.
constexpr unsigned ALL = ZK_NUMBER_SIGN | ZK_NUMBER_EXPONENT;

TEST(zkNumber, ReadsTheWholeTextInTheFormAllowed) {
    const struct {
        const char* text;
        unsigned form;
        bool ok;
        double value;
    } cases[] = {
        {"42", ALL, true, 42},
        {"-2.5", ALL, true, -2.5},
        {"+2.5", ALL, true, 2.5},
        {".5", ALL, true, 0.5},
        {"1e3", ALL, true, 1000},
        {"1e3", ZK_NUMBER_SIGN, false, 0},
        {"-1", ZK_NUMBER_EXPONENT, false, 0},
        {"+1", ZK_NUMBER_DIGITS, false, 0},
        {"1.5", ZK_NUMBER_DIGITS, true, 1.5},
        {"", ALL, false, 0},
        {"-", ALL, false, 0},
        {"+-1", ALL, false, 0},
        {" 1", ALL, false, 0},
        {"1 ", ALL, false, 0},
        {"4,2", ALL, false, 0},
        {"0x10", ALL, false, 0},
        {"inf", ALL, false, 0},
        {"-nan", ALL, false, 0},
        {"1e999", ALL, false, 0},
        {"12abc", ALL, false, 0},
    };
    for (const auto& c : cases) {
        // -7 is a value no passing case produces, so finding it unchanged proves nothing was
        // written on failure.
        double out = -7;
        EXPECT_EQ(zkParseNumber(c.text, out, c.form), c.ok) << '"' << c.text << '"';
        EXPECT_EQ(out, c.ok ? c.value : -7) << "written only on success: " << c.text;
    }
}

// A fraction or exponent is refused here even with every flag, and the cases put the limits at
// 2147483647 and -2147483648: one step beyond either fails.
TEST(zkNumber, ReadsIntsToTheEdgesOfTheirRange) {
    const struct {
        const char* text;
        unsigned form;
        bool ok;
        // The minimum is spelled -2147483647 - 1 because the literal 2147483648 alone does not fit
        // in int.
        int value;
    } cases[] = {
        {"0", ZK_NUMBER_DIGITS, true, 0},
        {"007", ZK_NUMBER_DIGITS, true, 7},
        {"-3", ZK_NUMBER_SIGN, true, -3},
        {"+3", ZK_NUMBER_SIGN, true, 3},
        {"-3", ZK_NUMBER_DIGITS, false, 0},
        {"2147483647", ZK_NUMBER_DIGITS, true, 2147483647},
        {"-2147483648", ZK_NUMBER_SIGN, true, -2147483647 - 1},
        {"2147483648", ZK_NUMBER_DIGITS, false, 0},
        {"-2147483649", ZK_NUMBER_SIGN, false, 0},
        {"99999999999999999999999", ZK_NUMBER_DIGITS, false, 0},
        {"1.0", ZK_NUMBER_DIGITS, false, 0},
        {"1e3", ALL, false, 0},
        {".5", ZK_NUMBER_DIGITS, false, 0},
        {"", ZK_NUMBER_SIGN, false, 0},
    };
    for (const auto& c : cases) {
        int out = -7;
        EXPECT_EQ(zkParseInt(c.text, out, c.form), c.ok) << '"' << c.text << '"';
        EXPECT_EQ(out, c.ok ? c.value : -7) << "written only on success: " << c.text;
    }
}

}  // namespace
