#pragma once

#include <SDL.h>
#include <string>
#include <vector>

#include "core/GuiEvent.h"

class GuiWindow;
class IGuiHost;

/// Base of every control, container, root window and dialog. Geometry is kept in window
/// coordinates; mClientX/mClientY keep the position relative to the parent.
class GuiObject {
public:
    /// Creates an object at (x, y) (relative to the parent, which is not told: the parent's
    /// addChild adopts it) of width x height pixels, filled with color by the default render().
    /// id is reported as the source id of its commands.
    GuiObject(GuiObject* parent, int id, int x, int y, int width, int height, SDL_Color color);
    /// Hands its cache texture to the window for destruction once no frame uses it.
    virtual ~GuiObject();
    GuiObject(const GuiObject&) = delete;
    GuiObject& operator=(const GuiObject&) = delete;

    // Lookup and the value-text protocol.
    /// The object whose tooltip shows while the pointer rests on this one: itself by
    /// default; a container answers with the hovered child's target.
    virtual GuiObject* tooltipTarget();
    /// The object of that name in it (itself included), or null; an empty name finds nothing.
    virtual GuiObject* findByName(const std::string& name);
    /// Puts into rect the window rectangle of its part of that name (a menu item, a notebook
    /// tab); false when it has no such part, the default.
    virtual bool partRect(const std::string& name, SDL_Rect& rect) const;
    /// Finds a part of that name in it or its children: sets owner to the object that has
    /// the part and rect to the part's window rectangle; false when none has it.
    virtual bool findPart(const std::string& name, GuiObject*& owner, SDL_Rect& rect);
    /// The name of the part (a menu item, a notebook tab) at the window point, empty for none:
    /// the inverse of partRect.
    virtual std::string partAt(int x, int y) const;
    /// Puts its value as text into out (a slider's number, a field's text, "1"/"0" for a
    /// check box), in the form setValueText reads; false when it has no value, the default.
    virtual bool getValueText(std::string& out) const;
    /// Sets its value from text in the form getValueText gives, as the user would: a control
    /// that reports changes sends its command. False when the text does not fit or it has no
    /// value (the default).
    virtual bool setValueText(const std::string& text);
    /// A part's value, the key being what follows the control's name and a dot in a
    /// screenplay: "enabled" for every control ("1" or "0"), a row ("3") or a row and a column
    /// ("3.1") for the controls that show rows or fields. False for a key it does not know.
    virtual bool getValueTextOf(const std::string& key, std::string& out) const;
    /// Sets a part's value, with keys as getValueTextOf reads them; false for a key it does
    /// not know or a text that does not fit, and by default.
    virtual bool setValueTextOf(const std::string& key, const std::string& text);
    /// Reads a key of the form "ROW" or "ROW.COLUMN" (decimal, from 0); column is -1 without
    /// one. False for every other key.
    static bool parseRowKey(const std::string& key, int& row, int& column);
    /// The innermost object at the window point: itself if it contains the point, else null;
    /// containers answer with the child there.
    virtual GuiObject* objectAt(int x, int y);
    /// True when it scrolls with the mouse wheel (false by default).
    virtual bool wantsMouseWheel() const;
    /// The object that takes a wheel turn at the window point: itself when it wants the wheel,
    /// else null (the focused object takes it then); containers ask the child there.
    virtual GuiObject* wheelTargetAt(int x, int y);
    /// True when the window should keep its drawing in a texture of its size and redraw it
    /// only after invalidate() (false by default).
    virtual bool wantsRenderCache() const;
    /// What it shows changes only through invalidate() (its own or a child's), so a window
    /// that keeps its last picture need not draw it again until then. Controls with a render
    /// cache keep that promise by their nature; others say so here.
    virtual bool repaintsOnInvalidate() const;
    /// Its drawing replaces every pixel of its rectangle whatever lies beneath (an opaque
    /// background first, or an unblended picture), so a window that draws a part of it
    /// again need not draw what lies beneath there.
    virtual bool isOpaque() const;
    /// Called by the window once per frame before it draws, for a top-level child drawn
    /// without a cache that does not repaint only on invalidate(): the child brings what it
    /// draws from up to date and puts into `changed` the part of its rectangle (window
    /// coordinates, empty for none) that will look different from its last drawing. False
    /// when it cannot tell; then its whole rectangle is drawn again. A child that answers
    /// also promises that its drawing under any clip rectangle gives there exactly the
    /// pixels of its unclipped drawing.
    virtual bool prepareChanges(SDL_Renderer* renderer, SDL_Rect& changed);
    /// Its drawing under any clip rectangle gives there exactly the pixels of its unclipped
    /// drawing (it draws only fills, unscaled copies, level and upright lines), so a window that
    /// draws a part of the window again need not draw all of it (false by default). Asked only
    /// on SDL's software renderer: the others clip by a scissor, under which every drawing
    /// is exact, and a control must not draw other pixels because of the clip.
    virtual bool drawsExactlyUnderClip() const;
    /// For an object that the window draws again because it was invalidated: the parts of its
    /// rectangle (window coordinates) that can look different from its last drawing, added
    /// to parts, when it can tell; its drawing under a clip to such a part then gives there
    /// exactly the pixels of its whole drawing. False (the default): all of it.
    virtual bool invalidatedParts(std::vector<SDL_Rect>& parts) const;
    /// A click anywhere inside does what a click at its centre does (a button, a check box),
    /// so a recorded click may name the object instead of giving its point.
    virtual bool acceptsClickAnywhere() const;
    /// The class name shown in diagnostics and the demo runner's overlay ("GuiObject" here).
    virtual const char* className() const;

    // Frame and drawing.
    /// Called once per frame before drawing, with the engine's clock in milliseconds: time
    /// driven state (a blink, an animation, a repeat) moves on here. Does nothing by default.
    virtual void update(Uint32 now);
    /// Draws the object into its rectangle (window coordinates) on renderer; the default
    /// fills rect() with mColor.
    virtual void render(SDL_Renderer* renderer);
    /// Takes the new size w x h in pixels (the position stays); containers and controls with
    /// parts lay out their content anew.
    virtual void resize(SDL_Renderer* renderer, int w, int h);

    // Events.
    /// The root window (or a container) delivers every raw SDL event routed to this
    /// object to handleEvent, with ge.raw set; for presses, releases and motion it also sets
    /// ge.x, ge.y to the pointer relative to the object. The default handleEvent switches
    /// once over the event's type and calls the matching handler below; each does nothing
    /// by default, so a control overrides only the handlers it needs. Mouse positions in the
    /// SDL structures are window coordinates, comparable with mX, mY and rect(). Containers
    /// and windows that route events to children override handleEvent itself; a control
    /// that must see every event first (e.g. to wrap the handling in a scope) overrides it
    /// and calls GuiObject::handleEvent. A handler may call requestDestroy() on its own
    /// object: deletion waits until the window has finished the event.
    virtual void handleEvent(GuiEvent& ge);
    /// A mouse button went down over the object (or on it as the window's input grab);
    /// e.button says which, e.clicks counts a double click.
    virtual void onMouseDown(GuiEvent& ge, const SDL_MouseButtonEvent& e);
    /// A mouse button was released: the object took the press (mouse capture), holds the
    /// input grab, or has the focus. The window cancels a capture with a left release at
    /// (-1, -1), which ends a press or drag without action.
    virtual void onMouseUp(GuiEvent& ge, const SDL_MouseButtonEvent& e);
    /// The pointer moved over the object, or anywhere while it holds the capture or grab.
    /// A motion to (-1, -1) tells it the pointer is gone (its notebook page or pane was
    /// hidden).
    virtual void onMouseMotion(GuiEvent& ge, const SDL_MouseMotionEvent& e);
    /// The wheel turned over an object whose wheelTargetAt took it, else over the focused
    /// one; e.y is positive away from the user, e.mouseX, e.mouseY the pointer.
    virtual void onMouseWheel(GuiEvent& ge, const SDL_MouseWheelEvent& e);
    /// A key went down while the object has the focus (or is the open popup or input grab);
    /// the window's own keys (Tab between controls, Alt with a menu mnemonic) do not arrive.
    virtual void onKeyDown(GuiEvent& ge, const SDL_KeyboardEvent& e);
    /// A key was released while the object has the focus (or is the open popup or input grab).
    virtual void onKeyUp(GuiEvent& ge, const SDL_KeyboardEvent& e);
    /// Typed text, UTF-8 in e.text; arrives besides the key press that produced it.
    virtual void onTextInput(GuiEvent& ge, const SDL_TextInputEvent& e);
    /// Text an input method is still composing (not yet typed), UTF-8 in e.text.
    virtual void onTextEditing(GuiEvent& ge, const SDL_TextEditingEvent& e);
    /// Window events (focus, size, close notice) reach every top-level child, disabled or not.
    virtual void onWindowEvent(GuiEvent& ge, const SDL_WindowEvent& e);

    // Hover and focus notifications from the window's routing.
    /// The pointer came over the enabled object at (lx, ly), relative to the object.
    virtual void onMouseEnter(int lx, int ly);
    /// The pointer left the object (or the window).
    virtual void onMouseLeave();
    /// The keyboard focus went elsewhere; mHasFocus is already false.
    virtual void loseFocus();
    /// Lays out its content again for its current position and size; called after its parent
    /// placed or moved it (containers move their children along).
    virtual void refreshLayout();

    /// A bar along an edge of its window (the menu bar at the top, the status bar at the
    /// bottom): the window's sizer lays out what lies between them.
    enum class WindowEdge {
        Inside,  ///< An ordinary child, laid out by the window's sizer.
        Top,     ///< A bar along the top edge.
        Bottom   ///< A bar along the bottom edge.
    };
    /// The window edge it runs along; Inside by default.
    virtual WindowEdge windowEdge() const { return WindowEdge::Inside; }

    /// A popup that its owner reuses: closing it only takes it out of the window.
    virtual bool isPersistentPopup() const { return false; }
    /// The root window's size changed from oldW x oldH to w x h; top-level children that
    /// follow the window edges (menu bar, status bar, cairo panel) re-place themselves here.
    virtual void followWindowSize(SDL_Renderer* renderer, int oldW, int oldH, int w, int h);
    /// The name under which a command this object sent with sourceId is known to screenplays:
    /// its own name; a menu answers with the name of the item that carries that id.
    virtual std::string commandSourceName(int sourceId) const;

    /// Places the object into the window behind host (null takes it out): sets mOwner and
    /// the host through which invalidate, requestDestroy and the destructor reach window and
    /// engine. Containers call it for each child they adopt and override it to pass a new
    /// host on to their children.
    virtual void setOwner(IGuiHost* host);

    // Keyboard focus. A control that takes keys says so; the window's Tab and Shift+Tab visit
    // such controls in their order. A control that reads Tab itself (a text field) is left
    // with Ctrl+Tab and Ctrl+Shift+Tab.
    /// True when it takes the keyboard focus (by a click or Tab); false by default.
    virtual bool acceptsFocus() const;
    /// True when it reads Tab itself (a text field), so that the window moves the focus out
    /// of it only with Ctrl+Tab and Ctrl+Shift+Tab; false by default.
    virtual bool usesTabKey() const;
    /// Appends the controls in it that Tab visits, in their order, as long as they are
    /// enabled: the object itself when it takes the focus; a container also what it shows of
    /// its children.
    virtual void collectFocusable(std::vector<GuiObject*>& out);

    /// A disabled object is drawn dimmed, takes neither mouse nor keys, cannot hold the focus
    /// and is skipped by Tab; disabling a container disables everything in it.
    void setEnabled(bool enabled);
    /// Its own enabled flag, regardless of the containers it lies in.
    bool isEnabled() const { return mEnabled; }
    /// Enabled, and so is every container it lies in.
    bool isEnabledInTree() const;

    /// Sets the text shown as its tooltip after the pointer rests on it; empty for none.
    void setTooltip(const std::string& text) { mTooltipText = text; }
    /// Sets the name by which findByName and screenplays find it.
    void setName(const std::string& name) { mName = name; }
    /// Marks it (and every container it lies in) as to be drawn again and asks the engine
    /// for a frame.
    void invalidate();
    /// Asks for a frame when the engine's clock reaches due, for what changes with time alone
    /// (a caret's blink, a tooltip's delay, an auto-repeat): a program that draws frames only
    /// on demand would otherwise sleep through it. Asked anew in every update that still waits.
    void requestFrameAt(Uint32 due);
    /// Has the window delete the object once the event being handled is finished; does
    /// nothing while it is in no window.
    void requestDestroy();
    /// True when the window point lies inside its rectangle.
    bool contains(int x, int y) const { return x >= mX && x < mX + mWidth && y >= mY && y < mY + mHeight; }
    /// Its rectangle in window coordinates.
    SDL_Rect rect() const { return SDL_Rect{mX, mY, mWidth, mHeight}; }

    /// A number as value text: up to 15 significant digits, a point as the decimal separator
    /// whatever the locale.
    static std::string formatValue(double value);
    /// Reads a number written as formatValue writes it (classic locale, nothing after it);
    /// false, leaving out unchanged, when the text is no number.
    static bool parseValue(const std::string& text, double& out);
    /// Reads "1" or "true" as true, "0" or "false" as false; false, leaving out unchanged,
    /// for any other text.
    static bool parseValue(const std::string& text, bool& out);

    /// @name Geometry
    /// @{

    /// Position and size in pixels: mX, mY in window coordinates, mClientX, mClientY
    /// relative to the parent; mWidth x mHeight its size.
    int mX, mY;
    int mClientX, mClientY;
    int mWidth, mHeight;
    /// @}
    GuiObject* mParent;  ///< The container or window it lies in; null for a root window.
    /// The root window it lies in, null while in none; written only through setOwner.
    GuiWindow* mOwner = nullptr;
    int mId;           ///< Its id, reported as the source id of its commands.
    SDL_Color mColor;  ///< The colour its default render() fills it with.
    /// True while it holds its window's keyboard focus; set by the window.
    bool mHasFocus = false;
    /// Its own enabled flag (see isEnabled); written only through setEnabled.
    bool mEnabled = true;
    std::string mTooltipText;  ///< The text of its tooltip; empty for none.
    std::string mName;         ///< The name findByName and screenplays know it by; empty for none.
    /// Where its window's cache canvas holds its drawing (window coordinates, written by the
    /// window machinery); empty while the canvas holds none.
    SDL_Rect mCachedAt{};
    bool mCacheDirty = true;  ///< Its cached drawing is out of date; set by invalidate().

protected:
    IGuiHost* mHost = nullptr;  ///< The window behind mOwner, as the widget base sees it.
};
