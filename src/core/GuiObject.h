#pragma once

#include <SDL.h>
#include <string>

#include "core/GuiEvent.h"

class GuiWindow;

// Base of every control, container, root window and dialog. Geometry is kept in window
// coordinates; mClientX/mClientY keep the position relative to the parent.
class GuiObject {
public:
    GuiObject(GuiObject* parent, int id, int x, int y, int width, int height, SDL_Color color);
    virtual ~GuiObject();
    GuiObject(const GuiObject&) = delete;
    GuiObject& operator=(const GuiObject&) = delete;

    // Lookup and the value-text protocol.
    virtual GuiObject* tooltipTarget();
    virtual GuiObject* findByName(const std::string& name);
    virtual bool partRect(const std::string& name, SDL_Rect& rect) const;
    virtual bool findPart(const std::string& name, GuiObject*& owner, SDL_Rect& rect);
    virtual bool getValueText(std::string& out) const;
    virtual bool setValueText(const std::string& text);
    virtual bool getValueTextOf(const std::string& key, std::string& out) const;
    virtual bool setValueTextOf(const std::string& key, const std::string& text);
    virtual GuiObject* objectAt(int x, int y);
    virtual bool wantsMouseWheel() const;
    virtual GuiObject* wheelTargetAt(int x, int y);
    virtual bool wantsRenderCache() const;
    virtual const char* className() const;

    // Frame, drawing and events.
    virtual void update(Uint32 now);
    virtual void render(SDL_Renderer* renderer);
    virtual void resize(SDL_Renderer* renderer, int w, int h);
    virtual void handleEvent(GuiEvent& event) = 0;
    virtual void onMouseEnter(int lx, int ly);
    virtual void onMouseLeave();
    virtual void loseFocus();
    virtual void refreshLayout();

    // A popup that its owner reuses: closing it only takes it out of the window.
    virtual bool isPersistentPopup() const { return false; }
    // The root window's size changed from oldW x oldH to w x h; top-level children that
    // follow the window edges (menu bar, status bar, cairo panel) re-place themselves here.
    virtual void followWindowSize(SDL_Renderer* renderer, int oldW, int oldH, int w, int h);
    // The name under which a command this object sent with sourceId is known to screenplays:
    // its own name; a menu answers with the name of the item that carries that id.
    virtual std::string commandSourceName(int sourceId) const;

    void setTooltip(const std::string& text) { mTooltipText = text; }
    void setName(const std::string& name) { mName = name; }
    void invalidate();
    void requestDestroy();
    bool contains(int x, int y) const { return x >= mX && x < mX + mWidth && y >= mY && y < mY + mHeight; }
    SDL_Rect rect() const { return SDL_Rect{mX, mY, mWidth, mHeight}; }

    static std::string formatValue(double value);
    static bool parseValue(const std::string& text, double& out);
    static bool parseValue(const std::string& text, bool& out);

    int mX, mY;
    int mClientX, mClientY;
    int mWidth, mHeight;
    GuiObject* mParent;
    GuiWindow* mOwner = nullptr;
    int mId;
    SDL_Color mColor;
    bool mHasFocus = false;
    std::string mTooltipText;
    std::string mName;
    SDL_Texture* mCacheTexture = nullptr;
    bool mCacheDirty = true;
};
