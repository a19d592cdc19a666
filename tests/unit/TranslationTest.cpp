#include <gtest/gtest.h>

#include <atomic>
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
    void SetUp() override { zkTrSetLanguage("xx"); }
    std::string domain() const {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        return std::string("test.") + info->name();
    }
    bool add(const std::vector<unsigned char>& mo, const std::string& lang = "xx") {
        return zkTrAddMoData(domain(), lang, mo.data(), mo.size());
    }
    std::string tr(const char* msgid) { return zkTrD(domain().c_str(), msgid); }

    ScopedLanguageEnv mEnv;
};

const std::vector<MoEntry> SAMPLE = {
    {"", "Project-Id-Version: t\nContent-Type: text/plain; charset=UTF-8\n"},
    {"Cancel", "Abbrechen"},
    {"Open",
     "\xC3\x96"
     "ffnen"},
};

TEST_F(MoCatalogTest, ReadsBothByteOrders) {
    for (bool bigEndian : {false, true}) {
        const std::string lang = bigEndian ? "xb" : "xl";
        zkTrSetLanguage(lang);
        ASSERT_TRUE(add(buildMo(SAMPLE, bigEndian), lang)) << "big endian " << bigEndian;
        EXPECT_EQ(tr("Cancel"), "Abbrechen");
        EXPECT_EQ(tr("Open"),
                  "\xC3\x96"
                  "ffnen");
        EXPECT_EQ(tr("Save"), "Save");
    }
}

TEST_F(MoCatalogTest, ReadsMsgfmtOutputOfBothByteOrders) {
    // The seeds of the catalog fuzz target are msgfmt's output, hash table included.
    const std::pair<const char*, const char*> files[] = {{"xl", "de_little.mo"}, {"xb", "de_big.mo"}};
    for (const auto& [lang, name] : files) {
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
    const std::uint32_t strTable = 28 + 8 * n;
    const struct {
        const char* what;
        Mutation mutate;
    } cases[] = {
        {"empty", [](auto& mo) { mo.clear(); }},
        {"three bytes", [](auto& mo) { mo.resize(3); }},
        {"other magic", [](auto& mo) { mo[0] = 0xdf; }},
        {"major revision 1", [](auto& mo) { patchU32(mo, 4, 0x00010000); }},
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
             patchU32(mo, strTable + 8, 2);
             patchU32(mo, strTable + 8 + 4, 0xFFFFFFFF);
         }},
        {"truncated strings", [](auto& mo) { mo.resize(mo.size() - 3); }},
    };
    const std::vector<unsigned char> intact = buildMo(SAMPLE);
    ASSERT_TRUE(zkTrCheckMoData(intact.data(), intact.size()));
    EXPECT_EQ(tr("Cancel"), "Cancel") << "a check adds nothing";
    for (const auto& c : cases) {
        std::vector<unsigned char> mo = buildMo(SAMPLE);
        c.mutate(mo);
        EXPECT_FALSE(zkTrCheckMoData(mo.data(), mo.size())) << c.what;
        EXPECT_FALSE(add(mo)) << c.what;
        EXPECT_EQ(tr("Cancel"), "Cancel") << c.what << ": nothing may be added";
    }
    EXPECT_FALSE(zkTrAddMoData(domain(), "xx", nullptr, 100));
    EXPECT_FALSE(zkTrCheckMoData(nullptr, 100));
}

TEST_F(MoCatalogTest, AcceptsMinorRevisionsAndUnterminatedStrings) {
    std::vector<unsigned char> mo = buildMo(SAMPLE, false, 0x0000FFFF);
    // The last string ends exactly at the end of the data, without its zero byte.
    mo.pop_back();
    ASSERT_TRUE(add(mo));
    EXPECT_EQ(tr("Open"),
              "\xC3\x96"
              "ffnen");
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
    EXPECT_EQ(tr("Twice"), "dann") << "a later equal id replaces an earlier one";
}

TEST_F(MoCatalogTest, LaterCatalogWins) {
    ASSERT_TRUE(add(buildMo({{"Yes", "Ja"}, {"No", "Nein"}})));
    ASSERT_TRUE(add(buildMo({{"Yes", "Jawohl"}})));
    EXPECT_EQ(tr("Yes"), "Jawohl");
    EXPECT_EQ(tr("No"), "Nein") << "ids only the earlier catalog has are still found";
}

TEST_F(MoCatalogTest, LookupFallsBackFromRegionToLanguage) {
    ASSERT_TRUE(add(buildMo({{"Yes", "Ja"}, {"No", "Nein"}}), "de"));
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
    EXPECT_EQ(zkTrD(domain().c_str(), empty), empty);
    EXPECT_EQ(zkTrD(domain().c_str(), nullptr), nullptr);
    const char* id = "Cancel";
    EXPECT_EQ(zkTrD(nullptr, id), id);
}

TEST_F(MoCatalogTest, DefaultDomainAndResetKeepReturnedStrings) {
    ASSERT_TRUE(add(buildMo(SAMPLE)));
    zkTrSetDefaultDomain(domain());
    const char* text = zkTr("Cancel");
    EXPECT_STREQ(text, "Abbrechen");
    zkTrReset();
    EXPECT_STREQ(text, "Abbrechen") << "catalogs outlive a reset";
    zkTrSetLanguage("xx");
    EXPECT_STREQ(zkTr("Cancel"), "Cancel") << "a reset forgets the default domain and the catalogs' index";
}

TEST_F(MoCatalogTest, FilesAndLocaleTrees) {
    TempDir dir;
    namespace fs = std::filesystem;
    auto write = [&](const std::string& lang, const std::vector<MoEntry>& entries) {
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
    EXPECT_TRUE(zkTrLoadDir(domain(), dir.path()));
    EXPECT_EQ(tr("Yes"), "Jo");
    EXPECT_EQ(tr("No"), "Nein");

    EXPECT_FALSE(zkTrAddMoFile(domain(), "de", dir.path() + "/missing.mo"));
    EXPECT_FALSE(zkTrAddMoFile(domain(), "de", dir.path())) << "a directory is no catalog";
}

TEST_F(MoCatalogTest, ConcurrentAddsAndLookups) {
    const auto mo = buildMo(SAMPLE);
    const std::string dom = domain();
    std::atomic<int> wrong{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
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
        EXPECT_EQ(zkTrSystemLanguage(), c.language) << label;
        EXPECT_STREQ(zkTrD("quorvin", "Cancel"), c.cancel) << label;
        EXPECT_EQ(zkTrGetLanguage(), c.language) << label;
        setenv("LANG", "de_DE", 1);
        EXPECT_EQ(zkTrGetLanguage(), c.language) << label << ": the environment is read once";
    }
}

}  // namespace
