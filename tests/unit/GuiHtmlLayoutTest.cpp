// The HTML layout as plain data: positions, markers, pictures, tables, selection and hit
// tests with the real font, and painting onto a surface, without a window.

#include <gtest/gtest.h>

#include <SDL_image.h>

#include <array>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "engine/GuiEngine.h"
#include "engine/GuiTextPainter.h"
#include "html/GuiHtmlLayout.h"
#include "html/HtmlParser.h"

using namespace testing_support;

namespace {

using enum GuiHtmlLayout::FontSlot;
using FontSlot = GuiHtmlLayout::FontSlot;
using PositionedRun = GuiHtmlLayout::PositionedRun;
using DocPos = GuiHtmlLayout::DocPos;

// Inline picture data from an include file; the picture tests expect it to lay out 24 by 24 and
// paint blue and red squares.
const char* const CHECKERBOARD =
#include "checkerboard_uri.inc"
    ;

// Opens one font per size slot and per style value 0..7, every combination of SDL_ttf's bold,
// italic and underline bits, and hands them to the layout through a lookup lambda, so widths
// measured here match the layout's own.
class HtmlLayoutTest : public ::testing::Test {
protected:
    void SetUp() override {
        // SDL_ttf must be initialised before any font is opened; TTF_Quit in TearDown comes only
        // after all are closed.
        ASSERT_EQ(TTF_Init(), 0);
        for (int slot = 0; slot < kFontSlotCount; ++slot) {
            for (int style = 0; style < 8; ++style) {
                fonts[slot][style] = GuiOpenFontAtSize(GuiHtmlLayout::kFontSizes[slot]);
                ASSERT_NE(fonts[slot][style], nullptr);
                TTF_SetFontStyle(fonts[slot][style], style);
            }
        }
    }
    void TearDown() override {
        for (auto& styles : fonts) {
            for (TTF_Font* f : styles) {
                GuiTextPainter::forgetFont(f);  // and the fallback fonts opened beside it
                TTF_CloseFont(f);
            }
        }
        TTF_Quit();
    }

    // Parses and lays out into the one fixture layout, replacing the previous result, and returns
    // it so a call can be chained.
    GuiHtmlLayout& lay(const std::string& html, int boxWidth) {
        layout.layout(HtmlParser::parse(html), boxWidth);
        return layout;
    }
    // Width in pixels of text in a slot and style, the unit from which the expected positions
    // below are built.
    int width(const std::string& text, FontSlot slot = FontBody, int style = TTF_STYLE_NORMAL) {
        int w = 0, h = 0;
        TTF_SizeUTF8(fonts[slot][style], text.c_str(), &w, &h);
        return w;
    }
    int height(FontSlot slot = FontBody) const { return TTF_FontHeight(fonts[slot][0]); }
    // Words as "text@x,y" in document order.
    std::vector<std::string> words() const {
        std::vector<std::string> out;
        for (const PositionedRun& r : layout.runs()) {
            out.push_back(r.text + "@" + std::to_string(r.rect.x) + "," + std::to_string(r.rect.y));
        }
        return out;
    }
    // Formats a position the same way words() does, so expected and actual lists compare as
    // strings.
    static std::string at(const std::string& text, int x, int y) {
        return text + "@" + std::to_string(x) + "," + std::to_string(y);
    }
    // A picture file of the given size, removed with the fixture.
    std::string pictureFile(int w, int h) {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 10, 200, 30, 255));
        const std::string path =
            ::testing::TempDir() + "html_layout_" + std::to_string(w) + "x" + std::to_string(h) + ".png";
        EXPECT_EQ(IMG_SavePNG(s, path.c_str()), 0);
        SDL_FreeSurface(s);
        return path;
    }

    std::array<std::array<TTF_Font*, 8>, kFontSlotCount> fonts{};
    GuiHtmlLayout layout{[this](FontSlot slot, int style) { return fonts[slot][style]; }};
};

bool sameRect(const SDL_Rect& a, const SDL_Rect& b) {
    return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}

std::string str(const SDL_Rect& r) {
    return std::to_string(r.x) + "," + std::to_string(r.y) + "," + std::to_string(r.w) + "," +
           std::to_string(r.h);
}

// The box width includes kScrollBarWidth, so fitsTwo + k is the narrowest box that keeps "aaa" and
// " bbb" on one line; one pixel less moves the blank-led word down, where it loses its blank and
// starts at x 0.
TEST_F(HtmlLayoutTest, WrapsBetweenWordsAndNeverBreaksAWord) {
    const int h = height();
    const int fitsTwo = width("aaa") + width(" bbb");
    const int k = GuiHtmlLayout::kScrollBarWidth;
    const struct {
        const char* html;
        int boxWidth;
        std::vector<std::string> expected;
    } cases[] = {
        {"aaa bbb ccc", fitsTwo + k, {at("aaa", 0, 0), at(" bbb", width("aaa"), 0), at("ccc", 0, h)}},
        {"aaa bbb ccc", fitsTwo + k - 1, {at("aaa", 0, 0), at("bbb", 0, h), at(" ccc", width("bbb"), h)}},
        // A word wider than the box stands alone and overflows; the next word wraps.
        {"kurz Donaudampfschifffahrt x",
         60 + k,
         {at("kurz", 0, 0), at("Donaudampfschifffahrt", 0, h), at("x", 0, 2 * h)}},
        {"Donaudampfschifffahrt", 10 + k, {at("Donaudampfschifffahrt", 0, 0)}},
        // Runs of other styles continue the line; a space alone at a line start vanishes.
        {"a<b> fett</b> <i>x</i>",
         400,
         {at("a", 0, 0), at(" fett", width("a"), 0),
          at(" ", width("a") + width(" fett", FontBody, TTF_STYLE_BOLD), 0),
          at("x", width("a") + width(" fett", FontBody, TTF_STYLE_BOLD) + width(" "), 0)}},
        {"<p> </p><p>x", 400, {at("x", 0, h + 6)}},
    };
    // In the last case the blank-only paragraph leaves no run, yet "x" still stands a paragraph's
    // h + 6 down.
    for (const auto& c : cases) {
        lay(c.html, c.boxWidth);
        EXPECT_EQ(words(), c.expected) << c.html << " in " << c.boxWidth;
    }
    // Only the first run starts a block; the run moved down starts a wrapped line, and the one
    // after it does not.
    lay("aaa bbb ccc", fitsTwo + k - 1);
    ASSERT_EQ(layout.runs().size(), 3u);
    EXPECT_TRUE(layout.runs()[0].blockStart);
    EXPECT_TRUE(layout.runs()[1].wrappedLineStart);
    EXPECT_FALSE(layout.runs()[1].blockStart);
    EXPECT_FALSE(layout.runs()[2].wrappedLineStart);
    // The overflowing word keeps its full width, beyond the 60 pixels available.
    EXPECT_GT(lay("kurz Donaudampfschifffahrt x", 60 + k).runs()[1].rect.w, 60);
}

// Spacing from the cases: a paragraph adds 6 below its lines, an h1 starts 10 down and adds 6,
// list items step by h + 2 with text at x 24, and a table adds 8. An empty document still has
// content height 1.
TEST_F(HtmlLayoutTest, BlocksStackWithTheirSpacing) {
    const int h = height();
    const int h1 = height(FontH1);
    const struct {
        const char* html;
        std::vector<std::string> expected;
        int contentHeight;
    } cases[] = {
        {"", {}, 1},
        {"<p>a</p><p>b</p>", {at("a", 0, 0), at("b", 0, h + 6)}, 2 * (h + 6)},
        {"<h1>T</h1><p>x", {at("T", 0, 10), at("x", 0, 10 + h1 + 6)}, 10 + h1 + 6 + h + 6},
        {"<ul><li>a<li>b</ul>", {at("a", 24, 0), at("b", 24, h + 2)}, 2 * (h + 2)},
        {"<table><tr><td>a</td></tr></table>x", {at("a", 0, 0), at("x", 0, h + 8)}, h + 8 + h + 6},
    };
    for (const auto& c : cases) {
        lay(c.html, 400);
        EXPECT_EQ(words(), c.expected) << c.html;
        EXPECT_EQ(layout.contentHeight(), c.contentHeight) << c.html;
    }
    // Heading levels pick their own font slots; a list item after an h3 returns to the body font.
    EXPECT_EQ(lay("<h2>x</h2>", 400).runs()[0].font, fonts[FontH2][0]);
    EXPECT_EQ(lay("<h3>x</h3>", 400).runs()[0].font, fonts[FontH3][0]);
    EXPECT_EQ(lay("<h3>x<li>y", 400).runs()[1].font, fonts[FontBody][0]);
}

// The box width lets "drei" fit beside the indent while " vier" wraps. Each marker rect starts at
// x 24, is 24 wide and spans its item's lines, h per line.
TEST_F(HtmlLayoutTest, ListMarkersSpanTheirItems) {
    const int h = height();
    lay("<ol><li>eins<li>zwei</ol><ul><li>drei vier</ul>", 24 + 14 + width("drei") + 5);
    const auto& m = layout.listMarkers();
    ASSERT_EQ(m.size(), 3u);
    EXPECT_EQ(str(m[0].rect), str(SDL_Rect{24, 0, 24, h}));
    EXPECT_TRUE(m[0].ordered);
    EXPECT_EQ(m[0].index, 1);
    EXPECT_EQ(str(m[1].rect), str(SDL_Rect{24, h + 2, 24, h}));
    EXPECT_EQ(m[1].index, 2);
    // The third item wraps to two lines, and its marker spans both.
    EXPECT_EQ(str(m[2].rect), str(SDL_Rect{24, 2 * (h + 2), 24, 2 * h}));
    EXPECT_FALSE(m[2].ordered);
}

// The 2000 by 100 picture shrinks to 386 wide in a 400 box and its height scales to 100 × 386 /
// 2000 = 19.3, kept as 19; a smaller picture keeps its size. Blanks and line breaks inside the
// data are tolerated, a tab is not.
TEST_F(HtmlLayoutTest, PicturesKeepTheirSizeOrShrinkToTheContentWidth) {
    const std::string wide = pictureFile(2000, 100);
    const std::string small = pictureFile(30, 20);
    std::string broken = CHECKERBOARD;
    broken.insert(40, "\n  \r\n");
    std::string tabbed = CHECKERBOARD;
    tabbed.insert(40, "\t");
    const struct {
        std::string src;
        SDL_Rect rect;  // w 0: left out
        const char* message;
    } cases[] = {
        {wide, {0, 0, 386, 19}, nullptr},
        {small, {0, 0, 30, 20}, nullptr},
        {CHECKERBOARD, {0, 0, 24, 24}, nullptr},
        {broken, {0, 0, 24, 24}, nullptr},
        {tabbed, {}, "GuiHtmlBox: base64 decode failed for inline image"},
        {"data:image/png,rohe Bytes", {}, "GuiHtmlBox: unsupported data URI (no base64 payload)"},
        {"data:image/png;base64,AAAA", {}, "GuiHtmlBox: IMG_Load_RW failed for inline image: "},
        {"fehlt.png", {}, "GuiHtmlBox: IMG_Load failed for 'fehlt.png': "},
    };
    for (const auto& c : cases) {
        // Error-level output is captured per case: a failed picture must name its cause, a loaded
        // one must log nothing.
        CapturedDebugOutput out(ZK_LEVEL_ERROR);
        lay("<img src=\"" + c.src + "\">", 400);
        // A picture that fails is left out entirely, so content height is 1 as for an empty
        // document; a loaded one adds 6 below itself.
        if (c.rect.w == 0) {
            EXPECT_TRUE(layout.images().empty()) << c.src;
            EXPECT_EQ(layout.contentHeight(), 1);
            EXPECT_NE(out.text().find(c.message), std::string::npos) << out.text();
            continue;
        }
        ASSERT_EQ(layout.images().size(), 1u) << c.src;
        EXPECT_EQ(str(layout.images()[0].rect), str(c.rect)) << c.src;
        EXPECT_EQ(layout.contentHeight(), c.rect.h + 6);
        EXPECT_EQ(out.text(), "");
    }
    std::remove(wide.c_str());
    std::remove(small.c_str());
}

// Each column is its widest cell plus twice the padding of 6, and each row is h + 12; text sits 6
// in from its cell's corner, so "BB" is at c0 + 6.
TEST_F(HtmlLayoutTest, TablesPadCellsAndDrawGridLines) {
    const int h = height();
    const int c0 = std::max(width("A"), width("Cc")) + 12;
    const int c1 = width("BB") + 12;
    const int tw = c0 + c1;
    const int th = 2 * (h + 12);
    lay("<table border=\"1\" cellpadding=\"6\"><tr><th>A</th><th>BB</th></tr><tr><td>Cc</td></tr></table>",
        400);
    EXPECT_EQ(words(),
              (std::vector<std::string>{at("A", 6, 6), at("BB", c0 + 6, 6), at("Cc", 6, h + 12 + 6)}));
    // Grid lines are 1-pixel-thick rects in a fixed order: row separator, bottom, top, left,
    // right, then one at the left edge of each column, so the x 0 line appears twice.
    std::vector<std::string> lines;
    for (const SDL_Rect& r : layout.tableGridLines()) {
        lines.push_back(str(r));
    }
    EXPECT_EQ(lines, (std::vector<std::string>{
                         str({0, h + 12, tw, 1}), str({0, th, tw, 1}), str({0, 0, tw, 1}), str({0, 0, 1, th}),
                         str({tw - 1, 0, 1, th}), str({0, 0, 1, th}), str({c0, 0, 1, th})}));
    // The table's height plus the 8 pixels a table adds below itself.
    EXPECT_EQ(layout.contentHeight(), th + 8);
    // Each cell's first word starts a block, here "BB" in the second column.
    EXPECT_TRUE(layout.runs()[1].blockStart);

    lay("<table cellpadding=\"6\"><tr><td>A</td></tr></table>", 400);
    EXPECT_TRUE(layout.tableGridLines().empty());
    // Too wide: every column gets an equal share, and words wrap inside it.
    lay("<table><tr><td>eins zwei drei</td><td>vier fünf sechs</td></tr></table>",
        14 + 2 * width("eins zwei"));
    // Each column's share is width("eins zwei"), so "drei" wraps inside the first cell and the
    // second column starts at that width.
    const std::vector<std::string> split = words();
    ASSERT_GE(split.size(), 4u);
    EXPECT_EQ(std::vector<std::string>(split.begin(), split.begin() + 4),
              (std::vector<std::string>{at("eins", 0, 0), at(" zwei", width("eins"), 0), at("drei", 0, h),
                                        at("vier", width("eins zwei"), 0)}));
    // Negative or huge padding is clamped instead of overflowing the sums.
    lay("<table border=1 cellpadding=-9><tr><td>a</td></tr></table>", 400);
    // Padding -9 is treated as none: the word sits at 0, 0.
    EXPECT_EQ(words(), std::vector<std::string>{at("a", 0, 0)});
    lay("<table cellpadding=2147483647><tr><td>a</td><td>b</td></tr></table>", 400);
    // Padding 2147483647, the largest int, must still yield both runs.
    EXPECT_EQ(layout.runs().size(), 2u);
}

// charX[k] is the width of the word's first k code points, so "Hallo" has 6 entries, from 0 to its
// full width.
TEST_F(HtmlLayoutTest, PrefixWidthsAndPositionsUnderAPoint) {
    lay("<p>Hallo Welt</p><p>zweite Zeile</p>", 400);
    const PositionedRun& hallo = layout.runs()[0];
    ASSERT_EQ(hallo.charX.size(), 6u);
    for (int k = 0; k <= 5; ++k) {
        EXPECT_EQ(hallo.charX[k], width(std::string("Hallo").substr(0, k))) << k;
    }
    const int h = height();
    // Middle of the second letter: a point left of it gives position 1, right of it position 2.
    const int mid2 = (hallo.charX[1] + hallo.charX[2]) / 2;
    const struct {
        int x, y;
        int run, ch;
    } cases[] = {
        {0, 0, 0, 0},        {-50, 3, 0, 0},  // left of the line: its first word
        {mid2 - 1, 5, 0, 1},                  // left of the midpoint of the second character
        {mid2 + 1, 5, 0, 2}, {399, 2, 1, 5},  // right of the line: the end of its last word
        {5, h + 1, 0, 0},                     // a gap between paragraphs belongs to the nearer line
        {0, h + 4, 2, 0},    {5, -40, 0, 0},  // above the document: the first line
        {0, 1000, 2, 0},                      // below: the last line
        {399, 1000, 3, 6},
    };
    // Run 2 is "zweite" at y h + 6; y h + 1 is in the gap but nearer the first line, y h + 4
    // nearer the second. Far right of a line gives the end of its last run: (1, 5) after " Welt",
    // (3, 6) after " Zeile".
    for (const auto& c : cases) {
        const DocPos p = layout.docPosAt(c.x, c.y);
        EXPECT_EQ(p.run, c.run) << c.x << "," << c.y;
        EXPECT_EQ(p.ch, c.ch) << c.x << "," << c.y;
    }
    lay("", 400);
    // An empty layout has no run to point into and reports -1.
    EXPECT_EQ(layout.docPosAt(0, 0).run, -1);
    // A table row is one line: the cells to the right are found on it.
    lay("<table><tr><td>links</td><td>rechts</td></tr></table>", 400);
    // The point lies just right of "links", on the row's line, and lands on run 1, the second
    // cell.
    EXPECT_EQ(layout.docPosAt(width("links") + 3, 4).run, 1);
}

TEST_F(HtmlLayoutTest, SelectedTextAcrossBlocksAndWrappedLines) {
    // Wide enough for "zweiter Absatz" but not " hier", so the second paragraph wraps.
    const int box = 14 + width("zweiter Absatz") + 2;
    lay("<p>Erster Absatz</p><p>zweiter Absatz hier</p><ul><li>Punkt</ul>", box);
    ASSERT_EQ(words(), (std::vector<std::string>{
                           at("Erster", 0, 0), at(" Absatz", width("Erster"), 0),
                           at("zweiter", 0, height() + 6), at(" Absatz", width("zweiter"), height() + 6),
                           at("hier", 0, 2 * height() + 6), at("Punkt", 24, 3 * height() + 12)}));
    const struct {
        DocPos a, b;
        const char* text;
    } cases[] = {
        {{0, 2}, {0, 5}, "ste"},
        {{0, 5}, {0, 2}, "ste"},                         // either order
        {{1, 1}, {2, 3}, "Absatz\nzwe"},                 // across a paragraph end
        {{3, 1}, {4, 4}, "Absatz hier"},                 // across a wrapped line
        {{2, 0}, {5, 5}, "zweiter Absatz hier\nPunkt"},  // into a list item
        {{1, 7}, {2, 0}, "\n"},
        {{3, 3}, {3, 3}, ""},
        {{-1, 0}, {3, 3}, ""},
        {{5, 2}, {99, 0}, "nkt"},  // an end past the words is cut off
    };
    // Positions count a run's leading blank, so (1, 1) is just after the blank of " Absatz". A
    // paragraph or list boundary becomes a line feed, a wrapped line a space, either order of ends
    // gives the same text, and a negative run gives nothing.
    for (const auto& c : cases) {
        EXPECT_EQ(layout.selectedText(c.a, c.b), c.text)
            << c.a.run << ":" << c.a.ch << "-" << c.b.run << ":" << c.b.ch;
    }
    std::vector<SDL_Rect> pieces;
    // One rect per run touched: from charX[1] to the end of run 3, then from the line start across
    // "hi", the first two letters of run 4.
    layout.forEachSelectedPiece(DocPos{3, 1}, DocPos{4, 2}, [&](const SDL_Rect& r) { pieces.push_back(r); });
    ASSERT_EQ(pieces.size(), 2u);
    const PositionedRun& absatz = layout.runs()[3];
    EXPECT_EQ(str(pieces[0]), str({absatz.rect.x + absatz.charX[1], absatz.rect.y,
                                   absatz.rect.w - absatz.charX[1], absatz.rect.h}));
    EXPECT_EQ(str(pieces[1]), str({0, layout.runs()[4].rect.y, width("hi"), height()}));
}

TEST_F(HtmlLayoutTest, UtfEightAndBadBytesCountAsCodePoints) {
    lay("Grüße a\xff\xfe"
        "b",
        400);
    // "ü" and "ß" each count as one position despite their two bytes, and each invalid byte is a
    // position of its own, so 3 to 5 copies the second of them and "b".
    ASSERT_EQ(layout.runs().size(), 2u);
    EXPECT_EQ(layout.runs()[0].charX.size(), 6u);
    EXPECT_EQ(layout.runs()[1].charX.size(), 6u);  // blank, a, two bad bytes, b
    EXPECT_EQ(layout.selectedText({0, 2}, {0, 4}), "üß");
    EXPECT_EQ(layout.selectedText({1, 3}, {1, 5}),
              "\xfe"
              "b");
    // Prefix widths of a very long word rise to its measured width.
    const std::string longWord(300, 'w');
    // Checked here: 301 entries, the last equal to the run's width, sorted, and entry 150 within 3
    // pixels of half.
    lay(longWord, 400);
    const auto& cx = layout.runs()[0].charX;
    ASSERT_EQ(cx.size(), 301u);
    EXPECT_EQ(cx.back(), layout.runs()[0].rect.w);
    EXPECT_TRUE(std::is_sorted(cx.begin(), cx.end()));
    EXPECT_NEAR(cx[150], layout.runs()[0].rect.w / 2, 3);
}

// Every link word gets a region of its own, two here, each matching its run's rect and carrying
// the href; linkAt misses at x - 1 and at y + h, so a region is half-open.
TEST_F(HtmlLayoutTest, LinkRegionsFollowLinkWords) {
    lay("vor <a href=\"https://beispiel.de/\">zwei Worte</a> nach", 400);
    ASSERT_EQ(layout.linkRegions().size(), 2u);
    const SDL_Rect r = layout.linkRegions()[0].rect;
    EXPECT_TRUE(sameRect(r, layout.runs()[2].rect));  // "vor", " ", then the link's words
    EXPECT_EQ(layout.linkRegions()[1].href, "https://beispiel.de/");
    ASSERT_NE(layout.linkAt(r.x, r.y), nullptr);  // left and top edges belong to the region
    EXPECT_EQ(layout.linkAt(r.x - 1, r.y + 2), nullptr);
    EXPECT_EQ(layout.linkAt(r.x + 2, r.y + r.h), nullptr);
}

// Pixel of an ARGB8888 surface.
SDL_Color pixel(SDL_Surface* s, int x, int y) {
    // pitch counts bytes, so dividing by 4 gives the 32-bit pixels per row.
    const Uint32 v = static_cast<const Uint32*>(s->pixels)[y * (s->pitch / 4) + x];
    SDL_Color c;
    SDL_GetRGBA(v, s->format, &c.r, &c.g, &c.b, &c.a);
    return c;
}

bool isColor(SDL_Color c, int r, int g, int b) {
    return c.r == r && c.g == g && c.b == b;
}

// Opaque white ARGB8888 surface for painting tests; the caller frees it.
SDL_Surface* whiteSurface(int w, int h) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 255, 255, 255, 255));
    return s;
}

TEST_F(HtmlLayoutTest, PaintsMarkersPicturesAndGridLines) {
    const std::string html = std::string("<ul><li>Punkt</ul><ol><li>eins</ol><img src=\"") + CHECKERBOARD +
                             "\"><table border=1><tr><td>x</td></tr></table>";
    lay(html, 400);
    // The surface is as tall as the content and painting starts at document y 0.
    SDL_Surface* s = whiteSurface(400, layout.contentHeight());
    layout.paint(s, 0);
    // The bullet: a black 6 x 6 square from x 9 to 14, centred on the item.
    const SDL_Rect bullet{9, layout.listMarkers()[0].rect.h / 2 - 3, 6, 6};
    // Every pixel of the 24 by 20 corner is black exactly inside the bullet rect.
    for (int y = 0; y < 20; ++y) {
        for (int x = 0; x < 24; ++x) {
            const SDL_Point p{x, y};
            EXPECT_EQ(isColor(pixel(s, x, y), 0, 0, 0), SDL_PointInRect(&p, &bullet) == SDL_TRUE)
                << x << "," << y;
        }
    }
    // The number of the ordered item ends 4 pixels left of the text.
    const SDL_Rect item = layout.listMarkers()[1].rect;
    // right and left start beyond their bounds so any non-white pixel in the item's rows narrows
    // them; the number must end between x 16 and 19.
    int right = -1, left = 100;
    for (int y = item.y; y < item.y + item.h; ++y) {
        for (int x = 0; x < 24; ++x) {
            if (!isColor(pixel(s, x, y), 255, 255, 255)) {
                right = std::max(right, x);
                left = std::min(left, x);
            }
        }
    }
    EXPECT_GE(right, 16);
    EXPECT_LE(right, 19);
    EXPECT_GE(left, 24 - 4 - width("1.") - 1);
    // The checkerboard: blue at the top left, red beside it and below it.
    const SDL_Rect pic = layout.images()[0].rect;
    EXPECT_TRUE(isColor(pixel(s, pic.x + 2, pic.y + 2), 60, 110, 220));
    EXPECT_TRUE(isColor(pixel(s, pic.x + 8, pic.y + 2), 220, 60, 60));
    EXPECT_TRUE(isColor(pixel(s, pic.x + 2, pic.y + 8), 220, 60, 60));
    EXPECT_TRUE(isColor(pixel(s, pic.x + 23, pic.y + 23), 60, 110, 220));
    // Grid lines in grey.
    const SDL_Rect top = layout.tableGridLines()[2];
    EXPECT_TRUE(isColor(pixel(s, top.x + 3, top.y), 180, 180, 180));
    EXPECT_TRUE(isColor(pixel(s, top.x + 3, top.y + 1), 255, 255, 255));
    SDL_FreeSurface(s);
}

// Painting in strips must give the same picture as painting the whole document at once.
TEST_F(HtmlLayoutTest, StripsPaintTheSamePixelsAsTheWhole) {
    std::string html = "<h1>Titel</h1><p>Etwas <b>fetter</b> und <u>unterstrichener</u> Text.</p>";
    html += "<img src=\"" + pictureFile(900, 300) + "\">";
    html += std::string("<ol><li>eins<li>zwei</ol><img src=\"") + CHECKERBOARD + "\">";
    html +=
        "<table border=1 cellpadding=6><tr><th>A</th><th>B</th></tr><tr><td>1</td><td>2</td></tr></table>";
    lay(html, 300);
    const int total = layout.contentHeight();
    SDL_Surface* whole = whiteSurface(300, total);
    layout.paint(whole, 0);
    for (int stripH : {37, 100, 256}) {
        for (int origin = 0; origin < total; origin += stripH) {
            SDL_Surface* strip = whiteSurface(300, std::min(stripH, total - origin));
            layout.paint(strip, origin);
            for (int y = 0; y < strip->h; ++y) {
                ASSERT_EQ(
                    std::memcmp(static_cast<char*>(strip->pixels) + y * strip->pitch,
                                static_cast<char*>(whole->pixels) + (origin + y) * whole->pitch, 300 * 4),
                    0)
                    << "strip height " << stripH << ", row " << origin + y;
            }
            SDL_FreeSurface(strip);
        }
    }
    SDL_FreeSurface(whole);
}

// In a 600-wide box all runs share one line. The Hebrew words are reversed against their text
// order yet kept between "sagte" and "und", and the link region sits at its word's new x.
TEST_F(HtmlLayoutTest, HebrewWordsInAGermanLineStandInBidirectionalOrder) {
    lay("<p>Er sagte <a href=\"x\">שלום</a> עולם und ging</p>", 600);
    const auto& runs = layout.runs();
    ASSERT_GE(runs.size(), 6u);
    // Matches a run with or without its leading blank; on a miss it records a failure and returns
    // the first run so the reference stays valid.
    auto find = [&](const std::string& text) -> const PositionedRun& {
        for (const PositionedRun& r : runs) {
            if (r.text == text || r.text == " " + text) {
                return r;
            }
        }
        ADD_FAILURE() << text;
        return runs.front();
    };
    const PositionedRun& shalom = find("שלום");
    const PositionedRun& olam = find("עולם");
    EXPECT_LT(olam.rect.x, shalom.rect.x) << "the second Hebrew word stands left of the first";
    EXPECT_LT(find("sagte").rect.x, olam.rect.x);
    EXPECT_GT(find("und").rect.x, shalom.rect.x);
    ASSERT_EQ(layout.linkRegions().size(), 1u);
    EXPECT_EQ(layout.linkRegions()[0].rect.x, shalom.rect.x) << "the link moves with its word";
    // The words still fill the line without gaps or overlaps.
    int right = 0;
    // The span from the first run's x to the rightmost edge must equal the sum of the widths.
    for (const PositionedRun& r : runs) {
        right = std::max(right, r.rect.x + r.rect.w);
    }
    int sum = 0;
    for (const PositionedRun& r : runs) {
        sum += r.rect.w;
    }
    EXPECT_EQ(right - runs.front().rect.x, sum);

    // A line without right-to-left text keeps its order.
    lay("<p>Grüße aus Köln</p>", 600);
    EXPECT_LT(layout.runs()[0].rect.x, layout.runs()[1].rect.x);
    EXPECT_LT(layout.runs()[1].rect.x, layout.runs()[2].rect.x);
}

}  // namespace
