// Where a window's cached children keep their drawings on its cache canvas: packed into a
// canvas smaller than the window, apart from each other, and each kept while its child's
// size stays, so that its cache stays valid.

#include <gtest/gtest.h>

#include <vector>

#include "engine/GuiCachePlaces.h"

namespace {

constexpr int W = 1900;
constexpr int H = 960;

// Cached children as a gallery window has them: two bars across the window, lists, a tree,
// fields and buttons, none overlapping another.
std::vector<GuiCachePlaces::Child> galleryLike(std::vector<int>& keys) {
    const SDL_Rect rects[] = {
        {0, 0, 1900, 25},     {0, 938, 1900, 22},   {10, 40, 640, 260},  {700, 40, 280, 200},
        {1000, 40, 24, 150},  {1040, 40, 280, 130}, {10, 320, 620, 100}, {10, 430, 620, 100},
        {700, 260, 40, 90},   {700, 360, 280, 24},  {700, 390, 280, 24}, {700, 420, 280, 24},
        {1000, 400, 180, 24}, {1200, 400, 60, 24},  {10, 560, 128, 25},  {150, 560, 128, 25},
        {300, 560, 100, 25},  {410, 560, 100, 25},  {520, 560, 100, 25}, {630, 560, 100, 25},
        {740, 560, 100, 25},  {10, 600, 620, 22},
    };
    keys.resize(std::size(rects));
    std::vector<GuiCachePlaces::Child> children;
    for (size_t i = 0; i < std::size(rects); ++i) {
        children.push_back(GuiCachePlaces::Child{&keys[i], rects[i]});
    }
    return children;
}

// Every child has a place of its size on the canvas, apart from every other by a pixel.
void expectSound(const GuiCachePlaces& places, const std::vector<GuiCachePlaces::Child>& children) {
    const SDL_Rect canvas{0, 0, places.canvasWidth(), places.canvasHeight()};
    for (size_t i = 0; i < children.size(); ++i) {
        const SDL_Rect p = places.placeOf(children[i].key);
        EXPECT_EQ(p.w, children[i].rect.w) << i;
        EXPECT_EQ(p.h, children[i].rect.h) << i;
        SDL_Rect inside{};
        EXPECT_TRUE(SDL_IntersectRect(&p, &canvas, &inside) && SDL_RectEquals(&inside, &p)) << i;
        for (size_t j = 0; j < i; ++j) {
            const SDL_Rect q = places.placeOf(children[j].key);
            const SDL_Rect grown{q.x - 1, q.y - 1, q.w + 2, q.h + 2};
            EXPECT_FALSE(SDL_HasIntersection(&p, &grown)) << i << " touches " << j;
        }
    }
}

// The gallery-like children, placed once.
class GalleryPlaces : public testing::Test {
protected:
    void SetUp() override {
        children = galleryLike(keys);
        places.arrange(children, W, H, moved);
    }
    std::vector<int> keys;
    std::vector<GuiCachePlaces::Child> children;
    GuiCachePlaces places;
    std::vector<bool> moved;
};

TEST_F(GalleryPlaces, PacksTheChildrenApartOnACanvasFarSmallerThanTheWindow) {
    expectSound(places, children);
    EXPECT_EQ(moved, std::vector<bool>(children.size(), true)) << "every place is new";
    EXPECT_EQ(places.canvasWidth(), W);
    // No higher than the two bars across the window and the highest child beneath them need
    // (310 rows with the gaps), rounded up to the canvas's step of 64 rows.
    EXPECT_EQ(places.canvasHeight(), 320);
}

// A child keeps its place while its size stays, wherever it moves and whoever comes or
// goes; one that changes its size gets a new place, and only it draws anew.
TEST_F(GalleryPlaces, APlaceIsKeptWhileItsChildKeepsItsSize) {
    std::vector<SDL_Rect> first;
    for (const auto& c : children) {
        first.push_back(places.placeOf(c.key));
    }
    const int height = places.canvasHeight();

    children[3].rect.x += 100;             // moved, same size
    children.erase(children.begin() + 5);  // no longer cached
    children[14].rect.w = 90;              // narrower
    int newcomer = 0;
    children.push_back(GuiCachePlaces::Child{&newcomer, SDL_Rect{1500, 700, 50, 20}});
    places.arrange(children, W, H, moved);
    expectSound(places, children);
    EXPECT_EQ(places.canvasHeight(), height) << "room was left";
    for (size_t i = 0; i < children.size(); ++i) {
        const bool resized = i == 14 || children[i].key == &newcomer;
        EXPECT_EQ(moved[i], resized) << i;
        if (!resized) {
            const SDL_Rect p = places.placeOf(children[i].key);
            const size_t was = static_cast<size_t>(static_cast<const int*>(children[i].key) - keys.data());
            EXPECT_TRUE(SDL_RectEquals(&p, &first[was])) << i;
        }
    }
    const SDL_Rect gone = places.placeOf(&keys[5]);
    EXPECT_TRUE(SDL_RectEmpty(&gone)) << "its place is gone";
}

TEST_F(GalleryPlaces, ChildrenThatFindNoRoomArePackedAnew) {
    // Grown one after the other, the children outgrow what was left; packed anew, they fit.
    for (auto& c : children) {
        c.rect.h += 7;
        places.arrange(children, W, H, moved);
        expectSound(places, children);
    }
    EXPECT_LE(places.canvasHeight(), H / 2);
}

// Children that tile the window leave no room for gaps between packed places: each keeps
// its drawing at its own place on a canvas as large as the window, until they are packed
// anew (for a new window width, say).
TEST(CachePlacesTest, ChildrenThatFillTheWindowKeepTheirOwnPlaces) {
    int top = 0;
    int bottom = 0;
    std::vector<GuiCachePlaces::Child> children{{&top, {0, 0, 400, 150}}, {&bottom, {0, 150, 400, 150}}};
    GuiCachePlaces places;
    std::vector<bool> moved;
    places.arrange(children, 400, 300, moved);
    EXPECT_EQ(places.canvasWidth(), 400);
    EXPECT_EQ(places.canvasHeight(), 300);
    for (const auto& c : children) {
        const SDL_Rect p = places.placeOf(c.key);
        EXPECT_TRUE(SDL_RectEquals(&p, &c.rect));
    }
    children[1].rect = SDL_Rect{0, 200, 400, 100};  // smaller: its own place still does
    places.arrange(children, 400, 300, moved);
    EXPECT_EQ(places.canvasHeight(), 300);
    EXPECT_EQ(moved, (std::vector<bool>{false, true}));
    const SDL_Rect own = places.placeOf(&bottom);
    EXPECT_TRUE(SDL_RectEquals(&own, &children[1].rect));
    places.arrange(children, 500, 300, moved);  // a new window width packs them anew
    expectSound(places, children);
    EXPECT_LT(places.canvasHeight(), 300);

    children.clear();
    places.arrange(children, 400, 300, moved);
    EXPECT_EQ(places.canvasWidth(), 0) << "no canvas without cached children";
    EXPECT_EQ(places.canvasHeight(), 0);
}

}  // namespace
