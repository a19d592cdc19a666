#pragma once

#include <SDL.h>

#include <vector>

struct AppWindow;
struct GuiEvent;

/// What the engine and the root windows ask of an attached screenplay runner.
class IDemoRunner {
public:
    virtual ~IDemoRunner() = default;
    /// True while a screenplay is being played: the loop then draws every pass.
    virtual bool running() const = 0;
    /// Not started yet: it looks for its start in every pass of the loop.
    virtual bool awaitsStart() const { return false; }
    /// False drops a real SDL event before the program sees it.
    virtual bool acceptRealEvent(const SDL_Event& event) = 0;
    /// Once per pass of the main loop, with the engine clock in milliseconds: plays on.
    virtual void update(Uint32 now) = 0;
    /// Sees every command a window reports, before the program does.
    virtual void observeCommand(const GuiEvent& event) = 0;
    /// Painted last, over everything a window drew.
    virtual void drawOverlay(AppWindow* window, SDL_Renderer* renderer) = 0;
    /// Adds the rectangles of the window (in its coordinates) that drawOverlay will paint in
    /// this frame, so that the window draws again only there and where it changed; false
    /// when the overlay may paint anywhere, and the window then draws every frame whole.
    virtual bool overlayRects(AppWindow* window, std::vector<SDL_Rect>& out) {
        (void)window;
        (void)out;
        return false;
    }
    /// Closes the fonts it opened; called by the engine before it closes SDL_ttf.
    virtual void releaseFonts() = 0;
    /// The program is about to end (its main window closed, shutdown() called, a signal)
    /// while the runner may still be running.
    virtual void programEnds() {}
};
