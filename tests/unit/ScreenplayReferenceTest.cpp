// The screenplay reference (docs/screenplay.md) against the runner's own tables: every
// keyword has its section, and every example reads as the runner reads it, loading where it
// is meant to load and failing with its own message where it is meant to fail. The suite
// also plays every example against the gallery (docs.screenplay).

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "runner/GuiDemoRunner.h"
#include "runner/ScreenplaySyntax.h"

namespace {

std::string readReference() {
    std::ifstream in(std::string(QUORVIN_SOURCE_DIR) + "/docs/screenplay.md");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

struct Example {
    int line = 0;  // of the opening fence
    std::string text;
};

std::vector<Example> examplesOf(const std::string& reference) {
    std::vector<Example> examples;
    std::istringstream in(reference);
    std::string line;
    int number = 0;
    Example* open = nullptr;
    while (std::getline(in, line)) {
        ++number;
        if (!open && line == "```screenplay") {
            examples.push_back(Example{number, {}});
            open = &examples.back();
        } else if (open && line.starts_with("```")) {
            open = nullptr;
        } else if (open) {
            open->text += line + "\n";
        }
    }
    return examples;
}

// The value of a header line "# KEY: VALUE" of an example, empty without one.
std::string header(const std::string& text, const std::string& key) {
    const std::string prefix = "# " + key + ": ";
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line) && line.starts_with("#")) {
        if (line.starts_with(prefix)) {
            return line.substr(prefix.size());
        }
    }
    return {};
}

TEST(ScreenplayReference, EveryKeywordHasItsSection) {
    const std::string reference = readReference();
    ASSERT_FALSE(reference.empty()) << "docs/screenplay.md not found";
    std::vector<std::string> keywords{screenplay::ESCAPES_KEYWORD};
    for (int c = static_cast<int>(GuiDemoRunner::Command::Scene);
         c <= static_cast<int>(GuiDemoRunner::Command::WaitExit); ++c) {
        keywords.emplace_back(screenplay::keywordOf(static_cast<GuiDemoRunner::Command>(c)));
    }
    for (const std::string& keyword : keywords) {
        EXPECT_NE(reference.find("\n### `" + keyword + "`\n"), std::string::npos) << keyword;
    }
}

TEST(ScreenplayReference, ExamplesReadAsTheRunnerReadsThem) {
    const std::vector<Example> examples = examplesOf(readReference());
    ASSERT_GE(examples.size(), 20u);
    for (const Example& example : examples) {
        SCOPED_TRACE("example at line " + std::to_string(example.line));
        GuiDemoRunner runner(nullptr);
        const bool loaded = runner.loadFromString(example.text);
        if (header(example.text, "exit") == "2") {
            // A screenplay the runner refuses: the page names the message it gives.
            EXPECT_FALSE(loaded);
            const std::string log = header(example.text, "log");
            EXPECT_FALSE(log.empty());
            EXPECT_EQ(runner.error(), log);
        } else {
            EXPECT_TRUE(loaded) << runner.error();
        }
    }
}

}  // namespace
