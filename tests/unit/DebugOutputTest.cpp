/*
 * Checks the debug output: the fixture redirects the debug stream to a temporary file and restores
 * the stream and the filter afterwards, so each test reads back exactly what was written. The
 * tests cover filtering, line layout, prefixes per type, zkPrintLine and the QUORVIN_DEBUG
 * override.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <regex>
#include <string>

#include "zentak/zkDebug.h"

namespace {

// Captures the debug stream in a temporary file.
class DebugCapture : public ::testing::Test {
protected:
    void SetUp() override {
        file = tmpfile();
        ASSERT_NE(file, nullptr);
        savedOut = zentak_debug_out;
        savedFilter = zentak_debug_filter;
        zkSetDebugOut(file);
    }
    void TearDown() override {
        // The stream is restored before fclose, so the debug stream never points at a closed file.
        zkSetDebugOut(savedOut);
        zkSetDebugFilter(savedFilter);
        fclose(file);
    }
    std::string written() {
        // Flush, then rewind, so everything written so far is read from the start.
        fflush(file);
        rewind(file);
        std::string text;
        char buf[512];
        size_t n;
        while ((n = fread(buf, 1, sizeof buf, file)) > 0) {
            text.append(buf, n);
        }
        return text;
    }
    FILE* file = nullptr;
    FILE* savedOut = nullptr;
    int savedFilter = 0;
};

int evaluations = 0;
// Counts its own calls, so a test can tell whether a macro evaluated its arguments.
int counted() {
    return ++evaluations;
}

TEST_F(DebugCapture, FilterZeroWritesNothingAndSkipsArguments) {
    zkSetDebugFilter(0);
    evaluations = 0;
    ZK_INFO("value %d", counted());
    ZK_ERROR("value %d", counted());
    EXPECT_EQ(written(), "");
    // Zero evaluations shows the filter is checked before the arguments are evaluated.
    EXPECT_EQ(evaluations, 0);
}

TEST_F(DebugCapture, InfoLineHasStampPositionFunctionAndPrefix) {
    zkSetDebugFilter(143);
    ZK_INFO("Leaving %s", "loop");
    const std::string line = written();
    // The pattern expects a timestamp with milliseconds, then file:line, the function gtest names
    // TestBody, the info prefix, the message and one newline.
    static const std::regex pattern(
        R"(^\d{4}\.\d{2}\.\d{2} \d{2}:\d{2}:\d{2}\.\d{3} \S*DebugOutputTest\.cpp:\d+: TestBody info: Leaving loop\n$)");
    EXPECT_TRUE(std::regex_match(line, pattern)) << line;
}

TEST_F(DebugCapture, PrefixesByType) {
    const struct {
        int type;
        const char* expected;
    } cases[] = {{1, "error: m"}, {2, "warn: m"}, {4, "info: m"}, {8, "m"}, {128, "m"}, {-1, "m"}};
    for (const auto& c : cases) {
        // w+ truncates the file, so each case reads only its own output; _zkDebug bypasses the
        // filter and, as the expectations show, adds no newline.
        freopen(nullptr, "w+", file);
        _zkDebug(c.type, "m");
        EXPECT_EQ(written(), c.expected) << c.type;
    }
}

TEST_F(DebugCapture, SignatureLevelNamesTheFullSignature) {
    zkSetDebugFilter(8);
    // The expected text is GCC's spelling of the full signature, with {anonymous} for the unnamed
    // namespace.
    ZK_DEBUG(8, "x");
    EXPECT_NE(
        written().find(
            "virtual void {anonymous}::DebugCapture_SignatureLevelNamesTheFullSignature_Test::TestBody()"),
        std::string::npos);
}

TEST_F(DebugCapture, PrintLineWritesTheLineAsItIsWhateverTheFilter) {
    zkSetDebugFilter(0);
    const std::string longText(5000, 'a');
    zkPrintLine(file, "After create: requested=(%d,%d)", -1, 7);
    zkPrintLine(file, "%s", "100% sicher");
    zkPrintLine(file, "%s", longText.c_str());
    EXPECT_EQ(written(), "After create: requested=(-1,7)\n100% sicher\n" + longText + "\n");
}

// QUORVIN_DEBUG overrides the filter the program asks for, as long as it holds a number.
TEST(DebugFilterVariable, ANumberOverridesTheProgramsChoice) {
    // Only a whole non-negative int overrides the default: 0x8f gives 143 and 010 gives 8, while a
    // sign, spaces, trailing text, a bare 0x or a value past 2147483647 keep the default.
    const struct {
        const char* value;  // null: not set
        int filter;
    } cases[] = {
        {nullptr, 143},
        {"", 143},
        {"0", 0},
        {"1", 1},
        {"3", 3},
        {"143", 143},
        {"0x8f", 143},
        {"010", 8},
        {"2147483647", 2147483647},
        {"-1", 143},
        {"+3", 143},
        {" 3", 143},
        {"3 ", 143},
        {"3x", 143},
        {"abc", 143},
        {"off", 143},
        {"0x", 143},
        {"2147483648", 143},
        {"99999999999999999999", 143},
    };
    for (const auto& c : cases) {
        if (c.value) {
            setenv("QUORVIN_DEBUG", c.value, 1);
        } else {
            unsetenv("QUORVIN_DEBUG");
        }
        EXPECT_EQ(zkDebugFilterFor(143), c.filter) << (c.value ? c.value : "(not set)");
    }

    const int saved = zentak_debug_filter;
    // zkSetDebugFilter applies the same override, so asking for 143 stores 0.
    setenv("QUORVIN_DEBUG", "0", 1);
    zkSetDebugFilter(143);
    EXPECT_EQ(zentak_debug_filter, 0) << "the program's setting gives way";
    // The variable is unset first, or the restored filter would be overridden too.
    unsetenv("QUORVIN_DEBUG");
    zkSetDebugFilter(saved);
}

}  // namespace
