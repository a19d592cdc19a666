/*
 * Checks the German catalog that is compiled in and registered before main runs. It also checks
 * that GuiTr hands back its own argument pointer when a lookup misses, and that the language can
 * be set through GuiSetLanguage or read from LANG and LC_ALL. Each test opens a ScopedLanguageEnv
 * before it changes the language or the environment.
 */
#include <gtest/gtest.h>

#include <string>

#include "MoTestSupport.h"
#include "i18n/GuiEmbeddedCatalog.h"
#include "i18n/GuiTranslation.h"
#include "zentak/Translation.h"

using namespace testing_support;

namespace {

TEST(GuiTranslation, BuiltinGermanCatalogIsRegisteredBeforeMain) {
    EXPECT_TRUE(gBuiltinCatalogsRegistered);
    ScopedLanguageEnv env;
    GuiSetLanguage("de_DE");
    const struct {
        const char* id;
        const char* de;
    } cases[] = {
        {"Yes", "Ja"},
        {"No", "Nein"},
        {"OK", "OK"},
        {"Cancel", "Abbrechen"},
        {"Open",
         "\xC3\x96"
         "ffnen"},
        {"Save", "Speichern"},
        {"Hex:", "Hex:"},
        {"Cannot read directory:", "Verzeichnis kann nicht gelesen werden:"},
        {"Directory not found:", "Verzeichnis nicht gefunden:"},
        {"File not found.", "Datei nicht gefunden."},
        {"Please enter a file name.", "Bitte einen Dateinamen eingeben."},
        {"Please select a file.", "Bitte eine Datei ausw\xC3\xA4hlen."},
        {"The file already exists. Click \"Save\" again to overwrite it.",
         "Datei existiert bereits - nochmal auf \"Speichern\" klicken zum \xC3\x9c"
         "berschreiben."},
        {"This is a folder, not a file name.", "Das ist ein Ordner, kein Dateiname."},
    };
    for (const auto& c : cases) {
        // STREQ compares contents, since the translation is a different string from the id.
        EXPECT_STREQ(GuiTr(c.id), c.de) << c.id;
    }
}

TEST(GuiTranslation, FallsBackToItsArgument) {
    ScopedLanguageEnv env;
    GuiSetLanguage("de");
    const char* missing = "Not in any catalog";
    const char* empty = "";
    // EXPECT_EQ compares pointers: a miss returns the very argument, including for "" and nullptr.
    EXPECT_EQ(GuiTr(missing), missing);
    EXPECT_EQ(GuiTr(empty), empty);
    EXPECT_EQ(GuiTr(nullptr), nullptr);
    GuiSetLanguage("fr_FR");
    const char* yes = "Yes";
    // A language without a catalog falls back to the id as well.
    EXPECT_EQ(GuiTr(yes), yes) << "no French catalog: the English id";
    GuiSetLanguage("C");
    EXPECT_EQ(GuiTr(yes), yes);
}

TEST(GuiTranslation, LanguageComesFromTheEnvironment) {
    ScopedLanguageEnv env;
    setenv("LANG", "de_DE.UTF-8", 1);
    EXPECT_STREQ(GuiTr("Cancel"), "Abbrechen");
    // After the translation state is reset and the built-in catalogs are registered again,
    // LC_ALL=C wins over the German LANG and the English id comes back.
    zkTrReset();
    registerBuiltinCatalogs();
    setenv("LC_ALL", "C", 1);
    EXPECT_STREQ(GuiTr("Cancel"), "Cancel");
}

}  // namespace
