/*
 * Lays an HtmlDocument out as plain data: positioned words, list markers, pictures, table grid
 * lines and link rectangles. It then answers hit tests, selections and painting from that data.
 * layout() clears the previous result and walks the blocks with a vertical pen, sending text
 * through layoutRunsWrapped either directly or once per table cell via layoutTable. Each finished
 * line goes to orderLine, which reorders its words visually when a right-to-left code point
 * appears and moves their link rectangles with them. Word widths and per-code-point prefix widths
 * come from measureWord's cache. Queries use only stored rectangles and charX, while paint renders
 * visible words again and reloads visible pictures.
 */
#include "html/GuiHtmlLayout.h"

#include <SDL_image.h>
#include <utf8.h>

#include <climits>
#include <memory>

#include "engine/GuiBidi.h"
#include "engine/GuiDraw.h"
#include "engine/GuiShapedText.h"
#include "zentak/zkBase64.h"
#include "zentak/zkDebug.h"

namespace {

constexpr SDL_Color GRID_COLOR{180, 180, 180, 255};
// Every prefix of a word is measured up to this many code points; a longer word (a URL, a
// run of bytes without blanks) gets its prefix widths from glyph advances, because measuring
// every prefix grows with the square of its length.
constexpr std::size_t EXACT_PREFIX_LIMIT = 64;
// Beyond this many measured words the cache starts afresh, so that it cannot grow without end.
constexpr std::size_t MAX_MEASURES = 200000;
// Cell padding is clamped so that sums of columns and rows cannot overflow.
constexpr int MAX_CELL_PADDING = 10000;

// Frees an SDL surface when its SurfacePtr leaves scope, so every early continue or break in
// layout and paint still releases rendered text and loaded pictures.
struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// Combines the run's flags into SDL_ttf style bits; the result is at most 7, which is why
// measureWord indexes its eight per-style maps with style & 7.
int styleOf(const HtmlRun& run) {
    return (run.bold ? TTF_STYLE_BOLD : 0) | (run.italic ? TTF_STYLE_ITALIC : 0) |
           (run.underline ? TTF_STYLE_UNDERLINE : 0);
}

// True when r overlaps the half-open rows [top, bottom); a rect with y 90 and h 20 covers rows 90
// to 109, so it meets [100, 200) but not [110, 200).
bool intersectsRows(const SDL_Rect& r, int top, int bottom) {
    return r.y < bottom && r.y + r.h > top;
}

// Copies all of from with its top-left at (x, y); SDL clips whatever falls outside target.
void blit(SDL_Surface* from, SDL_Surface* target, int x, int y) {
    SDL_Rect dst{x, y, from->w, from->h};
    SDL_BlitSurface(from, nullptr, target, &dst);
}

}  // namespace

GuiHtmlLayout::FontSlot GuiHtmlLayout::slotForLevel(int headingLevel) {
    switch (headingLevel) {
        case 1:
            return FontH1;
        case 2:
            return FontH2;
        case 3:
            return FontH3;
        default:
            return FontBody;
    }
}

// The measure cache is kept on purpose, so a relayout at a new width reuses every word already
// measured.
void GuiHtmlLayout::clear() {
    mRuns.clear();
    mImages.clear();
    mMarkers.clear();
    mGridLines.clear();
    mLinks.clear();
    mContentHeight = 1;
}

// References handed out by measureWord point into these maps and become invalid here; measureWord
// calls this only on a miss, before it inserts.
void GuiHtmlLayout::forgetMeasures() {
    for (auto& perStyle : mMeasures) {
        for (auto& words : perStyle) {
            words.clear();
        }
    }
    mMeasureCount = 0;
}

// Returns byte offsets from 0 to text.size(), one more entry than there are code points; "aé"
// (three bytes) gives {0, 1, 3}. Valid UTF-8 takes the unchecked fast path, otherwise each
// sequence utf8::next rejects counts as a single byte.
std::vector<std::size_t> GuiHtmlLayout::boundaries(const std::string& text) {
    std::vector<std::size_t> out{0};
    auto it = text.begin();
    if (utf8::is_valid(text.begin(), text.end())) {
        while (it != text.end()) {
            utf8::unchecked::next(it);
            out.push_back(static_cast<std::size_t>(it - text.begin()));
        }
        return out;
    }
    while (it != text.end()) {
        const auto before = it;
        try {
            utf8::next(it, text.end());
        } catch (const utf8::exception&) {
            // Stepping one byte on a bad sequence keeps the loop moving forward and puts every
            // byte on some boundary.
            it = before + 1;
        }
        out.push_back(static_cast<std::size_t>(it - text.begin()));
    }
    return out;
}

// On a miss, measures the whole word and fills charX with count + 1 offsets, charX[0] 0 and
// charX[count] the full width. Insertion into an unordered_map keeps references to other entries
// valid, so a returned reference lasts until the next forgetMeasures.
const GuiHtmlLayout::WordMetrics& GuiHtmlLayout::measureWord(FontSlot slot, TTF_Font* font, int style,
                                                             const std::string& word) {
    auto& cache = mMeasures[slot][style & 7];
    if (const auto hit = cache.find(word); hit != cache.end()) {
        return hit->second;
    }
    // The cache is flushed whole rather than trimmed; a hit returns before this, so only a miss
    // can invalidate earlier references.
    if (mMeasureCount >= MAX_MEASURES) {
        forgetMeasures();
    }
    WordMetrics m;
    GuiShapedText::size(font, word, m.w, m.h);
    const std::vector<std::size_t> cuts = boundaries(word);
    const std::size_t count = cuts.size() - 1;
    m.charX.assign(count + 1, 0);
    // Short words: each interior prefix is shaped and measured, so kerning and ligatures show
    // exactly; k runs from 1 to count - 1 because both ends are known. A three-code-point word
    // costs two extra size calls.
    if (count <= EXACT_PREFIX_LIMIT) {
        for (std::size_t k = 1; k < count; ++k) {
            int w = 0, h = 0;
            GuiShapedText::size(font, word.substr(0, cuts[k]), w, h);
            m.charX[k] = w;
        }
    } else {
        // Long words: running sum of glyph advances plus pair kerning, with U+FFFD for a code
        // point that will not decode. Each x is clamped between the previous boundary and the full
        // width, keeping charX non-decreasing and inside the word.
        Uint32 previous = 0;
        int x = 0;
        for (std::size_t k = 0; k + 1 < count; ++k) {
            auto it = word.begin() + static_cast<std::ptrdiff_t>(cuts[k]);
            Uint32 cp = 0xFFFD;
            try {
                cp = utf8::next(it, word.begin() + static_cast<std::ptrdiff_t>(cuts[k + 1]));
            } catch (const utf8::exception&) {
            }
            int advance = 0;
            TTF_GlyphMetrics32(font, cp, nullptr, nullptr, nullptr, nullptr, &advance);
            if (k > 0) {
                x += TTF_GetFontKerningSizeGlyphs32(font, previous, cp);
            }
            x += advance;
            previous = cp;
            m.charX[k + 1] = std::clamp(x, m.charX[k], m.w);
        }
    }
    // An empty word has count 0, so charX is just {0}.
    if (count > 0) {
        m.charX[count] = m.w;
    }
    ++mMeasureCount;
    return cache.emplace(word, std::move(m)).first->second;
}

// Appends one PositionedRun per word, placing words left to right from (startX, startY) and
// wrapping before one would pass startX + width; returns the height used. Without a plain font for
// the slot it places nothing and returns 0. Runs whose styled font is missing are skipped. A word
// wider than width is not broken.
int GuiHtmlLayout::layoutRunsWrapped(const std::vector<HtmlRun>& runs, int startX, int startY, int width,
                                     int headingLevel) {
    const FontSlot slot = slotForLevel(headingLevel);
    TTF_Font* plain = mFonts(slot, TTF_STYLE_NORMAL);
    if (!plain) {
        return 0;
    }
    // Fallback of 16 pixels when the font reports less than 1; it advances past a line with no
    // measured height and is the height of a block without words.
    const int lineSkip = TTF_FontLineSkip(plain) < 1 ? 16 : TTF_FontLineSkip(plain);
    int lineX = startX;
    int lineY = startY;
    int lineH = 0;
    bool firstWord = true;
    // First mRuns index of the current line, so orderLine reorders exactly that line's words.
    std::size_t lineFirst = mRuns.size();
    for (const HtmlRun& run : runs) {
        const int style = styleOf(run);
        TTF_Font* font = mFonts(slot, style);
        if (!font) {
            continue;
        }
        const std::string& text = run.text;
        std::size_t i = 0;
        while (i < text.size()) {
            // A word is one optional leading space and what follows up to the next space.
            const std::size_t start = i;
            if (text[i] == ' ') {
                ++i;
            }
            while (i < text.size() && text[i] != ' ') {
                ++i;
            }
            std::string word = text.substr(start, i - start);
            // At a line start the leading space is removed; a word that was only a space then
            // becomes empty and is skipped, so no line begins blank. Mid-line, a lone space is
            // kept and placed as a word.
            if (lineX == startX && word.front() == ' ') {
                word.erase(0, 1);
            }
            if (word.empty()) {
                continue;
            }
            const WordMetrics* m = &measureWord(slot, font, style, word);
            bool wrapped = false;
            // Only a line that already holds something wraps, so an overlong word sits alone on
            // its line instead of wrapping forever. The finished line is ordered, y advances by
            // its tallest word, and the word loses its space and is measured again because its
            // width changed.
            if (lineX != startX && lineX + m->w > startX + width) {
                orderLine(lineFirst, mRuns.size(), startX);
                lineFirst = mRuns.size();
                lineY += lineH < 1 ? lineSkip : lineH;
                lineX = startX;
                lineH = 0;
                wrapped = true;
                if (word.front() == ' ') {
                    word.erase(0, 1);
                }
                if (word.empty()) {
                    continue;
                }
                m = &measureWord(slot, font, style, word);
            }
            PositionedRun pr;
            pr.rect = SDL_Rect{lineX, lineY, m->w, m->h};
            pr.font = font;
            pr.styleFlags = style;
            pr.color = run.color;
            pr.charX = m->charX;
            // blockStart marks only the first word of this call and wrappedLineStart later lines
            // begun by wrapping; selectedText turns them into a newline or a space.
            pr.blockStart = firstWord;
            pr.wrappedLineStart = wrapped && !firstWord;
            pr.text = std::move(word);
            // Each word of a linked run gets its own region, so a link broken across lines is
            // clickable on both.
            if (!run.href.empty()) {
                mLinks.push_back(LinkRegion{pr.rect, run.href});
            }
            lineX += m->w;
            lineH = std::max(lineH, m->h);
            firstWord = false;
            mRuns.push_back(std::move(pr));
        }
    }
    // The last line is ordered too. If the last line is 18 pixels tall at startY + 40, the result
    // is 58; with no words it is lineSkip.
    orderLine(lineFirst, mRuns.size(), startX);
    if (lineH == 0) {
        lineH = lineSkip;
    }
    return lineY + lineH - startY;
}

// Decodes the line into one code point string, remembering which word each code point came from,
// and returns untouched if none is right to left. Otherwise GuiBidi gives the levels, each word
// gets one level, and the words are packed again from startX in visual order, keeping each width
// and y.
void GuiHtmlLayout::orderLine(std::size_t first, std::size_t end, int startX) {
    std::vector<char32_t> text;
    std::vector<std::size_t> wordOf;
    bool anyRightToLeft = false;
    for (std::size_t r = first; r < end && r < mRuns.size(); ++r) {
        const std::string& word = mRuns[r].text;
        const auto* p = reinterpret_cast<const unsigned char*>(word.data());
        for (std::size_t i = 0; i < word.size();) {
            char32_t cp = 0;
            i += GuiBidi::decode(p + i, word.size() - i, cp);
            anyRightToLeft = anyRightToLeft || GuiBidi::isRightToLeft(cp);
            text.push_back(cp);
            wordOf.push_back(r - first);
        }
    }
    if (!anyRightToLeft) {
        return;
    }
    std::vector<uint8_t> levels;
    bool rightToLeft = false;
    GuiBidi::levels(text, levels, rightToLeft);
    // A word takes the highest level of its characters other than its leading space.
    std::vector<uint8_t> wordLevels(end - first, rightToLeft ? 1 : 0);
    // seen lets a word's first non-space code point replace the paragraph default instead of being
    // max'd with it; a word of spaces only keeps the default, 1 when the paragraph is right to
    // left, else 0.
    std::vector<bool> seen(end - first, false);
    for (std::size_t k = 0; k < text.size(); ++k) {
        const std::size_t w = wordOf[k];
        if (text[k] == ' ') {
            continue;
        }
        wordLevels[w] = seen[w] ? std::max(wordLevels[w], levels[k]) : levels[k];
        seen[w] = true;
    }
    std::vector<int> newX(end - first, startX);
    int x = startX;
    // Words are packed without gaps: widths 30, 20, 40 in visual order 2, 0, 1 get x startX,
    // startX + 40 and startX + 70.
    for (std::size_t w : GuiBidi::visualOrder(wordLevels)) {
        newX[w] = x;
        x += mRuns[first + w].rect.w;
    }
    // Links were recorded with their words' rectangles; each follows its word.
    for (LinkRegion& link : mLinks) {
        // Matching is by equal rectangle against the words' old places; all of mLinks is scanned,
        // and a link matching no word of this line is left alone.
        for (std::size_t w = 0; w < newX.size(); ++w) {
            if (SDL_RectEquals(&link.rect, &mRuns[first + w].rect)) {
                link.rect.x = newX[w];
                break;
            }
        }
    }
    // Words move only after their links are matched; swapping these two loops would leave links
    // behind.
    for (std::size_t w = 0; w < newX.size(); ++w) {
        mRuns[first + w].rect.x = newX[w];
    }
}

// Columns number as many as the longest row; a table without cells or without a body font returns
// 0. A column is as wide as its widest cell, measured as one unbroken line in the plain body font
// plus padding on both sides. Each row is as tall as its tallest wrapped cell plus padding.
int GuiHtmlLayout::layoutTable(const HtmlTableBlock& table, int startX, int startY, int width) {
    std::size_t columns = 0;
    for (const HtmlTableRow& row : table.rows) {
        columns = std::max(columns, row.cells.size());
    }
    TTF_Font* body = mFonts(FontBody, TTF_STYLE_NORMAL);
    if (columns == 0 || !body) {
        return 0;
    }
    const int pad = std::clamp(table.cellPadding, 0, MAX_CELL_PADDING);
    std::vector<int> colW(columns, 0);
    for (const HtmlTableRow& row : table.rows) {
        for (std::size_t c = 0; c < row.cells.size(); ++c) {
            long long w = 2LL * pad;
            for (const HtmlRun& run : row.cells[c].runs) {
                int runW = 0, runH = 0;
                GuiShapedText::size(body, run.text, runW, runH);
                w += runW;
            }
            // Capped at INT_MAX / 2 so the column sums below stay within int.
            colW[c] = static_cast<int>(std::max<long long>(colW[c], std::min<long long>(w, INT_MAX / 2)));
        }
    }
    long long sum = 0;
    for (int w : colW) {
        sum += w;
    }
    // Too wide a table gets equal columns, not proportional ones: three columns totalling 900 in a
    // width of 600 become 200 each. The share is at least 1, so a table with more columns than
    // pixels exceeds width.
    if (sum > width) {
        colW.assign(columns, std::max(1, width / static_cast<int>(std::min<std::size_t>(columns, INT_MAX))));
        sum = static_cast<long long>(colW[0]) * static_cast<long long>(columns);
    }
    std::vector<int> colX(columns, startX);
    for (std::size_t c = 1; c < columns; ++c) {
        colX[c] = colX[c - 1] + colW[c - 1];
    }
    const int tableW = static_cast<int>(std::min<long long>(sum, INT_MAX / 2));
    int rowY = startY;
    for (const HtmlTableRow& row : table.rows) {
        int cellsH = 0;
        for (std::size_t c = 0; c < row.cells.size(); ++c) {
            // Cells are laid out in the body font inside their padding; appending row by row keeps
            // a table's words in row-then-column order in mRuns.
            const int h = layoutRunsWrapped(row.cells[c].runs, colX[c] + pad, rowY + pad,
                                            std::max(1, colW[c] - 2 * pad), 0);
            cellsH = std::max(cellsH, h);
        }
        // One grid line under each row; the top edge and verticals follow once the full height is
        // known.
        rowY += cellsH + 2 * pad;
        if (table.border > 0) {
            mGridLines.push_back(SDL_Rect{startX, rowY, tableW, 1});
        }
    }
    const int height = rowY - startY;
    // Top edge, left and right edges, and a vertical at each column's left x; the first of these
    // coincides with the left edge.
    if (table.border > 0) {
        mGridLines.push_back(SDL_Rect{startX, startY, tableW, 1});
        mGridLines.push_back(SDL_Rect{startX, startY, 1, height});
        mGridLines.push_back(SDL_Rect{startX + tableW - 1, startY, 1, height});
        for (std::size_t c = 0; c < columns; ++c) {
            mGridLines.push_back(SDL_Rect{colX[c], startY, 1, height});
        }
    }
    return height;
}

// Blocks stack from the top, each at x 0 except list text at kListIndent, and penY advances by
// each block's height plus its spacing. The final pen, at least 1, is the content height.
void GuiHtmlLayout::layout(const HtmlDocument& document, int boxWidth) {
    clear();
    const int width = contentWidthFor(boxWidth);
    int penY = 0;
    for (const HtmlBlock& block : document) {
        switch (block.type) {
            case HtmlBlockType::Paragraph:
                penY += layoutRunsWrapped(block.runs, 0, penY, width, 0) + kParagraphSpacing;
                break;
            case HtmlBlockType::Heading:
                penY += kHeadingMarginTop;
                penY +=
                    layoutRunsWrapped(block.runs, 0, penY, width, block.headingLevel) + kHeadingMarginBottom;
                break;
            case HtmlBlockType::ListItem: {
                const int h =
                    layoutRunsWrapped(block.runs, kListIndent, penY, std::max(1, width - kListIndent), 0);
                // The marker spans the item's full height so paint can centre a bullet on the
                // whole item.
                mMarkers.push_back(
                    ListMarker{SDL_Rect{kListIndent, penY, kListIndent, h}, block.ordered, block.listIndex});
                penY += h + kListItemSpacing;
                break;
            }
            case HtmlBlockType::Image: {
                // The picture is loaded only for its size and freed at the end of this case; one
                // that fails to load takes no room.
                const SurfacePtr picture(loadImageSurface(block.imageSrc));
                if (!picture) {
                    break;
                }
                int w = picture->w;
                int h = picture->h;
                // A wider picture is scaled to width keeping its aspect ratio in 64-bit
                // arithmetic, height at least 1: 800x400 in width 386 becomes 386x193.
                if (w > width) {
                    h = static_cast<int>(std::max<long long>(1, static_cast<long long>(h) * width / w));
                    w = width;
                }
                mImages.push_back(PositionedImage{SDL_Rect{0, penY, w, h}, block.imageSrc});
                penY += h + kImageSpacing;
                break;
            }
            case HtmlBlockType::Table:
                penY += layoutTable(block.table, 0, penY, width) + kTableSpacing;
                break;
        }
    }
    mContentHeight = std::max(1, penY);
}

SDL_Surface* GuiHtmlLayout::loadImageSurface(const std::string& src) {
    // Any src not starting with "data:" is a file path. Otherwise the text after the first
    // "base64," is decoded and SDL_image reads the bytes from memory.
    if (src.rfind("data:", 0) != 0) {
        SDL_Surface* s = IMG_Load(src.c_str());
        if (!s) {
            ZK_ERROR("GuiHtmlBox: IMG_Load failed for '%s': %s", src.c_str(), IMG_GetError());
        }
        return s;
    }
    // The media type before "base64," is not looked at: SDL_image knows the format by its bytes.
    const std::size_t marker = src.find("base64,");
    if (marker == std::string::npos) {
        ZK_ERROR("GuiHtmlBox: unsupported data URI (no base64 payload)");
        return nullptr;
    }
    const std::string payload = src.substr(marker + 7);
    // Base64 gives at most three bytes per four characters, so the payload's length plus one is
    // room enough; a result of 0 bytes, as from an empty payload, counts as failure.
    std::vector<unsigned char> bytes(payload.size() + 1, 0);
    const std::size_t n = zkBase64Decode(payload.c_str(), bytes.data());
    if (n == 0) {
        ZK_ERROR("GuiHtmlBox: base64 decode failed for inline image");
        return nullptr;
    }
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(std::min<std::size_t>(n, INT_MAX)));
    // Passing 1 makes IMG_Load_RW close the stream itself; bytes stays alive until that call
    // returns.
    SDL_Surface* s = rw ? IMG_Load_RW(rw, 1) : nullptr;
    if (!s) {
        ZK_ERROR("GuiHtmlBox: IMG_Load_RW failed for inline image: %s", IMG_GetError());
    }
    return s;
}

// Draws only what overlaps the strip's rows, shifted up by originY: words, list markers, pictures,
// then grid lines, so borders lie on top. Every visible word is rendered and every visible picture
// loaded again on each call.
void GuiHtmlLayout::paint(SDL_Surface* target, int originY) const {
    const int top = originY;
    const int bottom = originY + target->h;
    for (const PositionedRun& run : mRuns) {
        if (!intersectsRows(run.rect, top, bottom) || !run.font) {
            continue;
        }
        const SurfacePtr text(GuiShapedText::render(run.font, run.text, run.color));
        if (text) {
            blit(text.get(), target, run.rect.x, run.rect.y - originY);
        }
    }

    TTF_Font* body = mFonts(FontBody, TTF_STYLE_NORMAL);
    const Uint32 black = SDL_MapRGBA(target->format, GUI_COLOR_BLACK.r, GUI_COLOR_BLACK.g, GUI_COLOR_BLACK.b,
                                     GUI_COLOR_BLACK.a);
    for (const ListMarker& marker : mMarkers) {
        if (!intersectsRows(marker.rect, top, bottom)) {
            continue;
        }
        if (!marker.ordered) {
            // Centred on the whole item, not on its first line.
            SDL_Rect square{marker.rect.x - 15, marker.rect.y + std::max(0, marker.rect.h / 2 - 3) - originY,
                            kBulletSize, kBulletSize};
            SDL_FillRect(target, &square, black);
        } else if (body) {
            // The number sits 4 pixels left of the text indent in the plain body font; with no
            // body font it is not drawn.
            const std::string label = std::to_string(marker.index) + ".";
            const SurfacePtr text(TTF_RenderUTF8_Blended(body, label.c_str(), GUI_COLOR_BLACK));
            if (text) {
                blit(text.get(), target, marker.rect.x - text->w - 4, marker.rect.y - originY);
            }
        }
    }

    for (const PositionedImage& image : mImages) {
        if (!intersectsRows(image.rect, top, bottom)) {
            continue;
        }
        const SurfacePtr picture(loadImageSurface(image.src));
        if (!picture) {
            continue;
        }
        if (picture->w == image.rect.w && picture->h == image.rect.h) {
            blit(picture.get(), target, image.rect.x, image.rect.y - originY);
            continue;
        }
        // Scaled whole first, so that a picture cut by a strip edge looks the same on both sides.
        const SurfacePtr scaled(
            SDL_CreateRGBSurfaceWithFormat(0, image.rect.w, image.rect.h, 32, SDL_PIXELFORMAT_ARGB8888));
        if (scaled) {
            // Blending is off on the source while scaling so its alpha is copied into the empty
            // surface rather than blended onto it, then turned on for the final blit.
            SDL_SetSurfaceBlendMode(picture.get(), SDL_BLENDMODE_NONE);
            SDL_BlitScaled(picture.get(), nullptr, scaled.get(), nullptr);
            SDL_SetSurfaceBlendMode(scaled.get(), SDL_BLENDMODE_BLEND);
            blit(scaled.get(), target, image.rect.x, image.rect.y - originY);
        }
    }

    const Uint32 grey = SDL_MapRGBA(target->format, GRID_COLOR.r, GRID_COLOR.g, GRID_COLOR.b, GRID_COLOR.a);
    for (const SDL_Rect& line : mGridLines) {
        if (intersectsRows(line, top, bottom)) {
            SDL_Rect r{line.x, line.y - originY, line.w, line.h};
            SDL_FillRect(target, &r, grey);
        }
    }
}

// Orders a and b by word, then by code point. A position with run -1 sorts first.
void GuiHtmlLayout::ordered(DocPos& a, DocPos& b) {
    if (b.run < a.run || (b.run == a.run && b.ch < a.ch)) {
        std::swap(a, b);
    }
}

// Nearest word vertically: 0 inside a word's rows, else the gap to its top or bottom row; the
// first exact hit ends the scan, and ties keep the earlier word.
GuiHtmlLayout::DocPos GuiHtmlLayout::docPosAt(int x, int y) const {
    if (mRuns.empty()) {
        return DocPos{};
    }
    std::size_t nearest = 0;
    long long best = LLONG_MAX;
    for (std::size_t i = 0; i < mRuns.size(); ++i) {
        const SDL_Rect& r = mRuns[i].rect;
        const long long d = y < r.y          ? static_cast<long long>(r.y) - y
                            : y >= r.y + r.h ? static_cast<long long>(y) - (r.y + r.h - 1)
                                             : 0;
        if (d < best) {
            best = d;
            nearest = i;
            if (d == 0) {
                break;
            }
        }
    }
    // Among the words of that line (other cells of a table row included), the first that
    // reaches right of the point, else the last.
    const int lineTop = mRuns[nearest].rect.y;
    int chosen = -1;
    for (std::size_t i = 0; i < mRuns.size(); ++i) {
        const SDL_Rect& r = mRuns[i].rect;
        if (r.y != lineTop) {
            continue;
        }
        chosen = static_cast<int>(i);
        if (r.x + r.w > x) {
            break;
        }
    }
    // chosen cannot be -1 here, because the nearest word itself has y lineTop.
    const PositionedRun& run = mRuns[chosen];
    const int count = static_cast<int>(run.charX.size()) - 1;
    const int rx = x - run.rect.x;
    // Returns the first boundary whose code point's midpoint lies right of x: with charX {0, 8,
    // 16} and rx 5, 10 < 8 fails and 10 < 24 holds, so 1. Past the last midpoint, count.
    for (int k = 0; k < count; ++k) {
        if (2 * rx < run.charX[k] + run.charX[k + 1]) {
            return DocPos{chosen, k};
        }
    }
    return DocPos{chosen, count};
}

// Regions are checked in the order they were recorded; the first containing the point wins.
const GuiHtmlLayout::LinkRegion* GuiHtmlLayout::linkAt(int x, int y) const {
    const SDL_Point p{x, y};
    for (const LinkRegion& link : mLinks) {
        if (SDL_PointInRect(&p, &link.rect)) {
            return &link;
        }
    }
    return nullptr;
}

void GuiHtmlLayout::forEachSelectedPiece(DocPos a, DocPos b,
                                         const std::function<void(const SDL_Rect&)>& out) const {
    // If either end is -1 it sorts first, so nothing is reported. The last word is clamped to
    // mRuns and each ch to its word: from {2, 1} to {4, 3} gives word 2 from boundary 1, word 3
    // whole and word 4 up to 3.
    ordered(a, b);
    if (a.run < 0) {
        return;
    }
    const int last = std::min(b.run, static_cast<int>(mRuns.size()) - 1);
    for (int i = a.run; i <= last; ++i) {
        const PositionedRun& run = mRuns[i];
        const int count = static_cast<int>(run.charX.size()) - 1;
        const int from = std::clamp(i == a.run ? a.ch : 0, 0, count);
        const int to = std::clamp(i == b.run ? b.ch : count, 0, count);
        if (to > from) {
            out(SDL_Rect{run.rect.x + run.charX[from], run.rect.y, run.charX[to] - run.charX[from],
                         run.rect.h});
        }
    }
}

// Walks words as forEachSelectedPiece does, with boundaries turning code point indices into byte
// offsets. Mid-line words keep their leading space, so only block and wrap starts need an added
// separator.
std::string GuiHtmlLayout::selectedText(DocPos a, DocPos b) const {
    ordered(a, b);
    std::string out;
    if (a.run < 0) {
        return out;
    }
    const int last = std::min(b.run, static_cast<int>(mRuns.size()) - 1);
    for (int i = a.run; i <= last; ++i) {
        const PositionedRun& run = mRuns[i];
        if (i > a.run) {
            if (run.blockStart) {
                out += '\n';
            } else if (run.wrappedLineStart) {
                out += ' ';
            }
        }
        const std::vector<std::size_t> cuts = boundaries(run.text);
        const int count = static_cast<int>(cuts.size()) - 1;
        const int from = std::clamp(i == a.run ? a.ch : 0, 0, count);
        const int to = std::clamp(i == b.run ? b.ch : count, 0, count);
        if (to > from) {
            out.append(run.text, cuts[from], cuts[to] - cuts[from]);
        }
    }
    return out;
}
