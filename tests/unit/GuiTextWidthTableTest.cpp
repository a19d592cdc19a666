// The width table against SDL_ttf itself, the oracle: every gallery text, random texts of
// the characters the table answers, and random texts of anything at all.

#include <gtest/gtest.h>

#include <SDL_ttf.h>

#include <random>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "demo/Demo.h"
#include "demo/Gallery.h"
#include "engine/GuiTextWidthTable.h"
#include "engine/GuiShapedText.h"

using namespace testing_support;

namespace {

// Reference width straight from SDL_ttf; 0 when TTF_SizeUTF8 fails.
int sdlWidth(TTF_Font* font, const std::string& text) {
    int w = 0;
    int h = 0;
    return TTF_SizeUTF8(font, text.c_str(), &w, &h) == 0 ? w : 0;
}

// As the controls measure: text with characters the font lacks or right-to-left text goes
// through the run path, everything else is TTF_SizeUTF8 itself.
int drawnWidth(TTF_Font* font, const std::string& text) {
    int w = 0;
    int h = 0;
    // 0 when GuiShapedText::size reports failure.
    return GuiShapedText::size(font, text, w, h) ? w : 0;
}

// Encodes one code point as 1 to 4 UTF-8 bytes by range. For example, 0xE4 becomes 0xC0 | 3 = C3
// followed by 0x80 | 0x24 = A4.
void appendUtf8(std::string& s, char32_t cp) {
    if (cp < 0x80) {
        s += static_cast<char>(cp);
    } else if (cp < 0x800) {
        s += static_cast<char>(0xC0 | (cp >> 6));
        s += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        s += static_cast<char>(0xE0 | (cp >> 12));
        s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        s += static_cast<char>(0xF0 | (cp >> 18));
        s += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

class TextWidthTableTest : public WindowTest {
protected:
    // The table for the default font, fetched anew on each call; the tests change the font's state
    // between calls.
    GuiTextWidthTable& table() { return GuiTextWidthTable::forFont(GuiDefaultFont); }
    // Checks every text against SDL_ttf; returns how many the table answered itself.
    int expectSdlWidths(const std::vector<std::string>& texts) {
        int fromTable = 0;
        for (const std::string& t : texts) {
            fromTable += table().fromTable(t) ? 1 : 0;
            // Every text is compared with the controls' own measurement, whether or not the table
            // answered it.
            EXPECT_EQ(table().width(t), drawnWidth(GuiDefaultFont, t)) << '"' << t << '"';
        }
        return fromTable;
    }
    // Code points of the table's ranges that the default font has glyphs for.
    std::vector<char32_t> plainCodepoints() {
        // Scans 0x20 to 0x25FF and keeps a code point only if the face has a glyph for it (index
        // not 0) and the table answers it alone.
        std::vector<char32_t> cps;
        for (char32_t cp = 0x20; cp < 0x2600; ++cp) {
            std::string s;
            appendUtf8(s, cp);
            if (FT_Get_Char_Index(GuiDefaultFace, cp) != 0 && table().fromTable(s)) {
                cps.push_back(cp);
            }
        }
        return cps;
    }
};

TEST_F(TextWidthTableTest, EveryGalleryTextMeasuresAsSdlTtfDoes) {
    std::vector<std::string> texts = {
        "Eintrag LAST",
        "Apfel",
        "Banane",
        "Birne",
        "Erdbeere",
        "Himbeere",
        "Kirsche",
        "Kiwi",
        "Mango",
        "Orange",
        "Pfirsich",
        "Zitrone",
        "Ananas",
        "Aprikose",
        "Brombeere",
        "Heidelbeere",
        "Honigmelone",
        "Wassermelone",
        "Traube",
        "Feige",
        "Granatapfel",
        "Suche: bee",
        "Bereit",
        "quorvin Demo",
        "Datei",
        "Bearbeiten",
        "Dialoge",
        "Hilfe",
        "Neu",
        "Öffnen...",
        "Zuletzt verwendet",
        "Speichern...",
        "Beenden",
        "Rückgängig",
        "Wiederholen",
        "Erweitert",
        "Datei öffnen... (F7)",
        "Datei öffnen, nur .png...",
        "Datei speichern... (F8)",
        "Farbe wählen... (F9)",
        "Testdialog... (F3)",
        "Meldung: Information, OK",
        "Meldung: Warnung, Enter bricht ab",
        "Meldung: Frage, Ja/Nein",
        "Meldung: Fehler, Ja/Nein/Abbrechen",
        "Meldung: im Vordergrund",
        "Eingabe...",
        "Eingabe, mehrzeilig...",
        "Didel 1",
        "Zähler ++",
        "Checkboxen & Radiobuttons",
        "Panel & Sizer",
        "ComboBox",
        "Slider & SpinBox",
        "Gauges & Labels",
        "Liste (GuiListCtrl)",
        "Suche (GuiSearchCtrl)",
        "Bildanzeige (GuiImagePanel)",
        "Scrollbares Panel (GuiScrolledPanel)",
        "Textfelder (GuiTextCtrl)",
        "Notizbuch (GuiNotebook)",
        "Geteiltes Fenster (GuiSplitterWindow)",
        "Ereignisse (GuiTextCtrl, schreibgeschützt)",
        "GuiCairoPanel (Custom Drawing)",
        "TreeListCtrl (GuiTreeListCtrl)",
        "PropertyGrid",
        "HTML-Anzeige (GuiHtmlBox)",
        "Überschrift 1",
        "Bericht.docx",
        "Word-Dokument",
        "2,1 MB",
        "Größe",
        "quorvin Demo - GuiNotebook-Beispiel",
        "Donaudampfschifffahrtsgesellschaftskapitänswitwenrentenversicherungsanstaltsbeamtenausbildungs",
        "»Hallo Wel«",
        "Grenzwert:",
        "Passwort:",
        "Linke Seite",
        "Rechte Seite",
        "Zelle 1",
        "Oben",
        "Unten"};
    // Adds numbered entries from "Eintrag 0" to "Eintrag 9999".
    for (int i = 0; i < 10000; ++i) {
        texts.push_back("Eintrag " + std::to_string(i));
    }
    // And whatever the gallery's controls carry: names, tooltips and values.
    Gallery gallery(aw);
    // Reads the names, tooltips and value texts of root's children once the Gallery is built; a
    // value is added only when getValueText succeeds.
    for (GuiObject* child : root->mChildren) {
        std::string value;
        texts.push_back(child->mName);
        texts.push_back(child->mTooltipText);
        if (child->getValueText(value)) {
            texts.push_back(value);
        }
    }
    const int fromTable = expectSdlWidths(texts);
    // More than 90% must come from the table, in integer arithmetic; for example, of 11000 texts,
    // more than 9900.
    EXPECT_GT(fromTable, static_cast<int>(texts.size()) * 9 / 10);
}

TEST_F(TextWidthTableTest, RandomTextsOfPlainCharactersComeFromTheTableExactly) {
    const std::vector<char32_t> cps = plainCodepoints();
    // At least 191 code points: printable ASCII plus most of Latin-1.
    ASSERT_GT(cps.size(), 190u);  // ASCII and Latin-1 at least
    // A fixed seed makes the texts the same on every run.
    std::mt19937 rng(13);
    std::vector<std::string> texts;
    for (int i = 0; i < 30000; ++i) {
        std::string s;
        const int n = 1 + static_cast<int>(rng() % 30);
        for (int k = 0; k < n; ++k) {
            // Mostly ASCII, as labels are, but every other plain character too.
            appendUtf8(s, rng() % 4 != 0 ? char32_t(0x20 + rng() % 95) : cps[rng() % cps.size()]);
        }
        texts.push_back(s);
    }
    // Here the table must answer every text itself, not just match the width.
    EXPECT_EQ(expectSdlWidths(texts), static_cast<int>(texts.size()));
}

TEST_F(TextWidthTableTest, RandomTextsOfAnythingMeasureAsSdlTtfDoes) {
    std::mt19937 rng(7);
    // Hand-picked texts are checked first, then 5000 random ones.
    std::vector<std::string> texts = {"e\xCC\x81",
                                      "a\xC2\xAD"
                                      "b",
                                      "\xE2\x80\x8B",
                                      "tab\there",
                                      "\xF0\x9F\x98\x80",
                                      "\xC3",
                                      "\xC0\xAF",
                                      "\xED\xA0\x80",
                                      "\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D",
                                      " "};
    for (int i = 0; i < 5000; ++i) {
        std::string s;
        const int n = 1 + static_cast<int>(rng() % 12);
        for (int k = 0; k < n; ++k) {
            switch (rng() % 4) {
                case 0:
                    // NUL is excluded because TTF_SizeUTF8 receives c_str() and would stop at the
                    // first NUL, measuring less than the string holds.
                    s += static_cast<char>(1 + rng() % 255);  // any byte but NUL, valid or not
                    break;
                case 1:
                    // Combining marks U+0300 to U+036F.
                    appendUtf8(s, char32_t(0x300 + rng() % 0x70));  // combining marks
                    break;
                default:
                    // Any code point from 1 to 0x3000, whether or not the font has it.
                    appendUtf8(s, char32_t(1 + rng() % 0x3000));
                    break;
            }
        }
        texts.push_back(s);
    }
    // The count is ignored: only the widths must agree here.
    expectSdlWidths(texts);
}

TEST_F(TextWidthTableTest, StylesKerningAndHintingTheTableDoesNotKnowGoToSdlTtf) {
    const std::string text = "AVATAR To Wasserwaage";
    // Precondition: with default settings the table answers this text.
    ASSERT_TRUE(table().fromTable(text));
    // SDL_ttf's shaping keeps kerning the classic table even when asked not to.
    TTF_SetFontKerning(GuiDefaultFont, 0);
    // Kerning off is a state the table does not know, so it declines and the width comes from
    // SDL_ttf.
    EXPECT_FALSE(table().fromTable(text));
    EXPECT_EQ(table().width(text), sdlWidth(GuiDefaultFont, text));
    TTF_SetFontKerning(GuiDefaultFont, 1);
    // Bold and italic each make the table decline; the style is reset to normal after each one so
    // the next case starts plain.
    for (int style : {TTF_STYLE_BOLD, TTF_STYLE_ITALIC}) {
        TTF_SetFontStyle(GuiDefaultFont, style);
        EXPECT_FALSE(table().fromTable(text));
        EXPECT_EQ(table().width(text), sdlWidth(GuiDefaultFont, text));
        TTF_SetFontStyle(GuiDefaultFont, TTF_STYLE_NORMAL);
    }
    TTF_SetFontHinting(GuiDefaultFont, TTF_HINTING_NONE);
    EXPECT_FALSE(table().fromTable(text));
    EXPECT_EQ(table().width(text), sdlWidth(GuiDefaultFont, text));
    TTF_SetFontHinting(GuiDefaultFont, TTF_HINTING_NORMAL);
    // Once hinting is restored, the table answers again.
    EXPECT_TRUE(table().fromTable(text));
    // A table first used while the font was bold still serves the font once it is plain.
    GuiTextWidthTable::setFace(GuiDefaultFont, GuiDefaultFace);
    TTF_SetFontStyle(GuiDefaultFont, TTF_STYLE_BOLD);
    EXPECT_EQ(table().width(text), sdlWidth(GuiDefaultFont, text));
    TTF_SetFontStyle(GuiDefaultFont, TTF_STYLE_NORMAL);
    EXPECT_TRUE(table().fromTable(text));
}

TEST_F(TextWidthTableTest, AFontWithoutFaceOrWithAFaceOfAnotherSizeIsMeasuredBySdlTtf) {
    TTF_Font* big = GuiOpenFontAtSize(30);
    ASSERT_NE(big, nullptr);
    // A font given no face is never answered from the table.
    EXPECT_FALSE(GuiTextWidthTable::forFont(big).fromTable("AVATAR"));
    EXPECT_EQ(GuiTextWidthTable::forFont(big).width("AVATAR"), sdlWidth(big, "AVATAR"));
    // The default face is 14 pixels high: the self-check finds that it does not fit.
    GuiTextWidthTable::setFace(big, GuiDefaultFace);
    // Associating the 14 px face with the 30 px font fails the table's check, so it still defers
    // to SDL_ttf.
    EXPECT_FALSE(GuiTextWidthTable::forFont(big).fromTable("AVATAR"));
    EXPECT_EQ(GuiTextWidthTable::forFont(big).width("AVATAR Wasserwaage"),
              sdlWidth(big, "AVATAR Wasserwaage"));
    // The table is dropped for big before TTF_CloseFont frees the font.
    GuiTextWidthTable::forgetFont(big);
    TTF_CloseFont(big);
}

}  // namespace
