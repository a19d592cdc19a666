/*
 * Tests the HTML parser by turning each parsed document into one line of text with describe and
 * describeRuns, then comparing that line with an expected string for a table of inputs. Other
 * tests call the parser's helpers directly: attribute parsing into a map, entity decoding with
 * whitespace collapsing, and hex colour parsing. Further tests check the fields a block carries
 * over from earlier blocks, and parse a run of pseudo-random bytes. Each table-driven assertion
 * prints its input, so a failing case names itself.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <string>

#include "html/HtmlParser.h"

namespace {

// A document in one line: blocks separated by " | ", each a kind followed by its runs; a run
// is its style marks (b, i, u, #rrggbbaa when not black, @target in a link) and its quoted text.
std::string describeRuns(const std::vector<HtmlRun>& runs) {
    std::string out;
    for (const HtmlRun& r : runs) {
        out += ' ';
        out += r.bold ? "b" : "";
        out += r.italic ? "i" : "";
        out += r.underline ? "u" : "";
        // The colour mark appears only when the run is not opaque black {0,0,0,255}, so plain text
        // stays unmarked; for example {204,0,0,255} prints "#cc0000ff".
        if (r.color.r != 0 || r.color.g != 0 || r.color.b != 0 || r.color.a != 255) {
            char hex[16];
            // A 16-byte buffer holds "#", eight hex digits and the terminating NUL with room to
            // spare; each Uint8 channel is promoted to int and printed as exactly two lowercase
            // digits.
            std::snprintf(hex, sizeof hex, "#%02x%02x%02x%02x", r.color.r, r.color.g, r.color.b, r.color.a);
            out += hex;
        }
        if (!r.href.empty()) {
            out += "@" + r.href;
        }
        // Quotes inside the text are not escaped, so the run text y">z prints as "y">z"; the href
        // case with ">" inside quotes relies on this.
        out += "\"" + r.text + "\"";
    }
    return out;
}

std::string describe(const HtmlDocument& document) {
    std::string out;
    for (const HtmlBlock& b : document) {
        if (!out.empty()) {
            out += " | ";
        }
        // Every block gets a kind prefix first, and then its runs are added, so an image with no
        // runs prints as just IMG(src).
        switch (b.type) {
            case HtmlBlockType::Paragraph:
                out += "P";
                break;
            case HtmlBlockType::Heading:
                out += "H" + std::to_string(b.headingLevel);
                break;
            case HtmlBlockType::ListItem:
                // Gives the list kind plus the item number, such as OL1 or UL2.
                out += (b.ordered ? "OL" : "UL") + std::to_string(b.listIndex);
                break;
            case HtmlBlockType::Image:
                out += "IMG(" + b.imageSrc + ")";
                break;
            // A table prints its border and cellPadding, then each row in braces with each cell's
            // runs in brackets. Because every run begins with a space, a cell closes with " ]",
            // for example T(1,6){[ "A" ][ "B" ]}.
            case HtmlBlockType::Table:
                out +=
                    "T(" + std::to_string(b.table.border) + "," + std::to_string(b.table.cellPadding) + ")";
                for (const HtmlTableRow& row : b.table.rows) {
                    out += "{";
                    for (const HtmlTableCell& cell : row.cells) {
                        out += "[" + describeRuns(cell.runs) + " ]";
                    }
                    out += "}";
                }
                break;
        }
        out += describeRuns(b.runs);
    }
    return out;
}

TEST(HtmlParser, BuildsBlocksAndRuns) {
    // Several expectations fix lenient behaviour rather than browser rules. Text after </h1> stays
    // in an H1 block, and h4 gives a paragraph. Text stranded in a table comes after the table,
    // and a second opened table keeps only its own cells. A style tag closed as "</style >"
    // swallows the rest, and a border too large for int comes out as 2147483647.
    const struct {
        const char* html;
        const char* blocks;
    } cases[] = {
        {"", ""},
        {"<p>Eins</p><p>Zwei</p>", R"(P "Eins" | P "Zwei")"},
        {"Hallo <b>Welt</b>", R"(P "Hallo " b"Welt")"},
        {"<h1>Titel</h1>danach", R"(H1 "Titel" | H1 "danach")"},
        {"<h2>x</h2><p>y<h3>z", R"(H2 "x" | P "y" | H3 "z")"},
        {"<h4>x</h4>", R"(P "x")"},
        {"<p>eins<br>zwei</p>", R"(P "eins" | P "zwei")"},
        {"a<br/>b<BR />c", R"(P "a" | P "b" | P "c")"},
        // Tag and attribute names in any case; a name after a blank is no tag.
        {"<B>fett</B><FONT COLOR=\"#00ff00\">g</FONT>", R"(P b"fett" #00ff00ff"g")"},
        {"< b>x</b>", R"(P "x")"},
        {"a<>b</>c", R"(P "a" "b" "c")"},
        // Entities: one pass, six names, the rest stays.
        {"&amp;lt; &#65; &AMP;", R"(P "&lt; &#65; &AMP;")"},
        {"a &nbsp; \t\n b", R"(P "a b")"},
        {"<b>a</b> <i>b</i>", R"(P b"a" " " i"b")"},
        {"\n\t<p>\n</p>", R"(P " " | P " ")"},
        // Colours.
        {"<font color=\"#cc0000\">r</font>", R"(P #cc0000ff"r")"},
        {"<font color=11223344>r</font>", R"(P #11223344"r")"},
        {"<font color=\"red\">r</font>", R"(P "r")"},
        {"<font color=\"#cc0000\">r<font color=blue>s</font></font>t", R"(P #cc0000ff"r" #cc0000ff"s" "t")"},
        // Links: a nested link without target keeps the outer one.
        {"<a href=\"x\">out<a>in</a>back</a>", R"(P u#0000eeff@x"out" u#0000eeff@x"in" u#0000eeff@x"back")"},
        {"<a>kein Ziel</a>", R"(P u#0000eeff"kein Ziel")"},
        {"<a href=\"x\">1</a><a href='y'>2</a>", R"(P u#0000eeff@x"1" u#0000eeff@y"2")"},
        // Quotes do not protect a ">" inside a value.
        {"<a href=\"x>y\">z</a>", R"(P u#0000eeff@x"y">z")"},
        // Style frames.
        {"<p><b>a<p>b", R"(P b"a" | P b"b")"},
        {"<b>x<i>y</b>z</i>", R"(P b"x" bi"y" "z")"},
        {"</b>x<strong>y</b>z", R"(P "x" b"y" b"z")"},
        {"<em><u>x</u></em>", R"(P iu"x")"},
        // Lists do not nest; br repeats the item number.
        {"<ul><li>x<li>y</ul><ol><li>a<br>b</li>c</ol>",
         R"(UL1 "x" | UL2 "y" | OL1 "a" | OL1 "b" | OL1 "c")"},
        {"<ol><li>a<ul><li>b</ul><li>c</ol>", R"(OL1 "a" | UL1 "b" | UL2 "c")"},
        {"<li>ohne Liste", R"(UL1 "ohne Liste")"},
        // Pictures.
        {"<img src=\"a.png\"><img alt=x>", "IMG(a.png)"},
        {"<p>vor<img src=a.png>nach", R"(P "vor" | IMG(a.png) | P "nach")"},
        {"<img src=\"data:image/png;base64,AA==\"/>", "IMG(data:image/png;base64,AA==)"},
        // Tables.
        {"<table border=\"1\" cellpadding=\"6\"><tr><th>A</th><th>B</th></tr><tr><td>1</td><td>2</td></tr>"
         "</table>",
         R"(T(1,6){[ "A" ][ "B" ]}{[ "1" ][ "2" ]})"},
        {"<table border=1 cellpadding=6><tr><th>A</th><th>B</th></tr><tr><td>1</td><td>2",
         R"(T(1,6){[ "A" ][ "B" ]}{[ "1" ][ "2" ]})"},
        {"<table border=\" 2x\" cellpadding=-3><tr><td>a</th></tr></table>", R"(T(2,-3){[ "a" ]})"},
        // A row still open at the table's end is not part of it.
        {"<table><tr><td>a</td></table>", "T(0,0)"},
        {"<table border=99999999999><tr><td>a</td></tr></table>", R"(T(2147483647,0){[ "a" ]})"},
        {"<table><tr>zwischen<td>c</td></tr></table>", R"(T(0,0){[ "c" ]} | P "zwischen")"},
        {"<table><tr><td>a<td>b</td></tr></table>", R"(T(0,0){[ "b" ]})"},
        {"<table><tr><td>a</td><tr><td>b</td></tr></table>", R"(T(0,0){[ "b" ]})"},
        {"<table><tr><td>a</td></tr><table><tr><td>b</td></tr></table>", R"(T(0,0){[ "b" ]})"},
        {"<table><tr><td><b>x</b> <br>y</td></tr></table>", R"(T(0,0){[ b"x" " " "y" ]})"},
        {"<table><tr></tr><tr><td>a</td></tr></table>", R"(T(0,0){}{[ "a" ]})"},
        {"<table></table>", "T(0,0)"},
        {"<td>x</td><tr>y", R"(P "x" "y")"},
        {"vor<table><tr><td>a</td></tr></table>nach", R"(P "vor" | T(0,0){[ "a" ]} | P "nach")"},
        // Skipped content.
        {"<style>p { x }</style>nach", R"(P "nach")"},
        {"<SCRIPT>if (a<b) x();</Script>nach", R"(P "nach")"},
        {"<style>x</style >alles weg", ""},
        {"<script src=x/>weg", ""},
        {"a<!-- <b>b</b> -->c", R"(P "a" "c")"},
        {"a<!--->c-->d", R"(P "a" "d")"},
        {"a<!-- offen", R"(P "a")"},
        {"a <b", R"(P "a " "<b")"},
        {"<b>a <i", R"(P b"a " b"<i")"},
    };
    // describe output is compared as a whole string, so one wrong mark, quote or separator fails
    // the case.
    for (const auto& c : cases) {
        EXPECT_EQ(describe(HtmlParser::parse(c.html)), c.blocks) << "input: " << c.html;
    }
}

TEST(HtmlParser, BlocksKeepTheStateOfTheirKind) {
    // p sets level 0; a list item keeps the level of a heading before it, as the state says.
    const HtmlDocument doc = HtmlParser::parse("<ol><li>a</ol><p>b<h2>c<li>d");
    // The four blocks are OL1 "a", P "b", H2 "c" and a list item "d". The paragraph at index 1
    // still carries ordered and listIndex 1 from the closed list, while its headingLevel drops to
    // 0. The item at index 3 keeps level 2 from the heading and continues as item 2.
    ASSERT_EQ(doc.size(), 4u);
    EXPECT_EQ(doc[1].type, HtmlBlockType::Paragraph);
    EXPECT_EQ(doc[1].headingLevel, 0);
    EXPECT_TRUE(doc[1].ordered);
    EXPECT_EQ(doc[1].listIndex, 1);
    EXPECT_EQ(doc[3].type, HtmlBlockType::ListItem);
    EXPECT_EQ(doc[3].headingLevel, 2);
    EXPECT_TRUE(doc[3].ordered);
    EXPECT_EQ(doc[3].listIndex, 2);
}

TEST(HtmlParser, ParsesAttributes) {
    using Map = std::map<std::string, std::string>;
    // Names come out lowercased, and a repeated name keeps its last value (x=1 X=2 gives x=2). A
    // value with no name is dropped, and an unclosed quote runs to the end. Values keep entities
    // as written, and no blank is needed between a closing quote and the next name.
    const struct {
        const char* text;
        Map expected;
    } cases[] = {
        {"", {}},
        {" href=\"a b\" CLASS=x  alt", {{"href", "a b"}, {"class", "x"}, {"alt", ""}}},
        {"a = 'q\"' b=", {{"a", "q\""}, {"b", ""}}},
        {"x=1 X=2", {{"x", "2"}}},
        {"=v y", {{"y", ""}}},
        {"s=\"offen", {{"s", "offen"}}},
        {"v=&amp; w=\" roh \"", {{"v", "&amp;"}, {"w", " roh "}}},
        {"a=\"1\"b=2", {{"a", "1"}, {"b", "2"}}},
    };
    for (const auto& c : cases) {
        // A fresh map for each case, so entries from one input cannot carry over into the next
        // comparison.
        Map out;
        HtmlParser::parseAttributes(c.text, out);
        EXPECT_EQ(out, c.expected) << "input: " << c.text;
    }
}

TEST(HtmlParser, DecodesEntitiesAndCollapsesWhitespace) {
    // Only lowercase amp, lt, gt, quot, apos and nbsp followed by ';' are replaced, in a single
    // pass, so "&amp;lt;" yields "&lt;". nbsp becomes a space, and any run of whitespace shrinks
    // to one space, keeping a leading or trailing one.
    const struct {
        const char* raw;
        const char* text;
    } cases[] = {
        {"", ""},
        {"a&amp;b", "a&b"},
        {"&lt;&gt;&quot;&apos;", "<>\"'"},
        {"&amp;lt;", "&lt;"},
        {"&&amp;", "&&"},
        {"&#65; &AMP; &lt &; &foo;", "&#65; &AMP; &lt &; &foo;"},
        {"&nbsp;&nbsp;x", " x"},
        {" \t\r\n a  b \n", " a b "},
        {"&abcdefg;", "&abcdefg;"},  // ten bytes: too long for an entity
        {"x&", "x&"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(HtmlParser::decodeEntitiesAndCollapseWhitespace(c.raw), c.text) << "input: " << c.raw;
    }
}

TEST(HtmlParser, ParsesHexColours) {
    const struct {
        const char* text;
        bool ok;
        SDL_Color color;
    } cases[] = {
        {"#cc0000", true, {204, 0, 0, 255}},
        {"cc0000", true, {204, 0, 0, 255}},
        {"#11223344", true, {0x11, 0x22, 0x33, 0x44}},
        {"#AbCdEf", true, {0xab, 0xcd, 0xef, 255}},
        {"red", false, {}},
        {"#abc", false, {}},
        {"#12345g", false, {}},
        {"", false, {}},
        {"##123456", false, {}},
        {"#1234567", false, {}},
        {" #123456", false, {}},
    };
    for (const auto& c : cases) {
        // out starts as {1,2,3,4}, so for rejected input the check below proves parseHexColor left
        // it untouched. Accepted input is six or eight hex digits in any case with at most one
        // leading '#', and six digits give alpha 255.
        SDL_Color out{1, 2, 3, 4};
        ASSERT_EQ(HtmlParser::parseHexColor(c.text, out), c.ok) << c.text;
        const SDL_Color want = c.ok ? c.color : SDL_Color{1, 2, 3, 4};
        EXPECT_TRUE(out.r == want.r && out.g == want.g && out.b == want.b && out.a == want.a) << c.text;
    }
}

TEST(HtmlParser, ArbitraryBytesGiveADocument) {
    std::string bytes;
    // 7919 is odd and so coprime with 256, so each block of 256 indices yields every byte value
    // once; the 4096 bytes hold each value 16 times in scrambled order.
    for (int i = 0; i < 4096; ++i) {
        bytes.push_back(static_cast<char>((i * 7919) % 256));
    }
    // Ending on an unfinished tag runs the end-of-input path that otherwise turns "<b" into
    // literal text.
    bytes += "<b";
    const HtmlDocument doc = HtmlParser::parse(bytes);
    for (const HtmlBlock& b : doc) {
        for (const HtmlRun& r : b.runs) {
            // These two checks are the invariants expected for any input: no empty run, and no run
            // holding two spaces after collapsing.
            EXPECT_FALSE(r.text.empty());
            EXPECT_EQ(r.text.find("  "), std::string::npos);
        }
    }
}

}  // namespace
