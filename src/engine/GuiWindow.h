#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/GuiObject.h"
#include "core/IGuiLayout.h"
#include "core/IGuiHost.h"

struct AppWindow;
class GuiEngine;
class GuiCachePlaces;
class GuiFrameDamage;
class IMenuBar;

/// Where an object (or a part of it) can be seen and clicked, as GuiWindow::locate finds it.
struct GuiLocation {
    SDL_Rect window{};  ///< visible part of an object in window coordinates
    SDL_Rect screen{};  ///< the same on the desktop
    SDL_Point click{};  ///< the point to click, in window coordinates
};

/// Root container of one AppWindow: routes raw events to its controls, keeps focus, mouse
/// capture, hover and the popup stack, turns control actions into command events, deletes
/// controls after the event that asked for it, and draws its children through render caches.
/// It is the host (IGuiHost) of every object inside it and owns its children.
class GuiWindow : public GuiObject, public IGuiHost {
public:
    /// What hitTestLocal found: the object and the point relative to it.
    struct HitInfo {
        GuiObject* obj = nullptr;  ///< The top-level child hit.
        /// @name Point
        /// @{

        /// The point relative to obj, in pixels.
        int lx = 0;
        int ly = 0;
        /// @}
    };

    /// Creates the root of aw (null for a window without an operating-system window), of
    /// width x height pixels at (x, y), filled with color; takes aw's engine.
    GuiWindow(AppWindow* aw, int id, int x, int y, int width, int height, SDL_Color color);
    /// Deletes every child and the sizer; reports no commands while doing so.
    ~GuiWindow() override;

    GuiObject* findByName(const std::string& name) override;
    bool findPart(const std::string& name, GuiObject*& owner, SDL_Rect& rect) override;
    GuiObject* objectAt(int x, int y) override;
    const char* className() const override { return "GuiWindow"; }
    void update(Uint32 now) override;
    void render(SDL_Renderer* renderer) override;
    void resize(SDL_Renderer* renderer, int w, int h) override;
    void handleEvent(GuiEvent& ge) override;
    /// The window manager asks to close this window (its title-bar button). True when the
    /// window answered that itself, as a dialog does by cancelling; false lets the program end.
    virtual bool onCloseRequest() { return false; }
    /// With a renderer that keeps the window's picture between frames, only what changed is
    /// drawn again. A window that draws more than its children and tooltip says false.
    virtual bool drawsOnlyChanges() const { return true; }

    // IGuiHost.
    GuiWindow* hostWindow() override { return this; }
    void requestFrame() override;
    void requestFrameAt(Uint32 due) override;
    void enqueueDestroy(GuiObject* obj) override;
    void retireTexture(SDL_Texture* texture) override;
    void objectDisabled(GuiObject* obj) override;

    // Keyboard focus: the controls Tab visits, in order (popups left out), and the one it goes
    // to from `from` in direction step (1 Tab, -1 Shift+Tab); null when none takes the focus.
    void collectFocusable(std::vector<GuiObject*>& out) override;
    /// The control Tab (step 1) or Shift+Tab (step -1) moves the focus to from `from`,
    /// wrapping around; from a control outside the order, the first or the last. Null when
    /// none takes the focus.
    GuiObject* focusAfter(GuiObject* from, int step);
    /// Shows or hides the dotted frame on the focused control, shown while the keyboard moved
    /// the focus last.
    void showFocusMark(bool shown);
    /// True while the focus mark is shown.
    bool focusMarkShown() const { return mFocusMarkShown; }

    /// Adopts child as a top-level control and takes ownership: its position, given
    /// relative to the window, becomes window coordinates; returns child.
    GuiObject* addChild(GuiObject* child);
    /// The same, returning child as its own type.
    template <class T>
    T* addChild(T* child) {
        addChild(static_cast<GuiObject*>(child));
        return child;
    }
    /// The same, naming the child for screenplays and findByName.
    template <class T>
    T* addChild(T* child, const std::string& name) {
        child->setName(name);
        return addChild(child);
    }
    /// The window's sizer (owned; null for none) places the top-level controls between the
    /// bars along its edges, now and whenever the window's size changes. Replacing it deletes
    /// the old one.
    void setSizer(IGuiLayout* sizer);
    /// The window's sizer; null for none.
    IGuiLayout* getSizer() const { return mSizer; }
    /// Lays out the top-level controls with the sizer in clientRect() now; nothing without
    /// a sizer.
    void layout();
    /// What the bars leave of the window: where its sizer lays out.
    SDL_Rect clientRect() const;
    /// The engine the window belongs to; null without one.
    GuiEngine* getEngine() const { return mEngine; }
    /// Reports a command to the program (GuiEngine::onEvent) as a GE_Command event; source
    /// null means the window itself. Nothing is reported while the window is being deleted,
    /// or while another window is modal.
    void dispatchCommand(int cmd_id, int source_id, gui_param param, GuiObject* source);
    /// Gives obj the keyboard focus (null for none): the old holder is told by loseFocus,
    /// and the caret follows an editable control. Ignored for a disabled object.
    void setFocus(GuiObject* obj);
    /// Ends a press or drag without action: the object that took the press gets a left
    /// release at (-1, -1).
    void cancelMouseCapture();
    /// Deletes the objects whose deletion was asked for (requestDestroy), and those their
    /// deletion asks for in turn.
    void processDestroyQueue();
    /// Drops every reference the window and the caret keep to obj (focus, hover, capture,
    /// popups, tooltip): for an object about to be deleted. An object that embeds another
    /// which may take the focus (a search field's editor) calls it for that one.
    void forgetObject(GuiObject* obj);
    /// Moves the window's origin to (x, y) (-1 keeps a coordinate) and its top-level children
    /// with it.
    void move(int x, int y);

    /// Opens p as a popup on top of the others (adopting it if it is not yet a child): it
    /// takes keys and wheel until closed; text input is off while popups are open.
    void openPopup(GuiObject* p);
    /// Closes the topmost popup: a persistent one is only taken out of the window, any
    /// other is deleted after the event. commit is not used.
    void closeTopPopup(bool commit);
    /// Closes every popup; with commit also the menu bar's open title is let go.
    void closeAllPopups(bool commit);
    /// Closes the popups opened after keep, keeping keep open.
    void closePopupsAfter(GuiObject* keep);
    /// Deletes the popup that holds the input grab and releases the grab, leaving the popup
    /// stack as it is; commit is not used.
    void closePopup(bool commit);
    /// True when the window point lies in an open popup.
    bool pointInAnyPopup(int x, int y) const;
    /// The topmost open popup at the window point; null for none.
    GuiObject* topmostPopupAt(int x, int y) const;

    /// Finds the topmost top-level child at the window point; false when there is none.
    bool hitTestLocal(int x, int y, HitInfo& hi) const;
    /// The window's menu bar, the first top-level child that is one; null for none.
    IMenuBar* findMenuBar() const;
    /// Finds where object can be seen and clicked (see the overload taking a rectangle).
    bool locate(GuiObject* object, GuiLocation& loc);
    /// Finds where rect (window coordinates, a part of object) can be seen and clicked: the
    /// part its containers leave visible, on the desktop too, and the centre of that as the
    /// point to click. False when it lies in another window, is hidden by its containers, or
    /// something else would take a click there.
    bool locate(GuiObject* object, const SDL_Rect& rect, GuiLocation& loc);

    /// Shows or hides the tooltip as the pointer rests (kTooltipDelayMs) or moves on, asking
    /// for a frame when that changes; called by update().
    void updateTooltip(Uint32 now);
    /// Brings the tooltip's target and visibility up to date without asking for a frame.
    void updateTooltipState(Uint32 now);
    /// Draws the tooltip, if shown, near the pointer and inside the window.
    void renderTooltip(SDL_Renderer* renderer);

    std::vector<GuiObject*> mChildren;      ///< The top-level children, bottom first; owned.
    std::vector<GuiObject*> mDestroyQueue;  ///< Objects to delete after the current event.
    AppWindow* mAppWindow;                  ///< The operating-system window it is the root of.
    GuiObject* mFocused = nullptr;          ///< The object holding the keyboard focus.
    GuiObject* mMouseCapture = nullptr;     ///< The object that took the current press.
    GuiObject* mLastHover = nullptr;        ///< The top-level child under the pointer.
    std::vector<GuiObject*> mPopupStack;    ///< The open popups, topmost last.
    GuiObject* mInputGrab = nullptr;        ///< The popup that takes keys and wheel.
    GuiObject* mActivePopup = nullptr;      ///< The popup holding the grab (as mInputGrab).
    GuiEngine* mEngine;                     ///< The engine it belongs to.
    bool mClosing = false;                  ///< the window is being deleted with its children
    bool mFocusMarkShown = false;           ///< See showFocusMark().
    IGuiLayout* mSizer = nullptr;           ///< See setSizer(); owned.

    /// @name Render caches
    /// @{

    /// Render cache state: the canvas that holds every cached child's drawing (at the place
    /// cachePlaceOf() tells), whether caching was decided for this renderer (off for a
    /// software renderer) and is on, and the frames left after a resize in which children
    /// are drawn without caches.
    SDL_Texture* mCacheCanvas = nullptr;
    bool mRenderCacheDecided = false;
    bool mRenderCacheEnabled = true;
    int mResizeCooldownFrames = 0;
    /// The renderer clips by a scissor (every renderer but SDL's software one), so that every
    /// child draws under a clip exactly the pixels of its unclipped drawing; decided with the
    /// render cache.
    bool mClipIsScissor = false;
    /// Where child's cached drawing lies on mCacheCanvas; empty when it has no place there.
    SDL_Rect cachePlaceOf(const GuiObject* child) const;
    /// @}
    static const Uint32 kTooltipDelayMs = 500;  ///< Rest of the pointer before a tooltip, ms.
    /// @name Tooltip
    /// @{

    /// Tooltip state: the object whose tooltip is due, when the pointer came to rest on it
    /// (engine clock, ms), whether it shows, and the pointer position it shows at.
    GuiObject* mTooltipTarget = nullptr;
    Uint32 mHoverStartTicks = 0;
    bool mTooltipVisible = false;
    int mTooltipMouseX = 0;
    int mTooltipMouseY = 0;
    /// @}

private:
    bool handleWindowKey(const SDL_KeyboardEvent& key);
    void renderFocusMark(SDL_Renderer* renderer);
    void routeButtonDown(GuiEvent& ge);
    void routeButtonUp(GuiEvent& ge);
    void routeMotion(GuiEvent& ge);
    void routeWheel(GuiEvent& ge);
    void routeWindowEvent(GuiEvent& ge);
    void leaveHover();
    void setGrab(GuiObject* popup);
    void decideRenderCache(SDL_Renderer* renderer);
    void markCacheable(bool cacheActive);
    void arrangeCaches(SDL_Renderer* renderer);
    void refreshDirtyCaches(SDL_Renderer* renderer);
    void drawChild(SDL_Renderer* renderer, size_t index);
    void drawDirectly(SDL_Renderer* renderer, GuiObject* child);
    void drawWhole(SDL_Renderer* renderer);
    size_t coveringChild(const SDL_Rect& area) const;
    void drawRects(SDL_Renderer* renderer, const std::vector<SDL_Rect>& rects);
    bool collectDamage(SDL_Renderer* renderer, bool onlyChanges, const std::vector<SDL_Rect>& overlay,
                       std::vector<SDL_Rect>& rects);
    bool tooltipBox(SDL_Rect& box) const;

    // Per child: drawn through its place on the cache canvas this frame (see markCacheable).
    std::vector<bool> mCacheable;
    // Children whose cache the current frame redrew.
    std::vector<GuiObject*> mRedrawnCaches;
    // An opaque cached child that changes frame after frame is drawn directly instead, as
    // long as it keeps changing: a frame that redraws a cache switches the render target
    // twice, which costs the GL rasteriser more than drawing the child. Its cache is brought
    // up to date in the first frame it rests.
    std::vector<GuiObject*> mInvalidatedLastFrame;
    std::vector<GuiObject*> mDrawnDirectly;
    // What changed since the last frame, for drawing only that.
    std::unique_ptr<GuiFrameDamage> mDamage;
    // Where the cached children's drawings lie on the canvas.
    std::unique_ptr<GuiCachePlaces> mCachePlaces;
    // Where the runner's overlay was painted over the last frame, and whether that is known
    // (false: it may have painted anywhere).
    std::vector<SDL_Rect> mOverlayRects;
    bool mOverlayKnown = true;
};
