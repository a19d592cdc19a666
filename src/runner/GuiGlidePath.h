#pragma once

#include <SDL.h>

#include <vector>

/// The way of the runner's painted pointer in one glide: a straight line from its start to
/// its target, unless the target lies in an open popup (a menu) that the start lies outside
/// of. Then the pointer first goes into the popup at its nearest point, from above straight
/// down, and only inside it on to the target: a straight line from a menu bar title to an
/// item of its menu may cross the neighbouring title, whose hover opens that menu instead,
/// and one from a menu to an item of its submenu may cross rows whose hover closes the
/// submenu. Plain geometry, in whatever coordinates it is given.
class GuiGlidePath {
public:
    /// A point of the way.
    struct Point {
        double x = 0;  ///< horizontal position
        double y = 0;  ///< vertical position
    };

    /// A way of length 0 at the origin.
    GuiGlidePath() = default;
    /// The straight line.
    GuiGlidePath(Point start, Point target);
    /// The way to a target in popup (its visible rectangle), as described above.
    static GuiGlidePath intoPopup(Point start, Point target, const SDL_Rect& popup);

    /// The length of the way.
    double length() const;
    /// The point at a fraction of the way's length, 0 the start and 1 the target exactly.
    Point at(double fraction) const;
    /// Moves the whole way, as its window moves.
    void shift(double dx, double dy);
    /// Start, corners, target.
    const std::vector<Point>& points() const { return mPoints; }

    /// How far inside its edges the way enters a popup, in pixels: clear of the edge that a
    /// popup shares with its neighbour (a submenu overlaps its parent by two pixels).
    static constexpr double kEntryInset = 3;

private:
    std::vector<Point> mPoints{Point{}, Point{}};
};
