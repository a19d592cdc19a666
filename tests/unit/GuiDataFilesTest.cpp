// Where the toolkit looks for its run-time files, in the build tree and in installations.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "ProcessRunner.h"
#include "engine/GuiDataFiles.h"

using namespace testing_support;
namespace fs = std::filesystem;

namespace {

// folders takes the variable's value first and the program's directory second; a non-empty value
// replaces the whole search list.
TEST(GuiDataFiles, FoldersInTheirOrder) {
    using Folders = std::vector<std::string>;
    EXPECT_EQ(GuiDataFiles::folders("/opt/fonts-here", "/usr/bin"), Folders{"/opt/fonts-here"})
        << "the variable names the one folder";

    const Folders inPrefix = GuiDataFiles::folders(nullptr, "/opt/app/bin");
    ASSERT_EQ(inPrefix.size(), 4u);
    EXPECT_EQ(inPrefix[0], "data") << "the working directory first, as the gallery has it";
    EXPECT_EQ(inPrefix[1], "/opt/app/bin/data") << "beside the program: the build tree";
    EXPECT_EQ(inPrefix[2], "/opt/app/share/quorvin") << "a program installed into the same prefix";
    EXPECT_TRUE(fs::path(inPrefix[3]).is_absolute()) << "where the toolkit was installed: " << inPrefix[3];
    EXPECT_EQ(fs::path(inPrefix[3]).filename(), "quorvin");

    EXPECT_EQ(GuiDataFiles::folders("", "/opt/app/bin"), inPrefix) << "an empty variable counts as unset";
    // With no program directory, the two folders derived from it drop out, leaving only the
    // working directory's folder and the toolkit's install folder.
    const Folders unknownProgram = GuiDataFiles::folders(nullptr, "");
    EXPECT_EQ(unknownProgram, (Folders{"data", inPrefix[3]}));
}

// Saves QUORVIN_DATA_DIR before each test and puts it back, or unsets it, afterwards, so the
// setenv and unsetenv calls below cannot leak into other tests.
class DataDirVariable : public ::testing::Test {
protected:
    void SetUp() override {
        if (const char* old = std::getenv("QUORVIN_DATA_DIR")) {
            mSaved = old;
            mHadValue = true;
        }
    }
    void TearDown() override {
        if (mHadValue) {
            setenv("QUORVIN_DATA_DIR", mSaved.c_str(), 1);
        } else {
            unsetenv("QUORVIN_DATA_DIR");
        }
    }
    TempDir dir;
    std::string mSaved;
    bool mHadValue = false;
};

TEST_F(DataDirVariable, FindReturnsTheFileInTheFirstFolderThatHoldsIt) {
    // Unset, find walks the default list; the expected relative result needs the test to run where
    // data/fonts/Vera.ttf exists.
    unsetenv("QUORVIN_DATA_DIR");
    EXPECT_EQ(GuiDataFiles::find("fonts/Vera.ttf"), "data/fonts/Vera.ttf") << "the build tree";

    setenv("QUORVIN_DATA_DIR", dir.path().c_str(), 1);
    EXPECT_EQ(GuiDataFiles::find("fonts/Vera.ttf"), "") << "only the named folder counts";
    // Copying the font into the temp folder under the same relative path lets find return it
    // there, with the folder's path as prefix.
    fs::create_directories(dir.path() + "/fonts");
    fs::copy_file("data/fonts/Vera.ttf", dir.path() + "/fonts/Vera.ttf");
    EXPECT_EQ(GuiDataFiles::find("fonts/Vera.ttf"), dir.path() + "/fonts/Vera.ttf");
    EXPECT_EQ(GuiDataFiles::find("fonts"), "") << "a folder is not a file";
}

}  // namespace
