// The HTML view in a window: scrolling, selection and copy, links against drags, drawing,
// and long documents baked in strips.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "html/GuiHtmlBox.h"

using namespace testing_support;

namespace {

using PositionedRun = GuiHtmlLayout::PositionedRun;

constexpr int BOX_X = 50;
constexpr int BOX_Y = 40;
constexpr int BOX_W = 400;
constexpr int BOX_H = 200;

std::string paragraphs(int n) {
    std::string html;
    for (int i = 0; i < n; ++i) {
        html += "<p>Absatz " + std::to_string(i) + " mit etwas Text</p>";
    }
    return html;
}

class GuiHtmlBoxTest : public WindowTest {
protected:
    void SetUp() override {
        windowW = 600;
        windowH = 400;
        WindowTest::SetUp();
        box = root->addChild(new GuiHtmlBox(nullptr, -1, BOX_X, BOX_Y, BOX_W, BOX_H, WHITE, aw->renderer));
        box->setLinkHandler([this](const std::string& href) { clicked.push_back(href); });
    }
    // Window point of the middle of word i.
    SDL_Point wordCentre(int i) const {
        const SDL_Rect r = box->getLayoutRunRect(i);
        return SDL_Point{BOX_X + r.x + r.w / 2, BOX_Y + r.y + r.h / 2 - box->scrollY()};
    }
    int wordIndex(const std::string& text) const {
        for (int i = 0; i < static_cast<int>(box->layout().runs().size()); ++i) {
            if (box->getLayoutRunText(i) == text) {
                return i;
            }
        }
        return -1;
    }
    void press(SDL_Point p) { send(mouseDown(windowId(), p.x, p.y)); }
    void moveTo(SDL_Point p) { send(mouseMotion(windowId(), p.x, p.y)); }
    void release(SDL_Point p) { send(mouseUp(windowId(), p.x, p.y)); }
    void wheel(int dy) { send(mouseWheel(windowId(), BOX_X + 20, BOX_Y + 20, dy)); }
    std::string clipboard() {
        char* text = SDL_GetClipboardText();
        std::string out = text ? text : "";
        SDL_free(text);
        return out;
    }
    // The box's rows as read back from the renderer, without the scroll bar's columns.
    std::vector<Uint32> boxPixels() {
        drawFrame();
        const int w = BOX_W - GuiScrollBar::THICKNESS;
        std::vector<Uint32> out(static_cast<std::size_t>(w) * BOX_H);
        SDL_Rect r{BOX_X, BOX_Y, w, BOX_H};
        SDL_RenderReadPixels(aw->renderer, &r, SDL_PIXELFORMAT_ARGB8888, out.data(), w * 4);
        return out;
    }
    // The first differing pixel, for a readable failure.
    static std::string firstDifference(const std::vector<Uint32>& a, const std::vector<Uint32>& b) {
        const int w = BOX_W - GuiScrollBar::THICKNESS;
        for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) {
            if (a[i] != b[i]) {
                char text[96];
                std::snprintf(text, sizeof text, "first difference at %d,%d: %08x drawn, %08x painted",
                              static_cast<int>(i % w), static_cast<int>(i / w), a[i], b[i]);
                return text;
            }
        }
        return a.size() == b.size() ? "" : "sizes differ";
    }
    // The same rows painted straight from the layout: the plain twin of strips and scrolling.
    std::vector<Uint32> paintedPixels() {
        const int w = BOX_W - GuiScrollBar::THICKNESS;
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, BOX_W, BOX_H, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 255, 255, 255, 255));
        box->layout().paint(s, box->scrollY());
        const int visible = std::min(BOX_H, box->contentHeight() - box->scrollY());
        std::vector<Uint32> out(static_cast<std::size_t>(w) * BOX_H, 0xFFC8C8C8);  // window grey below
        for (int y = 0; y < BOX_H; ++y) {
            const Uint32* row =
                reinterpret_cast<const Uint32*>(static_cast<const char*>(s->pixels) + y * s->pitch);
            for (int x = 0; x < w; ++x) {
                out[y * w + x] = y < visible ? row[x] | 0xFF000000 : 0xFFFFFFFF;
            }
        }
        SDL_FreeSurface(s);
        return out;
    }

    GuiHtmlBox* box = nullptr;
    std::vector<std::string> clicked;
};

TEST_F(GuiHtmlBoxTest, EmptyDocumentHasNoBarAndNoSelection) {
    box->setHtml("");
    EXPECT_EQ(box->contentHeight(), 1);
    EXPECT_TRUE(sameColor(pixelAt(BOX_X + BOX_W - 5, BOX_Y + 5), WHITE));
    press({BOX_X + 10, BOX_Y + 10});
    moveTo({BOX_X + 100, BOX_Y + 100});
    release({BOX_X + 100, BOX_Y + 100});
    EXPECT_FALSE(box->hasSelection());
    EXPECT_EQ(box->getSelectedText(), "");
    EXPECT_EQ(box->getLayoutRunRect(0).w, 0);
    EXPECT_EQ(box->getLayoutRunText(-1), "");
}

TEST_F(GuiHtmlBoxTest, WheelScrollsFortyPixelsClampedAtBothEnds) {
    box->setHtml(paragraphs(30));
    const int maxScroll = box->contentHeight() - BOX_H;
    ASSERT_GT(maxScroll, 200);
    const struct {
        int notches;
        int scrollY;
    } steps[] = {{-1, 40}, {-2, 120},          {1, 80},         {5, 0},
                 {1, 0},   {-1000, maxScroll}, {-1, maxScroll}, {1, maxScroll - 40}};
    for (const auto& s : steps) {
        wheel(s.notches);
        EXPECT_EQ(box->scrollY(), s.scrollY) << s.notches;
    }
    // A new document starts at the top.
    box->setHtml(paragraphs(30));
    EXPECT_EQ(box->scrollY(), 0);
}

TEST_F(GuiHtmlBoxTest, ScrollBarThumbDragAndTrackPaging) {
    box->setHtml(paragraphs(30));
    drawFrame();
    EXPECT_TRUE(
        sameColor(readPixel(aw->renderer, BOX_X + BOX_W - 7, BOX_Y + 3), SDL_Color{160, 160, 160, 255}));
    EXPECT_TRUE(sameColor(readPixel(aw->renderer, BOX_X + BOX_W - 7, BOX_Y + BOX_H - 3),
                          SDL_Color{230, 230, 230, 255}));
    // A press on the track below the thumb pages by the box height less 20.
    press({BOX_X + BOX_W - 7, BOX_Y + BOX_H - 3});
    release({BOX_X + BOX_W - 7, BOX_Y + BOX_H - 3});
    EXPECT_EQ(box->scrollY(), BOX_H - 20);
    // Dragging the thumb to the bottom reaches the end.
    box->setScrollY(0);
    drawFrame();
    press({BOX_X + BOX_W - 7, BOX_Y + 5});
    moveTo({BOX_X + BOX_W - 7, BOX_Y + BOX_H + 300});
    release({BOX_X + BOX_W - 7, BOX_Y + BOX_H + 300});
    EXPECT_EQ(box->scrollY(), box->contentHeight() - BOX_H);
    EXPECT_FALSE(box->hasSelection());
}

TEST_F(GuiHtmlBoxTest, ALinkClickCallsTheHandlerOnceADragSelects) {
    box->setHtml("<p>Vor dem <a href=\"https://beispiel.de/\">Verweis</a> danach</p>");
    const int link = wordIndex("Verweis");
    ASSERT_GE(link, 0);
    const SDL_Point p = wordCentre(link);
    press(p);
    release({p.x + 2, p.y + 2});  // within 3 pixels
    EXPECT_EQ(clicked, std::vector<std::string>{"https://beispiel.de/"});

    clicked.clear();
    press(p);
    moveTo({p.x + 3, p.y + 1});
    release({p.x + 3, p.y + 1});  // 10 > 9: a drag
    EXPECT_TRUE(clicked.empty());
    EXPECT_TRUE(box->hasSelection());

    // The window's cancelled capture is no click, and neither is a press beside the link.
    press(p);
    release({-1, -1});
    const int after = wordIndex(" danach");
    press(wordCentre(after));
    release(wordCentre(after));
    EXPECT_TRUE(clicked.empty());

    std::string href;
    EXPECT_TRUE(box->hitTestLink(p.x, p.y, href));
    EXPECT_EQ(href, "https://beispiel.de/");
    EXPECT_FALSE(box->hitTestLink(wordCentre(after).x, wordCentre(after).y, href));
    EXPECT_FALSE(box->hitTestLink(BOX_X - 5, p.y, href));
}

TEST_F(GuiHtmlBoxTest, SelectionAcrossBlocksAndWrappedLinesIsCopiedWithCtrlC) {
    box->setHtml(
        "<p>Erster Absatz</p><p>zweiter Absatz mit genug Worten, um umzubrechen: eins zwei drei vier "
        "fünf sechs sieben acht neun zehn</p>");
    SDL_SetClipboardText("vorher");
    send(keyDown(windowId(), SDLK_c, KMOD_LCTRL));
    EXPECT_EQ(clipboard(), "vorher");  // nothing selected: the clipboard stays

    const int absatz = wordIndex(" Absatz");
    const int zweiter = wordIndex("zweiter");
    const SDL_Rect a = box->getLayoutRunRect(absatz);
    const SDL_Rect z = box->getLayoutRunRect(zweiter);
    // From before "Absatz" (past its blank) into "zweiter" after three letters.
    const PositionedRun& run = box->layout().runs()[zweiter];
    press({BOX_X + a.x + box->layout().runs()[absatz].charX[1] - 1, BOX_Y + a.y + 5});
    moveTo({BOX_X + z.x + (run.charX[3] + run.charX[4]) / 2 - 1, BOX_Y + z.y + 5});
    release({BOX_X + z.x + (run.charX[3] + run.charX[4]) / 2 - 1, BOX_Y + z.y + 5});
    send(keyDown(windowId(), SDLK_c, KMOD_LCTRL));
    EXPECT_EQ(clipboard(), "Absatz\nzwe");

    // A wrapped line: the last word of the first line to the first of the second.
    int wrapped = -1;
    for (int i = 0; i < static_cast<int>(box->layout().runs().size()); ++i) {
        if (box->layout().runs()[i].wrappedLineStart) {
            wrapped = i;
            break;
        }
    }
    ASSERT_GT(wrapped, 0);
    const SDL_Rect last = box->getLayoutRunRect(wrapped - 1);
    const SDL_Rect first = box->getLayoutRunRect(wrapped);
    press({BOX_X + last.x + 1, BOX_Y + last.y + 5});
    moveTo({BOX_X + first.x + first.w, BOX_Y + first.y + 5});
    release({BOX_X + first.x + first.w, BOX_Y + first.y + 5});
    EXPECT_EQ(box->getSelectedText(),
              box->getLayoutRunText(wrapped - 1) + " " + box->getLayoutRunText(wrapped));
    SDL_SetClipboardText("");
}

TEST_F(GuiHtmlBoxTest, DrawsTheSelectionOverTheText) {
    box->setHtml("<p>ooo ooo</p>");
    const SDL_Rect r = box->getLayoutRunRect(0);
    EXPECT_TRUE(sameColor(pixelAt(BOX_X + r.x + 1, BOX_Y + r.y), WHITE));
    press({BOX_X + r.x, BOX_Y + r.y + 3});
    moveTo({BOX_X + r.x + r.w, BOX_Y + r.y + 3});
    release({BOX_X + r.x + r.w, BOX_Y + r.y + 3});
    // (51, 153, 255) at alpha 90 over white.
    const SDL_Color c = pixelAt(BOX_X + r.x + 1, BOX_Y + r.y);
    EXPECT_NEAR(c.r, 183, 2);
    EXPECT_NEAR(c.g, 219, 2);
    EXPECT_EQ(c.b, 255);
    EXPECT_TRUE(sameColor(pixelAt(BOX_X + r.x + r.w + 2, BOX_Y + r.y), WHITE));
}

TEST_F(GuiHtmlBoxTest, WidthChangeLaysOutAgainAndClearsTheSelection) {
    box->setHtml(paragraphs(30));
    const int oldHeight = box->contentHeight();
    press(wordCentre(wordIndex(" mit")));
    moveTo({BOX_X + 300, BOX_Y + 150});
    release({BOX_X + 300, BOX_Y + 150});
    ASSERT_TRUE(box->hasSelection());
    box->setScrollY(100000);
    box->resize(aw->renderer, 120, BOX_H);
    drawFrame();
    EXPECT_FALSE(box->hasSelection());
    EXPECT_GT(box->contentHeight(), oldHeight);
    EXPECT_EQ(box->scrollY(), oldHeight - BOX_H);  // kept, still within range
}

// A document that the box shows whole is one texture; a taller one is baked as far as it is
// seen: strips as high as the box, the one beside the view only once the box has been
// scrolled. Every position shows what painting the layout directly shows.
TEST_F(GuiHtmlBoxTest, ADocumentIsBakedAsFarAsItIsSeen) {
    box->setHtml(paragraphs(3));
    ASSERT_LE(box->contentHeight(), BOX_H);
    EXPECT_EQ(box->stripHeight(), box->contentHeight());
    EXPECT_EQ(box->bakedStripCount(), 1);
    EXPECT_EQ(firstDifference(boxPixels(), paintedPixels()), "");

    box->setHtml(paragraphs(120));
    ASSERT_GT(box->contentHeight(), 10 * BOX_H);
    EXPECT_EQ(box->stripHeight(), BOX_H);
    EXPECT_EQ(firstDifference(boxPixels(), paintedPixels()), "");
    drawFrame();
    EXPECT_EQ(box->bakedStripCount(), 1) << "only the strip in view";
    for (int y : {333, 100000, 0}) {
        box->setScrollY(y);
        EXPECT_EQ(firstDifference(boxPixels(), paintedPixels()), "") << "at " << box->scrollY();
    }
    drawFrame();
    EXPECT_EQ(box->bakedStripCount(), 2) << "the strip in view and the one below it";
}

// A document of 50,000 pixels is far taller than any texture: it is baked in strips made
// near the view, and every position shows what painting the layout directly shows.
TEST_F(GuiHtmlBoxTest, ALongDocumentShowsEverywhereWithBoundedTextures) {
    std::string html;
    while (true) {
        html += paragraphs(100) +
                "<ul><li>Punkt</li></ul><table border=1 cellpadding=3><tr><td>a</td><td>b</td></tr></table>";
        box->setHtml(html);
        if (box->contentHeight() >= 50000) {
            break;
        }
    }
    const int s = box->stripHeight();
    const int maxStrips = (BOX_H + 2 * s) / s + 2;
    for (int y :
         {0, 17, s - 5, s, 3 * s + 100, 25000, box->contentHeight() - BOX_H - 1, box->contentHeight()}) {
        box->setScrollY(y);
        ASSERT_EQ(firstDifference(boxPixels(), paintedPixels()), "") << "at " << box->scrollY();
        EXPECT_LE(box->bakedStripCount(), maxStrips);
    }
    // Wheeling through the whole document keeps the textures bounded.
    box->setScrollY(0);
    int most = 0;
    while (box->scrollY() < box->contentHeight() - BOX_H) {
        wheel(-3);
        drawFrame();
        most = std::max(most, box->bakedStripCount());
    }
    EXPECT_LE(most, maxStrips);
    EXPECT_EQ(firstDifference(boxPixels(), paintedPixels()), "");
}

}  // namespace
