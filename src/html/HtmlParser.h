#pragma once
// Turns a small subset of HTML into an HtmlDocument. It never fails: what it does not know it
// skips or keeps as text, so any bytes give a document.

#include <SDL.h>

#include <array>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "html/HtmlDocument.h"

class HtmlParser {
public:
    static HtmlDocument parse(std::string_view html);

    // Adds lower-case attribute names with their raw values to out; a later attribute of the
    // same name replaces an earlier one.
    static void parseAttributes(std::string_view text, std::map<std::string, std::string>& out);
    // The text form of a piece of character data: the six named entities decoded in one
    // pass, every run of blanks, tabs, CR and LF made one space.
    static std::string decodeEntitiesAndCollapseWhitespace(std::string_view raw);
    // "#rrggbb" or "#rrggbbaa" (the "#" optional, digits of either case); false otherwise.
    static bool parseHexColor(std::string_view text, SDL_Color& out);

private:
    struct InlineStyle {
        bool bold = false;
        bool italic = false;
        bool underline = false;
        SDL_Color color{0, 0, 0, 255};
        std::string href;
    };
    struct StyleFrame {
        int tag;  // index into kStyleTags
        InlineStyle restore;
    };

    explicit HtmlParser(HtmlDocument& document) : mDocument(document) {}
    void run(std::string_view html);
    // Handles the tag whose inside is given; returns where scanning goes on (after a skipped
    // style or script element, or pos unchanged).
    std::size_t handleTag(std::string_view html, std::string_view inside, std::size_t pos);
    void openTag(const std::string& name, std::string_view attributes);
    void closeTag(const std::string& name);
    void openStyle(int tag);
    void closeStyle(int tag);
    void addText(std::string_view raw);
    void endBlock();
    void finish();

    HtmlDocument& mDocument;
    InlineStyle mStyle;
    std::vector<StyleFrame> mFrames;
    // How many frames of each style tag are open, so a closing tag without a matching frame
    // costs nothing: deeply unbalanced input stays linear.
    std::array<int, 7> mOpenFrames{};
    std::vector<HtmlRun> mPending;
    HtmlBlockType mKind = HtmlBlockType::Paragraph;
    int mHeadingLevel = 0;
    bool mOrdered = false;
    int mListIndex = 0;
    bool mListOrdered = false;
    int mItemCounter = 0;
    bool mInTable = false;
    bool mInRow = false;
    bool mInCell = false;
    HtmlTableBlock mTable;
    HtmlTableRow mRow;
    HtmlTableCell mCell;
};
