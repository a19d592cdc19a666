// Drawing of a root window: children through their cache textures or directly, the resize
// cool-down, and tooltips. The cache path is forced on where the renderer would decline it,
// so these tests run on SDL's software renderer too; CTest also runs them under Xvfb with the
// default renderer, where the cache is on by itself.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "Probe.h"
#include "TestSupport.h"
#include "engine/GuiFrameDamage.h"
#include "engine/GuiTextPainter.h"
#include "layout/GuiPanel.h"
#include "views/GuiListCtrl.h"
#include "views/GuiTreeListCtrl.h"

using namespace testing_support;

namespace {

class RenderCache : public WindowTest {
protected:
    void forceCache() {
        root->mRenderCacheDecided = true;
        root->mRenderCacheEnabled = true;
    }
};

TEST_F(RenderCache, SoftwareRendererDrawsEveryChildDirectlyEveryFrame) {
    SDL_RendererInfo info;
    SDL_GetRendererInfo(aw->renderer, &info);
    if (!(info.flags & SDL_RENDERER_SOFTWARE)) {
        GTEST_SKIP() << "not a software renderer";
    }
    auto* p = root->addChild(new Probe(10, 10, 50, 50, RED));
    p->cached = true;
    drawFrame();
    drawFrame();
    EXPECT_FALSE(root->mRenderCacheEnabled);
    EXPECT_EQ(p->renders, 2);
    EXPECT_EQ(root->mCacheCanvas, nullptr);
}

TEST_F(RenderCache, CachedChildKeepsItsPictureUntilInvalidated) {
    forceCache();
    auto* p = root->addChild(new Probe(10, 10, 50, 50, RED));
    p->cached = true;
    EXPECT_TRUE(sameColor(pixelAt(20, 20), RED));
    EXPECT_TRUE(sameColor(pixelAt(20, 20), RED));
    EXPECT_EQ(p->renders, 1) << "an unchanged cached child costs one texture copy";
    p->mColor = BLUE;
    EXPECT_TRUE(sameColor(pixelAt(20, 20), RED)) << "no invalidate, old picture";
    p->invalidate();
    EXPECT_TRUE(sameColor(pixelAt(20, 20), BLUE));
    EXPECT_EQ(p->renders, 2);
    EXPECT_TRUE(sameColor(pixelAt(70, 20), WINDOW_GREY));
}

TEST_F(RenderCache, UncachedChildrenAreDrawnEveryFrameInOrder) {
    forceCache();
    auto* below = root->addChild(new Probe(10, 10, 50, 50, RED));
    below->cached = true;
    auto* above = root->addChild(new Probe(30, 30, 50, 50, BLUE));
    drawFrame();
    drawFrame();
    EXPECT_EQ(above->renders, 2);
    EXPECT_TRUE(sameColor(pixelAt(40, 40), BLUE)) << "later children are on top";
    EXPECT_TRUE(sameColor(pixelAt(15, 15), RED));
}

// Every cached child keeps its drawing on one canvas, at its own place. Of two that overlap,
// the upper one is drawn directly (each would draw over the other's place); one that leaves
// the cache forgets its place, for another may draw there meanwhile; one that moves is drawn
// at its new place.
TEST_F(RenderCache, EveryCachedChildKeepsItsPlaceOnTheCanvasToItself) {
    forceCache();
    auto* a = root->addChild(new Probe(10, 10, 50, 50, RED));
    auto* b = root->addChild(new Probe(100, 10, 50, 50, BLUE));
    a->cached = b->cached = true;
    drawFrame();
    drawFrame();
    EXPECT_EQ(a->renders, 1);

    b->mX = 40;  // over a's right part
    EXPECT_TRUE(sameColor(pixelAt(20, 20), RED));
    EXPECT_TRUE(sameColor(pixelAt(45, 20), BLUE));
    const int below = a->renders;
    const int above = b->renders;
    drawFrame();
    EXPECT_EQ(a->renders, below) << "the lower one keeps its cache";
    EXPECT_EQ(b->renders, above + 1) << "the upper one is drawn directly";

    a->mY = windowH - 20;  // partly outside the window: drawn directly
    b->mX = 10;            // cached at a's old place
    EXPECT_TRUE(sameColor(pixelAt(20, 20), BLUE));
    b->mX = 200;
    b->mY = 100;
    a->mY = 10;  // back at its old place, which now holds b's drawing
    EXPECT_TRUE(sameColor(pixelAt(20, 20), RED));
    EXPECT_TRUE(sameColor(pixelAt(20 + 40, 20), WINDOW_GREY));
    EXPECT_TRUE(sameColor(pixelAt(210, 110), BLUE)) << "drawn at its new place";
    const int resting = a->renders + b->renders;
    EXPECT_TRUE(sameColor(pixelAt(20, 20), RED));
    EXPECT_EQ(a->renders + b->renders, resting) << "both through the canvas again";
}

// What the child's cache holds at (x, y) of the child.
SDL_Color cachePixel(SDL_Renderer* renderer, const GuiObject* child, int x, int y) {
    const SDL_Rect place = child->mOwner->cachePlaceOf(child);
    SDL_SetRenderTarget(renderer, child->mOwner->mCacheCanvas);
    const SDL_Color c = readPixel(renderer, place.x + x, place.y + y);
    SDL_SetRenderTarget(renderer, nullptr);
    return c;
}

// An opaque cached child that changes frame after frame is drawn directly while it keeps
// changing (a cache redraw switches render targets, which costs the GL rasteriser more), and
// its cache is brought up to date in the first frame it rests; a child that is not opaque
// keeps going through its cache.
TEST_F(RenderCache, AnOpaqueChildChangingEveryFrameIsDrawnPastItsCache) {
    forceCache();
    auto* opaque = root->addChild(new Probe(10, 10, 50, 50, RED));
    opaque->cached = opaque->opaque = true;
    auto* clear = root->addChild(new Probe(100, 10, 50, 50, RED));
    clear->cached = true;
    drawFrame();
    drawFrame();
    // One change per frame: the first goes through the cache, the later ones past it.
    const SDL_Color colors[] = {BLUE, RED, BLUE, RED};
    for (const SDL_Color& c : colors) {
        for (Probe* p : {opaque, clear}) {
            p->mColor = c;
            p->invalidate();
        }
        drawFrame();
        EXPECT_TRUE(sameColor(readPixel(aw->renderer, 20, 20), c));
        EXPECT_TRUE(sameColor(readPixel(aw->renderer, 110, 20), c));
        EXPECT_TRUE(sameColor(cachePixel(aw->renderer, clear, 5, 5), c));
        EXPECT_TRUE(sameColor(cachePixel(aw->renderer, opaque, 5, 5), BLUE)) << "the first change";
    }
    EXPECT_TRUE(sameColor(pixelAt(20, 20), RED)) << "resting";
    EXPECT_TRUE(sameColor(cachePixel(aw->renderer, opaque, 5, 5), RED)) << "brought up to date";
    const int renders = opaque->renders;
    EXPECT_TRUE(sameColor(pixelAt(20, 20), RED));
    EXPECT_EQ(opaque->renders, renders) << "through its cache again";
}

std::vector<Uint32> cachePixels(SDL_Renderer* renderer, const GuiObject* child) {
    const SDL_Rect place = child->mOwner->cachePlaceOf(child);
    SDL_SetRenderTarget(renderer, child->mOwner->mCacheCanvas);
    const std::vector<Uint32> pixels = readPixels(renderer, place);
    SDL_SetRenderTarget(renderer, nullptr);
    return pixels;
}

// Equal pixels, but for the last bit of a channel: SDL's software blender rounds text
// edges onto a target with alpha (the cache) one step differently than onto the window.
bool alike(const std::vector<Uint32>& a, const std::vector<Uint32>& b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (size_t i = 0; i < a.size(); ++i) {
        for (int shift = 8; shift < 32; shift += 8) {
            if (std::abs(static_cast<int>((a[i] >> shift) & 0xff) -
                         static_cast<int>((b[i] >> shift) & 0xff)) > 2) {
                return false;
            }
        }
    }
    return true;
}

// The list and the tree fill their rectangle with their background: scrolled wheel step
// after wheel step they are drawn past their cache, with the very pixels that their cache
// holds once they rest. With a background that lets the window show through they keep
// going through their cache.
TEST_F(RenderCache, ListsAndTreesScrolledStepAfterStepAreDrawnPastTheirCacheAlike) {
    forceCache();
    std::vector<GuiObject*> views;
    for (const Uint8 alpha : {Uint8(255), Uint8(128)}) {
        const SDL_Color background{240, 240, 240, alpha};
        const int y = alpha == 255 ? 10 : 150;
        auto* list = root->addChild(new GuiListCtrl(nullptr, 1, 10, y, 140, 120, background, GuiDefaultFont));
        auto* tree =
            root->addChild(new GuiTreeListCtrl(nullptr, 2, 160, y, 140, 120, background, GuiDefaultFont));
        tree->addColumn("Name", 90);
        tree->addColumn("Art", 60);
        for (int i = 0; i < 40; ++i) {
            list->addItem(-1, "Eintrag " + std::to_string(i));
            const int folder = tree->addItem(-1, i, {"Ordner " + std::to_string(i), "Ordner"});
            tree->addItem(folder, 100 + i, {"Datei " + std::to_string(i), "Text"});
        }
        list->setSelectedIndex(3);
        views.push_back(list);
        views.push_back(tree);
    }
    drawFrame();
    for (int step = 0; step < 4; ++step) {
        for (GuiObject* view : views) {
            send(mouseWheel(windowId(), view->mX + 40, view->mY + 60, -1));
        }
        drawFrame();
    }
    std::vector<std::vector<Uint32>> shown;
    std::vector<std::vector<Uint32>> cachedWhileMoving;
    for (GuiObject* view : views) {
        shown.push_back(readPixels(aw->renderer, view->rect()));
        cachedWhileMoving.push_back(cachePixels(aw->renderer, view));
    }
    drawFrame();  // resting: a cache left behind is brought up to date
    for (size_t i = 0; i < views.size(); ++i) {
        SCOPED_TRACE(views[i]->className());
        const std::vector<Uint32> cached = cachePixels(aw->renderer, views[i]);
        if (views[i]->isOpaque()) {
            EXPECT_NE(cachedWhileMoving[i], cached) << "drawn past its cache while moving";
            EXPECT_TRUE(alike(cached, shown[i])) << "what it drew is what its cache shows";
        } else {
            EXPECT_GE(views[i]->mY, 150) << "translucent background, not opaque";
            EXPECT_EQ(cachedWhileMoving[i], cached) << "through its cache at every step";
        }
    }
    EXPECT_TRUE(views[0]->isOpaque() && views[1]->isOpaque());
}

// Drawn past its cache, then partly outside the window for a while: back inside, it does
// not show the cache it left behind.
TEST_F(RenderCache, AChildDrawnPastItsCacheComesBackToAnUpToDateCache) {
    forceCache();
    auto* p = root->addChild(new Probe(10, 10, 50, 50, RED));
    p->cached = p->opaque = true;
    drawFrame();
    for (const SDL_Color& c : {BLUE, RED, BLUE}) {
        p->mColor = c;
        p->invalidate();
        drawFrame();
    }
    p->mX = windowW - 20;
    EXPECT_TRUE(sameColor(pixelAt(windowW - 10, 20), BLUE));
    p->mX = 10;
    EXPECT_TRUE(sameColor(pixelAt(20, 20), BLUE));
}

// Paints a frame of its own colour 20 pixels wide around its rectangle, and a corner mark.
class Sprawler : public Probe {
public:
    using Probe::Probe;
    void render(SDL_Renderer* renderer) override {
        Probe::render(renderer);
        const SDL_Rect around{mX - 20, mY - 20, mWidth + 40, mHeight + 40};
        SDL_SetRenderDrawColor(renderer, mColor.r, mColor.g, mColor.b, 255);
        SDL_RenderFillRect(renderer, &around);
        SDL_SetRenderDrawColor(renderer, 0, 255, 0, 255);
        SDL_RenderDrawPoint(renderer, mX + mWidth - 1, mY + mHeight - 1);
    }
};

// The cached children's drawings lie packed on the canvas, not where the children are: each
// is drawn there as it would be in the window, its corner at its corner, and what it paints
// beyond its rectangle reaches neither a neighbour on the canvas nor one in the window.
TEST_F(RenderCache, PackedCachesShowEachChildAsDrawnAndNoMore) {
    forceCache();
    auto* a = root->addChild(new Sprawler(200, 150, 40, 30, RED));
    auto* b = root->addChild(new Sprawler(10, 250, 50, 30, BLUE));
    auto* c = root->addChild(new Sprawler(240, 150, 30, 30, BLUE));
    a->cached = b->cached = c->cached = true;
    drawFrame();
    drawFrame();
    EXPECT_EQ(a->renders + b->renders + c->renders, 3) << "through their caches";
    for (const Probe* p : {a, b, c}) {
        const SDL_Rect place = root->cachePlaceOf(p);
        EXPECT_EQ(place.w, p->mWidth);
        EXPECT_EQ(place.h, p->mHeight);
        EXPECT_TRUE(sameColor(pixelAt(p->mX, p->mY), p->mColor));
        EXPECT_TRUE(
            sameColor(pixelAt(p->mX + p->mWidth - 1, p->mY + p->mHeight - 1), SDL_Color{0, 255, 0, 255}));
        EXPECT_TRUE(sameColor(pixelAt(p->mX, p->mY - 1), WINDOW_GREY));
        EXPECT_TRUE(sameColor(pixelAt(p->mX - 1, p->mY + 1), p == c ? RED : WINDOW_GREY));
    }
    int canvasW = 0;
    int canvasH = 0;
    SDL_QueryTexture(root->mCacheCanvas, nullptr, nullptr, &canvasW, &canvasH);
    EXPECT_LT(canvasH, windowH) << "the canvas holds the children, not the window";
}

TEST_F(RenderCache, ChildPartlyOutsideIsDrawnDirectlyAndClipped) {
    forceCache();
    auto* p = root->addChild(new Probe(windowW - 20, 10, 50, 50, RED));
    p->cached = true;
    drawFrame();
    drawFrame();
    EXPECT_EQ(p->renders, 2);
    EXPECT_TRUE(sameColor(pixelAt(windowW - 1, 20), RED));
    EXPECT_TRUE(sameColor(pixelAt(windowW - 21, 20), WINDOW_GREY));
}

// A program that asks for it gets only what changed drawn: the test renderer keeps its
// picture between frames, which the window finds out in its first two frames.
TEST_F(RenderCache, AKeptPictureIsDrawnAgainOnlyWhereSomethingChanged) {
    engine->setDrawOnlyChanges(true);
    auto* still = root->addChild(new Probe(10, 10, 50, 50, RED));
    still->repaints = true;
    auto* moving = root->addChild(new Probe(100, 10, 50, 50, BLUE));
    drawFrame();
    drawFrame();
    drawFrame();
    const int stillRenders = still->renders;
    const int movingRenders = moving->renders;
    EXPECT_TRUE(sameColor(pixelAt(20, 20), RED)) << "its picture stays";
    EXPECT_EQ(still->renders, stillRenders) << "unchanged, not drawn again";
    EXPECT_EQ(moving->renders, movingRenders + 1) << "a child without the promise is drawn every frame";

    moving->mX = 200;
    EXPECT_TRUE(sameColor(pixelAt(120, 20), WINDOW_GREY)) << "the place it left";
    EXPECT_TRUE(sameColor(pixelAt(220, 20), BLUE));

    still->mColor = BLUE;
    EXPECT_TRUE(sameColor(pixelAt(20, 20), RED)) << "no invalidate, old picture";
    still->invalidate();
    EXPECT_TRUE(sameColor(pixelAt(20, 20), BLUE));
    EXPECT_EQ(still->renders, stillRenders + 1);
}

// A child moving below two still neighbours whose last row it touches (a caption above a
// picture): the neighbour that cannot draw a part of itself exactly is drawn whole, the one
// that can only where the moving child was or is.
TEST_F(RenderCache, OnlyNeighboursThatCannotDrawAPartExactlyAreDrawnWhole) {
    engine->setDrawOnlyChanges(true);
    auto* whole = root->addChild(new Probe(10, 10, 100, 20, RED));
    whole->repaints = true;
    auto* part = root->addChild(new Probe(120, 10, 100, 20, RED));
    part->repaints = true;
    part->exact = true;
    auto* moving = root->addChild(new Probe(10, 30, 50, 50, BLUE));
    drawFrame();
    drawFrame();
    moving->mX = 150;
    drawFrame();
    const SDL_Rect area = GuiFrameDamage::drawnArea(whole);
    SDL_Rect drawn{};
    ASSERT_TRUE(SDL_IntersectRect(&whole->clip, &area, &drawn));
    if (root->mClipIsScissor) {
        // A renderer that clips by a scissor draws every child exactly under a clip.
        EXPECT_EQ(drawn.h, 1) << "only the row the moving child left";
    } else {
        EXPECT_TRUE(drawn.w == 101 && drawn.h == 21) << "all of it";
    }
    EXPECT_EQ(part->clip.x, 150);
    EXPECT_EQ(part->clip.y, 30);
    EXPECT_EQ(part->clip.w, 51) << "only the moving child's new place";
    EXPECT_TRUE(sameColor(pixelAt(30, 40), WINDOW_GREY)) << "the place it left";
    EXPECT_TRUE(sameColor(pixelAt(160, 20), RED));
    EXPECT_TRUE(sameColor(pixelAt(160, 40), BLUE));
}

// A child whose frame reaches the row below its rectangle, inside a panel drawn again under a
// clip that holds only that row: the row shows the frame, as the panel's whole drawing does.
TEST_F(RenderCache, APanelDrawnUnderAClipDrawsTheFrameEdgesOfItsChildren) {
    class Framed : public Probe {
    public:
        using Probe::Probe;
        void render(SDL_Renderer* renderer) override {
            Probe::render(renderer);
            SDL_SetRenderDrawColor(renderer, 0, 0, 255, 255);
            SDL_RenderDrawLine(renderer, mX, mY + mHeight, mX + mWidth, mY + mHeight);
        }
    };
    auto* panel = root->addChild(new GuiPanel(nullptr, -1, 10, 10, 100, 100, WINDOW_GREY, "", nullptr));
    auto* framed = panel->addChild(new Framed(20, 20, 50, 30, RED));
    const SDL_Rect edge{framed->mX, framed->mY + framed->mHeight, 60, 1};
    SDL_RenderSetClipRect(aw->renderer, &edge);
    panel->render(aw->renderer);
    SDL_RenderSetClipRect(aw->renderer, nullptr);
    EXPECT_EQ(framed->renders, 1);
    EXPECT_TRUE(sameColor(readPixel(aw->renderer, edge.x + 10, edge.y), BLUE));
}

TEST_F(RenderCache, AChildsInvalidateMarksEveryContainerAbove) {
    auto* outer = root->addChild(new GuiPanel(nullptr, -1, 10, 10, 200, 200, WINDOW_GREY, "", nullptr));
    auto* inner = new GuiPanel(nullptr, -1, 10, 10, 100, 100, WINDOW_GREY, "", nullptr);
    outer->addChild(inner);
    auto* p = new Probe(5, 5, 20, 20, RED);
    inner->addChild(p);
    drawFrame();
    drawFrame();
    drawFrame();
    outer->mCacheDirty = inner->mCacheDirty = p->mCacheDirty = false;
    p->invalidate();
    EXPECT_TRUE(inner->mCacheDirty);
    EXPECT_TRUE(outer->mCacheDirty);
}

TEST_F(RenderCache, ResizeBypassesTheCacheForFifteenFrames) {
    forceCache();
    auto* p = root->addChild(new Probe(10, 10, 50, 50, RED));
    p->cached = true;
    drawFrame();
    root->resize(aw->renderer, windowW, windowH);
    for (int i = 0; i < 15; ++i) {
        drawFrame();
    }
    EXPECT_EQ(p->renders, 16);
    drawFrame();
    drawFrame();
    EXPECT_EQ(p->renders, 16) << "the cache is back and the child did not change";

    root->resize(aw->renderer, windowW - 40, windowH);  // another width: a canvas made anew
    for (int i = 0; i < 16; ++i) {
        drawFrame();
    }
    EXPECT_EQ(p->renders, 32) << "fifteen frames past the cache, then drawn onto the new canvas";
    EXPECT_TRUE(sameColor(pixelAt(20, 20), RED));
    EXPECT_EQ(p->renders, 32);
}

class Tooltips : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        clock.set(1000);
        p = root->addChild(new Probe(10, 10, windowW - 10, windowH - 10, RED));
        p->setTooltip("Ein Tipp");
        ASSERT_TRUE(GuiTextPainter::measure(GuiDefaultFont, "Ein Tipp", textW, textH));
    }
    void hover(int x, int y) {
        send(mouseMotion(windowId(), x, y));
        root->update(clock.read());
    }
    ManualClock clock;
    Probe* p = nullptr;
    int textW = 0;
    int textH = 0;
};

TEST_F(Tooltips, ShowAfterHalfASecondAndHideOnClick) {
    hover(50, 50);
    clock.advance(499);
    root->update(clock.read());
    EXPECT_FALSE(root->mTooltipVisible);
    clock.advance(1);
    root->update(clock.read());
    EXPECT_TRUE(root->mTooltipVisible);
    send(mouseDown(windowId(), 50, 50));
    EXPECT_FALSE(root->mTooltipVisible);
    clock.advance(1000);
    root->update(clock.read());
    EXPECT_FALSE(root->mTooltipVisible) << "no tooltip while a button is held on the control";
}

TEST_F(Tooltips, BoxIsPlacedBelowRightOfThePointer) {
    hover(50, 50);
    clock.advance(500);
    root->update(clock.read());
    const int x = 50 + 14;
    const int y = 50 + 18;
    EXPECT_TRUE(sameColor(pixelAt(x, y), SDL_Color{0, 0, 0, 255}));
    EXPECT_TRUE(sameColor(pixelAt(x + 1, y + 1), SDL_Color{255, 255, 225, 255}));
    EXPECT_TRUE(sameColor(pixelAt(x + textW + 11, y + textH + 5), SDL_Color{0, 0, 0, 255}));
    EXPECT_TRUE(sameColor(pixelAt(x + textW + 12, y + textH + 6), RED));
}

TEST_F(Tooltips, BoxIsPushedInsideNearTheRightAndBottomEdges) {
    hover(windowW - 2, windowH - 2);
    clock.advance(500);
    root->update(clock.read());
    const int boxW = textW + 12;
    const int boxH = textH + 6;
    EXPECT_TRUE(sameColor(pixelAt(windowW - 1, windowH - 1), SDL_Color{0, 0, 0, 255}));
    EXPECT_TRUE(sameColor(pixelAt(windowW - 2, windowH - 2), SDL_Color{255, 255, 225, 255}));
    EXPECT_TRUE(sameColor(pixelAt(windowW - boxW, windowH - boxH), SDL_Color{0, 0, 0, 255}));
    EXPECT_TRUE(sameColor(pixelAt(windowW - boxW - 1, windowH - boxH - 1), RED));
}

TEST_F(Tooltips, MovingToAControlWithoutTooltipHidesIt) {
    auto* quiet = root->addChild(new Probe(0, 0, 5, 5, BLUE));
    hover(50, 50);
    clock.advance(600);
    root->update(clock.read());
    ASSERT_TRUE(root->mTooltipVisible);
    hover(2, 2);
    EXPECT_EQ(root->mTooltipTarget, quiet);
    clock.advance(600);
    root->update(clock.read());
    EXPECT_FALSE(root->mTooltipVisible);
}

}  // namespace
