#pragma once
// Where everything of an HtmlDocument goes, computed as plain data: words with their prefix
// widths, list markers, pictures and table grid lines in content coordinates (x from the
// box's left edge, y from the document's top), plus what selection, hit tests and painting
// need. Only layout and paint talk to SDL_ttf; queries afterwards need no font calls.

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <array>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "html/HtmlDocument.h"

class GuiHtmlLayout {
public:
    enum FontSlot { FontBody = 0, FontH3 = 1, FontH2 = 2, FontH1 = 3, kFontSlotCount = 4 };

    // One laid-out word.
    struct PositionedRun {
        SDL_Rect rect{};   // size as measured by SDL_ttf
        std::string text;  // with its one leading space unless it begins a line
        TTF_Font* font = nullptr;
        int styleFlags = 0;  // TTF_STYLE_BOLD, _ITALIC, _UNDERLINE, already set on font
        SDL_Color color{0, 0, 0, 255};
        std::vector<int> charX;   // x of every code point boundary relative to rect.x; count + 1 entries
        bool blockStart = false;  // first word of a block or table cell
        bool wrappedLineStart = false;  // first word of a line begun by wrapping
    };

    struct PositionedImage {
        SDL_Rect rect{};
        std::string src;
    };

    struct ListMarker {
        SDL_Rect rect{};  // x 24, the item's top, width 24, the item's height
        bool ordered = false;
        int index = 0;
    };

    struct LinkRegion {
        SDL_Rect rect{};
        std::string href;
    };

    // A place in the text: word index (-1 for none) and code point index within it.
    struct DocPos {
        int run = -1;
        int ch = 0;
    };

    static constexpr int kListIndent = 24;
    static constexpr int kBulletSize = 6;
    static constexpr int kParagraphSpacing = 6;
    static constexpr int kHeadingMarginTop = 10;
    static constexpr int kHeadingMarginBottom = 6;
    static constexpr int kListItemSpacing = 2;
    static constexpr int kImageSpacing = 6;
    static constexpr int kTableSpacing = 8;
    static constexpr std::array<int, kFontSlotCount> kFontSizes = {14, 18, 22, 28};
    // Room kept for the vertical scroll bar at the right.
    static constexpr int kScrollBarWidth = 14;

    // The font of a slot with the given SDL_ttf style bits already set, opened by the owner on
    // first use; null when it cannot be had. One font per style keeps SDL_ttf's glyph cache,
    // which a change of bold or italic on a shared font would empty.
    using FontSource = std::function<TTF_Font*(FontSlot, int style)>;

    explicit GuiHtmlLayout(FontSource fonts) : mFonts(std::move(fonts)) {}

    static int contentWidthFor(int boxWidth) { return std::max(1, boxWidth - kScrollBarWidth); }
    static FontSlot slotForLevel(int headingLevel);

    // Lays the document out for a box of the given width; replaces everything before.
    void layout(const HtmlDocument& document, int boxWidth);
    void clear();
    // Forgets the measured words, for example before the fonts are closed.
    void forgetMeasures();

    const std::vector<PositionedRun>& runs() const { return mRuns; }
    const std::vector<PositionedImage>& images() const { return mImages; }
    const std::vector<ListMarker>& listMarkers() const { return mMarkers; }
    const std::vector<SDL_Rect>& tableGridLines() const { return mGridLines; }
    const std::vector<LinkRegion>& linkRegions() const { return mLinks; }
    int contentHeight() const { return mContentHeight; }

    // The document position nearest to a content point; run -1 without words.
    DocPos docPosAt(int x, int y) const;
    // The first link region containing the content point.
    const LinkRegion* linkAt(int x, int y) const;
    // The text between two positions (in either order): pieces of words, a newline before a
    // word that starts a block or cell, a space before one that starts a wrapped line.
    std::string selectedText(DocPos a, DocPos b) const;
    // Calls out with the content rectangle of every non-empty selected piece of a word.
    void forEachSelectedPiece(DocPos a, DocPos b, const std::function<void(const SDL_Rect&)>& out) const;

    // Paints the content rows [originY, originY + target->h) onto target, which holds the
    // background already: words, list markers, pictures, grid lines.
    void paint(SDL_Surface* target, int originY) const;

    // A picture from a file path or a base64 data address; null (with a debug line) on failure.
    static SDL_Surface* loadImageSurface(const std::string& src);

private:
    struct WordMetrics {
        int w = 0;
        int h = 0;
        std::vector<int> charX;
    };

    int layoutRunsWrapped(const std::vector<HtmlRun>& runs, int startX, int startY, int width,
                          int headingLevel);
    int layoutTable(const HtmlTableBlock& table, int startX, int startY, int width);
    // Puts the words mRuns[first, end) of one line into the order of the bidirectional
    // algorithm when one of them is written right to left; links move with their words.
    void orderLine(std::size_t first, std::size_t end, int startX);
    const WordMetrics& measureWord(FontSlot slot, TTF_Font* font, int style, const std::string& word);
    static void ordered(DocPos& a, DocPos& b);
    // Byte offsets of the code point boundaries of text (an invalid byte is one code point).
    static std::vector<std::size_t> boundaries(const std::string& text);

    FontSource mFonts;
    std::vector<PositionedRun> mRuns;
    std::vector<PositionedImage> mImages;
    std::vector<ListMarker> mMarkers;
    std::vector<SDL_Rect> mGridLines;
    std::vector<LinkRegion> mLinks;
    int mContentHeight = 1;
    // Measured words per font slot and style bits: text repeats, and a width change lays out
    // the same words again.
    std::array<std::array<std::unordered_map<std::string, WordMetrics>, 8>, kFontSlotCount> mMeasures;
    std::size_t mMeasureCount = 0;
};
