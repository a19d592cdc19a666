#pragma once

#include <SDL.h>

class GuiObject;
class GuiWindow;

/// What the widget base needs of the window it lives in and of the engine behind it. The
/// root window implements it; the widget base knows nothing else of windows or the engine.
class IGuiHost {
public:
    virtual ~IGuiHost() = default;
    /// The root window itself, for controls that call the window's own operations.
    virtual GuiWindow* hostWindow() = 0;
    /// Something visible changed: the engine should draw the next frames.
    virtual void requestFrame() = 0;
    /// Something will change when the engine's clock reaches due (a blink, a delay, a repeat):
    /// the engine should draw a frame then, even while nothing else happens.
    virtual void requestFrameAt(Uint32 due) = 0;
    /// Deletes obj once the event being handled is finished.
    virtual void enqueueDestroy(GuiObject* obj) = 0;
    /// Destroys the texture once no frame in flight can still use it.
    virtual void retireTexture(SDL_Texture* texture) = 0;
    /// obj is about to be disabled: it, and whatever in it holds the focus, the mouse capture
    /// or the hover, let go of them.
    virtual void objectDisabled(GuiObject* obj) { (void)obj; }
};
