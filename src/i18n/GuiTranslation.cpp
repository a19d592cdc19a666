/*
 * Looks up the toolkit's texts in its own text domain and adds the built-in catalogs while static
 * objects are initialised.
 */
#include "i18n/GuiTranslation.h"

#include "i18n/GuiEmbeddedCatalog.h"
#include "zentak/Translation.h"

namespace {
constexpr const char* GUI_TEXT_DOMAIN = "quorvin";
}

const char* GuiTr(const char* msgid) {
    return zkTrD(GUI_TEXT_DOMAIN, msgid);
}

void GuiSetLanguage(const std::string& lang) {
    zkTrSetLanguage(lang);
}

bool registerBuiltinCatalogs() {
    for (const GuiEmbeddedCatalog* c = gGuiEmbeddedCatalogs; c->lang; ++c) {
        zkTrAddMoData(GUI_TEXT_DOMAIN, c->lang, c->data, c->size);
    }
    return true;
}

// Initialising this flag calls registerBuiltinCatalogs before main runs.
extern "C" const bool gBuiltinCatalogsRegistered = registerBuiltinCatalogs();
