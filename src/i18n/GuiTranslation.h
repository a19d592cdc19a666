#pragma once
// The toolkit's translation layer: its own texts are English message ids looked up in the
// domain "quorvin". The built-in catalogs are added before main runs; the language comes from
// the environment unless an application sets it.

#include <cstddef>
#include <string>

// One catalog compiled into the program.
struct GuiEmbeddedCatalog {
    const char* lang;  // null ends the table
    const unsigned char* data;
    std::size_t size;
};

// The built-in catalogs, generated from po/*.po at build time; ended by an entry without lang.
extern const GuiEmbeddedCatalog gGuiEmbeddedCatalogs[];

// The result of adding the built-in catalogs during static initialisation. C linkage gives
// the symbol a fixed name, by which the build makes the linker keep this unit.
extern "C" const bool gBuiltinCatalogsRegistered;

// The translation of msgid, or msgid itself; valid for the rest of the run.
const char* GuiTr(const char* msgid);
void GuiSetLanguage(const std::string& lang);
bool registerBuiltinCatalogs();
