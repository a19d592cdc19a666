#pragma once
// Message catalogs of the utility library: GNU .mo data from memory, files or a locale tree,
// kept per text domain and language, and the language chosen from the environment the way
// gettext does. Every operation is serialised by one mutex; returned translations point into
// catalogs that are never freed, so they stay valid for the rest of the process.

#include <cstddef>
#include <string>

// Sets the language (normalised: "de-de" becomes "de_DE"; "C", "POSIX" and "" switch
// translation off) and stops the environment from being consulted.
void zkTrSetLanguage(const std::string& lang);
// The language the environment asks for (LC_ALL, LC_MESSAGES, LANG, then LANGUAGE);
// empty when nothing is to be translated. Does not change the state.
std::string zkTrSystemLanguage();
// The current language; takes it from the environment on first use.
std::string zkTrGetLanguage();
// The domain used by zkTr.
void zkTrSetDefaultDomain(const std::string& domain);
// Forgets language, default domain and every catalog's registration. The catalogs themselves
// stay in memory, so strings returned earlier remain valid.
void zkTrReset();

// The translation of msgid in domain for the current language, or msgid itself.
const char* zkTrD(const char* domain, const char* msgid);
// zkTrD with the default domain.
const char* zkTr(const char* msgid);

// Parses .mo data (either byte order) and adds it under (domain, lang); false and nothing
// added when the data is not a well-formed UTF-8 catalog.
bool zkTrAddMoData(const std::string& domain, const std::string& lang, const void* data, std::size_t size);
// Whether zkTrAddMoData would accept the data; adds nothing (so it can check any number of
// inputs without the store growing).
bool zkTrCheckMoData(const void* data, std::size_t size);
// Reads a .mo file and adds it; false when it cannot be read or is not accepted.
bool zkTrAddMoFile(const std::string& domain, const std::string& lang, const std::string& path);
// Adds DIR/LANG/LC_MESSAGES/DOMAIN.mo for the current language and for its part before "_";
// true when at least one file was added.
bool zkTrLoadDir(const std::string& domain, const std::string& dir);
