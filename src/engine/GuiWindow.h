#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/GuiObject.h"
#include "core/IGuiLayout.h"
#include "core/IGuiHost.h"

struct AppWindow;
class GuiEngine;
class GuiFrameDamage;
class IMenuBar;

struct GuiLocation {
    SDL_Rect window{};  // visible part of an object in window coordinates
    SDL_Rect screen{};  // the same on the desktop
    SDL_Point click{};  // the point to click, in window coordinates
};

// Root container of one AppWindow: routes raw events to its controls, keeps focus, mouse
// capture, hover and the popup stack, turns control actions into command events, deletes
// controls after the event that asked for it, and draws its children through render caches.
// It is the host (IGuiHost) of every object inside it.
class GuiWindow : public GuiObject, public IGuiHost {
public:
    // What hitTestLocal found: the object and the point relative to it.
    struct HitInfo {
        GuiObject* obj = nullptr;
        int lx = 0;
        int ly = 0;
    };

    GuiWindow(AppWindow* aw, int id, int x, int y, int width, int height, SDL_Color color);
    ~GuiWindow() override;

    GuiObject* findByName(const std::string& name) override;
    bool findPart(const std::string& name, GuiObject*& owner, SDL_Rect& rect) override;
    GuiObject* objectAt(int x, int y) override;
    const char* className() const override { return "GuiWindow"; }
    void update(Uint32 now) override;
    void render(SDL_Renderer* renderer) override;
    void resize(SDL_Renderer* renderer, int w, int h) override;
    void handleEvent(GuiEvent& ge) override;
    // The window manager asks to close this window (its title-bar button). True when the
    // window answered that itself, as a dialog does by cancelling; false lets the program end.
    virtual bool onCloseRequest() { return false; }
    // With a renderer that keeps the window's picture between frames, only what changed is
    // drawn again. A window that draws more than its children and tooltip says false.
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
    GuiObject* focusAfter(GuiObject* from, int step);
    // The dotted frame on the focused control, shown while the keyboard moved the focus last.
    void showFocusMark(bool shown);
    bool focusMarkShown() const { return mFocusMarkShown; }

    GuiObject* addChild(GuiObject* child);
    template <class T>
    T* addChild(T* child) {
        addChild(static_cast<GuiObject*>(child));
        return child;
    }
    // The same, naming the child for screenplays and findByName.
    template <class T>
    T* addChild(T* child, const std::string& name) {
        child->setName(name);
        return addChild(child);
    }
    // The window's sizer (owned; null for none) places the top-level controls between the
    // bars along its edges, now and whenever the window's size changes.
    void setSizer(IGuiLayout* sizer);
    IGuiLayout* getSizer() const { return mSizer; }
    void layout();
    // What the bars leave of the window: where its sizer lays out.
    SDL_Rect clientRect() const;
    GuiEngine* getEngine() const { return mEngine; }
    void dispatchCommand(int cmd_id, int source_id, gui_param param, GuiObject* source);
    void setFocus(GuiObject* obj);
    void cancelMouseCapture();
    void processDestroyQueue();
    // Drops every reference the window and the caret keep to obj (focus, hover, capture,
    // popups, tooltip): for an object about to be deleted. An object that embeds another
    // which may take the focus (a search field's editor) calls it for that one.
    void forgetObject(GuiObject* obj);
    void move(int x, int y);

    void openPopup(GuiObject* p);
    void closeTopPopup(bool commit);
    void closeAllPopups(bool commit);
    void closePopupsAfter(GuiObject* keep);
    void closePopup(bool commit);
    bool pointInAnyPopup(int x, int y) const;
    GuiObject* topmostPopupAt(int x, int y) const;

    bool hitTestLocal(int x, int y, HitInfo& hi) const;
    IMenuBar* findMenuBar() const;
    bool locate(GuiObject* object, GuiLocation& loc);
    bool locate(GuiObject* object, const SDL_Rect& rect, GuiLocation& loc);

    void updateTooltip(Uint32 now);
    void updateTooltipState(Uint32 now);
    void renderTooltip(SDL_Renderer* renderer);

    std::vector<GuiObject*> mChildren;
    std::vector<GuiObject*> mDestroyQueue;
    AppWindow* mAppWindow;
    GuiObject* mFocused = nullptr;
    GuiObject* mMouseCapture = nullptr;
    GuiObject* mLastHover = nullptr;
    std::vector<GuiObject*> mPopupStack;
    GuiObject* mInputGrab = nullptr;
    GuiObject* mActivePopup = nullptr;
    GuiEngine* mEngine;
    bool mClosing = false;  // the window is being deleted with its children
    bool mFocusMarkShown = false;
    IGuiLayout* mSizer = nullptr;

    SDL_Texture* mCacheScratch = nullptr;
    bool mRenderCacheDecided = false;
    bool mRenderCacheEnabled = true;
    int mResizeCooldownFrames = 0;
    static const Uint32 kTooltipDelayMs = 500;
    GuiObject* mTooltipTarget = nullptr;
    Uint32 mHoverStartTicks = 0;
    bool mTooltipVisible = false;
    int mTooltipMouseX = 0;
    int mTooltipMouseY = 0;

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
    bool cacheUsable(SDL_Renderer* renderer, GuiObject* child);
    void refreshDirtyCaches(SDL_Renderer* renderer);
    void drawChild(SDL_Renderer* renderer, GuiObject* child, bool cacheActive);
    void drawDirectly(SDL_Renderer* renderer, GuiObject* child);
    void drawWhole(SDL_Renderer* renderer, bool cacheActive);
    size_t coveringChild(const SDL_Rect& area) const;
    void drawRects(SDL_Renderer* renderer, const std::vector<SDL_Rect>& rects, bool cacheActive);
    bool collectDamage(SDL_Renderer* renderer, bool cacheActive, bool onlyChanges,
                       std::vector<SDL_Rect>& rects);
    bool tooltipBox(SDL_Rect& box) const;

    // Children whose cache the current frame redrew.
    std::vector<GuiObject*> mRedrawnCaches;
    // An opaque cached child that changes frame after frame is drawn directly instead, as
    // long as it keeps changing: each redraw of a cache switches the render target twice,
    // which costs the GL rasteriser more than drawing the child. Its cache is brought up to
    // date in the first frame it rests.
    std::vector<GuiObject*> mInvalidatedLastFrame;
    std::vector<GuiObject*> mDrawnDirectly;
    std::vector<GuiObject*> mStaleCaches;
    // What changed since the last frame, for drawing only that.
    std::unique_ptr<GuiFrameDamage> mDamage;
    // The runner's overlay was drawn over the last frame.
    bool mOverlayShown = false;
};
