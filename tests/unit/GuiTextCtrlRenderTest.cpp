// What the text control draws: selection fill, caret, the visible line band and the bars.

#include <gtest/gtest.h>

#include "TestSupport.h"
#include "TextTestSupport.h"
#include "text/GuiGlyphCache.h"
#include "text/GuiGlyphTextureCache.h"
#include "text/GuiTextCtrl.h"

using namespace testing_support;

namespace {

const SDL_Color TRACK{230, 230, 230, 255};

class GuiTextCtrlRenderTest : public WindowTest {
protected:
    GuiTextCtrl* make(uint32_t flags, const std::string& text, int w = 300, int h = 120) {
        auto* t = root->addChild(new GuiTextCtrl(nullptr, -1, 20, 20, w, h, WHITE, GuiDefaultFace, flags));
        t->setText(text);
        return t;
    }
    // Dark pixels (text, caret) inside the rectangle.
    int darkPixels(int x, int y, int w, int h) {
        drawFrame();
        int n = 0;
        for (int yy = y; yy < y + h; ++yy) {
            for (int xx = x; xx < x + w; ++xx) {
                const SDL_Color c = readPixel(aw->renderer, xx, yy);
                n += (c.r < 128 && c.g < 128 && c.b < 128) ? 1 : 0;
            }
        }
        return n;
    }
};

TEST_F(GuiTextCtrlRenderTest, SelectionIsFilledBlueOnlyWhileFocused) {
    GuiTextCtrl* t = make(GUI_TEXTCTRL_NONE, "a\tb");
    const int lineH = t->FT_LineH();
    const GuiTextLayout::CharMetrics tab = t->charMetrics(1);
    const int top = tab.y - t->FT_Ascent() - 3;
    root->setFocus(t);
    send(keyDown(windowId(), SDLK_a, KMOD_LCTRL));
    EXPECT_TRUE(sameColor(pixelAt(tab.x + 20, top + lineH / 2), BLUE)) << "the tab's 40 pixels are selected";
    EXPECT_TRUE(sameColor(pixelAt(tab.x + 20, top), BLUE)) << "one line height from the line top";
    EXPECT_TRUE(sameColor(pixelAt(tab.x + 20, top + lineH - 1), BLUE));
    EXPECT_TRUE(sameColor(pixelAt(tab.x + 20, top + lineH), WHITE));
    t->mHasFocus = false;
    EXPECT_TRUE(sameColor(pixelAt(tab.x + 20, top + lineH / 2), WHITE));
}

TEST_F(GuiTextCtrlRenderTest, CaretIsATwoPixelBarOfOneLineHeight) {
    GuiTextCtrl* t = make(GUI_TEXTCTRL_NONE, "");
    t->mCaretShown = true;
    t->cursorVisible = true;
    const int lineH = t->FT_LineH();
    // Without text the caret stands at (x + 5, y + 2).
    EXPECT_TRUE(sameColor(pixelAt(25, 22), BLACK));
    EXPECT_TRUE(sameColor(pixelAt(26, 22 + lineH - 1), BLACK));
    EXPECT_TRUE(sameColor(pixelAt(27, 22), WHITE));
    EXPECT_TRUE(sameColor(pixelAt(24, 22), WHITE));
    EXPECT_TRUE(sameColor(pixelAt(25, 22 + lineH), WHITE));
    EXPECT_TRUE(sameColor(pixelAt(25, 21), WHITE));
    // No caret while a selection is shown.
    t->setText("abc");
    t->mSelStartIndex = 0;
    t->mSelEndIndex = 1;
    t->mCursorIndex = 3;
    const GuiTextLayout::CharMetrics last = t->charMetrics(2);
    EXPECT_EQ(darkPixels(last.x + last.width, 22, 2, lineH), 0);
}

TEST_F(GuiTextCtrlRenderTest, APartlyVisibleLineIsNotDrawn) {
    GuiTextCtrl* probe = make(GUI_TEXTCTRL_MULTILINE, "W");
    const int lineH = probe->FT_LineH();
    root->mChildren.clear();
    delete probe;
    // Room for one line and a half: the second line is cut, so it is left out entirely.
    GuiTextCtrl* t = make(GUI_TEXTCTRL_MULTILINE, "WWWW\nWWWW\nWWWW", 200, 2 + lineH + lineH / 2);
    ASSERT_TRUE(t->mVScroll.visible);
    EXPECT_GT(darkPixels(25, 22, 60, lineH), 0);
    EXPECT_EQ(darkPixels(25, 22 + lineH, 60, lineH / 2), 0);
    // Scrolled by one line, the second line is the first of the band.
    t->mScrollY = lineH;
    EXPECT_GT(darkPixels(25, 22, 60, lineH), 0);
}

TEST_F(GuiTextCtrlRenderTest, BothBarsLeaveAGreyCornerAndGlyphTexturesAreReused) {
    std::string text;
    for (int i = 0; i < 20; ++i) {
        text += std::string(60, 'm') + "\n";
    }
    GuiTextCtrl* t = make(GUI_TEXTCTRL_MULTILINE, text, 200, 100);
    ASSERT_TRUE(t->mVScroll.visible);
    ASSERT_TRUE(t->mHScroll.visible);
    EXPECT_TRUE(sameColor(pixelAt(20 + 200 - 6, 20 + 100 - 6), TRACK));
    const SDL_Rect thumb = t->mVScroll.thumbRect();
    EXPECT_TRUE(sameColor(pixelAt(thumb.x + 6, thumb.y + 1), SDL_Color{160, 160, 160, 255}));
    // Drawing again uploads nothing new: one picture per glyph and colour, in one atlas page.
    const size_t sprites = GuiGlyphTextureCache::spriteCount(aw->renderer);
    EXPECT_GT(sprites, 0u);
    drawFrame();
    t->mScrollY = t->FT_LineH();
    drawFrame();
    EXPECT_EQ(GuiGlyphTextureCache::spriteCount(aw->renderer), sprites);
    EXPECT_EQ(GuiGlyphTextureCache::pageCount(aw->renderer), 1u);
}

TEST_F(GuiTextCtrlRenderTest, AtlasDrawingGivesThePixelsOfOneTexturePerGlyph) {
    GuiTextCtrl* t =
        make(GUI_TEXTCTRL_MULTILINE, "ATAy Wörter äöü €\nzweite Zeile\tmit Tab\nfgjpq", 300, 100);
    root->setFocus(t);
    t->mSelStartIndex = 3;
    t->mSelEndIndex = 20;
    t->normalizeSelection();
    const SDL_Rect box = t->rect();
    auto readBox = [&] { return readPixels(aw->renderer, box); };
    drawFrame();
    const auto cached = readBox();

    // The plain way: background, selection, then a new texture for every glyph.
    SDL_Renderer* r = aw->renderer;
    SDL_SetRenderDrawColor(r, 255, 255, 255, 255);
    SDL_RenderFillRect(r, &box);
    SDL_RenderSetClipRect(r, &box);
    t->renderSelection(r);
    GuiGlyphCache* glyphs = GuiGlyphCache::forFace(GuiDefaultFace);
    for (size_t i = 0; i < t->charMetricsCount(); ++i) {
        const GuiTextLayout::CharMetrics m = t->charMetrics(i);
        if (m.codepoint == '\n' || m.codepoint == '\t') {
            continue;
        }
        const unsigned index = glyphs->glyphIndex(m.codepoint);
        const bool selected = static_cast<int>(i) >= 3 && static_cast<int>(i) < 20;
        SDL_Texture* tex = GuiGlyphTextureCache::createTexture(
            r, *glyphs, index, selected ? SDL_Color{255, 255, 255, 255} : BLACK);
        if (!tex) {
            continue;
        }
        const GuiGlyphInfo& g = glyphs->glyph(index);
        const SDL_Rect dst{m.x, m.y - g.top - 3, g.bitmapWidth, g.bitmapRows};
        SDL_RenderCopy(r, tex, nullptr, &dst);
        SDL_DestroyTexture(tex);
    }
    SDL_RenderSetClipRect(r, nullptr);
    const auto plain = readBox();
    ASSERT_EQ(cached.size(), plain.size());
    size_t differing = 0;
    for (size_t i = 0; i < cached.size(); ++i) {
        differing += cached[i] != plain[i] ? 1 : 0;
    }
    EXPECT_EQ(differing, 0u);
    EXPECT_GT(std::count(cached.begin(), cached.end(), 0x0000FFFFu), 100)
        << "the selection is in the picture";
}

// Every face's glyphs share the atlas pages; a face whose glyph cache starts afresh again and
// again (a new size each time) leaves its old pictures behind only until they hold half of
// the pages, and then every face starts afresh on new pages.
TEST_F(GuiTextCtrlRenderTest, FacesShareAtlasPagesAndOldPicturesDoNotPileUp) {
    VeraFace other;
    ASSERT_NE(other.face(), nullptr);
    auto sprite = [&](FT_Face face, unsigned long cp) {
        GuiGlyphCache* glyphs = GuiGlyphCache::forFace(face);
        GuiGlyphSprite s;
        EXPECT_TRUE(GuiGlyphTextureCache::sprite(aw->renderer, *glyphs, glyphs->glyphIndex(cp), BLACK, s));
        return s;
    };
    EXPECT_EQ(sprite(GuiDefaultFace, 'A').texture, sprite(other.face(), 'A').texture);
    EXPECT_EQ(GuiGlyphTextureCache::pageCount(aw->renderer), 1u);
    EXPECT_LT(GuiGlyphTextureCache::pagePixels(aw->renderer), 512u * 512u / 4)
        << "a few glyphs, a small page";
    // Held all at once, these pictures would fill four pages.
    for (int size = 20; size <= 100; size += 4) {
        FT_Set_Pixel_Sizes(other.face(), 0, size);
        for (unsigned long cp = 'A'; cp <= 'Z'; ++cp) {
            sprite(other.face(), cp);
        }
        EXPECT_LE(GuiGlyphTextureCache::pageCount(aw->renderer), 2u) << size << " px";
    }
    const GuiGlyphSprite again = sprite(GuiDefaultFace, 'A');
    EXPECT_EQ(again.texture, sprite(other.face(), 'Z').texture) << "uploaded again with the rest";
}

TEST_F(GuiTextCtrlRenderTest, ArbitraryBytesNeverCrashAndNeverLoseTheText) {
    std::string bytes;
    for (int i = 0; i < 4096; ++i) {
        bytes += static_cast<char>((i * 7919) & 0xFF);
    }
    GuiTextCtrl* t = make(GUI_TEXTCTRL_MULTILINE | GUI_TEXTCTRL_WORDWRAP, bytes);
    std::string back;
    ASSERT_TRUE(t->getValueText(back));
    EXPECT_EQ(back, bytes);
    root->setFocus(t);
    send(keyDown(windowId(), SDLK_PAGEDOWN));
    send(keyDown(windowId(), SDLK_a, KMOD_LCTRL));
    send(textInput(windowId(), "\xF0\x9F"));
    drawFrame();
    EXPECT_EQ(t->text().size(), 2u) << "typing replaced the whole selection";
    // A 10 MB paste into a single-line field.
    GuiTextCtrl* single = make(GUI_TEXTCTRL_NONE, "<>", 300, 22);
    single->mCursorIndex = 1;
    root->setFocus(single);
    std::string big(10 * 1024 * 1024, 'x');
    for (size_t i = 0; i < big.size(); i += 97) {
        big[i] = static_cast<char>(0x80 + i % 64);
    }
    big[big.size() / 2] = '\n';
    SDL_SetClipboardText(big.c_str());
    send(keyDown(windowId(), SDLK_v, KMOD_LCTRL));
    ASSERT_EQ(single->text().size(), big.size() + 2);
    EXPECT_EQ(single->text()[big.size() / 2 + 1], ' ') << "the newline became a space";
    EXPECT_EQ(single->getCursor(), single->codepointCount() - 1);
    send(keyDown(windowId(), SDLK_END));
    drawFrame();
    EXPECT_EQ(single->getCursor(), single->codepointCount());
}

}  // namespace

namespace {

// Typing frame after frame, the window draws the text field directly and only where it
// changed: the rows of the edit and the caret. Anything else keeps its pixels, until a
// change the field cannot bound (scrolling) draws it whole.
class TypingTest : public GuiTextCtrlRenderTest, public ::testing::WithParamInterface<bool> {};

TEST_P(TypingTest, DrawsOnlyTheEditedRowsAndTheCaret) {
    engine->setDrawOnlyChanges(true);
    root->mRenderCacheDecided = true;
    root->mRenderCacheEnabled = GetParam();
    std::string text;
    for (int i = 0; i < 30; ++i) {
        text += "Zeile " + std::to_string(i) + "\n";
    }
    GuiTextCtrl* t = make(GUI_TEXTCTRL_MULTILINE, text, 300, 200);
    root->setFocus(t);
    t->mCursorIndex = 2;  // in the first row
    const int lineH = t->FT_LineH();
    const int bottomRowY = 20 + 200 - 2 * lineH;
    for (int i = 0; i < 3; ++i) {
        send(textInput(windowId(), "x"));
        drawFrame();
    }
    ASSERT_EQ(t->text().rfind("Zexxxile 0\n", 0), 0u);
    // A mark the window does not know of, rows below the edit, inside the field.
    SDL_SetRenderDrawColor(aw->renderer, 255, 0, 0, 255);
    SDL_RenderDrawPoint(aw->renderer, 200, bottomRowY);
    // Counted without drawing: a frame without a change would end the series of changes.
    auto darkInFirstRow = [&] {
        int n = 0;
        for (const Uint32 p : readPixels(aw->renderer, SDL_Rect{20, 20, 280, lineH + 4})) {
            n += (p >> 24) < 128 && ((p >> 16) & 0xFF) < 128 && ((p >> 8) & 0xFF) < 128 ? 1 : 0;
        }
        return n;
    };
    const int before = darkInFirstRow();
    send(textInput(windowId(), "W"));
    drawFrame();
    EXPECT_GT(darkInFirstRow(), before) << "the typed letter shows";
    EXPECT_TRUE(sameColor(readPixel(aw->renderer, 200, bottomRowY), RED))
        << "rows below were not drawn again";
    // A new line moves every row below: those are drawn again.
    send(keyDown(windowId(), SDLK_RETURN));
    drawFrame();
    EXPECT_TRUE(sameColor(readPixel(aw->renderer, 200, bottomRowY), WHITE));
}

// Typing into the longest line shortens the horizontal thumb: the frames drawn in
// parts show what a whole frame shows.
TEST_P(TypingTest, APartlyDrawnFrameIsTheWholeFrame) {
    engine->setDrawOnlyChanges(true);
    root->mRenderCacheDecided = true;
    root->mRenderCacheEnabled = GetParam();
    std::string text = std::string(60, 'm') + "\n";
    for (int i = 0; i < 30; ++i) {
        text += "Zeile " + std::to_string(i) + "\n";
    }
    GuiTextCtrl* t = make(GUI_TEXTCTRL_MULTILINE, text, 300, 200);
    root->setFocus(t);
    t->mCursorIndex = 5;  // near its start: the caret stays in view
    ASSERT_TRUE(t->mHScroll.visible);
    const SDL_Rect thumb = t->mHScroll.thumbRect();
    for (int i = 0; i < 4; ++i) {
        send(textInput(windowId(), "w"));
        drawFrame();
    }
    const SDL_Rect after = t->mHScroll.thumbRect();
    ASSERT_FALSE(SDL_RectEquals(&thumb, &after)) << "the thumb changed";
    const SDL_Rect field = t->rect();
    const std::vector<Uint32> parts = readPixels(aw->renderer, field);
    engine->setDrawOnlyChanges(false);
    drawFrame();
    EXPECT_TRUE(parts == readPixels(aw->renderer, field));
}

// With the render cache (drawn directly while it changes) and without one.
INSTANTIATE_TEST_SUITE_P(Cache, TypingTest, ::testing::Bool());

// Edits of every kind, with and without the render cache and word wrap: after each, the
// frame drawn in parts is the whole frame (letters reaching left of their pen, lines joined
// and split, the end of the text).
class EditDrawingTest : public GuiTextCtrlRenderTest,
                        public ::testing::WithParamInterface<std::tuple<bool, bool>> {};

TEST_P(EditDrawingTest, EveryKindOfEditDrawsInPartsWhatAWholeFrameShows) {
    const auto [cache, wrap] = GetParam();
    root->mRenderCacheDecided = true;
    root->mRenderCacheEnabled = cache;
    std::string text;
    for (int i = 0; i < 12; ++i) {
        text += "fjord jiffy " + std::to_string(i) + (i % 3 == 0 ? " wave after wave of words\n" : "\n");
    }
    GuiTextCtrl* t =
        make(GUI_TEXTCTRL_MULTILINE | (wrap ? GUI_TEXTCTRL_WORDWRAP : GUI_TEXTCTRL_NONE), text, 200, 200);
    root->setFocus(t);
    const struct {
        int caret;  // -1: the end
        const char* typed;
        SDL_Keycode key;
    } edits[] = {
        {1, "j", 0},
        {7, "W", 0},
        {1, nullptr, SDLK_BACKSPACE},
        {14, nullptr, SDLK_RETURN},
        {15, nullptr, SDLK_BACKSPACE},
        {40, "f j ", 0},
        {-1, "jj", 0},
        {-1, nullptr, SDLK_BACKSPACE},
        {30, nullptr, SDLK_DELETE},
    };
    for (const auto& e : edits) {
        t->mCursorIndex = e.caret < 0 ? static_cast<int>(t->codepointCount()) : e.caret;
        engine->setDrawOnlyChanges(false);
        drawFrame();
        engine->setDrawOnlyChanges(true);
        if (e.typed) {
            send(textInput(windowId(), e.typed));
        } else {
            send(keyDown(windowId(), e.key));
        }
        drawFrame();
        const std::vector<Uint32> parts = readPixels(aw->renderer, t->rect());
        engine->setDrawOnlyChanges(false);
        drawFrame();
        EXPECT_TRUE(parts == readPixels(aw->renderer, t->rect())) << "caret " << e.caret;
    }
}

INSTANTIATE_TEST_SUITE_P(CacheAndWrap, EditDrawingTest,
                         ::testing::Combine(::testing::Bool(), ::testing::Bool()));

}  // namespace
