#pragma once
// The model of an HTML subset document: a flat list of blocks in document order, each
// holding runs of uniformly styled text. Built by HtmlParser, laid out by GuiHtmlBox.

#include <SDL.h>

#include <string>
#include <vector>

// One piece of text with one style.
struct HtmlRun {
    std::string text;  // UTF-8, entities decoded, whitespace collapsed
    bool bold = false;
    bool italic = false;
    bool underline = false;
    SDL_Color color{0, 0, 0, 255};
    std::string href;  // link target; empty outside links
};

enum class HtmlBlockType { Paragraph = 0, Heading = 1, ListItem = 2, Image = 3, Table = 4 };

struct HtmlTableCell {
    std::vector<HtmlRun> runs;
};

struct HtmlTableRow {
    std::vector<HtmlTableCell> cells;
};

struct HtmlTableBlock {
    std::vector<HtmlTableRow> rows;
    int border = 0;  // only switches the 1-pixel grid on
    int cellPadding = 0;
};

struct HtmlBlock {
    HtmlBlockType type = HtmlBlockType::Paragraph;
    std::vector<HtmlRun> runs;  // empty for images and tables
    int headingLevel = 0;       // 1 to 3 for headings
    bool ordered = false;       // list items inside an ol
    int listIndex = 0;          // 1-based number of a list item within its list
    std::string imageSrc;       // images: the src attribute as written
    HtmlTableBlock table;
};

using HtmlDocument = std::vector<HtmlBlock>;
