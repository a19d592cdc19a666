#pragma once

// How the gallery's bench programs start it, as the program does: from their own directory
// (the pictures are found beside the program), in a window of the gallery's title and
// background, with the gallery built and its start field focused.

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <stdexcept>

#include "demo/Demo.h"
#include "engine/AppWindow.h"

namespace gallerystart {

inline bool enterProgramDirectory() {
    std::error_code ec;
    const auto exeDir = std::filesystem::read_symlink("/proc/self/exe", ec).parent_path();
    if (ec || chdir(exeDir.c_str()) != 0) {
        std::fprintf(stderr, "cannot change to the program's directory\n");
        return false;
    }
    return true;
}

// Sets MainAppWindow; false (with the reason on stderr) when the window cannot be made.
inline bool openGallery(Demo& demo, int w, int h) {
    try {
        MainAppWindow =
            demo.createAppWindow(&demo, "GuiEngine", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                                 SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE, SDL_Color{200, 200, 200, 255});
    } catch (const std::runtime_error& e) {
        std::fprintf(stderr, "window: %s\n", e.what());
        return false;
    }
    demo.buildGallery(MainAppWindow);
    demo.focusStartField(MainAppWindow);
    return true;
}

}  // namespace gallerystart
