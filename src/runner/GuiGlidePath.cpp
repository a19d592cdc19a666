#include "runner/GuiGlidePath.h"

#include <algorithm>
#include <cmath>

namespace {

using Point = GuiGlidePath::Point;

double distance(const Point& a, const Point& b) {
    return std::hypot(b.x - a.x, b.y - a.y);
}

bool samePoint(const Point& a, const Point& b) {
    return a.x == b.x && a.y == b.y;
}

// The pixel that holds a point, as the pointer's position is rounded for its events.
bool inside(const Point& p, const SDL_Rect& r) {
    const SDL_Point pixel{static_cast<int>(std::lround(p.x)), static_cast<int>(std::lround(p.y))};
    return SDL_PointInRect(&pixel, &r);
}

// value held within [low, high] of a rectangle's span, inset from both ends where the span
// is wide enough.
double within(double value, int begin, int size) {
    const double inset = std::min(GuiGlidePath::kEntryInset, (size - 1) / 2.0);
    return std::clamp(value, begin + inset, begin + size - 1 - inset);
}

}  // namespace

GuiGlidePath::GuiGlidePath(Point start, Point target) : mPoints{start, target} {}

GuiGlidePath GuiGlidePath::intoPopup(Point start, Point target, const SDL_Rect& popup) {
    GuiGlidePath path(start, target);
    if (popup.w <= 0 || popup.h <= 0 || !inside(target, popup) || inside(start, popup)) {
        return path;
    }
    const Point entry{within(start.x, popup.x, popup.w), within(start.y, popup.y, popup.h)};
    std::vector<Point> corners;
    if (start.y < popup.y && entry.x != start.x) {
        // From above (the menu bar), straight down to the popup's top first, then across:
        // a slant from the bar would cross the titles beside the open one.
        corners.push_back(Point{start.x, entry.y});
    }
    corners.push_back(entry);
    for (const Point& corner : corners) {
        if (!samePoint(corner, path.mPoints[path.mPoints.size() - 2]) && !samePoint(corner, target)) {
            path.mPoints.insert(path.mPoints.end() - 1, corner);
        }
    }
    return path;
}

double GuiGlidePath::length() const {
    double sum = 0;
    for (size_t i = 1; i < mPoints.size(); ++i) {
        sum += distance(mPoints[i - 1], mPoints[i]);
    }
    return sum;
}

Point GuiGlidePath::at(double fraction) const {
    if (fraction >= 1) {
        return mPoints.back();
    }
    double left = std::max(0.0, fraction) * length();
    for (size_t i = 1; i < mPoints.size(); ++i) {
        const Point& a = mPoints[i - 1];
        const Point& b = mPoints[i];
        const double leg = distance(a, b);
        if (left <= leg && leg > 0) {
            const double t = left / leg;
            return Point{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
        }
        left -= leg;
    }
    return mPoints.back();
}

void GuiGlidePath::shift(double dx, double dy) {
    for (Point& p : mPoints) {
        p.x += dx;
        p.y += dy;
    }
}
