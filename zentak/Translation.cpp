#include "Translation.h"

#include <cctype>
#include <cinttypes>
#include <cstdint>
#include <cstdlib>
#include <cstdio>
#include <map>
#include <memory>
#include <mutex>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace {

using Catalog = std::unordered_map<std::string, std::string>;

struct State {
    std::mutex lock;
    std::string language;
    bool languageDetermined = false;
    std::string defaultDomain;
    // Catalogs are never freed: returned translations point into them.
    std::vector<std::unique_ptr<const Catalog>> store;
    std::map<std::pair<std::string, std::string>, std::vector<const Catalog*>> index;
};

State& state() {
    // Created on first use (the built-in catalogs register during static initialisation)
    // and never destroyed, so lookups from other static destructors stay safe.
    static State* s = new State;
    return *s;
}

std::string normalizeLanguage(const std::string& s) {
    std::string lang = s.substr(0, s.find_first_of(".@"));
    if (lang.empty() || lang == "C" || lang == "POSIX") {
        return {};
    }
    const std::size_t sep = lang.find_first_of("-_");
    for (std::size_t i = 0; i < lang.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(lang[i]);
        if (c == '-') {
            lang[i] = '_';
        } else if (sep == std::string::npos || i < sep) {
            lang[i] = static_cast<char>(std::tolower(c));
        } else {
            lang[i] = static_cast<char>(std::toupper(c));
        }
    }
    return lang;
}

std::string envValue(const char* name) {
    const char* v = std::getenv(name);
    return v ? std::string(v) : std::string();
}

std::string systemLanguage() {
    std::string locale;
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        locale = envValue(name);
        if (!locale.empty()) {
            break;
        }
    }
    locale = normalizeLanguage(locale);
    // The C locale switches translation off, whatever LANGUAGE says.
    if (locale.empty()) {
        return {};
    }
    const std::string language = envValue("LANGUAGE");
    const std::string first = normalizeLanguage(language.substr(0, language.find(':')));
    return first.empty() ? locale : first;
}

void determineLanguageLocked(State& st) {
    if (!st.languageDetermined) {
        st.language = systemLanguage();
        st.languageDetermined = true;
    }
}

const char* lookupLocked(const State& st, const std::string& domain, const std::string& lang,
                         const char* msgid) {
    const auto it = st.index.find({domain, lang});
    if (it == st.index.end()) {
        return nullptr;
    }
    const std::string key(msgid);
    // The catalog added last overrides earlier ones.
    for (auto c = it->second.rbegin(); c != it->second.rend(); ++c) {
        const auto found = (*c)->find(key);
        if (found != (*c)->end()) {
            return found->second.c_str();
        }
    }
    return nullptr;
}

// A view of the .mo bytes that never reads past their end.
struct MoReader {
    const unsigned char* data;
    std::size_t size;
    bool bigEndian = false;

    bool readU32(std::uint64_t offset, std::uint32_t& out) const {
        if (offset > size || size - offset < 4) {
            return false;
        }
        const unsigned char* p = data + offset;
        out = bigEndian
                  ? (std::uint32_t(p[0]) << 24 | std::uint32_t(p[1]) << 16 | std::uint32_t(p[2]) << 8 | p[3])
                  : (std::uint32_t(p[3]) << 24 | std::uint32_t(p[2]) << 16 | std::uint32_t(p[1]) << 8 | p[0]);
        return true;
    }

    // String i of the table at tableOffset: its (length, offset) entry and its bytes must
    // lie wholly inside the data.
    bool readString(std::uint64_t tableOffset, std::uint32_t i, std::string_view& out) const {
        const std::uint64_t entry = tableOffset + 8ull * i;
        std::uint32_t length = 0;
        std::uint32_t offset = 0;
        if (!readU32(entry, length) || !readU32(entry + 4, offset)) {
            return false;
        }
        if (std::uint64_t(offset) + length > size) {
            return false;
        }
        out = std::string_view(reinterpret_cast<const char*>(data) + offset, length);
        return true;
    }
};

std::string_view cutAtZero(std::string_view s) {
    return s.substr(0, s.find('\0'));
}

// A header without charset is accepted; one that names a charset must name UTF-8.
bool headerCharsetOk(std::string_view header) {
    static constexpr std::string_view KEY = "charset=";
    const std::size_t at = header.find(KEY);
    if (at == std::string_view::npos) {
        return true;
    }
    std::string_view value = header.substr(at + KEY.size());
    value = value.substr(0, value.find_first_of(" \n;"));
    std::string lower;
    for (char c : value) {
        lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return lower == "utf-8" || lower == "utf8";
}

// What a system-dependent segment stands for on this platform, as GNU gettext expands it:
// the <inttypes.h> format macros (PRId64 becomes "ld" here) and glibc's "I" flag; null for
// a segment this platform does not know, whose strings are then left out.
const char* sysdepSegmentValue(std::string_view name) {
#define QV_PRI(c, n) \
    { "PRI" #c #n, PRI##c##n }
#define QV_PRI_ALL(c)                                                                                   \
    QV_PRI(c, 8), QV_PRI(c, 16), QV_PRI(c, 32), QV_PRI(c, 64), QV_PRI(c, LEAST8), QV_PRI(c, LEAST16),   \
        QV_PRI(c, LEAST32), QV_PRI(c, LEAST64), QV_PRI(c, FAST8), QV_PRI(c, FAST16), QV_PRI(c, FAST32), \
        QV_PRI(c, FAST64), QV_PRI(c, MAX), QV_PRI(c, PTR)
    static const std::pair<std::string_view, const char*> TABLE[] = {
        QV_PRI_ALL(d), QV_PRI_ALL(i), QV_PRI_ALL(o), QV_PRI_ALL(u), QV_PRI_ALL(x), QV_PRI_ALL(X),
    };
#undef QV_PRI_ALL
#undef QV_PRI
    for (const auto& [key, value] : TABLE) {
        if (key == name) {
            return value;
        }
    }
    if (name == "I") {
        // glibc's flag for locale digits; other C libraries do not know it.
#ifdef __GLIBC__
        return "I";
#else
        return "";
#endif
    }
    return nullptr;
}

// Offsets of the fields that minor revision 1 adds to the header.
constexpr std::uint64_t SYSDEP_SEGMENT_COUNT = 28;
constexpr std::uint64_t SYSDEP_SEGMENT_TABLE = 32;
constexpr std::uint64_t SYSDEP_STRING_COUNT = 36;
constexpr std::uint64_t SYSDEP_ID_TABLE = 40;
constexpr std::uint64_t SYSDEP_TEXT_TABLE = 44;
constexpr std::uint32_t SEGMENTS_END = 0xFFFFFFFF;

// The strings a catalog yields may not take more than a few times its own bytes: a hostile
// file whose tables point many times at the same bytes cannot make us copy them without
// end. A catalog that any tool writes stays far below.
struct CopyBudget {
    std::uint64_t left;
    bool spend(std::uint64_t n) {
        if (n > left) {
            return false;
        }
        left -= n;
        return true;
    }
};

// The system-dependent strings: each is a sequence of static pieces (taken one after the
// other from one place in the file) and references to named segments, expanded for this
// platform. A string referring to a segment the platform does not know is left out, as
// GNU gettext does; a table or piece outside the data rejects the catalog.
class SysdepStrings {
public:
    SysdepStrings(const MoReader& mo, CopyBudget& budget) : mMo(mo), mBudget(budget) {}

    bool read(Catalog& catalog) {
        std::uint32_t segmentCount = 0, segmentTable = 0, stringCount = 0, idTable = 0, textTable = 0;
        if (!mMo.readU32(SYSDEP_SEGMENT_COUNT, segmentCount) ||
            !mMo.readU32(SYSDEP_SEGMENT_TABLE, segmentTable) ||
            !mMo.readU32(SYSDEP_STRING_COUNT, stringCount) || !mMo.readU32(SYSDEP_ID_TABLE, idTable) ||
            !mMo.readU32(SYSDEP_TEXT_TABLE, textTable)) {
            return false;
        }
        if (stringCount == 0) {
            return true;
        }
        if (std::uint64_t(segmentTable) + 8ull * segmentCount > mMo.size ||
            std::uint64_t(idTable) + 4ull * stringCount > mMo.size ||
            std::uint64_t(textTable) + 4ull * stringCount > mMo.size) {
            return false;
        }
        mValues.reserve(segmentCount);
        for (std::uint32_t i = 0; i < segmentCount; ++i) {
            std::string_view name;
            // A segment's name ends with its zero byte, which its length counts.
            if (!mMo.readString(segmentTable, i, name) || name.empty() || name.back() != '\0') {
                return false;
            }
            mValues.push_back(sysdepSegmentValue(cutAtZero(name)));
        }
        for (std::uint32_t i = 0; i < stringCount; ++i) {
            std::uint32_t idAt = 0, textAt = 0;
            if (!mMo.readU32(idTable + 4ull * i, idAt) || !mMo.readU32(textTable + 4ull * i, textAt)) {
                return false;
            }
            std::string id, text;
            bool known = true;
            if (!expand(idAt, id, known) || (known && !expand(textAt, text, known))) {
                return false;
            }
            const std::string_view idText = cutAtZero(id);
            const std::string_view translation = cutAtZero(text);
            if (known && !idText.empty() && !translation.empty()) {
                catalog.insert_or_assign(std::string(idText), std::string(translation));
            }
        }
        return true;
    }

private:
    // The string described at offset: its static pieces with the segments' values between
    // them. known becomes false when a segment has no value here (the rest is not read).
    bool expand(std::uint64_t offset, std::string& out, bool& known) {
        std::uint32_t piecesAt = 0;
        if (!mMo.readU32(offset, piecesAt)) {
            return false;
        }
        std::uint64_t piece = piecesAt;
        for (std::uint64_t pair = offset + 4;; pair += 8) {
            std::uint32_t pieceSize = 0, segment = 0;
            if (!mMo.readU32(pair, pieceSize) || !mMo.readU32(pair + 4, segment)) {
                return false;
            }
            if (piece + pieceSize > mMo.size || !mBudget.spend(1 + std::uint64_t(pieceSize))) {
                return false;
            }
            out.append(reinterpret_cast<const char*>(mMo.data) + piece, pieceSize);
            piece += pieceSize;
            if (segment == SEGMENTS_END) {
                return true;
            }
            if (segment >= mValues.size()) {
                return false;
            }
            const char* value = mValues[segment];
            if (!value) {
                known = false;
                return true;
            }
            const std::string_view v(value);
            if (!mBudget.spend(v.size())) {
                return false;
            }
            out += v;
        }
    }

    const MoReader& mMo;
    CopyBudget& mBudget;
    std::vector<const char*> mValues;
};

bool parseMo(const void* bytes, std::size_t size, Catalog& catalog) {
    if (!bytes || size < 4) {
        return false;
    }
    MoReader mo{static_cast<const unsigned char*>(bytes), size};
    const unsigned char* m = mo.data;
    if (m[0] == 0xde && m[1] == 0x12 && m[2] == 0x04 && m[3] == 0x95) {
        mo.bigEndian = false;
    } else if (m[0] == 0x95 && m[1] == 0x04 && m[2] == 0x12 && m[3] == 0xde) {
        mo.bigEndian = true;
    } else {
        return false;
    }
    std::uint32_t revision = 0, count = 0, idTable = 0, strTable = 0;
    if (!mo.readU32(4, revision) || !mo.readU32(8, count) || !mo.readU32(12, idTable) ||
        !mo.readU32(16, strTable)) {
        return false;
    }
    // Major revision 1 (msgfmt writes it when a translation uses glibc's "I" flag) lays out
    // the ordinary tables as revision 0 does; minor revision 1 adds the system-dependent
    // strings. Later major revisions may change the layout and are refused.
    const std::uint32_t major = revision >> 16;
    const std::uint32_t minor = revision & 0xFFFF;
    // 64-bit sums: a table offset near 4 GiB must not wrap around into the data.
    const std::uint64_t tableBytes = 8ull * count;
    if (major > 1 || idTable + tableBytes > size || strTable + tableBytes > size) {
        return false;
    }
    CopyBudget budget{8ull * size + 65536};
    for (std::uint32_t i = 0; i < count; ++i) {
        std::string_view id, text;
        if (!mo.readString(idTable, i, id) || !mo.readString(strTable, i, text)) {
            return false;
        }
        if (id.empty()) {
            // The whole header counts: a charset behind a zero byte still declares the catalog's.
            if (!headerCharsetOk(text)) {
                return false;
            }
            continue;
        }
        // A plural entry keeps its singular id and first form; a context prefix stays in the id.
        id = cutAtZero(id);
        text = cutAtZero(text);
        if (!budget.spend(id.size() + text.size())) {
            return false;
        }
        if (!id.empty() && !text.empty()) {
            catalog.insert_or_assign(std::string(id), std::string(text));
        }
    }
    // Minor revisions beyond 1 are not defined; their ordinary strings are read as before.
    if (minor == 1) {
        return SysdepStrings(mo, budget).read(catalog);
    }
    return true;
}

}  // namespace

void zkTrSetLanguage(const std::string& lang) {
    State& st = state();
    std::lock_guard<std::mutex> guard(st.lock);
    st.language = normalizeLanguage(lang);
    st.languageDetermined = true;
}

std::string zkTrSystemLanguage() {
    State& st = state();
    std::lock_guard<std::mutex> guard(st.lock);
    return systemLanguage();
}

std::string zkTrGetLanguage() {
    State& st = state();
    std::lock_guard<std::mutex> guard(st.lock);
    determineLanguageLocked(st);
    return st.language;
}

void zkTrSetDefaultDomain(const std::string& domain) {
    State& st = state();
    std::lock_guard<std::mutex> guard(st.lock);
    st.defaultDomain = domain;
}

void zkTrReset() {
    State& st = state();
    std::lock_guard<std::mutex> guard(st.lock);
    st.language.clear();
    st.defaultDomain.clear();
    st.languageDetermined = false;
    st.index.clear();
}

const char* zkTrD(const char* domain, const char* msgid) {
    if (!msgid || !*msgid || !domain) {
        return msgid;
    }
    State& st = state();
    std::lock_guard<std::mutex> guard(st.lock);
    determineLanguageLocked(st);
    if (st.language.empty()) {
        return msgid;
    }
    if (const char* text = lookupLocked(st, domain, st.language, msgid)) {
        return text;
    }
    const std::size_t sep = st.language.find('_');
    if (sep != std::string::npos && sep > 0) {
        if (const char* text = lookupLocked(st, domain, st.language.substr(0, sep), msgid)) {
            return text;
        }
    }
    return msgid;
}

const char* zkTr(const char* msgid) {
    std::string domain;
    {
        State& st = state();
        std::lock_guard<std::mutex> guard(st.lock);
        domain = st.defaultDomain;
    }
    return zkTrD(domain.c_str(), msgid);
}

bool zkTrAddMoData(const std::string& domain, const std::string& lang, const void* data, std::size_t size) {
    auto catalog = std::make_unique<Catalog>();
    if (!parseMo(data, size, *catalog)) {
        return false;
    }
    State& st = state();
    std::lock_guard<std::mutex> guard(st.lock);
    st.index[{domain, normalizeLanguage(lang)}].push_back(catalog.get());
    st.store.push_back(std::move(catalog));
    return true;
}

bool zkTrCheckMoData(const void* data, std::size_t size) {
    Catalog catalog;
    return parseMo(data, size, catalog);
}

bool zkTrAddMoFile(const std::string& domain, const std::string& lang, const std::string& path) {
    // stdio rather than streams: reading a directory must fail quietly, not throw.
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"), std::fclose);
    if (!file) {
        return false;
    }
    std::vector<unsigned char> bytes;
    unsigned char chunk[65536];
    std::size_t got = 0;
    while ((got = std::fread(chunk, 1, sizeof chunk, file.get())) > 0) {
        bytes.insert(bytes.end(), chunk, chunk + got);
    }
    if (std::ferror(file.get())) {
        return false;
    }
    return zkTrAddMoData(domain, lang, bytes.data(), bytes.size());
}

bool zkTrLoadDir(const std::string& domain, const std::string& dir) {
    const std::string language = zkTrGetLanguage();
    if (language.empty()) {
        return false;
    }
    std::vector<std::string> languages;
    const std::size_t sep = language.find('_');
    if (sep != std::string::npos && sep > 0) {
        languages.push_back(language.substr(0, sep));
    }
    languages.push_back(language);
    bool added = false;
    for (const std::string& lang : languages) {
        const std::string path = dir + "/" + lang + "/LC_MESSAGES/" + domain + ".mo";
        added = zkTrAddMoFile(domain, lang, path) || added;
    }
    return added;
}
