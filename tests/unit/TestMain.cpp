// Test entry: widget tests run headless on a real SDL software renderer, and programs the
// tests start inherit the same settings.

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#define QUORVIN_LSAN_OPTIONS "suppressions=" QUORVIN_SOURCE_DIR "/tests/lsan.supp:print_suppressions=0"

int main(int argc, char** argv) {
    // Like the program, the tests find data/fonts/Vera.ttf beside the executable.
    std::error_code ec;
    const auto exeDir = std::filesystem::read_symlink("/proc/self/exe", ec).parent_path();
    if (!ec && chdir(exeDir.c_str()) != 0) {
        return 2;
    }
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_RENDER_DRIVER", "software", 0);
    setenv("LSAN_OPTIONS", QUORVIN_LSAN_OPTIONS, 0);
    // The tests choose their debug filter themselves; the programs they start get it as set.
    unsetenv("QUORVIN_DEBUG");
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
