/*
 * Tests the gettext MO catalog store: reading both byte orders, rejecting malformed or hostile
 * data without adding any of it, expanding system-dependent strings, checking the header charset,
 * plural and context entries, override order, region fallback, domains, locale directory trees,
 * concurrent use, and language normalisation from strings and the environment. MoCatalogTest gives
 * each test a domain named after the test, because the store is process-wide and keeps earlier
 * tests' catalogs. SysdepCatalogTest turns .po text into catalogs with the msgfmt tool in a
 * temporary directory and reads header words little-endian.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <cinttypes>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "MoTestSupport.h"
#include "ProcessRunner.h"
#include "zentak/Translation.h"

using namespace testing_support;

namespace {

// Every test works in a domain of its own and sets the language it needs, so the process-wide
// catalog store can keep what earlier tests added.
class MoCatalogTest : public ::testing::Test {
protected:
    // Every test starts in language "xx", the default of add(), so a catalog it adds answers tr()
    // without switching languages.
    void SetUp() override { zkTrSetLanguage("xx"); }
    std::string domain() const {
        // The domain is "test." plus the test's name, e.g. "test.LaterCatalogWins", so no test can
        // see another's catalogs.
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        return std::string("test.") + info->name();
    }
    bool add(const std::vector<unsigned char>& mo, const std::string& lang = "xx") {
        return zkTrAddMoData(domain(), lang, mo.data(), mo.size());
    }
    // Falls back to the id itself when the current language has no translation in this test's
    // domain.
    std::string tr(const char* msgid) { return zkTrD(domain().c_str(), msgid); }

    ScopedLanguageEnv mEnv;
};

// The entry with the empty id is the catalog header; its charset has to be UTF-8 (see
// HeaderCharsetMustBeUtf8).
const std::vector<MoEntry> SAMPLE = {
    {"", "Project-Id-Version: t\nContent-Type: text/plain; charset=UTF-8\n"},
    {"Cancel", "Abbrechen"},
    {"Open",
     "\xC3\x96"
     "ffnen"},
};

TEST_F(MoCatalogTest, ReadsBothByteOrders) {
    for (bool bigEndian : {false, true}) {
        // Each byte order gets a language of its own, so the big-endian pass cannot be answered by
        // the catalog of the little-endian one.
        const std::string lang = bigEndian ? "xb" : "xl";
        zkTrSetLanguage(lang);
        ASSERT_TRUE(add(buildMo(SAMPLE, bigEndian), lang)) << "big endian " << bigEndian;
        EXPECT_EQ(tr("Cancel"), "Abbrechen");
        EXPECT_EQ(tr("Open"),
                  "\xC3\x96"
                  "ffnen");
        // "Save" is not in SAMPLE, so the id comes back.
        EXPECT_EQ(tr("Save"), "Save");
    }
}

TEST_F(MoCatalogTest, ReadsMsgfmtOutputOfBothByteOrders) {
    // The seeds of the catalog fuzz target are msgfmt's output, hash table included.
    const std::pair<const char*, const char*> files[] = {{"xl", "de_little.mo"}, {"xb", "de_big.mo"}};
    for (const auto& [lang, name] : files) {
        // The catalogs are read from the source tree, so the test does not depend on the working
        // directory.
        const std::string path = std::string(QUORVIN_SOURCE_DIR) + "/fuzz/corpus/mo_catalog/" + name;
        ASSERT_TRUE(zkTrAddMoFile(domain(), lang, path)) << path;
        zkTrSetLanguage(lang);
        EXPECT_EQ(tr("Yes"), "Ja") << name;
        EXPECT_EQ(tr("Please select a file."), "Bitte eine Datei ausw\xC3\xA4hlen.") << name;
    }
}

TEST_F(MoCatalogTest, RejectsMalformedDataAsAWhole) {
    using Mutation = std::function<void(std::vector<unsigned char>&)>;
    const std::uint32_t n = static_cast<std::uint32_t>(SAMPLE.size());
    // With the id table right after the 28-byte header (seven 32-bit words) and 8 bytes per
    // (length, offset) entry, the translation table begins at 28 + 8n, which is 52 for the three
    // SAMPLE entries; the cases below patch entries of both tables through these offsets.
    const std::uint32_t strTable = 28 + 8 * n;
    const struct {
        const char* what;
        Mutation mutate;
    } cases[] = {
        {"empty", [](auto& mo) { mo.clear(); }},
        {"three bytes", [](auto& mo) { mo.resize(3); }},
        {"other magic", [](auto& mo) { mo[0] = 0xdf; }},
        {"major revision 2", [](auto& mo) { patchU32(mo, 4, 0x00020000); }},
        {"header cut in the count", [](auto& mo) { mo.resize(10); }},
        {"header cut before the translation table offset", [](auto& mo) { mo.resize(16); }},
        {"id table past the end",
         [](auto& mo) { patchU32(mo, 12, static_cast<std::uint32_t>(mo.size()) - 8); }},
        {"translation table past the end",
         [](auto& mo) { patchU32(mo, 16, static_cast<std::uint32_t>(mo.size()) - 8 * 2); }},
        {"count larger than the tables", [](auto& mo) { patchU32(mo, 8, 1000); }},
        {"count near 2^32", [](auto& mo) { patchU32(mo, 8, 0xFFFFFFFF); }},
        // 0xFFFFFFF8 + 8 wraps to 0 in 32-bit arithmetic.
        {"table offset that wraps", [](auto& mo) { patchU32(mo, 12, 0xFFFFFFF8); }},
        {"string offset past the end",
         [&](auto& mo) { patchU32(mo, 28 + 8 + 4, static_cast<std::uint32_t>(mo.size())); }},
        {"string longer than the data", [&](auto& mo) { patchU32(mo, strTable + 8, 100000); }},
        // offset + length wraps to a small number in 32-bit arithmetic.
        {"string end that wraps",
         [&](auto& mo) {
             // Offset 2 plus length 0xFFFFFFFF is 1 in 32-bit arithmetic, so only a check that
             // guards the addition sees the string run past the end.
             patchU32(mo, strTable + 8, 2);
             patchU32(mo, strTable + 8 + 4, 0xFFFFFFFF);
         }},
        {"truncated strings", [](auto& mo) { mo.resize(mo.size() - 3); }},
    };
    const std::vector<unsigned char> intact = buildMo(SAMPLE);
    ASSERT_TRUE(zkTrCheckMoData(intact.data(), intact.size()));
    // A check alone must leave the store unchanged.
    EXPECT_EQ(tr("Cancel"), "Cancel") << "a check adds nothing";
    for (const auto& c : cases) {
        // Each case mutates a fresh copy, so the mutations never add up.
        std::vector<unsigned char> mo = buildMo(SAMPLE);
        c.mutate(mo);
        EXPECT_FALSE(zkTrCheckMoData(mo.data(), mo.size())) << c.what;
        EXPECT_FALSE(add(mo)) << c.what;
        // Cancel must stay untranslated after each rejected add, which shows no entry of a
        // rejected catalog is kept even when the fault lies after it.
        EXPECT_EQ(tr("Cancel"), "Cancel") << c.what << ": nothing may be added";
    }
    // A null pointer with a nonzero size is refused by both the add and the check.
    EXPECT_FALSE(zkTrAddMoData(domain(), "xx", nullptr, 100));
    EXPECT_FALSE(zkTrCheckMoData(nullptr, 100));
}

TEST_F(MoCatalogTest, AcceptsMinorRevisionsAndUnterminatedStrings) {
    // Minor revision 0xFFFF is accepted, as only a major revision of 2 is refused above.
    std::vector<unsigned char> mo = buildMo(SAMPLE, false, 0x0000FFFF);
    // The last string ends exactly at the end of the data, without its zero byte.
    mo.pop_back();
    // Accepted because the unterminated string's length still ends inside the data.
    ASSERT_TRUE(add(mo));
    EXPECT_EQ(tr("Open"),
              "\xC3\x96"
              "ffnen");
}

TEST_F(MoCatalogTest, MajorRevisionOneWithoutSystemDependentStrings) {
    // Major revision 1 is accepted for a catalog that has no system-dependent strings.
    ASSERT_TRUE(add(buildMo(SAMPLE, false, 0x00010000)));
    EXPECT_EQ(tr("Cancel"), "Abbrechen");
}

// Catalogs that msgfmt writes when translations use system-dependent formats: <PRIu64> and
// the like give minor revision 1 with extra tables, glibc's "I" flag also major revision 1.
// Their strings are expanded for this platform, as GNU gettext does.
class SysdepCatalogTest : public MoCatalogTest {
protected:
    static constexpr const char* HEADER =
        "msgid \"\"\nmsgstr \"\"\n\"Content-Type: text/plain; charset=UTF-8\\n\"\n"
        "\"Plural-Forms: nplurals=2; plural=(n != 1);\\n\"\n\n"
        "msgid \"Plain\"\nmsgstr \"Schlicht\"\n\n";
    // The <PRI...> macros make msgfmt write minor revision 1 with the extra tables for
    // system-dependent strings.
    static constexpr const char* PRI_MESSAGES =
        "#, c-format\nmsgid \"Copied %<PRIu64> bytes\"\nmsgstr \"%<PRIu64> Bytes kopiert\"\n\n"
        "#, c-format\nmsgid \"%<PRId32> of %<PRIxMAX>\"\nmsgid_plural \"%<PRId32> of many %<PRIxMAX>\"\n"
        "msgstr[0] \"%<PRId32> von %<PRIxMAX>\"\nmsgstr[1] \"%<PRId32> von vielen %<PRIxMAX>\"\n\n";
    static constexpr const char* I_FLAG_MESSAGES =
        "#, c-format\nmsgid \"%d files\"\nmsgstr \"%Id Dateien\"\n\n";

    // msgfmt's output for the .po text, in the given byte order.
    std::vector<unsigned char> compile(const std::string& po, const std::string& endianness = "little") {
        // Failures here are EXPECT, not ASSERT, so the test goes on and the catalog's own checks
        // then fail.
        const std::string in = mDir.path() + "/in.po";
        const std::string out = mDir.path() + "/out.mo";
        {
            FILE* f = fopen(in.c_str(), "wb");
            EXPECT_NE(f, nullptr);
            fwrite(po.data(), 1, po.size(), f);
            fclose(f);
        }
        const ProcessResult r = runProcess(QUORVIN_MSGFMT, {"--endianness=" + endianness, "-o", out, in});
        EXPECT_EQ(r.exitCode, 0) << r.err;
        const std::string bytes = readFile(out);
        return std::vector<unsigned char>(bytes.begin(), bytes.end());
    }
    // Reads a little-endian word; for big-endian catalogs the caller swaps the result, as at the
    // revision check.
    static std::uint32_t u32(const std::vector<unsigned char>& mo, std::size_t at) {
        return std::uint32_t(mo.at(at)) | std::uint32_t(mo.at(at + 1)) << 8 |
               std::uint32_t(mo.at(at + 2)) << 16 | std::uint32_t(mo.at(at + 3)) << 24;
    }

    TempDir mDir;
};

TEST_F(SysdepCatalogTest, MsgfmtCatalogsOfBothRevisionsAndByteOrders) {
    const std::string copied = "Copied %" PRIu64 " bytes";
    const std::string ofMax = "%" PRId32 " of %" PRIxMAX;
    const struct {
        const char* messages;
        std::uint32_t revision;
        bool iFlag;
    } catalogs[] = {{PRI_MESSAGES, 0x00000001, false}, {I_FLAG_MESSAGES, 0x00010001, true}};
    int n = 0;
    for (const auto& c : catalogs) {
        for (const char* endianness : {"little", "big"}) {
            // Languages "x0" to "x3", one per catalog and byte order, keep the four catalogs
            // apart.
            const std::string lang = "x" + std::to_string(n++);
            const std::vector<unsigned char> mo = compile(std::string(HEADER) + c.messages, endianness);
            const bool big = std::string(endianness) == "big";
            const std::uint32_t revision = big ? __builtin_bswap32(u32(mo, 4)) : u32(mo, 4);
            ASSERT_EQ(revision, c.revision) << "msgfmt writes this revision";
            ASSERT_TRUE(add(mo, lang)) << c.messages << endianness;
            zkTrSetLanguage(lang);
            EXPECT_EQ(tr("Plain"), "Schlicht") << "the ordinary strings";
            if (!c.iFlag) {
                EXPECT_EQ(tr(copied.c_str()), "%" PRIu64 " Bytes kopiert");
                EXPECT_EQ(tr(ofMax.c_str()), "%" PRId32 " von %" PRIxMAX) << "a plural's singular";
                // The id with the macro written out literally is not found: lookups only match ids
                // after their expansion for this platform.
                EXPECT_EQ(tr("Copied %<PRIu64> bytes"), "Copied %<PRIu64> bytes") << "ids are expanded";
            } else {
#ifdef __GLIBC__
                EXPECT_EQ(tr("%d files"), "%Id Dateien");
#endif
            }
        }
    }
}

TEST_F(SysdepCatalogTest, MalformedExtraTablesRejectTheCatalog) {
    const std::vector<unsigned char> intact = compile(std::string(HEADER) + PRI_MESSAGES);
    // The words read below follow the little-endian catalog compile() writes by default: word 28
    // counts the segments, 32 points at the segment table of (name length, name offset) pairs.
    const std::uint32_t size = static_cast<std::uint32_t>(intact.size());
    // Little-endian: segment table at 32, string count at 36, id strings' table at 40.
    const std::uint32_t segmentTable = u32(intact, 32);
    // The first id string's description: where its pieces are, then (piece size, segment) pairs.
    const std::uint32_t firstId = u32(intact, u32(intact, 40));
    using Mutation = std::function<void(std::vector<unsigned char>&)>;
    // The last three cases patch the first id string's description: the word at its start points
    // at its pieces, then come the first piece's size and the index of the segment it refers to;
    // an index equal to the segment count at 28 is one past the last segment.
    const struct {
        const char* what;
        Mutation mutate;
    } cases[] = {
        {"segment table past the end", [&](auto& mo) { patchU32(mo, 32, size - 4); }},
        {"string count larger than the tables", [](auto& mo) { patchU32(mo, 36, 0x40000000); }},
        {"id table past the end", [&](auto& mo) { patchU32(mo, 40, size - 2); }},
        {"translation table that wraps", [](auto& mo) { patchU32(mo, 44, 0xFFFFFFFE); }},
        {"segment name without its zero byte",
         [&](auto& mo) { patchU32(mo, segmentTable, u32(mo, segmentTable) - 1); }},
        {"segment name past the end", [&](auto& mo) { patchU32(mo, segmentTable + 4, size); }},
        {"string past the end", [&](auto& mo) { patchU32(mo, u32(mo, 40), size + 100); }},
        {"pieces past the end", [&](auto& mo) { patchU32(mo, firstId, size - 1); }},
        {"piece longer than the data", [&](auto& mo) { patchU32(mo, firstId + 4, 0x7FFFFFFF); }},
        {"reference to a segment that is not there",
         [&](auto& mo) { patchU32(mo, firstId + 8, u32(mo, 28)); }},
    };
    ASSERT_TRUE(zkTrCheckMoData(intact.data(), intact.size()));
    for (const auto& c : cases) {
        std::vector<unsigned char> mo = intact;
        c.mutate(mo);
        EXPECT_FALSE(zkTrCheckMoData(mo.data(), mo.size())) << c.what;
        EXPECT_FALSE(add(mo)) << c.what;
        // Even the plain, non-system-dependent "Plain" must stay untranslated, so a fault in the
        // extra tables rejects the whole catalog.
        EXPECT_EQ(tr("Plain"), "Plain") << c.what << ": nothing may be added";
    }
}

TEST_F(SysdepCatalogTest, StringsOfAnUnknownSegmentAreLeftOut) {
    std::vector<unsigned char> mo = compile(std::string(HEADER) + PRI_MESSAGES);
    // Rename the segment PRIu64 to PRIq64, which no platform knows.
    const std::uint32_t segmentTable = u32(mo, 32);
    bool renamed = false;
    // Each segment entry is 8 bytes with the name offset in its second word; byte 3 of the name
    // "PRIu64" is the 'u' turned into 'q'.
    for (std::uint32_t i = 0; i < u32(mo, 28); ++i) {
        const std::uint32_t at = u32(mo, segmentTable + 8 * i + 4);
        if (std::string(reinterpret_cast<const char*>(mo.data()) + at) == "PRIu64") {
            mo[at + 3] = 'q';
            renamed = true;
        }
    }
    ASSERT_TRUE(renamed);
    ASSERT_TRUE(add(mo));
    const std::string copied = "Copied %" PRIu64 " bytes";
    // Strings that use the unknown segment are left out, while those that do not are still added.
    EXPECT_EQ(tr(copied.c_str()), copied);
    const std::string ofMax = "%" PRId32 " of %" PRIxMAX;
    EXPECT_EQ(tr(ofMax.c_str()), "%" PRId32 " von %" PRIxMAX) << "the other strings stay";
    EXPECT_EQ(tr("Plain"), "Schlicht");
}

TEST_F(MoCatalogTest, TablesPointingManyTimesAtTheSameBytesAreRefused) {
    // Every id is the same long string: the catalog would make thousands of copies of it.
    const std::vector<unsigned char> mo = buildMo({{std::string(10000, 'a'), "b"}});
    const std::uint32_t count = 2000;
    std::vector<unsigned char> hostile;
    auto put = [&](std::uint32_t v) {
        for (int i = 0; i < 4; ++i) {
            hostile.push_back(static_cast<unsigned char>(v >> (8 * i)));
        }
    };
    const std::uint32_t idTable = 28;
    // With 2000 entries of 8 bytes, the translation table starts at 16028 and the string pool at
    // 32028.
    const std::uint32_t textTable = idTable + 8 * count;
    const std::uint32_t pool = textTable + 8 * count;
    // The seven header words: magic, revision 0, count, the two table offsets, and an empty hash
    // table.
    for (std::uint32_t v : {0x950412deu, 0u, count, idTable, textTable, 0u, 0u}) {
        put(v);
    }
    for (std::uint32_t i = 0; i < count; ++i) {
        // Every id entry points at the same 10000 bytes, so 10001 pool bytes stand for 20,000,000
        // bytes of ids.
        put(10000);
        put(pool);
    }
    for (std::uint32_t i = 0; i < count; ++i) {
        put(1);
        put(pool + 10000);
    }
    hostile.insert(hostile.end(), 10000, 'a');
    hostile.push_back('b');
    // The check has to refuse this although every offset and length lies inside the data.
    EXPECT_FALSE(zkTrCheckMoData(hostile.data(), hostile.size()));
    EXPECT_TRUE(zkTrCheckMoData(mo.data(), mo.size())) << "one such string is fine";
}

TEST_F(MoCatalogTest, HeaderCharsetMustBeUtf8) {
    const struct {
        std::string header;
        bool accepted;
    } cases[] = {
        {"Content-Type: text/plain; charset=UTF-8\n", true},
        {"Content-Type: text/plain; charset=utf8; format=x\n", true},
        {"Content-Type: text/plain; charset=Utf-8", true},
        {"Project-Id-Version: t\n", true},
        {"Content-Type: text/plain; charset=ISO-8859-1\n", false},
        {"Content-Type: text/plain; charset=CHARSET\n", false},
        {"Content-Type: text/plain; charset=\n", false},
        {std::string("Project-Id-Version: t\0Content-Type: text/plain; charset=ISO-8859-1\n", 67), false},
    };
    for (const auto& c : cases) {
        const std::vector<unsigned char> mo = buildMo({{"", c.header}, {"Yes", "Ja"}});
        EXPECT_EQ(add(mo), c.accepted) << c.header;
    }
}

TEST_F(MoCatalogTest, PluralAndContextEntries) {
    const std::vector<unsigned char> mo = buildMo({
        {std::string("file\0files", 10), std::string("Datei\0Dateien", 13)},
        {"menu\x04Open",
         "Men\xC3\xBC: \xC3\x96"
         "ffnen"},
        {"Empty", ""},
        {"Twice", "erst"},
        {"Twice", "dann"},
    });
    ASSERT_TRUE(add(mo));
    EXPECT_EQ(tr("file"), "Datei") << "a plural entry gives its singular id the first form";
    EXPECT_EQ(tr("files"), "files");
    EXPECT_EQ(tr("menu\x04Open"),
              "Men\xC3\xBC: \xC3\x96"
              "ffnen")
        << "the context stays part of the id";
    EXPECT_EQ(tr("Open"), "Open");
    EXPECT_EQ(tr("Empty"), "Empty") << "an empty translation falls back to the id";
    // Both equal ids are added in order, so the second one's translation is kept.
    EXPECT_EQ(tr("Twice"), "dann") << "a later equal id replaces an earlier one";
}

TEST_F(MoCatalogTest, LaterCatalogWins) {
    ASSERT_TRUE(add(buildMo({{"Yes", "Ja"}, {"No", "Nein"}})));
    // A later catalog replaces only the ids it has; the earlier catalog's other entries stay.
    ASSERT_TRUE(add(buildMo({{"Yes", "Jawohl"}})));
    EXPECT_EQ(tr("Yes"), "Jawohl");
    EXPECT_EQ(tr("No"), "Nein") << "ids only the earlier catalog has are still found";
}

TEST_F(MoCatalogTest, LookupFallsBackFromRegionToLanguage) {
    ASSERT_TRUE(add(buildMo({{"Yes", "Ja"}, {"No", "Nein"}}), "de"));
    // "de-AT" and "de_AT.UTF-8" normalise to the same name, which is how the region catalog is
    // found; an id missing there is looked up in "de".
    ASSERT_TRUE(add(buildMo({{"Yes", "Jo"}}), "de-AT"));
    zkTrSetLanguage("de_AT.UTF-8");
    EXPECT_EQ(tr("Yes"), "Jo");
    EXPECT_EQ(tr("No"), "Nein");
    zkTrSetLanguage("C");
    EXPECT_EQ(tr("Yes"), "Yes") << "the C locale translates nothing";
}

TEST_F(MoCatalogTest, NullAndEmptyIdsComeBackUnchanged) {
    ASSERT_TRUE(add(buildMo(SAMPLE)));
    const char* empty = "";
    // EXPECT_EQ on const char* compares pointers, so these cases come back as the very pointers
    // passed in, not copies.
    EXPECT_EQ(zkTrD(domain().c_str(), empty), empty);
    EXPECT_EQ(zkTrD(domain().c_str(), nullptr), nullptr);
    const char* id = "Cancel";
    EXPECT_EQ(zkTrD(nullptr, id), id);
}

TEST_F(MoCatalogTest, DefaultDomainAndResetKeepReturnedStrings) {
    ASSERT_TRUE(add(buildMo(SAMPLE)));
    zkTrSetDefaultDomain(domain());
    // zkTr looks up in the default domain set just before.
    const char* text = zkTr("Cancel");
    EXPECT_STREQ(text, "Abbrechen");
    zkTrReset();
    // The pointer taken before the reset still reads the translation, so a reset must not free
    // catalog strings.
    EXPECT_STREQ(text, "Abbrechen") << "catalogs outlive a reset";
    zkTrSetLanguage("xx");
    EXPECT_STREQ(zkTr("Cancel"), "Cancel") << "a reset forgets the default domain and the catalogs' index";
}

TEST_F(MoCatalogTest, FilesAndLocaleTrees) {
    TempDir dir;
    namespace fs = std::filesystem;
    auto write = [&](const std::string& lang, const std::vector<MoEntry>& entries) {
        // Catalogs are laid out as <dir>/<language>/LC_MESSAGES/<domain>.mo.
        const fs::path p = fs::path(dir.path()) / lang / "LC_MESSAGES" / (domain() + ".mo");
        fs::create_directories(p.parent_path());
        const auto bytes = buildMo(entries);
        FILE* f = fopen(p.c_str(), "wb");
        ASSERT_NE(f, nullptr);
        fwrite(bytes.data(), 1, bytes.size(), f);
        fclose(f);
    };
    write("de", {{"Yes", "Ja"}, {"No", "Nein"}});
    write("de_CH", {{"Yes", "Jo"}});

    zkTrSetLanguage("fr");
    EXPECT_FALSE(zkTrLoadDir(domain(), dir.path())) << "no catalog for French";
    zkTrSetLanguage("C");
    EXPECT_FALSE(zkTrLoadDir(domain(), dir.path())) << "nothing is loaded without a language";
    zkTrSetLanguage("de_CH");
    // For de_CH both the region and the language directory are loaded: "No" only exists in de.
    EXPECT_TRUE(zkTrLoadDir(domain(), dir.path()));
    EXPECT_EQ(tr("Yes"), "Jo");
    EXPECT_EQ(tr("No"), "Nein");

    EXPECT_FALSE(zkTrAddMoFile(domain(), "de", dir.path() + "/missing.mo"));
    // A path naming a directory fails like a missing file.
    EXPECT_FALSE(zkTrAddMoFile(domain(), "de", dir.path())) << "a directory is no catalog";
}

TEST_F(MoCatalogTest, ConcurrentAddsAndLookups) {
    const auto mo = buildMo(SAMPLE);
    const std::string dom = domain();
    std::atomic<int> wrong{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        // Four threads each add the same catalog 200 times while looking up and reading the
        // language; any failed add, wrong translation or changed language is counted.
        threads.emplace_back([&] {
            for (int i = 0; i < 200; ++i) {
                if (!zkTrAddMoData(dom, "xx", mo.data(), mo.size()) ||
                    std::string(zkTrD(dom.c_str(), "Cancel")) != "Abbrechen" || zkTrGetLanguage() != "xx") {
                    ++wrong;
                }
            }
        });
    }
    for (auto& t : threads) {
        t.join();
    }
    EXPECT_EQ(wrong.load(), 0);
}

// Codeset and @modifier are cut off, the first part is lower-cased and every later part
// upper-cased with '-' turned into '_'; C, POSIX and the empty string give no language.
TEST(LanguageNormalisation, Table) {
    ScopedLanguageEnv env;
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"de_DE.UTF-8", "de_DE"},
        {"DE-at", "de_AT"},
        {"de-de", "de_DE"},
        {"sr_RS@latin", "sr_RS"},
        {"de@euro", "de"},
        {"C.UTF-8", ""},
        {"C", ""},
        {"POSIX", ""},
        {"", ""},
        {"EN", "en"},
        {"zh_hant_tw", "zh_HANT_TW"},
    };
    for (const auto& c : cases) {
        zkTrSetLanguage(c.in);
        EXPECT_EQ(zkTrGetLanguage(), c.out) << c.in;
    }
}

TEST(LanguageFromEnvironment, Table) {
    const struct {
        std::vector<std::pair<const char*, const char*>> vars;
        const char* language;
        // The built-in "quorvin" catalog translates "Cancel" for German, and the de_CH case shows
        // its region names fall back to "de".
        const char* cancel;  // the built-in catalog's answer for "Cancel"
    } cases[] = {
        {{{"LANG", "de_DE.UTF-8"}}, "de_DE", "Abbrechen"},
        {{{"LC_ALL", "C"}, {"LANGUAGE", "de"}}, "", "Cancel"},
        {{{"LANGUAGE", "fr:de"}, {"LANG", "de_DE"}}, "fr", "Cancel"},
        {{{"LC_ALL", ""}, {"LANG", "de"}}, "de", "Abbrechen"},
        {{{"LC_MESSAGES", "de_AT"}, {"LANG", "fr_FR"}}, "de_AT", "Abbrechen"},
        {{{"LC_ALL", "POSIX"}, {"LANG", "de_DE"}}, "", "Cancel"},
        {{{"LANGUAGE", ":de"}, {"LANG", "de_CH"}}, "de_CH", "Abbrechen"},
        {{{"LANGUAGE", "de"}}, "", "Cancel"},
        {{}, "", "Cancel"},
    };
    for (const auto& c : cases) {
        ScopedLanguageEnv env;
        std::string label;
        for (const auto& [name, value] : c.vars) {
            setenv(name, value, 1);
            label += std::string(name) + "=" + value + " ";
        }
        // The environment is read in each case under its own ScopedLanguageEnv.
        EXPECT_EQ(zkTrSystemLanguage(), c.language) << label;
        EXPECT_STREQ(zkTrD("quorvin", "Cancel"), c.cancel) << label;
        EXPECT_EQ(zkTrGetLanguage(), c.language) << label;
        // Changing LANG after the language was read must not change it: the environment is read
        // only once.
        setenv("LANG", "de_DE", 1);
        EXPECT_EQ(zkTrGetLanguage(), c.language) << label << ": the environment is read once";
    }
}

}  // namespace
