#pragma once

#include <SDL.h>

#include <string>

#include "layout/GuiContainer.h"

class GuiPanel;

/// Orientation of a splitter window.
enum {
    GUI_SPLITTER_VERTICAL = 0,    ///< panes side by side, a vertical sash between them
    GUI_SPLITTER_HORIZONTAL = 1,  ///< panes one above the other, a horizontal sash
};

/// Divides its rectangle into two panes separated by a sash that the user drags. Each pane
/// is a panel that the splitter creates and owns; its value text is the sash position. A drag
/// that moved the sash, and a setValueText that did, is reported at its end as
/// GUI_CMD_SASH_MOVED with the position; setSashPosition, the program's, reports nothing.
/// Presses of mouse buttons other than the left one are ignored, over the panes too. The
/// panes are the splitter's children, routed as every container routes.
class GuiSplitterWindow : public GuiContainer {
public:
    /// Thickness of the sash in pixels.
    static constexpr int SASH_THICKNESS = 6;
    /// The smallest extent of a pane along the split, in pixels, kept where there is room.
    static constexpr int MIN_PANE_SIZE = 20;

    /// A splitter with two empty panes filled with color and the sash in the middle;
    /// orientation is GUI_SPLITTER_VERTICAL or GUI_SPLITTER_HORIZONTAL.
    GuiSplitterWindow(GuiObject* parent, int id, int x, int y, int width, int height, SDL_Color color,
                      int orientation);
    GuiPanel* getPane1() const { return mPane1; }  ///< left or upper pane, owned by the splitter
    GuiPanel* getPane2() const { return mPane2; }  ///< right or lower pane, owned by the splitter
    /// GUI_SPLITTER_VERTICAL or GUI_SPLITTER_HORIZONTAL.
    int getOrientation() const { return mOrientation; }
    /// The sash's distance from the splitter's left or top edge in pixels: the first pane's
    /// extent.
    int getSashPosition() const { return mSashPosition; }
    /// Moves the sash (clamped so that both panes keep MIN_PANE_SIZE where there is room) and
    /// lays the panes out; reports nothing.
    void setSashPosition(int pos);
    /// Window rectangle of the sash.
    SDL_Rect sashRect() const;

    /// The sash position as a decimal number.
    bool getValueText(std::string& out) const override;
    /// A number, rounded to the nearest pixel (halves away from zero); moves the sash as
    /// setSashPosition does and reports GUI_CMD_SASH_MOVED when it moved. False for a text
    /// that is no number.
    bool setValueText(const std::string& text) override;
    const char* className() const override { return "GuiSplitterWindow"; }
    bool repaintsOnInvalidate() const override { return true; }
    void render(SDL_Renderer* renderer) override;
    /// A left press on the sash drags it; the rest goes to the panes.
    void handleEvent(GuiEvent& ge) override;
    /// Puts the sash in the middle the first time, keeps both panes MIN_PANE_SIZE where
    /// there is room and places them on either side of it.
    void layout() override;

    /// The left or upper and the right or lower pane; also the splitter's children.
    /// @{
    GuiPanel* mPane1;
    GuiPanel* mPane2;
    /// @}
    /// GUI_SPLITTER_VERTICAL or GUI_SPLITTER_HORIZONTAL.
    int mOrientation;
    /// The sash's distance from the left or top edge in pixels (setSashPosition).
    int mSashPosition;
    /// The sash has been put in the middle by the first layout.
    bool mSashInitialized = false;
    /// The user is dragging the sash.
    bool mSashDragging = false;
    /// Where the sash drag began: the pointer's window coordinate along the split and the
    /// sash position then.
    /// @{
    int mDragStartMouse = 0;
    int mDragStartSashPos = 0;
    /// @}

protected:
    /// The pane under the point; none on the sash.
    GuiObject* childAt(int x, int y) const override;

private:
    bool sideBySide() const { return mOrientation == GUI_SPLITTER_VERTICAL; }
    int extent() const { return sideBySide() ? mWidth : mHeight; }
    // The coordinate along the split axis.
    int axis(int x, int y) const { return sideBySide() ? x : y; }
    void reportIfMoved(int before);
};
