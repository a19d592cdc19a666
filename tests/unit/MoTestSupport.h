#pragma once
// Helpers for catalog tests: .mo bytes built in memory, and an environment whose language
// variables a test sets freely and that is put back afterwards.

#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "i18n/GuiEmbeddedCatalog.h"
#include "i18n/GuiTranslation.h"
#include "zentak/Translation.h"

namespace testing_support {

struct MoEntry {
    std::string id;
    std::string text;
};

// GNU .mo bytes: header, id table at 28, translation table after it, then the strings
// (each followed by a zero byte, as msgfmt writes them). No hash table.
inline std::vector<unsigned char> buildMo(const std::vector<MoEntry>& entries, bool bigEndian = false,
                                          std::uint32_t revision = 0) {
    std::vector<unsigned char> out;
    auto put = [&](std::uint32_t v) {
        for (int i = 0; i < 4; ++i) {
            const int shift = bigEndian ? 24 - 8 * i : 8 * i;
            out.push_back(static_cast<unsigned char>(v >> shift));
        }
    };
    const auto n = static_cast<std::uint32_t>(entries.size());
    const std::uint32_t idTable = 28;
    const std::uint32_t strTable = idTable + 8 * n;
    put(0x950412de);
    put(revision);
    put(n);
    put(idTable);
    put(strTable);
    put(0);
    put(0);
    std::string pool;
    const std::uint32_t poolStart = strTable + 8 * n;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> ids, texts;
    for (const auto& e : entries) {
        ids.emplace_back(e.id.size(), poolStart + pool.size());
        pool += e.id + '\0';
    }
    for (const auto& e : entries) {
        texts.emplace_back(e.text.size(), poolStart + pool.size());
        pool += e.text + '\0';
    }
    for (const auto& table : {ids, texts}) {
        for (const auto& [length, offset] : table) {
            put(length);
            put(offset);
        }
    }
    out.insert(out.end(), pool.begin(), pool.end());
    return out;
}

// Overwrites the 32-bit field at offset in the catalog's byte order.
inline void patchU32(std::vector<unsigned char>& mo, std::size_t offset, std::uint32_t v,
                     bool bigEndian = false) {
    for (int i = 0; i < 4; ++i) {
        const int shift = bigEndian ? 24 - 8 * i : 8 * i;
        mo.at(offset + i) = static_cast<unsigned char>(v >> shift);
    }
}

// Clears LANGUAGE, LC_ALL, LC_MESSAGES and LANG and resets the library, keeping only the
// built-in catalogs, so the language is read from the environment again; on destruction the
// variables are restored and the library is reset the same way.
class ScopedLanguageEnv {
public:
    ScopedLanguageEnv() {
        for (const char* name : kNames) {
            const char* v = std::getenv(name);
            mSaved.emplace_back(name, v ? std::optional<std::string>(v) : std::nullopt);
            unsetenv(name);
        }
        zkTrReset();
        registerBuiltinCatalogs();
    }
    ~ScopedLanguageEnv() {
        for (const auto& [name, value] : mSaved) {
            if (value) {
                setenv(name, value->c_str(), 1);
            } else {
                unsetenv(name);
            }
        }
        zkTrReset();
        registerBuiltinCatalogs();
    }
    ScopedLanguageEnv(const ScopedLanguageEnv&) = delete;
    ScopedLanguageEnv& operator=(const ScopedLanguageEnv&) = delete;

private:
    static constexpr const char* kNames[] = {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};
    std::vector<std::pair<const char*, std::optional<std::string>>> mSaved;
};

}  // namespace testing_support
