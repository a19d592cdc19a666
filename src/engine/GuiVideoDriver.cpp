#include "engine/GuiVideoDriver.h"

#include <SDL.h>

#include <string_view>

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
    if (!name || !hint) {
        return false;
    }
    const std::string_view wanted(name);
    std::string_view list(hint);
    while (!list.empty()) {
        const size_t comma = list.find(',');
        const std::string_view entry = list.substr(0, comma);
        if (entry.size() == wanted.size() && SDL_strncasecmp(entry.data(), name, entry.size()) == 0) {
            return true;
        }
        list = comma == std::string_view::npos ? std::string_view() : list.substr(comma + 1);
    }
    return false;
}

bool GuiDisplayMissing() {
    const char* driver = SDL_GetCurrentVideoDriver();
    return GuiIsDisplayLessVideoDriver(driver) && !GuiVideoDriverRequested(driver);
}
