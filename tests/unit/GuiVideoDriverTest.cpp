// Which video drivers may run without a display: only one that was asked for by name.

#include <gtest/gtest.h>

#include <SDL.h>

#include "engine/GuiVideoDriver.h"

namespace {

TEST(GuiVideoDriver, DriversThatShowNothing) {
    for (const char* name : {"dummy", "evdev", "offscreen", "OffScreen"}) {
        EXPECT_TRUE(GuiIsDisplayLessVideoDriver(name)) << name;
    }
    for (const char* name :
         {"x11", "wayland", "KMSDRM", "offscreen2", "", static_cast<const char*>(nullptr)}) {
        EXPECT_FALSE(GuiIsDisplayLessVideoDriver(name)) << (name ? name : "null");
    }
}

TEST(GuiVideoDriver, ADriverIsRequestedWhenTheListNamesIt) {
    const struct {
        const char* list;
        const char* driver;
        bool requested;
    } cases[] = {
        {"offscreen", "offscreen", true},   {"x11,OffScreen", "offscreen", true},
        {"x11,offscreen", "x11", true},     {",dummy,", "dummy", true},
        {"offscreen2", "offscreen", false}, {"offscreen", "off", false},
        {"x11", "offscreen", false},        {"", "offscreen", false},
    };
    // The tests run with SDL_VIDEODRIVER set, which wins over a hint of normal priority.
    for (const auto& c : cases) {
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, c.list, SDL_HINT_OVERRIDE);
        EXPECT_EQ(GuiVideoDriverRequested(c.driver), c.requested) << c.list << " / " << c.driver;
    }
    SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    EXPECT_TRUE(GuiVideoDriverRequested("dummy")) << "the tests ask for the dummy driver";
}

}  // namespace
