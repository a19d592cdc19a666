#pragma once

#include <SDL.h>

#include <string>
#include <vector>

#include "core/GuiObject.h"

class GuiSizer;

/// Base of the panels: owns its children (later ones on top) and an optional sizer, and
/// routes presses, releases, motion and window events among the children the way the root
/// window does among its own: hit testing, hover enter and leave, focus through the root
/// window and a mouse capture of its own. Keys never pass through a container: the root
/// window sends them to the focused object directly, wheels through wheelTargetAt.
/// Wherever the container is moved (by a sizer, a parent container or scrolling), its
/// children follow on the next refreshLayout.
class GuiContainer : public GuiObject {
public:
    /// An empty container without a sizer; color is the background of the panels that draw
    /// one.
    GuiContainer(GuiObject* parent, int id, int x, int y, int width, int height, SDL_Color color);
    /// Deletes the children and the sizer.
    ~GuiContainer() override;

    /// Adopts child, which the container then owns: parent, owner window (if the container
    /// has one yet), its position counted from the content origin, then the child's
    /// refreshLayout. Returns child.
    GuiObject* addChild(GuiObject* child);
    /// The same, returning the child as its own type.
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
    /// Takes the sizer (deleting a previous one) and lays out with it; null removes it.
    void setSizer(GuiSizer* sizer);
    /// The sizer, null for none; owned by the container.
    GuiSizer* getSizer() const { return mSizer; }
    /// Places the children with the sizer, if there is one. Called by setSizer, resize and
    /// refreshLayout.
    virtual void layout() = 0;
    /// The child under the pointer as last routed, or null.
    GuiObject* getLastHoverChild() const { return mLastHoverChild; }

    GuiObject* tooltipTarget() override;
    GuiObject* findByName(const std::string& name) override;
    bool findPart(const std::string& name, GuiObject*& owner, SDL_Rect& rect) override;
    GuiObject* objectAt(int x, int y) override;
    GuiObject* wheelTargetAt(int x, int y) override;
    void collectFocusable(std::vector<GuiObject*>& out) override;
    void update(Uint32 now) override;
    void resize(SDL_Renderer* renderer, int w, int h) override;
    void handleEvent(GuiEvent& ge) override;
    void onMouseLeave() override;
    void refreshLayout() override;
    void setOwner(IGuiHost* host) override;

    /// The children, owned, in the order of adding: later ones are drawn on top and hit
    /// first.
    std::vector<GuiObject*> mChildren;
    /// The sizer, null for none (setSizer); owned.
    GuiSizer* mSizer = nullptr;
    /// The child that took the last press; it receives motion and the release until then.
    GuiObject* mMouseCaptureChild = nullptr;
    /// The child under the pointer as last routed, or null.
    GuiObject* mLastHoverChild = nullptr;

protected:
    /// The child that takes mouse input at a window point; the scrolled panel admits only
    /// points inside its viewport.
    virtual GuiObject* childAt(int x, int y) const;
    /// The window point from which the positions of added children count.
    virtual SDL_Point contentOrigin() const { return SDL_Point{mX, mY}; }
    /// Moves every child by (dx, dy) and lets it follow (nested containers move theirs).
    void moveChildren(int dx, int dy);
    /// Draws the children inside clip, skipping those that lie wholly outside it; disabled
    /// children are drawn dimmed.
    void renderChildren(SDL_Renderer* renderer, const SDL_Rect& clip);
    /// Gives a press at the window point (px, py) to the enabled child there: focuses it
    /// through the window and captures the mouse for it.
    void routeButtonDown(GuiEvent& ge, int px, int py);
    /// Gives a release to the child that took the press, and ends the capture.
    void routeButtonUp(GuiEvent& ge, int px, int py);
    /// Gives motion to the capturing child, else to the child under the pointer, moving the
    /// hover (enter and leave) along.
    void routeMotion(GuiEvent& ge, int px, int py);
    /// Gives a window event to every child; a loss of focus also ends the hover.
    void routeWindowEvent(GuiEvent& ge);
    /// Tells the hovered child that the pointer left, and forgets it.
    void leaveHover();

private:
    // Where the container stood when its children were last placed.
    int mPlacedX;
    int mPlacedY;
};
