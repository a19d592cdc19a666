#pragma once

#include <SDL.h>
#include <string>
#include <vector>

#include "core/GuiEvent.h"

class GuiWindow;
class IGuiHost;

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
    // The name of the part (a menu item, a notebook tab) at the window point, empty for none:
    // the inverse of partRect.
    virtual std::string partAt(int x, int y) const;
    virtual bool getValueText(std::string& out) const;
    virtual bool setValueText(const std::string& text);
    // A part's value, the key being what follows the control's name and a dot in a
    // screenplay: "enabled" for every control ("1" or "0"), a row ("3") or a row and a column
    // ("3.1") for the controls that show rows or fields.
    virtual bool getValueTextOf(const std::string& key, std::string& out) const;
    virtual bool setValueTextOf(const std::string& key, const std::string& text);
    // Reads a key of the form "ROW" or "ROW.COLUMN" (decimal, from 0); column is -1 without
    // one. False for every other key.
    static bool parseRowKey(const std::string& key, int& row, int& column);
    virtual GuiObject* objectAt(int x, int y);
    virtual bool wantsMouseWheel() const;
    virtual GuiObject* wheelTargetAt(int x, int y);
    virtual bool wantsRenderCache() const;
    // What it shows changes only through invalidate() (its own or a child's), so a window
    // that keeps its last picture need not draw it again until then. Controls with a render
    // cache keep that promise by their nature; others say so here.
    virtual bool repaintsOnInvalidate() const;
    // Its drawing replaces every pixel of its rectangle whatever lies beneath (an opaque
    // background first, or an unblended picture), so a window that draws a part of it
    // again need not draw what lies beneath there.
    virtual bool isOpaque() const;
    // Called by the window once per frame before it draws, for a top-level child drawn
    // without a cache that does not repaint only on invalidate(): the child brings what it
    // draws from up to date and puts into `changed` the part of its rectangle (window
    // coordinates, empty for none) that will look different from its last drawing. False
    // when it cannot tell; then its whole rectangle is drawn again. A child that answers
    // also promises that its drawing under any clip rectangle gives there exactly the
    // pixels of its unclipped drawing.
    virtual bool prepareChanges(SDL_Renderer* renderer, SDL_Rect& changed);
    // A click anywhere inside does what a click at its centre does (a button, a check box),
    // so a recorded click may name the object instead of giving its point.
    virtual bool acceptsClickAnywhere() const;
    virtual const char* className() const;

    // Frame and drawing.
    virtual void update(Uint32 now);
    virtual void render(SDL_Renderer* renderer);
    virtual void resize(SDL_Renderer* renderer, int w, int h);

    // Events. The root window (or a container) delivers every raw SDL event routed to this
    // object to handleEvent, with ge.raw set; for presses, releases and motion it also sets
    // ge.x, ge.y to the pointer relative to the object. The default handleEvent switches
    // once over the event's type and calls the matching handler below; each does nothing
    // by default, so a control overrides only the handlers it needs. Mouse positions in the
    // SDL structures are window coordinates, comparable with mX, mY and rect(). Containers
    // and windows that route events to children override handleEvent itself; a control
    // that must see every event first (e.g. to wrap the handling in a scope) overrides it
    // and calls GuiObject::handleEvent. A handler may call requestDestroy() on its own
    // object: deletion waits until the window has finished the event.
    virtual void handleEvent(GuiEvent& ge);
    // A mouse button went down over the object (or on it as the window's input grab);
    // e.button says which, e.clicks counts a double click.
    virtual void onMouseDown(GuiEvent& ge, const SDL_MouseButtonEvent& e);
    // A mouse button was released: the object took the press (mouse capture), holds the
    // input grab, or has the focus. The window cancels a capture with a left release at
    // (-1, -1), which ends a press or drag without action.
    virtual void onMouseUp(GuiEvent& ge, const SDL_MouseButtonEvent& e);
    // The pointer moved over the object, or anywhere while it holds the capture or grab.
    virtual void onMouseMotion(GuiEvent& ge, const SDL_MouseMotionEvent& e);
    // The wheel turned over an object whose wheelTargetAt took it, else over the focused
    // one; e.y is positive away from the user, e.mouseX, e.mouseY the pointer.
    virtual void onMouseWheel(GuiEvent& ge, const SDL_MouseWheelEvent& e);
    // Keys and text go to the focused object (or the open popup).
    virtual void onKeyDown(GuiEvent& ge, const SDL_KeyboardEvent& e);
    virtual void onKeyUp(GuiEvent& ge, const SDL_KeyboardEvent& e);
    // Typed text, UTF-8 in e.text; arrives besides the key press that produced it.
    virtual void onTextInput(GuiEvent& ge, const SDL_TextInputEvent& e);
    // Text an input method is still composing (not yet typed), UTF-8 in e.text.
    virtual void onTextEditing(GuiEvent& ge, const SDL_TextEditingEvent& e);
    // Window events (focus, size, close notice) reach every top-level child.
    virtual void onWindowEvent(GuiEvent& ge, const SDL_WindowEvent& e);

    // Hover and focus notifications from the window's routing.
    virtual void onMouseEnter(int lx, int ly);
    virtual void onMouseLeave();
    virtual void loseFocus();
    virtual void refreshLayout();

    // A bar along an edge of its window (the menu bar at the top, the status bar at the
    // bottom): the window's sizer lays out what lies between them.
    enum class WindowEdge { Inside, Top, Bottom };
    virtual WindowEdge windowEdge() const { return WindowEdge::Inside; }

    // A popup that its owner reuses: closing it only takes it out of the window.
    virtual bool isPersistentPopup() const { return false; }
    // The root window's size changed from oldW x oldH to w x h; top-level children that
    // follow the window edges (menu bar, status bar, cairo panel) re-place themselves here.
    virtual void followWindowSize(SDL_Renderer* renderer, int oldW, int oldH, int w, int h);
    // The name under which a command this object sent with sourceId is known to screenplays:
    // its own name; a menu answers with the name of the item that carries that id.
    virtual std::string commandSourceName(int sourceId) const;

    // Places the object into the window behind host (null takes it out): sets mOwner and
    // the host through which invalidate, requestDestroy and the destructor reach window and
    // engine. Containers call it for each child they adopt and override it to pass a new
    // host on to their children.
    virtual void setOwner(IGuiHost* host);

    // Keyboard focus. A control that takes keys says so; the window's Tab and Shift+Tab visit
    // such controls in their order. A control that reads Tab itself (a text field) is left
    // with Ctrl+Tab and Ctrl+Shift+Tab.
    virtual bool acceptsFocus() const;
    virtual bool usesTabKey() const;
    // Appends the controls in it that Tab visits, in their order, as long as they are
    // enabled: the object itself when it takes the focus; a container also what it shows of
    // its children.
    virtual void collectFocusable(std::vector<GuiObject*>& out);

    // A disabled object is drawn dimmed, takes neither mouse nor keys, cannot hold the focus
    // and is skipped by Tab; disabling a container disables everything in it.
    void setEnabled(bool enabled);
    bool isEnabled() const { return mEnabled; }
    // Enabled, and so is every container it lies in.
    bool isEnabledInTree() const;

    void setTooltip(const std::string& text) { mTooltipText = text; }
    void setName(const std::string& name) { mName = name; }
    void invalidate();
    // Asks for a frame when the engine's clock reaches due, for what changes with time alone
    // (a caret's blink, a tooltip's delay, an auto-repeat): a program that draws frames only
    // on demand would otherwise sleep through it. Asked anew in every update that still waits.
    void requestFrameAt(Uint32 due);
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
    GuiWindow* mOwner = nullptr;  // written only through setOwner
    int mId;
    SDL_Color mColor;
    bool mHasFocus = false;
    bool mEnabled = true;  // written only through setEnabled
    std::string mTooltipText;
    std::string mName;
    SDL_Texture* mCacheTexture = nullptr;
    bool mCacheDirty = true;

protected:
    IGuiHost* mHost = nullptr;  // the window behind mOwner, as the widget base sees it
};
