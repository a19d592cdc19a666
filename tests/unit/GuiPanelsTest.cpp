// The image panel (fit, background, clicks, missing pictures) and the cairo panel (upload
// rate, upload only on change, upload and drawing of only what changed, following the
// window).

#include <gtest/gtest.h>

#include <SDL_image.h>

#include <string>
#include <utility>
#include <vector>

#include "ProcessRunner.h"
#include "TestSupport.h"
#include "controls/GuiCairoPanel.h"
#include "controls/GuiImagePanel.h"
#include "layout/GuiBoxSizer.h"

using namespace testing_support;

namespace {

// Fills a w x h RGBA surface with opaque red, saves it as a PNG in dir and frees the surface; the
// file name carries the size, so each size gets its own file and the same size writes the same
// path again.
std::string writePicture(const TempDir& dir, int w, int h) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 255, 0, 0, 255));
    const std::string path = dir.path() + "/p" + std::to_string(w) + "x" + std::to_string(h) + ".png";
    IMG_SavePNG(s, path.c_str());
    SDL_FreeSurface(s);
    return path;
}

using ImagePanelTest = WindowTest;

// The panel is 300 x 100 at (50, 100); each expected box matches scaling by the smaller of the two
// ratios and centring, e.g. 400 x 100 gives 0.75, so 300 x 75 at (100 - 75) / 2 = 12, and 3000 x 1
// gives 300 x 0.1, kept at one row at (100 - 1) / 2 = 49.
TEST_F(ImagePanelTest, FitsThePictureWithItsAspectKept) {
    auto* panel = root->addChild(new GuiImagePanel(nullptr, -1, 50, 100, 300, 100, WHITE));
    TempDir dir;
    const struct {
        int w, h;
        SDL_Rect drawn;  // relative to the panel
    } cases[] = {
        {100, 100, {100, 0, 100, 100}},
        {400, 100, {0, 12, 300, 75}},
        {10, 20, {125, 0, 50, 100}},  // scaled up
        {3000, 1, {0, 49, 300, 1}},   // never thinner than one pixel
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(panel->loadPNG(aw->renderer, writePicture(dir, c.w, c.h)));
        drawFrame();
        const SDL_Rect r{50 + c.drawn.x, 100 + c.drawn.y, c.drawn.w, c.drawn.h};
        for (const SDL_Point p : {SDL_Point{r.x, r.y}, SDL_Point{r.x + r.w - 1, r.y + r.h - 1}}) {
            EXPECT_TRUE(sameColor(readPixel(aw->renderer, p.x, p.y), RED)) << c.w << "x" << c.h;
        }
        // The background is transparent: the window shows beside the picture.
        for (const SDL_Point p : {SDL_Point{r.x - 1, r.y}, SDL_Point{r.x, r.y - 1},
                                  SDL_Point{r.x + r.w, r.y + r.h - 1}, SDL_Point{r.x, r.y + r.h}}) {
            // Neighbours outside the panel are skipped, e.g. x = 49 left of a picture that spans
            // the full 300-pixel width.
            if (p.x >= 50 && p.x < 350 && p.y >= 100 && p.y < 200) {
                EXPECT_TRUE(sameColor(readPixel(aw->renderer, p.x, p.y), WINDOW_GREY)) << c.w << "x" << c.h;
            }
        }
    }
    // After the last case the picture covers only row 149, so the panel's top-left corner is
    // background and is expected to show the colour set here.
    panel->mColor = BLUE;
    EXPECT_TRUE(sameColor(pixelAt(50, 100), BLUE));
}

TEST_F(ImagePanelTest, AMissingPictureLeavesThePanelEmpty) {
    auto* panel = root->addChild(new GuiImagePanel(nullptr, -1, 50, 100, 100, 100, WHITE));
    TempDir dir;
    const std::string good = writePicture(dir, 20, 20);
    ASSERT_TRUE(panel->loadPNG(aw->renderer, good));
    CapturedDebugOutput out;
    EXPECT_FALSE(panel->loadPNG(aw->renderer, dir.path() + "/fehlt.png"));
    EXPECT_NE(out.text().find("IMG_Load failed for '" + dir.path() + "/fehlt.png'"), std::string::npos);
    // A failed load drops texture and size but keeps the path of the last picture that loaded.
    EXPECT_EQ(panel->mTexture, nullptr);
    EXPECT_EQ(panel->mImgW, 0);
    EXPECT_EQ(panel->mPath, good);
    // (100, 150) is the panel's centre, where the 20 x 20 picture scaled to 100 x 100 would lie.
    EXPECT_TRUE(sameColor(pixelAt(100, 150), WINDOW_GREY));
    ASSERT_TRUE(panel->loadPNG(aw->renderer, good));
    panel->clearImage();
    EXPECT_TRUE(panel->mPath.empty());
    EXPECT_TRUE(sameColor(pixelAt(100, 150), WINDOW_GREY));
}

TEST_F(ImagePanelTest, AnyButtonSendsTheImagePanelCommand) {
    auto* panel = root->addChild(new GuiImagePanel(nullptr, 77, 50, 100, 100, 100, WHITE));
    for (Uint8 button : {SDL_BUTTON_LEFT, SDL_BUTTON_RIGHT, SDL_BUTTON_MIDDLE}) {
        send(mouseButton(SDL_MOUSEBUTTONDOWN, windowId(), 60, 110, button));
        send(mouseButton(SDL_MOUSEBUTTONUP, windowId(), 60, 110, button));
    }
    // Three press and release pairs give three commands, so each click sends one command, not one
    // per event.
    ASSERT_EQ(engine->commands.size(), 3u);
    for (const GuiCommandPayload& c : engine->commands) {
        EXPECT_EQ(c.cmd_id, GUI_CMD_IMAGE_PANEL);
        EXPECT_EQ(c.source_id, 77);
        EXPECT_EQ(c.param, 0);
        EXPECT_EQ(c.source, panel);
    }
}

class CairoPanelTest : public WindowTest {
protected:
    // Covers the whole cairo buffer with c, turning 0..255 channels into cairo's 0..1 range.
    void paint(GuiCairoPanel* panel, SDL_Color c) {
        cairo_set_source_rgb(panel->mCr, c.r / 255.0, c.g / 255.0, c.b / 255.0);
        cairo_paint(panel->mCr);
    }
    ManualClock clock;
};

TEST_F(CairoPanelTest, UploadRate) {
    auto* panel = root->addChild(new GuiCairoPanel(nullptr, -1, 10, 10, 50, 50, WHITE, aw->renderer));
    const struct {
        int fps;
        Uint32 interval;
    } rates[] = {{30, 33}, {60, 16}, {1, 1000}, {1000, 1}, {2000, 0}, {0, 0}, {-5, 0}};
    for (const auto& r : rates) {
        panel->setTargetFPS(r.fps);
        EXPECT_EQ(panel->mUpdateIntervalMs, r.interval) << r.fps;
    }
    // At 10 fps the interval is 100 ms, counted from this tick.
    clock.set(1000);
    panel->setTargetFPS(10);
    paint(panel, RED);
    EXPECT_TRUE(sameColor(pixelAt(20, 20), RED));
    EXPECT_FALSE(panel->needsRedraw());
    paint(panel, BLUE);
    clock.advance(99);
    EXPECT_TRUE(sameColor(pixelAt(20, 20), RED)) << "too early for an upload";
    // 99 + 1 = 100 ms after the last upload the interval is reached.
    clock.advance(1);
    EXPECT_TRUE(panel->needsRedraw());
    EXPECT_TRUE(sameColor(pixelAt(20, 20), BLUE));
    // The tick count may wrap.
    clock.set(0xFFFFFFF0u);
    // Draws only to make an upload just before the wrap; the pixel is not checked.
    pixelAt(20, 20);
    clock.set(0x60);
    // Unsigned subtraction across the wrap gives 0x60 - 0xFFFFFFF0 = 0x70 = 112 ms, more than the
    // 100 ms interval.
    EXPECT_TRUE(panel->needsRedraw());
}

TEST_F(CairoPanelTest, UploadsOnlyAfterAChangeWhenAsked) {
    auto* panel = root->addChild(new GuiCairoPanel(nullptr, -1, 10, 10, 50, 50, WHITE, aw->renderer));
    panel->setUploadOnlyWhenChanged(true);
    paint(panel, RED);
    EXPECT_TRUE(sameColor(pixelAt(20, 20), RED)) << "a new panel counts as changed";
    paint(panel, BLUE);
    EXPECT_TRUE(sameColor(pixelAt(20, 20), RED)) << "the last uploaded pixels stay";
    panel->contentChanged();
    EXPECT_TRUE(sameColor(pixelAt(20, 20), BLUE));
    EXPECT_FALSE(panel->mContentChanged);
    // Without the setting every drawing uploads.
    panel->setUploadOnlyWhenChanged(false);
    paint(panel, RED);
    EXPECT_TRUE(sameColor(pixelAt(20, 20), RED));
}

TEST_F(CairoPanelTest, ReplacesWhatLiesBeneath) {
    auto* panel = root->addChild(new GuiCairoPanel(nullptr, -1, 10, 10, 50, 50, WHITE, aw->renderer));
    cairo_set_operator(panel->mCr, CAIRO_OPERATOR_CLEAR);
    cairo_paint(panel->mCr);
    // The pixel is black, not the grey beneath, so the buffer replaces the window instead of being
    // blended over it; x = 61 lies just right of the panel's columns 10..59.
    EXPECT_TRUE(sameColor(pixelAt(20, 20), SDL_Color{0, 0, 0, 255}));
    EXPECT_TRUE(sameColor(pixelAt(61, 20), WINDOW_GREY));
}

// Whatever part of the buffer changes, the window shows exactly the buffer, also when the
// owner names the areas it painted.
TEST_F(CairoPanelTest, ShowsTheBufferWhereverItChanged) {
    const int w = 60;
    const int h = 40;
    auto* panel = root->addChild(new GuiCairoPanel(nullptr, -1, 10, 20, w, h, WHITE, aw->renderer));
    const struct {
        const char* what;
        SDL_Rect boxes[2];
        double r, g, b;
    } changes[] = {
        {"first painting", {{0, 0, w, h}}, 1, 1, 1},
        {"nothing", {}, 0, 0, 0},
        {"top left pixel", {{0, 0, 1, 1}}, 1, 0, 0},
        {"bottom right pixel", {{w - 1, h - 1, 1, 1}}, 0, 0, 1},
        {"a middle row", {{0, h / 2, w, 1}}, 0, 1, 0},
        {"two far pixels", {{3, 5, 1, 1}, {w - 2, h - 3, 1, 1}}, 0, 0, 0},
        {"a box inside", {{20, 10, 7, 9}}, 0.5, 0.25, 1},
        {"everything", {{0, 0, w, h}}, 0, 0.5, 0},
    };
    // The whole sequence runs twice, the second time with each painted box also named to the
    // panel.
    for (const bool named : {false, true}) {
        for (const auto& c : changes) {
            cairo_set_source_rgb(panel->mCr, c.r, c.g, c.b);
            for (const SDL_Rect& b : c.boxes) {
                cairo_rectangle(panel->mCr, b.x, b.y, b.w, b.h);
                // Skips the zero-width unused slots, so "nothing" names no area.
                if (named && b.w > 0) {
                    panel->contentChanged(b);
                }
            }
            // One fill paints all boxes of a case; with no rectangle the fill changes nothing.
            cairo_fill(panel->mCr);
            drawFrame();
            // Flushes cairo's pending drawing before mPixels is read directly.
            cairo_surface_flush(panel->mCSurface);
            std::vector<Uint32> shown(static_cast<size_t>(w) * h);
            const SDL_Rect area = panel->rect();
            // Reads exactly the panel's area as ARGB8888 rows of w * 4 bytes.
            ASSERT_EQ(
                SDL_RenderReadPixels(aw->renderer, &area, SDL_PIXELFORMAT_ARGB8888, shown.data(), w * 4), 0);
            int differing = 0;
            for (int y = 0; y < h; ++y) {
                // Buffer rows lie mStride bytes apart, which can exceed w * 4.
                const auto* row = reinterpret_cast<const Uint32*>(panel->mPixels + y * panel->mStride);
                for (int x = 0; x < w; ++x) {
                    // The 0xFFFFFF mask compares only the colour bytes, leaving alpha out.
                    differing += (shown[y * w + x] & 0xFFFFFF) != (row[x] & 0xFFFFFF);
                }
            }
            EXPECT_EQ(differing, 0) << c.what << (named ? ", areas named" : "");
        }
    }
}

// An owner that names the areas it painted is taken at its word: only there are pixels looked
// for, the areas of several paintings before an upload add up, and a painting without a named
// area has the whole buffer compared again.
TEST_F(CairoPanelTest, LooksForChangesOnlyInTheAreasTheOwnerNamed) {
    auto* panel = root->addChild(new GuiCairoPanel(nullptr, -1, 10, 10, 100, 50, WHITE, aw->renderer));
    // A white baseline uploaded before the change-only mode starts.
    paint(panel, WHITE);
    drawFrame();
    // A 10 x 10 square at buffer (x, 10), which the window shows at (10 + x, 20).
    const auto fill = [&](SDL_Color c, int x) {
        cairo_set_source_rgb(panel->mCr, c.r / 255.0, c.g / 255.0, c.b / 255.0);
        cairo_rectangle(panel->mCr, x, 10, 10, 10);
        cairo_fill(panel->mCr);
    };
    panel->setUploadOnlyWhenChanged(true);
    fill(RED, 0);
    // Painted but never named, to show unnamed pixels are not looked for.
    fill(RED, 80);
    panel->contentChanged(SDL_Rect{0, 10, 10, 10});
    fill(BLUE, 40);
    panel->contentChanged(SDL_Rect{40, 10, 10, 10});
    drawFrame();
    // Window x 15, 55 and 95 are buffer x 5, 45 and 85, inside the squares at 0, 40 and 80.
    EXPECT_TRUE(sameColor(readPixel(aw->renderer, 15, 25), RED));
    EXPECT_TRUE(sameColor(readPixel(aw->renderer, 55, 25), BLUE)) << "both named areas";
    EXPECT_TRUE(sameColor(readPixel(aw->renderer, 95, 25), WHITE)) << "painted, but not named";
    // A named area followed by a change without an area makes the whole buffer compared, which
    // finally uploads the square at 80.
    panel->contentChanged(SDL_Rect{0, 0, 1, 1});
    panel->contentChanged();
    drawFrame();
    EXPECT_TRUE(sameColor(readPixel(aw->renderer, 95, 25), RED)) << "the whole buffer after all";
    // Areas outside the buffer are cut to it.
    fill(BLUE, 90);
    // The area is cut to buffer columns 90..99 and rows 0..49, which still holds the square at
    // 90..99, seen at window x 105.
    panel->contentChanged(SDL_Rect{90, -100, 500, 500});
    drawFrame();
    EXPECT_TRUE(sameColor(readPixel(aw->renderer, 105, 25), BLUE));
}

// The copy of the last upload costs as much memory as the buffer: an owner that names its
// areas upload after upload is taken at its word without one, one that paints without naming
// areas gets it back, and every upload still shows the buffer.
TEST_F(CairoPanelTest, KeepsACopyOfItsPixelsOnlyWhileItHelps) {
    auto* panel = root->addChild(new GuiCairoPanel(nullptr, -1, 10, 10, 100, 50, WHITE, aw->renderer));
    const auto paintUnnamed = [&](SDL_Color c) {
        paint(panel, c);
        panel->contentChanged();
        drawFrame();
    };
    const auto paintNamed = [&](SDL_Color c, int x) {
        cairo_set_source_rgb(panel->mCr, c.r / 255.0, c.g / 255.0, c.b / 255.0);
        cairo_rectangle(panel->mCr, x, 10, 10, 10);
        cairo_fill(panel->mCr);
        panel->contentChanged(SDL_Rect{x, 10, 10, 10});
        drawFrame();
    };
    paintUnnamed(WHITE);
    paintUnnamed(WHITE);
    EXPECT_TRUE(panel->keepsUploadCopy()) << "painting without areas, again and again";
    paintNamed(RED, 0);
    paintNamed(BLUE, 20);
    EXPECT_TRUE(panel->keepsUploadCopy()) << "a named area now and then";
    // The third named upload in a row drops the copy; after two, following unnamed paintings, it
    // was still kept.
    paintNamed(RED, 40);
    EXPECT_FALSE(panel->keepsUploadCopy()) << "named areas upload after upload";
    // Without the copy the named square still reaches the window, as do the earlier ones: window x
    // 15, 35 and 75 are buffer x 5, 25 and 65.
    paintNamed(BLUE, 60);
    EXPECT_TRUE(sameColor(readPixel(aw->renderer, 15, 25), RED));
    EXPECT_TRUE(sameColor(readPixel(aw->renderer, 35, 25), BLUE));
    EXPECT_TRUE(sameColor(readPixel(aw->renderer, 75, 25), BLUE));
    paintUnnamed(SDL_Color{0, 255, 0, 255});
    // Window (105, 55) is the buffer's bottom-right corner (95, 45), far from any named area.
    EXPECT_TRUE(sameColor(readPixel(aw->renderer, 105, 55), SDL_Color{0, 255, 0, 255})) << "the whole buffer";
    paintUnnamed(RED);
    EXPECT_TRUE(panel->keepsUploadCopy());
    EXPECT_TRUE(sameColor(readPixel(aw->renderer, 15, 15), RED));
}

// In a window that keeps its picture, a panel painted anew every frame is uploaded and drawn
// again only in the box of pixels that changed.
TEST_F(CairoPanelTest, AKeptPictureIsDrawnAgainOnlyInTheChangedBox) {
    engine->setDrawOnlyChanges(true);
    auto* panel = root->addChild(new GuiCairoPanel(nullptr, -1, 10, 10, 100, 50, WHITE, aw->renderer));
    // Red everywhere with a green 10 x 10 square at (squareX, 20), so between two calls only the
    // squares' columns differ.
    const auto paint = [&](int squareX) {
        cairo_set_source_rgb(panel->mCr, 1, 0, 0);
        cairo_paint(panel->mCr);
        cairo_set_source_rgb(panel->mCr, 0, 1, 0);
        cairo_rectangle(panel->mCr, squareX, 20, 10, 10);
        cairo_fill(panel->mCr);
    };
    // Identical frames, so after the first the panel has nothing new to draw.
    for (int i = 0; i < 3; ++i) {
        paint(50);
        drawFrame();
    }
    // A mark the window does not know of, inside the panel but away from the change.
    SDL_SetRenderDrawColor(aw->renderer, 0, 0, 255, 255);
    // Drawn straight on the renderer at buffer (5, 5), away from the squares.
    SDL_RenderDrawPoint(aw->renderer, 15, 15);
    // Moving the square from 50 to 60 changes buffer columns 50..69 in rows 20..29, window 60..79
    // by 30..39.
    paint(60);
    EXPECT_TRUE(sameColor(pixelAt(75, 35), SDL_Color{0, 255, 0, 255})) << "the square's new place";
    // Window (62, 35) is buffer (52, 25), left of the new square, where the old one was.
    EXPECT_TRUE(sameColor(readPixel(aw->renderer, 62, 35), RED)) << "the square's old place";
    // (15, 15) lies outside the changed box, so the blue mark survives only because that part is
    // not drawn again.
    EXPECT_TRUE(sameColor(readPixel(aw->renderer, 15, 15), BLUE)) << "outside the change, not drawn again";
}

TEST_F(CairoPanelTest, FollowsTheWindowSize) {
    auto* both = root->addChild(new GuiCairoPanel(nullptr, -1, 10, 10, 100, 50, WHITE, aw->renderer));
    auto* heightOnly = root->addChild(new GuiCairoPanel(nullptr, -1, 150, 10, 100, 50, WHITE, aw->renderer));
    heightOnly->setFollowWindowSize(false, true);
    // Cleared so the check after the resize shows the resize set it.
    both->mContentChanged = false;
    // The window grows by 50 x 20, so the panel that follows both goes from 100 x 50 to 150 x 70.
    root->resize(aw->renderer, windowW + 50, windowH + 20);
    EXPECT_EQ(both->mWidth, 150);
    EXPECT_EQ(both->mHeight, 70);
    EXPECT_TRUE(both->mContentChanged);
    EXPECT_EQ(both->mStride, cairo_format_stride_for_width(CAIRO_FORMAT_ARGB32, 150));
    EXPECT_EQ(cairo_image_surface_get_width(both->mCSurface), 150);
    EXPECT_EQ(heightOnly->mWidth, 100);
    EXPECT_EQ(heightOnly->mHeight, 70);
    // Shrinking never leaves less than one pixel.
    root->resize(aw->renderer, 20, 20);
    EXPECT_EQ(both->mWidth, 1);
    EXPECT_EQ(both->mHeight, 1);
    EXPECT_NE(both->mCr, nullptr);
}

// A sizer sets the size directly; the canvas grows and shrinks with it, so the panel never
// uploads or shows pixels its canvas does not hold.
TEST_F(CairoPanelTest, FollowsTheSizeASizerGivesIt) {
    auto* panel = root->addChild(new GuiCairoPanel(nullptr, -1, 0, 0, 40, 30, WHITE, aw->renderer));
    GuiBoxSizer sizer(GUI_SIZER_VERTICAL, 0);
    // Proportion 1 and EXPAND, so the panel takes the whole laid-out area.
    sizer.add(panel, 1, GUI_SIZER_EXPAND, 0);
    // The second size is narrower than the panel's 40 x 30 start, so the canvas both grows and
    // shrinks.
    for (const auto& [w, h] : {std::pair{160, 120}, std::pair{20, 30}, std::pair{200, 90}}) {
        sizer.layout(10, 10, w, h);
        ASSERT_EQ(panel->mWidth, w);
        ASSERT_EQ(panel->mHeight, h);
        EXPECT_EQ(cairo_image_surface_get_width(panel->mCSurface), w);
        EXPECT_EQ(cairo_image_surface_get_height(panel->mCSurface), h);
        paint(panel, RED);
        // The bottom-right pixel of the new size is red only if the canvas covers the whole area.
        EXPECT_TRUE(sameColor(pixelAt(10 + w - 1, 10 + h - 1), RED)) << w << "x" << h;
    }
}

}  // namespace
