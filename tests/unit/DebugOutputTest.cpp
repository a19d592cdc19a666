#include <gtest/gtest.h>

#include <cstdio>
#include <regex>
#include <string>

#include "demo/Logger.h"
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
        zkSetDebugOut(savedOut);
        zkSetDebugFilter(savedFilter);
        fclose(file);
    }
    std::string written() {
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
int counted() {
    return ++evaluations;
}

TEST_F(DebugCapture, FilterZeroWritesNothingAndSkipsArguments) {
    zkSetDebugFilter(0);
    evaluations = 0;
    ZK_INFO("value %d", counted());
    ZK_ERROR("value %d", counted());
    EXPECT_EQ(written(), "");
    EXPECT_EQ(evaluations, 0);
}

TEST_F(DebugCapture, InfoLineHasStampPositionFunctionAndPrefix) {
    zkSetDebugFilter(143);
    ZK_INFO("Leaving %s", "loop");
    const std::string line = written();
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
        freopen(nullptr, "w+", file);
        _zkDebug(c.type, "m");
        EXPECT_EQ(written(), c.expected) << c.type;
    }
}

TEST_F(DebugCapture, SignatureLevelNamesTheFullSignature) {
    zkSetDebugFilter(8);
    ZK_DEBUG(8, "x");
    EXPECT_NE(
        written().find(
            "virtual void {anonymous}::DebugCapture_SignatureLevelNamesTheFullSignature_Test::TestBody()"),
        std::string::npos);
}

TEST_F(DebugCapture, LoggerWritesPercentLiterallyAndHonoursTheFilter) {
    zkSetDebugFilter(143);
    Logger(4, "%s", "100% sicher");
    Logger(0, "never");
    zkSetDebugFilter(1);
    Logger(4, "filtered");
    const std::string text = written();
    EXPECT_NE(text.find("info: 100% sicher\n"), std::string::npos) << text;
    EXPECT_EQ(text.find("never"), std::string::npos);
    EXPECT_EQ(text.find("filtered"), std::string::npos);
    EXPECT_NE(text.find("Logger.cpp"), std::string::npos) << "the position is that of Logger itself";
}

TEST_F(DebugCapture, LoggerCutsLongMessages) {
    zkSetDebugFilter(4);
    Logger(4, "%s", std::string(5000, 'a').c_str());
    const std::string text = written();
    const size_t start = text.find("info: ") + 6;
    EXPECT_EQ(text.size() - start - 1, 1022u);
}

}  // namespace
