/*
 * Turns HTML text into an HtmlDocument with a single left-to-right scan. run splits the input into
 * text, comments and tags; handleTag sends each tag to openTag or closeTag. Inline style tags push
 * the current style onto a frame stack and pop it on close, so each text run copies the style in
 * force. Text gathers in a pending list until a block tag or the end calls endBlock to flush it as
 * one block. Table tags fill a table, row and cell held in members, and finish flushes whatever is
 * still open.
 */
#include "html/HtmlParser.h"

#include <algorithm>
#include <climits>
#include <utility>

namespace {

// The inline style tags; their position is the frame's tag index.
constexpr std::string_view kStyleTags[] = {"b", "strong", "i", "em", "u", "font", "a"};
enum { TAG_B, TAG_STRONG, TAG_I, TAG_EM, TAG_U, TAG_FONT, TAG_A };

// Links get this colour and an underline, and runs inside a link inherit both until the link's
// frame is popped.
constexpr SDL_Color LINK_COLOR{0, 0, 238, 255};

// Whitespace inside tags, including vertical tab and form feed; isTextSpace leaves those two out,
// so a vertical tab in text is kept as a character.
bool isTagSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool isTextSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

char asciiLower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

std::string lowerCased(std::string_view s) {
    std::string out(s);
    for (char& c : out) {
        c = asciiLower(c);
    }
    return out;
}

// A linear search of seven names; -1 marks a tag that is not an inline style.
int styleTagIndex(const std::string& name) {
    for (int i = 0; i < static_cast<int>(std::size(kStyleTags)); ++i) {
        if (kStyleTags[i] == name) {
            return i;
        }
    }
    return -1;
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

// atoi's reading (leading whitespace, optional sign, digits, else 0), clamped to int instead
// of overflowing.
int attributeNumber(const std::map<std::string, std::string>& attributes, const char* name) {
    // A missing attribute and one with no digits both read as 0.
    const auto it = attributes.find(name);
    if (it == attributes.end()) {
        return 0;
    }
    const std::string& s = it->second;
    std::size_t i = 0;
    while (i < s.size() && isTagSpace(s[i])) {
        ++i;
    }
    bool negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
        negative = s[i] == '-';
        ++i;
    }
    long long value = 0;
    for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i) {
        // The cap of INT_MAX + 1 keeps long digit strings from overflowing and still lets
        // "-2147483648" reach INT_MIN. "99999999999" stops at 2147483648 and is clamped to
        // INT_MAX.
        value = std::min<long long>(value * 10 + (s[i] - '0'), static_cast<long long>(INT_MAX) + 1);
    }
    value = negative ? -value : value;
    return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

// Where "</name>" (any case) begins at or after pos, or npos.
std::size_t findClosingTag(std::string_view html, const std::string& name, std::size_t pos) {
    for (std::size_t lt = html.find('<', pos); lt != std::string_view::npos; lt = html.find('<', lt + 1)) {
        const std::string_view rest = html.substr(lt + 1);
        // This matches only the exact form "</name>", with no space before ">". For "script", rest
        // must hold at least 8 bytes, with "/" first and ">" at index 7.
        if (rest.size() < name.size() + 2 || rest[0] != '/' || rest[name.size() + 1] != '>') {
            continue;
        }
        if (lowerCased(rest.substr(1, name.size())) == name) {
            return lt;
        }
    }
    return std::string_view::npos;
}

}  // namespace

HtmlDocument HtmlParser::parse(std::string_view html) {
    HtmlDocument document;
    HtmlParser parser(document);
    parser.run(html);
    return document;
}

void HtmlParser::run(std::string_view html) {
    std::size_t pos = 0;
    while (pos < html.size()) {
        if (html[pos] != '<') {
            const std::size_t lt = std::min(html.find('<', pos), html.size());
            addText(html.substr(pos, lt - pos));
            pos = lt;
            continue;
        }
        // A comment is skipped up to and including "-->", or to the end of the input if it is
        // never closed.
        if (html.substr(pos + 1).starts_with("!--")) {
            const std::size_t end = html.find("-->", pos + 4);
            pos = end == std::string_view::npos ? html.size() : end + 3;
            continue;
        }
        // Quotes do not protect a ">" inside an attribute value.
        const std::size_t gt = html.find('>', pos + 1);
        if (gt == std::string_view::npos) {
            // A "<" with no later ">" is kept as text together with everything after it.
            addText(html.substr(pos));
            break;
        }
        pos = handleTag(html, html.substr(pos + 1, gt - pos - 1), gt + 1);
    }
    finish();
}

std::size_t HtmlParser::handleTag(std::string_view html, std::string_view inside, std::size_t pos) {
    bool closing = false;
    // Text such as "/p" closes the tag and "br/" opens it: both slashes are removed before the
    // name is read.
    if (!inside.empty() && inside.front() == '/') {
        closing = true;
        inside.remove_prefix(1);
    }
    if (!inside.empty() && inside.back() == '/') {
        inside.remove_suffix(1);
    }
    std::size_t nameEnd = 0;
    while (nameEnd < inside.size() && !isTagSpace(inside[nameEnd])) {
        ++nameEnd;
    }
    // The tag is dropped when no name follows "<" at once, as in "<>" or "< p>".
    if (nameEnd == 0) {
        return pos;
    }
    const std::string name = lowerCased(inside.substr(0, nameEnd));
    if (closing) {
        closeTag(name);
        return pos;
    }
    if (name == "style" || name == "script") {
        // Their content is not text; without its own closing tag the rest of the input goes.
        const std::size_t end = findClosingTag(html, name, pos);
        // The skip lands just past the closing tag. For script, end + 6 + 3 steps over the nine
        // bytes of "</script>".
        return end == std::string_view::npos ? html.size() : end + name.size() + 3;
    }
    openTag(name, inside.substr(nameEnd));
    return pos;
}

void HtmlParser::openTag(const std::string& name, std::string_view attributeText) {
    const int styleTag = styleTagIndex(name);
    if (styleTag >= 0) {
        // A frame is pushed before the style changes, so the close restores exactly the style that
        // was in force before this tag.
        openStyle(styleTag);
        std::map<std::string, std::string> attributes;
        switch (styleTag) {
            case TAG_B:
            case TAG_STRONG:
                mStyle.bold = true;
                break;
            case TAG_I:
            case TAG_EM:
                mStyle.italic = true;
                break;
            case TAG_U:
                mStyle.underline = true;
                break;
            case TAG_FONT: {
                parseAttributes(attributeText, attributes);
                const auto color = attributes.find("color");
                if (color != attributes.end()) {
                    // An invalid colour leaves out untouched, so the run keeps the colour it
                    // inherited.
                    parseHexColor(color->second, mStyle.color);
                }
                break;
            }
            case TAG_A: {
                mStyle.color = LINK_COLOR;
                mStyle.underline = true;
                parseAttributes(attributeText, attributes);
                const auto href = attributes.find("href");
                if (href != attributes.end()) {
                    mStyle.href = href->second;
                }
                break;
            }
        }
        return;
    }
    if (name == "p") {
        // Each block tag first flushes the pending text, so that text belongs to the block kind
        // set earlier and not to this one.
        endBlock();
        mKind = HtmlBlockType::Paragraph;
        mHeadingLevel = 0;
    } else if (name == "h1" || name == "h2" || name == "h3") {
        endBlock();
        mKind = HtmlBlockType::Heading;
        // name[1] is the digit character, so "h2" gives level 2.
        mHeadingLevel = name[1] - '0';
    } else if (name == "ul" || name == "ol") {
        endBlock();
        mListOrdered = name == "ol";
        // Opening a list restarts the numbering, so the first li after it gets listIndex 1.
        mItemCounter = 0;
    } else if (name == "li") {
        endBlock();
        mKind = HtmlBlockType::ListItem;
        // Ordered-ness is copied when the item opens, so a later ol or ul does not change items
        // already made.
        mOrdered = mListOrdered;
        mListIndex = ++mItemCounter;
    } else if (name == "br") {
        // br only flushes the text. In "a<br>b" inside a p, each side becomes its own block of the
        // same kind.
        endBlock();
    } else if (name == "img") {
        endBlock();
        std::map<std::string, std::string> attributes;
        parseAttributes(attributeText, attributes);
        const auto src = attributes.find("src");
        if (src != attributes.end()) {
            HtmlBlock image;
            image.type = HtmlBlockType::Image;
            image.imageSrc = src->second;
            // An img without src adds nothing. The flush above puts earlier text ahead of the
            // image in document order.
            mDocument.push_back(std::move(image));
        }
    } else if (name == "table") {
        endBlock();
        std::map<std::string, std::string> attributes;
        parseAttributes(attributeText, attributes);
        mTable = HtmlTableBlock{};
        mTable.border = attributeNumber(attributes, "border");
        mTable.cellPadding = attributeNumber(attributes, "cellpadding");
        mRow = HtmlTableRow{};
        mCell = HtmlTableCell{};
        mInTable = true;
        mInRow = false;
        mInCell = false;
    } else if (name == "tr") {
        // A tr outside a table, or a td outside a row, is ignored.
        if (mInTable) {
            // An unfinished row goes, with its open cell.
            mRow = HtmlTableRow{};
            mCell = HtmlTableCell{};
            mInRow = true;
            mInCell = false;
        }
    } else if (name == "td" || name == "th") {
        if (mInRow) {
            mCell = HtmlTableCell{};
            mInCell = true;
        }
    }
}

void HtmlParser::closeTag(const std::string& name) {
    const int styleTag = styleTagIndex(name);
    if (styleTag >= 0) {
        closeStyle(styleTag);
    } else if (name == "p" || name == "h1" || name == "h2" || name == "h3" || name == "li") {
        endBlock();
    } else if (name == "td" || name == "th") {
        // The cell joins the row only when it closes or at finish, so a cell dropped by a new tr
        // is lost.
        if (mInCell) {
            mRow.cells.push_back(std::move(mCell));
            mCell = HtmlTableCell{};
            mInCell = false;
        }
    } else if (name == "tr") {
        if (mInRow) {
            mTable.rows.push_back(std::move(mRow));
            mRow = HtmlTableRow{};
            mInRow = false;
        }
    } else if (name == "table") {
        if (mInTable) {
            HtmlBlock table;
            table.type = HtmlBlockType::Table;
            table.table = std::move(mTable);
            mDocument.push_back(std::move(table));
            mTable = HtmlTableBlock{};
            mInTable = false;
        }
    }
}

void HtmlParser::openStyle(int tag) {
    mFrames.push_back(StyleFrame{tag, mStyle});
    ++mOpenFrames[tag];
}

void HtmlParser::closeStyle(int tag) {
    // The counter shows whether a matching frame exists, so an unmatched close does nothing and
    // needs no scan. When it is above zero, the loop below is sure to find that frame before the
    // stack empties.
    if (mOpenFrames[tag] == 0) {
        return;
    }
    // Closing an outer tag also ends every frame opened inside it.
    while (true) {
        StyleFrame frame = std::move(mFrames.back());
        mFrames.pop_back();
        --mOpenFrames[frame.tag];
        if (frame.tag == tag) {
            mStyle = std::move(frame.restore);
            return;
        }
    }
}

void HtmlParser::addText(std::string_view raw) {
    // Whitespace collapses only within this one piece of text. "a <b> b</b>" gives the runs "a "
    // and " b", and text made only of whitespace becomes a single-space run.
    std::string text = decodeEntitiesAndCollapseWhitespace(raw);
    if (text.empty()) {
        return;
    }
    HtmlRun run;
    run.text = std::move(text);
    run.bold = mStyle.bold;
    run.italic = mStyle.italic;
    run.underline = mStyle.underline;
    run.color = mStyle.color;
    run.href = mStyle.href;
    (mInCell ? mCell.runs : mPending).push_back(std::move(run));
}

void HtmlParser::endBlock() {
    // Without pending text no block is made, so a run of block tags such as "<p><p>" leaves no
    // empty blocks.
    if (mPending.empty()) {
        return;
    }
    HtmlBlock block;
    block.type = mKind;
    block.runs = std::move(mPending);
    block.headingLevel = mHeadingLevel;
    block.ordered = mOrdered;
    block.listIndex = mListIndex;
    mDocument.push_back(std::move(block));
    // The moved-from vector is cleared because its state after the move is not specified.
    mPending.clear();
}

void HtmlParser::finish() {
    // An unclosed cell, row and table are closed from the inside out, so unfinished tables still
    // appear. Pending text is flushed last and lands after the table.
    if (mInCell) {
        mRow.cells.push_back(std::move(mCell));
        mInCell = false;
    }
    if (mInRow) {
        mTable.rows.push_back(std::move(mRow));
        mInRow = false;
    }
    if (mInTable) {
        HtmlBlock table;
        table.type = HtmlBlockType::Table;
        table.table = std::move(mTable);
        mDocument.push_back(std::move(table));
        mInTable = false;
    }
    endBlock();
}

void HtmlParser::parseAttributes(std::string_view text, std::map<std::string, std::string>& out) {
    std::size_t i = 0;
    const std::size_t n = text.size();
    auto skipSpace = [&] {
        while (i < n && isTagSpace(text[i])) {
            ++i;
        }
    };
    while (true) {
        skipSpace();
        if (i >= n) {
            return;
        }
        const std::size_t nameStart = i;
        // Each pass consumes at least one byte, either a name byte or the "=", so the loop always
        // ends.
        while (i < n && text[i] != '=' && !isTagSpace(text[i])) {
            ++i;
        }
        std::string name = lowerCased(text.substr(nameStart, i - nameStart));
        skipSpace();
        std::string value;
        if (i < n && text[i] == '=') {
            ++i;
            skipSpace();
            if (i < n && (text[i] == '"' || text[i] == '\'')) {
                const char quote = text[i++];
                // An unclosed quote takes the rest of the text. For `href = 'a b' x`, href gets "a
                // b" and x gets an empty value.
                const std::size_t end = std::min(text.find(quote, i), n);
                value = text.substr(i, end - i);
                i = std::min(end + 1, n);
            } else {
                const std::size_t valueStart = i;
                while (i < n && !isTagSpace(text[i])) {
                    ++i;
                }
                value = text.substr(valueStart, i - valueStart);
            }
        }
        // A value without a name, as in "=x", is read and then thrown away.
        if (!name.empty()) {
            out[std::move(name)] = std::move(value);
        }
    }
}

std::string HtmlParser::decodeEntitiesAndCollapseWhitespace(std::string_view raw) {
    static constexpr std::pair<std::string_view, char> kEntities[] = {
        {"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}, {"&quot;", '"'}, {"&apos;", '\''}, {"&nbsp;", ' '},
    };
    // An entity is at most 9 bytes long, "&" and ";" included.
    constexpr std::size_t kMaxEntity = 9;
    std::string out;
    out.reserve(raw.size());
    bool afterSpace = false;
    auto put = [&](char c) {
        if (isTextSpace(c)) {
            if (!afterSpace) {
                out.push_back(' ');
            }
            afterSpace = true;
        } else {
            out.push_back(c);
            afterSpace = false;
        }
    };
    std::size_t i = 0;
    while (i < raw.size()) {
        if (raw[i] == '&') {
            // The ";" must lie within 9 bytes of "&", counting both. A longer or unknown entity is
            // copied byte by byte, starting with its "&".
            const std::size_t semicolon = raw.substr(0, i + kMaxEntity).find(';', i + 1);
            if (semicolon != std::string_view::npos) {
                const std::string_view entity = raw.substr(i, semicolon - i + 1);
                bool known = false;
                for (const auto& [name, replacement] : kEntities) {
                    if (entity == name) {
                        // A decoded entity goes through put as well, so "&nbsp;" next to a space
                        // collapses into one space.
                        put(replacement);
                        known = true;
                        break;
                    }
                }
                if (known) {
                    i = semicolon + 1;
                    continue;
                }
            }
        }
        put(raw[i]);
        ++i;
    }
    return out;
}

bool HtmlParser::parseHexColor(std::string_view text, SDL_Color& out) {
    if (!text.empty() && text.front() == '#') {
        text.remove_prefix(1);
    }
    if (text.size() != 6 && text.size() != 8) {
        return false;
    }
    Uint8 channels[4] = {0, 0, 0, 255};
    // Three or four channels are read, and alpha stays 255 without the last pair. "#ff8000" gives
    // 255, 128, 0, 255.
    for (std::size_t k = 0; k < text.size() / 2; ++k) {
        const int high = hexDigit(text[2 * k]);
        const int low = hexDigit(text[2 * k + 1]);
        if (high < 0 || low < 0) {
            return false;
        }
        channels[k] = static_cast<Uint8>(high * 16 + low);
    }
    // out is written only after every digit is valid, so on failure it keeps its earlier value.
    out = SDL_Color{channels[0], channels[1], channels[2], channels[3]};
    return true;
}
