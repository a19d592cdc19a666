#pragma once
// The toolkit's translation layer: its own texts are English message ids looked up in the
// domain "quorvin". The built-in catalogs are added before main runs; the language comes from
// the environment unless an application sets it.

#include <string>

// The translation of msgid, or msgid itself; valid for the rest of the run.
const char* GuiTr(const char* msgid);
void GuiSetLanguage(const std::string& lang);
