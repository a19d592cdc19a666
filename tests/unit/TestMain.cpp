// Test entry: widget tests run headless on a real SDL software renderer, and programs the
// tests start inherit the same settings.

#include <gtest/gtest.h>

#include <cstdlib>

#define QUORVIN_LSAN_OPTIONS "suppressions=" QUORVIN_SOURCE_DIR "/tests/lsan.supp:print_suppressions=0"

// Leaks inside system libraries (X11, GL, fontconfig) are not ours to fix.
extern "C" const char* __lsan_default_options() { return QUORVIN_LSAN_OPTIONS; }

int main(int argc, char** argv) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_RENDER_DRIVER", "software", 0);
    setenv("LSAN_OPTIONS", QUORVIN_LSAN_OPTIONS, 0);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
