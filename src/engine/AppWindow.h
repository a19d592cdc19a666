#pragma once

#include <SDL.h>
#include <cairo.h>
#include <string>

class GuiWindow;
class GuiEngine;

// One operating-system window: SDL window, its renderer, the root of its controls and a
// cairo canvas of the window's size. Owned by the engine's registry.
struct AppWindow {
    Uint32 id = 0;
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    GuiWindow* main_window = nullptr;
    GuiEngine* gui_engine = nullptr;
    int w = 0;
    int h = 0;
    std::string title;
    SDL_Color background{20, 20, 20, 255};
    unsigned char* pixels = nullptr;
    cairo_surface_t* csurface = nullptr;
    cairo_t* cr = nullptr;
    SDL_Surface* sdl_surface = nullptr;
    SDL_Texture* texture = nullptr;
    // Destroyed by another program: closed like a window-manager close, never drawn again.
    bool lost = false;
};
