#pragma once

#include <SDL.h>
#include <cairo.h>
#include <string>

class GuiWindow;
class GuiEngine;

/// One operating-system window: SDL window, its renderer, the root of its controls and a
/// cairo canvas of the window's size. Owned by the engine's registry.
struct AppWindow {
    Uint32 id = 0;                          ///< SDL's id of the window.
    SDL_Window* window = nullptr;           ///< The SDL window.
    SDL_Renderer* renderer = nullptr;       ///< Its renderer.
    GuiWindow* main_window = nullptr;       ///< The root of its controls; owned.
    GuiEngine* gui_engine = nullptr;        ///< The engine it reports to.
    int w = 0;                              ///< Width in pixels, as the engine last took it.
    int h = 0;                              ///< Height in pixels, as the engine last took it.
    std::string title;                      ///< The title it was created with.
    SDL_Color background{20, 20, 20, 255};  ///< A background colour (not used by the engine).
    /// @name Cairo canvas
    /// @{

    /// The cairo canvas of the window's size: its ARGB32 pixels, the cairo surface on them
    /// and a cairo context; made anew whenever the window's size changes.
    unsigned char* pixels = nullptr;
    cairo_surface_t* csurface = nullptr;
    cairo_t* cr = nullptr;
    /// @}
    SDL_Surface* sdl_surface = nullptr;  ///< Free for the program; the engine does not use it.
    /// A texture of the program's for the window (null for none); destroyed with the window.
    SDL_Texture* texture = nullptr;
    /// Destroyed by another program: closed like a window-manager close, never drawn again.
    bool lost = false;
};
