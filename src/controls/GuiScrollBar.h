#pragma once

#include <SDL.h>

// Geometry helper embedded by every scrolling control: computes the thumb from content,
// viewport and position, draws track and thumb, hit-tests, and turns thumb drags and
// track clicks into scroll positions. The owner keeps the position and clamps results.
class GuiScrollBar {
public:
    enum Orientation { Vertical = 0, Horizontal = 1 };
    static constexpr int THICKNESS = 14;
    static constexpr int DEFAULT_MIN_THUMB = 16;

    GuiScrollBar(Orientation orientation, int minThumb);

    // A negative scrollRange means contentSize - viewportSize.
    void layout(int trackX, int trackY, int trackW, int trackH, int contentSize, int viewportSize,
                int scrollPos, int scrollRange);
    void render(SDL_Renderer* renderer, SDL_Color trackColor, SDL_Color thumbColor) const;
    bool hitTestThumb(int x, int y) const;
    bool hitTestTrack(int x, int y) const;
    void beginDrag(int mouseCoord);
    bool isDragging() const { return mDragging; }
    void endDrag() { mDragging = false; }
    int dragTo(int mouseCoord, int contentSize, int viewportSize, int scrollRange) const;
    int pageClick(int mouseCoord, int currentScroll, int step) const;
    SDL_Rect trackRect() const { return SDL_Rect{mTrackX, mTrackY, mTrackW, mTrackH}; }
    SDL_Rect thumbRect() const { return SDL_Rect{mThumbX, mThumbY, mThumbW, mThumbH}; }
    int primaryCoord(int x, int y) const { return mOrientation == Horizontal ? x : y; }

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
    bool mDragging = false;
    int mDragStartMouse = 0;
    int mDragStartThumb = 0;
};
