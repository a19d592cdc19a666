#pragma once
// The message catalogs compiled into the toolkit and their registration before main. The
// toolkit's own: programs translate through GuiTr and add catalogs of their own with
// zkTrAddMoFile or zkTrLoadDir.

#include <cstddef>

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

// Adds every built-in catalog to the toolkit's text domain; true.
bool registerBuiltinCatalogs();
