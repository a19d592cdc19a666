#pragma once

#include <SDL.h>

/// Geometry helper embedded by every scrolling control: computes the thumb from content,
/// viewport and position, draws track and thumb, hit-tests, and turns thumb drags and
/// track clicks into scroll positions. The owner keeps the position and clamps results.
/// Coordinates are window coordinates; sizes and positions are pixels.
class GuiScrollBar {
public:
    /// Direction in which the thumb moves.
    enum Orientation {
        Vertical = 0,   ///< along y
        Horizontal = 1  ///< along x
    };
    /// Width of a bar across its track, in pixels.
    static constexpr int THICKNESS = 14;
    /// The usual shortest thumb length in pixels, for the constructor's minThumb.
    static constexpr int DEFAULT_MIN_THUMB = 16;

    /// A bar in the given direction whose thumb is never shorter than minThumb pixels.
    GuiScrollBar(Orientation orientation, int minThumb);

    /// Places the track and computes the thumb: its length the track's times viewportSize /
    /// contentSize (at least the minimum), its start scrollPos / scrollRange of the way along.
    /// A negative scrollRange means contentSize - viewportSize.
    void layout(int trackX, int trackY, int trackW, int trackH, int contentSize, int viewportSize,
                int scrollPos, int scrollRange);
    /// Fills the track, then the thumb.
    void render(SDL_Renderer* renderer, SDL_Color trackColor, SDL_Color thumbColor) const;
    /// The point lies on the thumb.
    bool hitTestThumb(int x, int y) const;
    /// The point lies on the track (the thumb included).
    bool hitTestTrack(int x, int y) const;
    /// Starts a thumb drag at mouseCoord, the pointer's coordinate along the bar
    /// (primaryCoord).
    void beginDrag(int mouseCoord);
    /// A thumb drag is in progress.
    bool isDragging() const { return mDragging; }
    /// Ends the thumb drag.
    void endDrag() { mDragging = false; }
    /// The scroll position, 0 to the scroll range, for the thumb moved with the pointer from
    /// beginDrag to mouseCoord. A negative scrollRange means contentSize - viewportSize.
    int dragTo(int mouseCoord, int contentSize, int viewportSize, int scrollRange) const;
    /// The same against the content, viewport and range of the last layout.
    int dragTo(int mouseCoord) const { return dragTo(mouseCoord, mContentSize, mViewportSize, mScrollRange); }
    /// The scroll position after a click on the track at mouseCoord: step less before the
    /// thumb (not below 0), step more after it (not limited: the owner clamps), unchanged on it.
    int pageClick(int mouseCoord, int currentScroll, int step) const;
    /// The track's rectangle as last laid out.
    SDL_Rect trackRect() const { return SDL_Rect{mTrackX, mTrackY, mTrackW, mTrackH}; }
    /// The thumb's rectangle as last laid out.
    SDL_Rect thumbRect() const { return SDL_Rect{mThumbX, mThumbY, mThumbW, mThumbH}; }
    /// The coordinate of the point along the bar: x for a horizontal bar, y for a vertical one.
    int primaryCoord(int x, int y) const { return mOrientation == Horizontal ? x : y; }

    /// Whether the owner shows the bar; kept for the owner, not read by the bar.
    bool visible = false;

private:
    int trackStart() const { return mOrientation == Horizontal ? mTrackX : mTrackY; }
    int trackExtent() const { return mOrientation == Horizontal ? mTrackW : mTrackH; }
    int thumbStart() const { return mOrientation == Horizontal ? mThumbX : mThumbY; }
    int thumbLength() const { return mOrientation == Horizontal ? mThumbW : mThumbH; }

    Orientation mOrientation;
    int mMinThumb;
    int mTrackX = 0, mTrackY = 0, mTrackW = 0, mTrackH = 0;
    int mThumbX = 0, mThumbY = 0, mThumbW = 0, mThumbH = 0;
    int mContentSize = 0, mViewportSize = 0, mScrollRange = -1;
    bool mDragging = false;
    int mDragStartMouse = 0;
    int mDragStartThumb = 0;
};
