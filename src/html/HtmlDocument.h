#pragma once
// The model of an HTML subset document: a flat list of blocks in document order, each
// holding runs of uniformly styled text. Built by HtmlParser, laid out by GuiHtmlBox.

#include <SDL.h>

#include <string>
#include <vector>

/// One piece of text with one style.
struct HtmlRun {
    std::string text;  ///< UTF-8, entities decoded, whitespace collapsed.
    /// Bold (b, strong), italic (i, em) and underlined (u, and links).
    /// @{
    bool bold = false;
    bool italic = false;
    bool underline = false;
    /// @}
    SDL_Color color{0, 0, 0, 255};  ///< Text colour: black, a font color, or blue in links.
    std::string href;               ///< Link target; empty outside links.
};

/// What an HtmlBlock holds.
enum class HtmlBlockType {
    Paragraph = 0,  ///< Text of a p, or text before any block element.
    Heading = 1,    ///< Text of an h1, h2 or h3 (HtmlBlock::headingLevel).
    ListItem = 2,   ///< Text of an li, with a bullet or a number.
    Image = 3,      ///< An img (HtmlBlock::imageSrc).
    Table = 4       ///< A table (HtmlBlock::table).
};

/// A td or th: its text, wrapped within the cell.
struct HtmlTableCell {
    std::vector<HtmlRun> runs;  ///< The cell's text in document order.
};

/// A tr of a table.
struct HtmlTableRow {
    std::vector<HtmlTableCell> cells;  ///< The row's cells from left to right.
};

/// A table: rows of cells, with the table's border and cellpadding attributes.
struct HtmlTableBlock {
    std::vector<HtmlTableRow> rows;  ///< The rows from top to bottom.
    int border = 0;                  ///< Above 0: a 1-pixel grey grid; the width is not used.
    int cellPadding = 0;             ///< Pixels between a cell's edges and its text.
};

/// One block of the document: a paragraph, heading, list item, picture or table.
struct HtmlBlock {
    /// What the block holds.
    HtmlBlockType type = HtmlBlockType::Paragraph;
    /// The text; empty for images and tables.
    std::vector<HtmlRun> runs;
    /// 1 to 3 for headings.
    int headingLevel = 0;
    /// List items inside an ol: numbered, not bulleted.
    bool ordered = false;
    /// 1-based number of a list item within its list.
    int listIndex = 0;
    /// Images: the src attribute as written (a file path or a base64 data address).
    std::string imageSrc;
    /// Tables: the rows and cells.
    HtmlTableBlock table;
};

/// A parsed document: its blocks in document order, as GuiHtmlBox::document returns them.
using HtmlDocument = std::vector<HtmlBlock>;
