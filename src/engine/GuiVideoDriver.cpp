/*
 * Tells whether SDL's running video driver shows nothing without having been named, and sets SDL's
 * hints for a headless run. GuiSetHeadless must come before GuiApplyHeadlessHints, which reads the
 * wish from g_headless.
 */
#include "engine/GuiVideoDriver.h"

#include <SDL.h>

#include <string_view>

static bool g_headless = false;

bool GuiIsDisplayLessVideoDriver(const char* name) {
    if (!name) {
        return false;
    }
    for (const char* driver : {"dummy", "evdev", "offscreen"}) {
        if (SDL_strcasecmp(name, driver) == 0) {
            return true;
        }
    }
    return false;
}

bool GuiVideoDriverRequested(const char* name) {
    const char* hint = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    // No hint and no SDL_VIDEODRIVER means nothing was asked for by name.
    if (!name || !hint) {
        return false;
    }
    const std::string_view wanted(name);
    std::string_view list(hint);
    while (!list.empty()) {
        const size_t comma = list.find(',');
        const std::string_view entry = list.substr(0, comma);
        // The size test makes the comparison cover the whole entry, so offscreen does not match an
        // entry offscreen2; with the hint x11,Offscreen and the name offscreen, x11 fails on size
        // and Offscreen matches ignoring case.
        if (entry.size() == wanted.size() && SDL_strncasecmp(entry.data(), name, entry.size()) == 0) {
            return true;
        }
        // After the last entry the list becomes empty, which ends the loop; a trailing comma
        // likewise yields no further entry.
        list = comma == std::string_view::npos ? std::string_view() : list.substr(comma + 1);
    }
    return false;
}

bool GuiDisplayMissing() {
    const char* driver = SDL_GetCurrentVideoDriver();
    return GuiIsDisplayLessVideoDriver(driver) && !GuiVideoDriverRequested(driver);
}

void GuiSetHeadless(bool on) {
    g_headless = on;
}

bool GuiHeadless() {
    return g_headless;
}

void GuiApplyHeadlessHints() {
    if (!g_headless) {
        // Asked for by name, a driver without a display gets the renderer it can draw with:
        // neither has OpenGL. Of normal priority, so SDL_RENDER_DRIVER still decides.
        if (GuiVideoDriverRequested("dummy") || GuiVideoDriverRequested("offscreen")) {
            SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
            SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        }
        return;
    }
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    SDL_SetHintWithPriority(SDL_HINT_RENDER_DRIVER, "software", SDL_HINT_OVERRIDE);
    // The window's pixels stay in memory: no texture in between.
    SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_OVERRIDE);
}
