// The gallery's picture, drawing and HTML groups: rectangles, the HTML sample, the link's log
// line, the swinging picture and the animated cairo drawing.

#include <gtest/gtest.h>

#include <SDL_image.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "TestSupport.h"
#include "controls/GuiCairoPanel.h"
#include "controls/GuiImagePanel.h"
#include "DemoTestSupport.h"
#include "demo/Demo.h"
#include "demo/Gallery.h"
#include "html/GuiHtmlBox.h"
#include "text/GuiTextCtrl.h"

using namespace testing_support;

namespace {

// Fixture with a gallery in a hidden window; the static_cast relies on "html" being a GuiHtmlBox,
// which the first test checks by class name.
class GalleryPicturesTest : public ::testing::Test {
protected:
    void SetUp() override {
        demo = std::make_unique<testing_support::TestDemo>();
        aw = demo->createAppWindow(demo.get(), "GuiEngine", 0, 0, WINDOW_W, WINDOW_H, SDL_WINDOW_HIDDEN,
                                   SDL_Color{200, 200, 200, 255});
        ASSERT_NE(aw, nullptr);
        MainAppWindow = aw;
        root = aw->main_window;
        gallery = &demo->buildGallery(aw);
        html = static_cast<GuiHtmlBox*>(root->findByName("html"));
        ASSERT_NE(html, nullptr);
    }
    void TearDown() override { demo.reset(); }
    // Injects one event, polls it back and handles it, as the real event loop would.
    void feed(const SDL_Event& e) {
        demo->injectEvent(e);
        SDL_Event next;
        ASSERT_TRUE(demo->pollEvent(next));
        demo->handlePolledEvent(next);
    }
    // A pixel of the cairo panel's buffer as (r, g, b).
    SDL_Color cairoPixel(int x, int y) const {
        const GuiCairoPanel* p = gallery->cairo_panel;
        Uint32 v = 0;
        // Reads the 4 bytes at offset y * stride + 4 * x as one native word, red in bits 16–23,
        // green 8–15, blue 0–7 and alpha 24–31; for a stride of 2480, (10, 10) is at offset 24840.
        // memcpy avoids an unaligned read.
        std::memcpy(&v, p->mPixels + y * p->mStride + 4 * x, 4);
        return SDL_Color{Uint8(v >> 16), Uint8(v >> 8), Uint8(v), Uint8(v >> 24)};
    }

    std::unique_ptr<testing_support::TestDemo> demo;
    Gallery* gallery = nullptr;
    AppWindow* aw = nullptr;
    GuiWindow* root = nullptr;
    GuiHtmlBox* html = nullptr;
};

TEST_F(GalleryPicturesTest, ControlsAndCaptionsSitAtTheirRectangles) {
    const struct {
        const char* name;
        const char* cls;
        SDL_Rect rect;
        const char* tooltip;
    } controls[] = {
        {"image", "GuiImagePanel", {375, 467, 150, 150}, "merla_small.png"},
        {"cairo", "GuiCairoPanel", {610, 641, 620, 287}, "Live-Animation (Cairo)"},
        {"html", "GuiHtmlBox", {1250, 669, 640, 259}, "HTML-Subset-Anzeige"},
    };
    for (const auto& c : controls) {
        GuiObject* o = root->findByName(c.name);
        ASSERT_NE(o, nullptr) << c.name;
        EXPECT_STREQ(o->className(), c.cls);
        // The fields are compared one by one so that a failure prints the actual position and
        // size.
        EXPECT_TRUE(o->mX == c.rect.x && o->mY == c.rect.y && o->mWidth == c.rect.w && o->mHeight == c.rect.h)
            << c.name << " at " << o->mX << "," << o->mY << " " << o->mWidth << "x" << o->mHeight;
        // None of the three controls carries an id.
        EXPECT_EQ(o->mId, -1) << c.name;
        EXPECT_EQ(o->mTooltipText, c.tooltip) << c.name;
    }
    EXPECT_EQ(gallery->image_panel, root->findByName("image"));
    EXPECT_EQ(gallery->cairo_panel, root->findByName("cairo"));
    // 375 is the picture's resting x, the centre that the swing test below moves it around.
    EXPECT_EQ(gallery->image_center_x, 375);
    EXPECT_EQ(gallery->image_panel->mPath, "merla_small.png");
    // An alpha of 0 in the panel colour leaves nothing drawn behind the picture.
    EXPECT_EQ(gallery->image_panel->mColor.a, 0) << "no background behind the picture";
    // The cairo panel grows with the window's height but not with its width.
    EXPECT_FALSE(gallery->cairo_panel->mFollowWindowWidth);
    EXPECT_TRUE(gallery->cairo_panel->mFollowWindowHeight);

    const struct {
        SDL_Rect rect;
        const char* text;
    } captions[] = {{{310, 449, 280, 18}, "Bildanzeige (GuiImagePanel)"},
                    {{610, 623, 620, 18}, "GuiCairoPanel (Custom Drawing)"},
                    {{1250, 651, 640, 18}, "HTML-Anzeige (GuiHtmlBox)"}};
    for (const auto& c : captions) {
        // Unnamed captions are found by a hit test one pixel inside their top-left corner.
        GuiObject* o = root->objectAt(c.rect.x + 1, c.rect.y + 1);
        ASSERT_NE(o, nullptr) << c.text;
        std::string text;
        ASSERT_TRUE(o->getValueText(text));
        EXPECT_EQ(text, c.text);
        EXPECT_TRUE(o->mX == c.rect.x && o->mY == c.rect.y && o->mWidth == c.rect.w && o->mHeight == c.rect.h)
            << c.text;
    }
}

TEST_F(GalleryPicturesTest, TheHtmlSampleHasEveryElement) {
    const HtmlDocument& doc = html->document();
    // The sample parses into 14 blocks, checked in order against the table below.
    ASSERT_EQ(doc.size(), 14u);
    const struct {
        HtmlBlockType type;
        int level;
        const char* text;  // the runs' texts joined
    } blocks[] = {
        {HtmlBlockType::Heading, 1, "Überschrift 1"},
        {HtmlBlockType::Heading, 2, "Überschrift 2"},
        {HtmlBlockType::Heading, 3, "Überschrift 3"},
        {HtmlBlockType::Paragraph, 0,
         "Etwas fetter, kursiver, unterstrichener und roter Text mit einem Link."},
        {HtmlBlockType::Paragraph, 0, "Text mit der Maus markieren, Strg+C kopiert ihn."},
        {HtmlBlockType::ListItem, 0, "Erster Punkt"},
        {HtmlBlockType::ListItem, 0, "Zweiter Punkt"},
        {HtmlBlockType::ListItem, 0, "Schritt eins"},
        {HtmlBlockType::ListItem, 0, "Schritt zwei"},
        {HtmlBlockType::Table, 0, ""},
        {HtmlBlockType::Paragraph, 0, "Bild aus einer Datei:"},
        {HtmlBlockType::Image, 0, ""},
        {HtmlBlockType::Paragraph, 0, "Bild als Base64 im Text:"},
        {HtmlBlockType::Image, 0, ""},
    };
    for (std::size_t i = 0; i < doc.size(); ++i) {
        std::string text;
        // A block's text is compared as the concatenation of its runs, whatever styles split them.
        for (const HtmlRun& r : doc[i].runs) {
            text += r.text;
        }
        EXPECT_EQ(doc[i].type, blocks[i].type) << i;
        EXPECT_EQ(doc[i].headingLevel, blocks[i].level) << i;
        EXPECT_EQ(text, blocks[i].text) << i;
    }
    // Styles of the paragraph: bold, italic, underlined, red, and the link.
    const std::vector<HtmlRun>& runs = doc[3].runs;
    // Returns the first run whose text matches exactly; a missing run is reported and the first
    // run is returned, so the remaining checks still run.
    auto run = [&](const char* text) -> const HtmlRun& {
        for (const HtmlRun& r : runs) {
            if (r.text == text) {
                return r;
            }
        }
        ADD_FAILURE() << "no run " << text;
        return runs[0];
    };
    EXPECT_TRUE(run("fetter").bold);
    EXPECT_TRUE(run("kursiver").italic);
    EXPECT_TRUE(run("unterstrichener").underline);
    // Only the red, green and alpha channels of the red run are checked.
    EXPECT_TRUE(run("roter").color.r == 0xcc && run("roter").color.g == 0 && run("roter").color.a == 255);
    EXPECT_EQ(run("Link").href, "https://example.org/quorvin");
    EXPECT_FALSE(doc[5].ordered);
    // The second ordered list item "Schritt zwei" carries listIndex 2, its position in that list.
    EXPECT_TRUE(doc[8].ordered);
    EXPECT_EQ(doc[8].listIndex, 2);
    EXPECT_EQ(doc[9].table.border, 1);
    EXPECT_EQ(doc[9].table.cellPadding, 6);
    ASSERT_EQ(doc[9].table.rows.size(), 2u);
    // The table has two rows; the first holds the column headings, the second starts with the cell
    // "1".
    EXPECT_EQ(doc[9].table.rows[0].cells[1].runs[0].text, "Spalte B");
    EXPECT_EQ(doc[9].table.rows[1].cells[0].runs[0].text, "1");
    EXPECT_EQ(doc[11].imageSrc, "merla_small.png");
    // The data address holds a 24 x 24 PNG without alpha, made by the build.
    EXPECT_EQ(doc[13].imageSrc.rfind("data:image/png;base64,", 0), 0u);
    // The data address is decoded into a surface here, and the test frees it again.
    SDL_Surface* checker = GuiHtmlLayout::loadImageSurface(doc[13].imageSrc);
    ASSERT_NE(checker, nullptr);
    EXPECT_EQ(checker->w, 24);
    EXPECT_EQ(checker->h, 24);
    EXPECT_EQ(checker->format->Amask, 0u);
    SDL_FreeSurface(checker);
    // Both pictures are laid out at their own size.
    ASSERT_EQ(html->layout().images().size(), 2u);
    // The file picture is laid out 96 wide, the embedded one 24 high, their own sizes.
    EXPECT_EQ(html->layout().images()[0].rect.w, 96);
    EXPECT_EQ(html->layout().images()[1].rect.h, 24);
}

TEST_F(GalleryPicturesTest, ClickingTheLinkWritesItToTheLog) {
    ASSERT_FALSE(html->layout().linkRegions().empty());
    const SDL_Rect r = html->layout().linkRegions()[0].rect;
    // Link regions are relative to the box, so its position is added to get the window coordinates
    // of the link's centre.
    const int x = html->mX + r.x + r.w / 2;
    const int y = html->mY + r.y + r.h / 2;
    // Captured at the default level, which must include the box's info line.
    CapturedDebugOutput debug;
    // Only a press and a release are fed, with no motion event before them.
    feed(mouseDown(aw->id, x, y));
    feed(mouseUp(aw->id, x, y));
    EXPECT_EQ(gallery->eventLog->text(), "Link: https://example.org/quorvin");
    EXPECT_NE(debug.text().find("info: GuiHtmlBox link clicked: https://example.org/quorvin\n"),
              std::string::npos)
        << debug.text();
}

TEST_F(GalleryPicturesTest, FramesSwingThePictureAndDrawTheCairoPanel) {
    // ManualClock lets the test set the time each frame reads.
    ManualClock clock;
    const Uint32 start = GuiGlobalStartTime;
    const struct {
        double t;
        int imageX;
    } frames[] = {{0, 375}, {M_PI / 2, 310}, {M_PI, 375}, {3 * M_PI / 2, 440}, {1.0, 320}};
    for (const auto& f : frames) {
        clock.set(start + static_cast<Uint32>(std::lround(f.t * 300)));
        demo->onFrame(aw);
        // t is taken back from the clock, because setting whole milliseconds shifts it slightly;
        // the exact check uses that t, the table value allows 1 pixel of slack.
        const double t = static_cast<double>(clock.read() - start) / 300.0;
        EXPECT_EQ(gallery->image_panel->mX, static_cast<int>(std::lround(-std::sin(t) * 65)) + 375) << f.t;
        EXPECT_NEAR(gallery->image_panel->mX, f.imageX, 1) << f.t;
    }
    // The last frame at t = 1: the disc is centred at (x + 100, y) with x = 200 + 100 sin t and
    // y = 200 - 30 sin^2 t; the line runs from there to (300, 30).
    const double t = static_cast<double>(clock.read() - start) / 300.0;
    // At t = 1, sin t ≈ 0.841, so cx = 384 and cy = 200 − 30 × 0.708 ≈ 178.8, truncated to 178.
    const int cx = static_cast<int>(300 + 100 * std::sin(t));
    const int cy = static_cast<int>(200 - 30 * std::sin(t) * std::sin(t));
    auto is = [](SDL_Color c, int r, int g, int b) {
        // Each channel may be off by at most 2.
        return std::abs(c.r - r) <= 2 && std::abs(c.g - g) <= 2 && std::abs(c.b - b) <= 2;
    };
    EXPECT_TRUE(is(cairoPixel(10, 10), 255, 0, 0)) << "red square";
    EXPECT_TRUE(is(cairoPixel(55, 10), 255, 255, 255)) << "white beside it";
    // 30 left of and 10 below the disc's centre lies inside the disc; half-transparent green over
    // white gives about (127, 255, 127).
    EXPECT_TRUE(is(cairoPixel(cx - 30, cy + 10), 127, 255, 127)) << "half-transparent green disc";
    EXPECT_TRUE(is(cairoPixel(600, 280), 255, 255, 255));
    // The midpoint between the disc's centre and (300, 30) lies on the line.
    const SDL_Color line = cairoPixel((cx + 300) / 2, (cy + 30) / 2);
    EXPECT_GT(line.b, 200);
    EXPECT_LT(line.r, 200) << "the blue line";
    // The two debug lines of the multiline field in black, baselines at 210 and 230.
    for (int baseline : {210, 230}) {
        // Dark pixels are counted in a 300 × 12 strip ending at each baseline; more than 100 show
        // that text was drawn there.
        int dark = 0;
        for (int x = 0; x < 300; ++x) {
            for (int y = baseline - 11; y <= baseline; ++y) {
                dark += cairoPixel(x, y).r < 100;
            }
        }
        EXPECT_GT(dark, 100) << baseline;
    }
    // The first debug line of the multiline field starts with "CursorIndex".
    const std::string first = gallery->text2->debugString()[0];
    EXPECT_EQ(first.rfind("CursorIndex", 0), 0u);
}

// The animation paints again only where its disc and line were and are; that must give the
// very pixels of painting everything, on the frames where only they move and on those where the
// debug lines change too.
TEST_F(GalleryPicturesTest, TheAnimationPaintedInPartsEqualsItPaintedWhole) {
    ManualClock clock;
    GuiCairoPanel* panel = gallery->cairo_panel;
    // Flushing makes cairo finish pending drawing before all mHeight × mStride bytes are copied.
    const auto buffer = [&] {
        cairo_surface_flush(panel->mCSurface);
        return std::string(reinterpret_cast<const char*>(panel->mPixels),
                           static_cast<size_t>(panel->mHeight) * panel->mStride);
    };
    // 24 frames at steps of 97 ms; steps 3, 10 and 17 (step % 7 == 3) also change the field's
    // text, so the debug lines change on those frames.
    for (int step = 0; step < 24; ++step) {
        clock.set(GuiGlobalStartTime + static_cast<Uint32>(step * 97));
        if (step % 7 == 3) {
            const std::string before = gallery->text2->debugString()[1];
            // The first letter differs on each of these steps: 'd', 'k' and 'r'.
            gallery->text2->setText(std::string(1, static_cast<char>('a' + step)) + "ußerdem");
            EXPECT_NE(before, gallery->text2->debugString()[1]) << "new debug lines";
        }
        demo->onFrame(aw);
        // This frame was painted in parts onto the canvas the previous frame left.
        const std::string parts = buffer();
        // A new canvas of the same size is painted whole at the same moment.
        panel->resize(aw->renderer, panel->mWidth, panel->mHeight);
        // The second frame at the unchanged clock time paints the new canvas whole.
        demo->onFrame(aw);
        // Where the two differ, as the bounding box of the differing pixels.
        const std::string whole = buffer();
        SDL_Rect differing{0, 0, 0, 0};
        // Walks pixel by pixel, 4 bytes each, with x = (i mod stride) / 4 and y = i / stride, e.g.
        // i = 5 × stride + 40 is (10, 5); uniting the empty start rectangle with a pixel yields
        // that pixel.
        for (size_t i = 0; i < whole.size(); i += 4) {
            if (whole.compare(i, 4, parts, i, 4) != 0) {
                const SDL_Rect pixel{static_cast<int>(i % panel->mStride / 4),
                                     static_cast<int>(i / panel->mStride), 1, 1};
                SDL_UnionRect(&differing, &pixel, &differing);
            }
        }
        // A width of 0 means no pixel differs; otherwise the message gives the bounding box of the
        // differences.
        ASSERT_EQ(differing.w, 0) << "step " << step << ": " << differing.x << ", " << differing.y << ", "
                                  << differing.w << " x " << differing.h;
    }
}

}  // namespace
