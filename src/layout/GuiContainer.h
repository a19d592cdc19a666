#pragma once

#include <SDL.h>

#include <string>
#include <vector>

#include "core/GuiObject.h"

class GuiSizer;

// Base of the panels: owns its children (later ones on top) and an optional sizer, and
// routes presses, releases, motion and window events among the children the way the root
// window does among its own: hit testing, hover enter and leave, focus through the root
// window and a mouse capture of its own. Keys never pass through a container: the root
// window sends them to the focused object directly, wheels through wheelTargetAt.
// Wherever the container is moved (by a sizer, a parent container or scrolling), its
// children follow on the next refreshLayout.
class GuiContainer : public GuiObject {
public:
    GuiContainer(GuiObject* parent, int id, int x, int y, int width, int height, SDL_Color color);
    ~GuiContainer() override;

    // Adopts child: parent, owner window (if the container has one yet), its position
    // counted from the content origin, then the child's refreshLayout.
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
    // Takes the sizer (deleting a previous one) and lays out with it.
    void setSizer(GuiSizer* sizer);
    GuiSizer* getSizer() const { return mSizer; }
    // Places the children with the sizer, if there is one.
    virtual void layout() = 0;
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

    std::vector<GuiObject*> mChildren;
    GuiSizer* mSizer = nullptr;
    GuiObject* mMouseCaptureChild = nullptr;
    GuiObject* mLastHoverChild = nullptr;

protected:
    // The child that takes mouse input at a window point; the scrolled panel admits only
    // points inside its viewport.
    virtual GuiObject* childAt(int x, int y) const;
    // The window point from which the positions of added children count.
    virtual SDL_Point contentOrigin() const { return SDL_Point{mX, mY}; }
    // Moves every child by (dx, dy) and lets it follow (nested containers move theirs).
    void moveChildren(int dx, int dy);
    // Draws the children inside clip, skipping those that lie wholly outside it.
    void renderChildren(SDL_Renderer* renderer, const SDL_Rect& clip);
    void routeButtonDown(GuiEvent& ge, int px, int py);
    void routeButtonUp(GuiEvent& ge, int px, int py);
    void routeMotion(GuiEvent& ge, int px, int py);
    void routeWindowEvent(GuiEvent& ge);
    void leaveHover();

private:
    // Where the container stood when its children were last placed.
    int mPlacedX;
    int mPlacedY;
};
