#pragma once

#include <SDL.h>

#include <string>

#include "core/GuiObject.h"

class GuiPanel;

// Orientation of a splitter window.
enum {
    GUI_SPLITTER_VERTICAL = 0,    // panes side by side, a vertical sash between them
    GUI_SPLITTER_HORIZONTAL = 1,  // panes one above the other, a horizontal sash
};

// Divides its rectangle into two panes separated by a sash that the user drags. Each pane
// is a panel that the splitter creates and owns; its value text is the sash position. A drag
// that moved the sash, and a setValueText that did, is reported at its end as
// GUI_CMD_SASH_MOVED with the position; setSashPosition, the program's, reports nothing.
class GuiSplitterWindow : public GuiObject {
public:
    static constexpr int SASH_THICKNESS = 6;
    static constexpr int MIN_PANE_SIZE = 20;

    GuiSplitterWindow(GuiObject* parent, int id, int x, int y, int width, int height, SDL_Color color,
                      int orientation);
    ~GuiSplitterWindow() override;

    GuiPanel* getPane1() const { return mPane1; }  // left or upper pane
    GuiPanel* getPane2() const { return mPane2; }  // right or lower pane
    int getOrientation() const { return mOrientation; }
    int getSashPosition() const { return mSashPosition; }
    // Moves the sash (clamped so that both panes keep MIN_PANE_SIZE where there is room).
    void setSashPosition(int pos);
    SDL_Rect sashRect() const;

    GuiObject* tooltipTarget() override;
    GuiObject* findByName(const std::string& name) override;
    bool findPart(const std::string& name, GuiObject*& owner, SDL_Rect& rect) override;
    bool getValueText(std::string& out) const override;
    // A number, rounded to the nearest pixel (halves away from zero).
    bool setValueText(const std::string& text) override;
    GuiObject* objectAt(int x, int y) override;
    GuiObject* wheelTargetAt(int x, int y) override;
    const char* className() const override { return "GuiSplitterWindow"; }
    void collectFocusable(std::vector<GuiObject*>& out) override;
    bool repaintsOnInvalidate() const override { return true; }
    void update(Uint32 now) override;
    void render(SDL_Renderer* renderer) override;
    void resize(SDL_Renderer* renderer, int w, int h) override;
    void handleEvent(GuiEvent& ge) override;
    void onMouseLeave() override;
    void refreshLayout() override;
    void setOwner(IGuiHost* host) override;

    GuiPanel* mPane1;
    GuiPanel* mPane2;
    int mOrientation;
    int mSashPosition;
    bool mSashInitialized = false;
    bool mSashDragging = false;
    int mDragStartMouse = 0;
    int mDragStartSashPos = 0;
    GuiPanel* mMouseCaptureChild = nullptr;
    GuiPanel* mLastHoverPane = nullptr;

private:
    bool sideBySide() const { return mOrientation == GUI_SPLITTER_VERTICAL; }
    int extent() const { return sideBySide() ? mWidth : mHeight; }
    // The coordinate along the split axis.
    int axis(int x, int y) const { return sideBySide() ? x : y; }
    GuiPanel* paneAt(int x, int y) const;
    void routeButtonDown(GuiEvent& ge, const SDL_MouseButtonEvent& e);
    void routeMotion(GuiEvent& ge, const SDL_MouseMotionEvent& e);
    void routeButtonUp(GuiEvent& ge, const SDL_MouseButtonEvent& e);
    void reportIfMoved(int before);
};
