// Text in other scripts through the shared drawing helper: fallback fonts found once per
// range, runs in bidirectional order, joined Arabic, and the plain path left exactly as it was.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "ProcessRunner.h"
#include "TestSupport.h"
#include "controls/GuiLabel.h"
#include "engine/GuiDraw.h"
#include "engine/GuiFontFallback.h"
#include "engine/GuiFontFile.h"
#include "engine/GuiShapedText.h"
#include "engine/GuiTextPainter.h"

using namespace testing_support;

namespace {

// Columns of a surface that hold ink (alpha above a faint edge), as [first, last]; false if none.
bool inkColumns(SDL_Surface* s, int& first, int& last) {
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    if (!rgba) {
        return false;
    }
    first = -1;
    last = -1;
    for (int x = 0; x < rgba->w; ++x) {
        for (int y = 0; y < rgba->h; ++y) {
            const Uint8* px = static_cast<Uint8*>(rgba->pixels) + y * rgba->pitch + x * 4;
            if (px[3] > 40) {
                first = first < 0 ? x : first;
                last = x;
                break;
            }
        }
    }
    SDL_FreeSurface(rgba);
    return first >= 0;
}

bool samePixels(SDL_Surface* a, SDL_Surface* b) {
    if (!a || !b || a->w != b->w || a->h != b->h || a->format->format != b->format->format) {
        return false;
    }
    for (int y = 0; y < a->h; ++y) {
        if (memcmp(static_cast<Uint8*>(a->pixels) + y * a->pitch,
                   static_cast<Uint8*>(b->pixels) + y * b->pitch,
                   static_cast<size_t>(a->w) * a->format->BytesPerPixel) != 0) {
            return false;
        }
    }
    return true;
}

class ShapedTextTest : public WindowTest {};

TEST_F(ShapedTextTest, TextTheFontCoversTakesThePlainPathWithTheSamePixels) {
    const std::string captions[] = {"Grüße aus Köln – Straße, Größe, Maß", "Beenden", "Ä", "Café",
                                    "ungültig \xFF\xFE Bytes"};
    for (const std::string& text : captions) {
        EXPECT_FALSE(GuiShapedText::needed(GuiDefaultFont, text)) << text;
        int w = 0, h = 0, tw = 0, th = 0;
        ASSERT_TRUE(GuiTextPainter::measure(GuiDefaultFont, text, w, h));
        TTF_SizeUTF8(GuiDefaultFont, text.c_str(), &tw, &th);
        EXPECT_EQ(w, tw) << text;
        EXPECT_EQ(h, th) << text;
        SDL_Surface* ours = GuiShapedText::render(GuiDefaultFont, text, GUI_COLOR_BLACK);
        SDL_Surface* plain = TTF_RenderUTF8_Blended(GuiDefaultFont, text.c_str(), GUI_COLOR_BLACK);
        EXPECT_TRUE(samePixels(ours, plain)) << text;
        SDL_FreeSurface(ours);
        SDL_FreeSurface(plain);
    }
}

// Drawn texts share atlas pages and copy from there the very pixels of a texture of their
// own; a text too wide for a page keeps a texture of its own; when the pages are full the
// oldest goes, and its texts are made again on the newest.
TEST_F(ShapedTextTest, DrawnTextsShareAtlasPagesWithThePixelsOfTheirOwnTextures) {
    SDL_Renderer* r = aw->renderer;
    const std::string texts[] = {"Eintrag 1", "Grüße aus Köln", "שלום", "x"};
    GuiTextPainter::Sprite first;
    ASSERT_TRUE(GuiTextPainter::sprite(r, GuiDefaultFont, "Eintrag 2", GUI_COLOR_BLACK, first));
    for (const std::string& text : texts) {
        GuiTextPainter::Sprite s;
        ASSERT_TRUE(GuiTextPainter::sprite(r, GuiDefaultFont, text, GUI_COLOR_BLACK, s)) << text;
        EXPECT_EQ(s.texture, first.texture) << text;
        int w = 0, h = 0;
        SDL_Texture* own = GuiTextPainter::texture(r, GuiDefaultFont, text, GUI_COLOR_BLACK, w, h);
        ASSERT_NE(own, nullptr);
        ASSERT_EQ(s.src.w, w);
        ASSERT_EQ(s.src.h, h);
        const SDL_Rect area{10, 10, w, h};
        std::vector<Uint32> pictures[2];
        for (auto& picture : pictures) {
            GuiFillRect(r, SDL_Color{250, 240, 200, 255}, area);
            SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
            if (&picture == &pictures[0]) {
                SDL_RenderCopy(r, s.texture, &s.src, &area);
            } else {
                SDL_RenderCopy(r, own, nullptr, &area);
            }
            picture = readPixels(r, area);
        }
        EXPECT_EQ(pictures[0], pictures[1]) << text;
    }
    GuiTextPainter::Sprite wide;
    ASSERT_TRUE(GuiTextPainter::sprite(r, GuiDefaultFont, std::string(200, 'W'), GUI_COLOR_BLACK, wide));
    EXPECT_NE(wide.texture, first.texture);
    EXPECT_EQ(wide.src.x, 0);
    // Eight pages of a thousand pictures each would hold these.
    for (int i = 0; i < 10000; ++i) {
        GuiTextPainter::Sprite s;
        ASSERT_TRUE(
            GuiTextPainter::sprite(r, GuiDefaultFont, "Zeile " + std::to_string(i), GUI_COLOR_BLACK, s));
    }
    GuiTextPainter::Sprite again;
    ASSERT_TRUE(GuiTextPainter::sprite(r, GuiDefaultFont, "Eintrag 2", GUI_COLOR_BLACK, again));
    EXPECT_NE(again.texture, first.texture) << "its page went";
    EXPECT_EQ(again.src.w, first.src.w);
    GuiTextPainter::Sprite next;
    ASSERT_TRUE(GuiTextPainter::sprite(r, GuiDefaultFont, "Zeile 10000", GUI_COLOR_BLACK, next));
    EXPECT_EQ(again.texture, next.texture) << "made again on the newest page";
}

TEST_F(ShapedTextTest, FallbackIsChosenPerCharacterAndKeptPerRange) {
    struct Case {
        char32_t first;
        char32_t sameRange;
    };
    const Case cases[] = {{U'あ', U'い'}, {U'α', U'β'}, {U'ש', U'ל'}, {U'م', U'ر'}};
    for (const Case& c : cases) {
        ASSERT_FALSE(TTF_GlyphIsProvided32(GuiDefaultFont, c.first)) << "Vera lacks it";
        const int file = GuiFontFallback::fileFor(c.first);
        ASSERT_GE(file, 0) << "set-up installs a font with U+" << std::hex << uint32_t(c.first);
        TTF_Font* font = GuiFontFallback::ttfFont(GuiDefaultFont, file);
        ASSERT_NE(font, nullptr) << GuiFontFallback::path(file);
        EXPECT_TRUE(TTF_GlyphIsProvided32(font, c.first)) << GuiFontFallback::path(file);
        const size_t asked = GuiFontFallback::queries();
        EXPECT_EQ(GuiFontFallback::fileFor(c.first), file);
        EXPECT_GE(GuiFontFallback::fileFor(c.sameRange), 0);
        EXPECT_EQ(GuiFontFallback::queries(), asked) << "the range's font is kept";
    }
    // A character no font has is asked for once and then known to be missing.
    const char32_t unassigned = 0x10FFFD;
    GuiFontFallback::fileFor(unassigned);
    const size_t asked = GuiFontFallback::queries();
    EXPECT_EQ(GuiFontFallback::fileFor(unassigned), -1);
    EXPECT_EQ(GuiFontFallback::queries(), asked);
}

TEST_F(ShapedTextTest, FallbackTextIsMeasuredAsDrawn) {
    const std::string texts[] = {"日本", "Grüße 日本語 und Ελληνικά", "שלום", "مرحبا بالعالم", "λόγος"};
    for (const std::string& text : texts) {
        ASSERT_TRUE(GuiShapedText::needed(GuiDefaultFont, text)) << text;
        int w = 0, h = 0;
        ASSERT_TRUE(GuiTextPainter::measure(GuiDefaultFont, text, w, h));
        EXPECT_EQ(h, TTF_FontHeight(GuiDefaultFont)) << "rows keep the font's height";
        int boxes = 0, th = 0;
        TTF_SizeUTF8(GuiDefaultFont, text.c_str(), &boxes, &th);
        SDL_Surface* s = GuiShapedText::render(GuiDefaultFont, text, GUI_COLOR_BLACK);
        ASSERT_NE(s, nullptr) << text;
        EXPECT_EQ(s->w, w) << text;
        EXPECT_EQ(s->h, h) << text;
        int first = 0, last = 0;
        ASSERT_TRUE(inkColumns(s, first, last)) << text;
        EXPECT_LE(first, 3) << text;
        EXPECT_GE(last, w - 4) << text << ": ink reaches the measured end";
        SDL_FreeSurface(s);
    }
}

TEST_F(ShapedTextTest, RunsStandInBidirectionalOrder) {
    // Hebrew inside a German sentence: the sentence reads left to right, the Hebrew words
    // right to left, so the second Hebrew word stands left of the first.
    const std::string text = "Er sagte שלום עולם und ging";
    const std::vector<GuiShapedText::Run> runs = GuiShapedText::runs(GuiDefaultFont, text);
    ASSERT_FALSE(runs.empty());
    const size_t shalom = text.find("שלום");
    const size_t olam = text.find("עולם");
    const GuiShapedText::Run* first = nullptr;
    const GuiShapedText::Run* second = nullptr;
    int x = 0;
    for (const GuiShapedText::Run& r : runs) {
        EXPECT_EQ(r.x, x) << "runs follow each other without gaps";
        x += r.w;
        if (r.begin <= shalom && shalom < r.end) {
            first = &r;
        }
        if (r.begin <= olam && olam < r.end) {
            second = &r;
        }
    }
    ASSERT_TRUE(first && second);
    EXPECT_TRUE(first->rightToLeft);
    EXPECT_LT(second->x, first->x);
    EXPECT_EQ(runs.front().begin, 0u) << "the German start stays on the left";
    EXPECT_EQ(runs.back().end, text.size()) << "and its end on the right";

    // Numbers inside Arabic keep their own order and stand after (left of) the word before them.
    const std::string arabic = "سعر 123";
    const auto arabicRuns = GuiShapedText::runs(GuiDefaultFont, arabic);
    ASSERT_GE(arabicRuns.size(), 2u);
    EXPECT_EQ(arabic.substr(arabicRuns.front().begin, arabicRuns.front().end - arabicRuns.front().begin),
              "123");
    EXPECT_FALSE(arabicRuns.front().rightToLeft);
}

TEST_F(ShapedTextTest, ArabicLettersAreJoined) {
    // Joined letters take their connecting forms, so the word is not the row of isolated letters.
    const std::string word = "سلام";
    int joined = 0, h = 0;
    ASSERT_TRUE(GuiTextPainter::measure(GuiDefaultFont, word, joined, h));
    int isolated = 0;
    for (const char* letter : {"س", "ل", "ا", "م"}) {
        int w = 0;
        ASSERT_TRUE(GuiTextPainter::measure(GuiDefaultFont, letter, w, h));
        isolated += w;
    }
    EXPECT_LT(joined, isolated);
}

TEST_F(ShapedTextTest, HostileTextNeitherCrashesNorGrowsAndTheValueStays) {
    std::string manyMarks = "ب";
    for (int i = 0; i < 10000; ++i) {
        manyMarks += "\xD9\x8E";  // U+064E ARABIC FATHA
    }
    std::string latinMarks = "a";
    for (int i = 0; i < 10000; ++i) {
        latinMarks += "\xCC\x81";
    }
    const std::string texts[] = {
        "\xD9\x85\xFF\xD8",  // Arabic, an invalid byte and a cut sequence
        "\xCC\x81\xD9\x8E",  // lone combining marks
        manyMarks,
        latinMarks,
        "abc \xE2\x80\xAE\xD7\xA9 def \xE2\x80\xAB",  // overrides without their end
        "\xE2\x81\xA7\xE2\x81\xA7\xE2\x81\xA7",       // isolates only
        std::string(200, '\xD7'),                     // lead bytes only
        "a\xE2\x80\x8B\xE2\x81\xA0"
        "b",  // glyphs a font has that draw nothing
    };
    for (const std::string& text : texts) {
        int w = 0, h = 0;
        ASSERT_TRUE(GuiTextPainter::measure(GuiDefaultFont, text, w, h));
        EXPECT_GE(w, 0);
        SDL_Surface* s = GuiShapedText::render(GuiDefaultFont, text, GUI_COLOR_BLACK);
        if (s) {
            EXPECT_LE(s->w, GuiShapedText::kMaxWidth);
            EXPECT_LE(s->h, 4 * TTF_FontHeight(GuiDefaultFont));
            SDL_FreeSurface(s);
        }
        auto* label = root->addChild(
            new GuiLabel(nullptr, -1, 10, 10, 200, 25, GUI_COLOR_WHITE, text, GuiDefaultFont, 0));
        drawFrame();
        std::string value;
        label->getValueText(value);
        EXPECT_EQ(value, text) << "kept byte for byte";
    }
}

TEST_F(ShapedTextTest, ALabelDrawsOtherScriptsWhereItMeasuresThem) {
    const std::string text = "日本 שלום";
    auto* label =
        root->addChild(new GuiLabel(nullptr, -1, 10, 10, 300, 25, GUI_COLOR_WHITE, text, GuiDefaultFont, 0));
    int w = 0, h = 0;
    ASSERT_TRUE(GuiTextPainter::measure(GuiDefaultFont, text, w, h));
    drawFrame();
    int left = -1, right = -1;
    for (int x = label->mX; x < label->mX + label->mWidth; ++x) {
        for (int y = label->mY; y < label->mY + label->mHeight; ++y) {
            const SDL_Color c = readPixel(aw->renderer, x, y);
            if (c.r < 128 && c.g < 128 && c.b < 128) {
                left = left < 0 ? x : left;
                right = x;
                break;
            }
        }
    }
    ASSERT_GE(left, 0) << "the glyphs are drawn, not empty";
    EXPECT_GE(right - left + 1, w - 6);
    EXPECT_LE(right - left + 1, w + 1);
}

// Fallback fonts are mapped, not read: what a font file serves must be the file's bytes for as
// long as the object lives, and only a regular file holding a usable font is taken.
TEST(GuiFontFile, ServesTheFileItMappedAndRefusesWhatIsNoFontFile) {
    const std::string vera = testing_support::readFile("data/fonts/Vera.ttf");
    ASSERT_GT(vera.size(), 60000u);
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("quorvin-fontfile-" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir / "ordner.ttf");
    const std::filesystem::path copy = dir / "Vera.ttf";
    std::filesystem::copy_file("data/fonts/Vera.ttf", copy);
    const std::filesystem::path fifo = dir / "rohr.ttf";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    {
        FILE* f = fopen((dir / "halb.ttf").c_str(), "wb");
        ASSERT_NE(f, nullptr);
        fwrite(vera.data(), 1, vera.size() / 2, f);
        fclose(f);
        fclose(fopen((dir / "leer.ttf").c_str(), "wb"));
    }
    for (const char* name : {"ordner.ttf", "rohr.ttf", "halb.ttf", "leer.ttf", "fehlt.ttf"}) {
        GuiFontFile font;
        EXPECT_FALSE(font.read((dir / name).string(), 0)) << name;
        EXPECT_TRUE(font.empty()) << name;
    }
    GuiFontFile font;
    ASSERT_TRUE(font.read(copy.string(), 0));
    // The mapping outlives the file's name, and moves with the object.
    std::filesystem::remove(copy);
    GuiFontFile moved(std::move(font));
    EXPECT_TRUE(font.empty());
    EXPECT_EQ(moved.bytes(), vera);
    EXPECT_EQ(moved.path, copy.string());
    std::filesystem::remove_all(dir);
}

}  // namespace
