#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <array>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "html/HtmlDocument.h"

/// Where everything of an HtmlDocument goes, computed as plain data: words with their prefix
/// widths, list markers, pictures and table grid lines in content coordinates (x from the
/// box's left edge, y from the document's top), plus what selection, hit tests and painting
/// need. Only layout and paint talk to SDL_ttf; queries afterwards need no font calls.
class GuiHtmlLayout {
public:
    /// The four fonts of a document: body text and the three heading levels.
    enum FontSlot {
        FontBody = 0,       ///< Paragraphs, list items and table cells, size 14.
        FontH3 = 1,         ///< h3, size 18.
        FontH2 = 2,         ///< h2, size 22.
        FontH1 = 3,         ///< h1, size 28.
        kFontSlotCount = 4  ///< Number of slots.
    };

    /// One laid-out word.
    struct PositionedRun {
        SDL_Rect rect{};           ///< Content position; size as measured by SDL_ttf.
        std::string text;          ///< With its one leading space unless it begins a line.
        TTF_Font* font = nullptr;  ///< The font it is drawn in, owned by the font source.
        /// TTF_STYLE_BOLD, _ITALIC, _UNDERLINE, already set on font.
        int styleFlags = 0;
        SDL_Color color{0, 0, 0, 255};  ///< Text colour.
        /// x of every code point boundary relative to rect.x; count + 1 entries.
        std::vector<int> charX;
        bool blockStart = false;        ///< First word of a block or table cell.
        bool wrappedLineStart = false;  ///< First word of a line begun by wrapping.
    };

    /// A picture of the document, scaled down to the content width when wider.
    struct PositionedImage {
        SDL_Rect rect{};  ///< Content rectangle it is drawn into.
        std::string src;  ///< The img's src, loaded again by paint.
    };

    /// A list item's bullet or number, drawn left of the item's text.
    struct ListMarker {
        /// x 24 (the text's indent), the item's top, width 24, the item's height.
        SDL_Rect rect{};
        bool ordered = false;  ///< A number ("3.") rather than a square bullet.
        int index = 0;         ///< The item's 1-based number in its list.
    };

    /// The content rectangle of a linked word and its target.
    struct LinkRegion {
        SDL_Rect rect{};   ///< The word's content rectangle.
        std::string href;  ///< The link target as written.
    };

    /// A place in the text: word index (-1 for none) and code point index within it.
    struct DocPos {
        int run = -1;  ///< Index into runs(); -1 for none.
        int ch = 0;    ///< Code point boundary within the word, 0 to its code point count.
    };

    static constexpr int kListIndent = 24;          ///< Indent of a list item's text, in pixels.
    static constexpr int kBulletSize = 6;           ///< Side of an unordered list's square bullet.
    static constexpr int kParagraphSpacing = 6;     ///< Pixels below a paragraph.
    static constexpr int kHeadingMarginTop = 10;    ///< Pixels above a heading.
    static constexpr int kHeadingMarginBottom = 6;  ///< Pixels below a heading.
    static constexpr int kListItemSpacing = 2;      ///< Pixels below a list item.
    static constexpr int kImageSpacing = 6;         ///< Pixels below a picture.
    static constexpr int kTableSpacing = 8;         ///< Pixels below a table.
    /// Point sizes of the font slots, indexed by FontSlot.
    static constexpr std::array<int, kFontSlotCount> kFontSizes = {14, 18, 22, 28};
    /// Room kept for the vertical scroll bar at the right.
    static constexpr int kScrollBarWidth = 14;

    /// The font of a slot with the given SDL_ttf style bits already set, opened by the owner on
    /// first use; null when it cannot be had. One font per style keeps SDL_ttf's glyph cache,
    /// which a change of bold or italic on a shared font would empty.
    using FontSource = std::function<TTF_Font*(FontSlot, int style)>;

    /// An empty layout that asks fonts for its fonts; the fonts stay the source's.
    explicit GuiHtmlLayout(FontSource fonts) : mFonts(std::move(fonts)) {}

    /// Width the text wraps at in a box of boxWidth pixels: the box less kScrollBarWidth,
    /// at least 1.
    static int contentWidthFor(int boxWidth) { return std::max(1, boxWidth - kScrollBarWidth); }
    /// The font slot of a heading level (1 to 3); FontBody for any other level.
    static FontSlot slotForLevel(int headingLevel);

    /// Lays the document out for a box of the given width; replaces everything before.
    /// Pictures are loaded to learn their size.
    void layout(const HtmlDocument& document, int boxWidth);
    /// Drops the layout: no words, pictures, markers, grid lines or links; height 1.
    void clear();
    /// Forgets the measured words, for example before the fonts are closed.
    void forgetMeasures();

    /// The words in document order (a line written right to left is placed in visual order).
    const std::vector<PositionedRun>& runs() const { return mRuns; }
    /// The pictures that could be loaded.
    const std::vector<PositionedImage>& images() const { return mImages; }
    /// The bullets and numbers of list items.
    const std::vector<ListMarker>& listMarkers() const { return mMarkers; }
    /// The 1-pixel lines of tables with a border, as content rectangles.
    const std::vector<SDL_Rect>& tableGridLines() const { return mGridLines; }
    /// The linked words.
    const std::vector<LinkRegion>& linkRegions() const { return mLinks; }
    /// Height of the laid-out document in pixels; at least 1.
    int contentHeight() const { return mContentHeight; }

    /// The document position nearest to a content point; run -1 without words.
    DocPos docPosAt(int x, int y) const;
    /// The first link region containing the content point; null for none.
    const LinkRegion* linkAt(int x, int y) const;
    /// The text between two positions (in either order): pieces of words, a newline before a
    /// word that starts a block or cell, a space before one that starts a wrapped line.
    std::string selectedText(DocPos a, DocPos b) const;
    /// Calls out with the content rectangle of every non-empty selected piece of a word.
    void forEachSelectedPiece(DocPos a, DocPos b, const std::function<void(const SDL_Rect&)>& out) const;

    /// Paints the content rows [originY, originY + target->h) onto target, which holds the
    /// background already: words, list markers, pictures, grid lines.
    void paint(SDL_Surface* target, int originY) const;

    /// A picture from a file path or a base64 data address; null (with an error line in the
    /// log) on failure. The caller frees the surface.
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
