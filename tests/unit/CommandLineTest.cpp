// The program's option pass, log file and exit codes, checked by running the built program.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "ProcessRunner.h"

using namespace testing_support;
namespace fs = std::filesystem;

namespace {

// The expected help text is compared byte for byte with standard output, after the newline the
// program writes. Any change to the program's help text must be repeated here.
const std::string USAGE_TEXT =
    "Aufruf: quorvin [--window-size BREITExHOEHE|fullscreen] [--log DATEI|-l DATEI]\n"
    "                  [--testmode|-t] [--demo DREHBUCH [--demo-speed FAKTOR]] [--dpi-aware]\n"
    "                  [--headless] [--virtual-time] [--junit DATEI]\n"
    "                  [--record DATEI] [--shots ORDNER [--golden ORDNER]]\n"
    "  --log DATEI  SDL_Log, stdout und stderr in DATEI (neu angelegt)\n"
    "  --testmode   spielt demo/rundgang.demo ab (oder --demo) und beendet sich;\n"
    "               Exit-Code 0 = bestanden, 1 = Fehler im Ablauf, 2 = Aufruf/Drehbuch ungültig\n"
    "  --headless   ohne Anzeige (SDL offscreen, Software-Renderer); ein Drehbuch ohne\n"
    "               finish endet nach seinem letzten Schritt\n"
    "  --virtual-time  jeder Durchlauf der Hauptschleife dauert genau 1/60 s, ohne Warten:\n"
    "               jeder Lauf eines Drehbuchs gleich (nur mit --demo oder --testmode)\n"
    "  --junit DATEI  mit --testmode: Bericht des Laufs als JUnit-XML, auch bei Fehler\n"
    "               oder Abbruch\n"
    "  --record DATEI  nimmt Maus und Tastatur als Drehbuch auf; Strg+Umschalt+E über einem\n"
    "               Control nimmt seinen Wert als expect auf\n"
    "  --shots ORDNER  legt die Bilder der screenshot-Schritte als NAME.png in ORDNER ab\n"
    "  --golden ORDNER  vergleicht sie mit ORDNER/NAME.png, nur mit --virtual-time und Tempo 1;\n"
    "               --golden-pixels ANZAHL dürfen abweichen (0), je Farbkanal um --golden-delta WERT (8)\n"
    "  --dpi-aware  Windows: echte Pixel statt von Windows vergrößert (scharf, bei\n"
    "               Skalierung über 100 % aber kleiner); anderswo ohne Wirkung";

// Lets the program run without a display, using SDL's dummy video driver and the software
// renderer.
const std::vector<std::string> HEADLESS = {"SDL_VIDEODRIVER=dummy", "SDL_RENDER_DRIVER=software"};

// Runs the built program with the HEADLESS entries placed ahead of any extra variables. env is
// taken by value, so inserting into it leaves the caller's list unchanged.
ProcessResult runQuorvin(const std::vector<std::string>& args, std::vector<std::string> env = {}) {
    env.insert(env.begin(), HEADLESS.begin(), HEADLESS.end());
    return runProcess(QUORVIN_EXE, args, env);
}

// --help and -h print the usage to standard output and exit with 0. In the third call, help is
// honoured even with -t before it and an unknown option after it. The first faulty case below
// shows that an unknown option placed before --help is reported instead.
TEST(CommandLine, HelpPrintsTheUsageByteForByte) {
    for (auto args : std::vector<std::vector<std::string>>{{"--help"}, {"-h"}, {"-t", "--help", "--bogus"}}) {
        ProcessResult r = runQuorvin(args);
        EXPECT_EQ(r.exitCode, 0) << args[0];
        EXPECT_EQ(r.out, USAGE_TEXT + "\n");
    }
}

// Each faulty call must exit with 2 and name its fault on standard error. The usage flag records
// whether the usage text follows: it does for unknown options and malformed or missing values. It
// does not for options that are only refused because --demo or --testmode is absent.
TEST(CommandLine, FaultyCallsEndWithTheirMessageAndCode2) {
    const struct {
        std::vector<std::string> args;
        const char* message;
        bool usage;
    } cases[] = {
        {{"--bogus", "--help"}, "Unbekannte Option: --bogus", true},
        {{"-l"}, "-l braucht einen Wert", true},
        {{"--log"}, "--log braucht einen Wert", true},
        {{"--demo"}, "--demo braucht einen Wert", true},
        {{"--demo-speed"}, "--demo-speed braucht einen Wert", true},
        {{"--demo-speed", "0"}, "--demo-speed braucht einen positiven Faktor", true},
        {{"--demo-speed", "-1"}, "--demo-speed braucht einen positiven Faktor", true},
        {{"--demo-speed", "abc"}, "--demo-speed braucht einen positiven Faktor", true},
        // Only a plain number from 0.01 to 1000: 1e-308 made every wait last forever.
        {{"--demo-speed", "2abc"}, "--demo-speed braucht einen positiven Faktor", true},
        {{"--demo-speed", "0x10"}, "--demo-speed braucht einen positiven Faktor", true},
        {{"--demo-speed", "1e-308"}, "--demo-speed braucht einen positiven Faktor", true},
        {{"--demo-speed", "1e2"}, "--demo-speed braucht einen positiven Faktor", true},
        {{"--demo-speed", "0.0099"}, "--demo-speed braucht einen positiven Faktor", true},
        {{"--demo-speed", "1000.5"}, "--demo-speed braucht einen positiven Faktor", true},
        {{"--demo-speed", "inf"}, "--demo-speed braucht einen positiven Faktor", true},
        {{"--demo-speed", "nan"}, "--demo-speed braucht einen positiven Faktor", true},
        {{"--demo-speed", "+2"}, "--demo-speed braucht einen positiven Faktor", true},
        {{"--demo-speed", " 2"}, "--demo-speed braucht einen positiven Faktor", true},
        {{"--demo-speed", ""}, "--demo-speed braucht einen positiven Faktor", true},
        {{"--demo-speed", "2"}, "--demo-speed nur zusammen mit --demo oder --testmode", false},
        {{"--virtual-time"}, "--virtual-time nur zusammen mit --demo oder --testmode", false},
        {{"--virtual-time", "--headless"}, "--virtual-time nur zusammen mit --demo oder --testmode", false},
        {{"--record"}, "--record braucht einen Wert", true},
        {{"--shots"}, "--shots braucht einen Wert", true},
        {{"--golden"}, "--golden braucht einen Wert", true},
        {{"--golden-pixels", "-1"}, "--golden-pixels braucht eine Anzahl ab 0", true},
        {{"--golden-pixels", "2x"}, "--golden-pixels braucht eine Anzahl ab 0", true},
        {{"--golden-delta", "256"}, "--golden-delta braucht eine Zahl von 0 bis 255", true},
        {{"--shots", "bilder"}, "--shots und --golden nur zusammen mit --demo oder --testmode", false},
        {{"--window-size"}, "--window-size braucht BREITExHOEHE (1 bis 8192) oder fullscreen", true},
        {{"--window-size", "800X600"},
         "--window-size braucht BREITExHOEHE (1 bis 8192) oder fullscreen",
         true},
        {{"--window-size", "800x600", "--window-size", "800x600"},
         "--window-size darf nur einmal angegeben werden",
         true},
    };
    // The usage is recognised by its opening words on standard error. Comparing that presence with
    // c.usage checks both that it appears when expected and that it is absent otherwise.
    for (const auto& c : cases) {
        ProcessResult r = runQuorvin(c.args);
        EXPECT_EQ(r.exitCode, 2) << c.message;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << c.message << "\n" << r.err;
        EXPECT_EQ(r.err.find("Aufruf: quorvin") != std::string::npos, c.usage) << c.message;
    }
}

// The boundary factors 1000 and 0.01 are accepted, as are forms such as .5 and 007. Each run must
// pass and exit with 0.
TEST(CommandLine, DemoSpeedTakesPlainFactorsFromAHundredthToAThousand) {
    TempDir dir;
    const std::string play = dir.path() + "/kurz.demo";
    FILE* f = fopen(play.c_str(), "w");
    ASSERT_NE(f, nullptr);
    fputs("wait 0.001\nfinish\n", f);  // 0.1 s at the slowest speed
    fclose(f);
    for (const char* speed : {"1000", "0.01", "2.5", ".5", "007"}) {
        ProcessResult r = runQuorvin({"-t", "--demo", play, "--demo-speed", speed});
        EXPECT_EQ(r.exitCode, 0) << speed << "\n" << r.err;
        EXPECT_NE(r.err.find("Testmodus: bestanden"), std::string::npos) << speed;
    }
}

TEST(CommandLine, QuorvinDebugZeroLeavesTheTerminalQuiet) {
    TempDir dir;
    const std::string play = dir.path() + "/kurz.demo";
    FILE* f = fopen(play.c_str(), "w");
    ASSERT_NE(f, nullptr);
    fputs("wait 0.2\nfinish\n", f);
    fclose(f);
    // With no debug setting in the environment, standard output carries info lines and the
    // character map.
    ProcessResult talkative = runQuorvin({"-t", "--demo", play});
    EXPECT_EQ(talkative.exitCode, 0) << talkative.err;
    EXPECT_NE(talkative.out.find(" info: "), std::string::npos) << "the gallery's default filter";
    EXPECT_NE(talkative.out.find("Charmap 0:"), std::string::npos);

    // A setting of 0 silences standard output completely, while messages meant for the user stay
    // on standard error. A setting of 1 drops info lines, and the character map with them.
    ProcessResult quiet = runQuorvin({"-t", "--demo", play}, {"QUORVIN_DEBUG=0"});
    EXPECT_EQ(quiet.exitCode, 0) << quiet.err;
    EXPECT_EQ(quiet.out, "") << "no debug line, no character map";
    EXPECT_NE(quiet.err.find("Testmodus: bestanden"), std::string::npos) << "messages for the user stay";

    ProcessResult errorsOnly = runQuorvin({"-t", "--demo", play}, {"QUORVIN_DEBUG=1"});
    EXPECT_EQ(errorsOnly.out.find(" info: "), std::string::npos) << errorsOnly.out;
    EXPECT_EQ(errorsOnly.out.find("Charmap"), std::string::npos) << "an info line too: " << errorsOnly.out;

    // Asked before main and again by the program's own setting, a typo is said once.
    ProcessResult typo = runQuorvin({"-t", "--demo", play}, {"QUORVIN_DEBUG=leise"});
    // The warning about the non-numeric value must appear, and the program's own filter stays in
    // force, so info lines are still written.
    EXPECT_EQ(typo.exitCode, 0) << typo.err;
    const std::string said = "QUORVIN_DEBUG=\"leise\" ist keine Zahl und wird übergangen\n";
    const size_t at = typo.err.find(said);
    EXPECT_NE(at, std::string::npos) << typo.err;
    // Searching again from one past the first match proves that no second copy of the warning
    // follows.
    EXPECT_EQ(typo.err.find(said, at + 1), std::string::npos) << "once";
    EXPECT_NE(typo.out.find(" info: "), std::string::npos) << "the program's filter holds";
}

// With --log, the file is created even when a later option is unknown. The message and the usage
// are written there as INFO lines stamped with date, time and milliseconds, and standard error
// stays empty.
TEST(CommandLine, LogFileIsCreatedEvenAfterAFaultyOption) {
    TempDir dir;
    const std::string log = dir.path() + "/quorvin.log";
    ProcessResult r = runQuorvin({"--log", log, "--bogus"});
    EXPECT_EQ(r.exitCode, 2);
    const std::string text = readFile(log);
    static const std::regex line(
        R"(^\d{4}-\d{2}-\d{2} \d{2}:\d{2}:\d{2}\.\d{3} INFO: Unbekannte Option: --bogus\n)");
    EXPECT_TRUE(std::regex_search(text, line)) << text;
    EXPECT_NE(text.find("INFO: Aufruf: quorvin"), std::string::npos);
    EXPECT_EQ(r.err, "") << "everything goes into the log file";
}

// A log path whose directory does not exist ends the run with 2 and names the path on standard
// error.
TEST(CommandLine, UncreatableLogFileEndsWith2) {
    ProcessResult r = runQuorvin({"--log", "/nonexistent-dir/x/quorvin.log"});
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.err.find("Log-Datei \"/nonexistent-dir/x/quorvin.log\" kann nicht angelegt werden"),
              std::string::npos)
        << r.err;
}

// What a recording cannot be is said before any window opens, and nothing is overwritten.
TEST(CommandLine, RecordingsThatCannotBeMadeEndWith2BeforeAnyWindow) {
    // The screenplay exists so its contents can be checked after each call: no refused recording
    // may overwrite it, and the refused neu.demo must never be created.
    TempDir dir;
    const std::string play = dir.path() + "/spiel.demo";
    FILE* f = fopen(play.c_str(), "w");
    ASSERT_NE(f, nullptr);
    fputs("finish\n", f);
    fclose(f);
    const std::string log = dir.path() + "/quorvin.log";
    const struct {
        std::vector<std::string> args;
        std::string message;
    } cases[] = {
        {{"--record", "/nonexistent-dir/x.demo"},
         "Aufnahme-Datei \"/nonexistent-dir/x.demo\" kann nicht angelegt werden: No such file or directory"},
        {{"--record", dir.path()}, "Aufnahme-Datei \"" + dir.path() + "\" kann nicht angelegt werden"},
        {{"--record", play, "--testmode"}, "--record nicht zusammen mit --demo oder --testmode"},
        {{"--demo", play, "--record", dir.path() + "/neu.demo"},
         "--record nicht zusammen mit --demo oder --testmode"},
        {{"--log", log, "--record", log}, "Aufnahme-Datei \"" + log + "\" ist die Log-Datei"},
    };
    for (const auto& c : cases) {
        ProcessResult r = runQuorvin(c.args);
        // Standard error and the log file are searched as one text, because a run given --log
        // writes its message into the log file.
        const std::string text = r.err + readFile(log);
        EXPECT_EQ(r.exitCode, 2) << c.message;
        EXPECT_NE(text.find(c.message), std::string::npos) << c.message << "\n" << text;
        // The absence of the renderer line shows that each refusal came before any window was
        // created.
        EXPECT_EQ(text.find("Renderer-info"), std::string::npos) << c.message;
        EXPECT_EQ(readFile(play), "finish\n");
    }
    EXPECT_FALSE(fs::exists(dir.path() + "/neu.demo"));
}

// A copy of the program in an empty directory: no font, no screenplays beside it.
class LonelyProgram : public ::testing::Test {
protected:
    // Copies the built program alone into the temporary directory, so nothing it looks for beside
    // itself can be found.
    void SetUp() override {
        exe = dir.path() + "/quorvin";
        fs::copy_file(QUORVIN_EXE, exe);
    }
    TempDir dir;
    std::string exe;
};

// Debug line written when a window is created: its absence proves that none opened.
const char* const WINDOW_CREATED = "Renderer-info";

// Without the default tour beside the executable, --testmode ends with 2, names the directory
// searched and opens no window.
TEST_F(LonelyProgram, TestModeWithoutDefaultScreenplayEndsWith2) {
    ProcessResult r = runProcess(exe, {"--testmode"}, HEADLESS);
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.err.find("--testmode: demo/rundgang.demo nicht gefunden (neben " + dir.path() + ")"),
              std::string::npos)
        << r.err;
    EXPECT_EQ(r.out.find(WINDOW_CREATED), std::string::npos) << "before any window";
}

// Creates the parent directories first, so text can be written at any depth. ASSERT_NE in this
// void helper returns only from the helper, not from the calling test.
void writeText(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    FILE* f = fopen(path.c_str(), "w");
    ASSERT_NE(f, nullptr) << path;
    fputs(text.c_str(), f);
    fclose(f);
}

// The program placed at a path below a fresh directory, started from another directory.
class PlacedProgram : public ::testing::Test {
protected:
    // Copies the built program to relative below dir and returns the full path of the copy.
    std::string place(const std::string& relative) {
        fs::path exe = fs::path(dir.path()) / relative;
        fs::create_directories(exe.parent_path());
        fs::copy_file(QUORVIN_EXE, exe);
        return exe.string();
    }
    // Runs with elsewhere as the start directory. This separates lookups made relative to the
    // executable from those made relative to where the program was started.
    ProcessResult run(const std::string& exe, const std::vector<std::string>& args) {
        return runProcess(exe, args, HEADLESS, elsewhere.path());
    }
    TempDir dir;
    TempDir elsewhere;
};

// The default tour is found beside the executable (bin/quorvin looks in bin/demo) or two
// directories above it (build/debug/quorvin looks in dir/demo). The path actually used is logged.
TEST_F(PlacedProgram, TestModeFindsTheTourBesideTheExecutableOrTwoLevelsUp) {
    const struct {
        const char* exe;
        const char* tour;
    } cases[] = {
        {"bin/quorvin", "bin/demo/rundgang.demo"},
        {"build/debug/quorvin", "demo/rundgang.demo"},
    };
    for (const auto& c : cases) {
        const std::string exe = place(c.exe);
        const std::string tour = dir.path() + "/" + c.tour;
        writeText(tour, "# kurz\nwait 0\nfinish\n");
        ProcessResult r = run(exe, {"--testmode"});
        EXPECT_EQ(r.exitCode, 0) << r.err;
        EXPECT_NE(r.err.find("Testmodus: Drehbuch " + tour + "\n"), std::string::npos) << r.err;
        EXPECT_NE(r.err.find("Testmodus: bestanden"), std::string::npos) << r.err;
    }
}

// Both directories hold a mein.demo with different steps. The logged path must be the copy under
// elsewhere, and that run must pass.
TEST_F(PlacedProgram, ARelativeScreenplayIsTakenFromTheStartDirectory) {
    const std::string exe = place("bin/quorvin");
    writeText(fs::path(dir.path()) / "bin/mein.demo", "wait_window gibt_es_nicht 0\n");
    writeText(fs::path(elsewhere.path()) / "mein.demo", "wait 0\nfinish\n");
    ProcessResult r = run(exe, {"--testmode", "--demo", "mein.demo"});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.err.find("Testmodus: Drehbuch " + elsewhere.path() + "/mein.demo"), std::string::npos)
        << r.err;
}

TEST_F(PlacedProgram, ScreenplaysThatDoNotLoadEndWith2BeforeAnyWindow) {
    const std::string exe = place("bin/quorvin");
    writeText(fs::path(elsewhere.path()) / "kaputt.demo", "# Kopf\n\nklick\nfinish\n");
    const struct {
        std::vector<std::string> args;
        std::string message;
    } cases[] = {
        {{"--testmode", "--demo", "kaputt.demo"}, "Zeile 3: unbekannter Befehl klick"},
        {{"--demo", "kaputt.demo"}, "Zeile 3: unbekannter Befehl klick"},
        {{"--demo", "fehlt.demo"}, "Drehbuch nicht lesbar: " + elsewhere.path() + "/fehlt.demo"},
        {{"--demo", "."}, "Drehbuch nicht lesbar: " + elsewhere.path() + "/."},
    };
    for (const auto& c : cases) {
        ProcessResult r = run(exe, c.args);
        EXPECT_EQ(r.exitCode, 2) << c.message;
        // Messages are matched as whole INFO lines, newline included.
        EXPECT_NE(r.err.find("INFO: " + c.message + "\n"), std::string::npos) << r.err;
        EXPECT_EQ(r.out.find(WINDOW_CREATED), std::string::npos) << "before any window";
    }
}

TEST_F(LonelyProgram, MissingFontIsReportedOnceAndTheSystemFaceTakesItsPlace) {
    // Nowhere to look but an empty folder; the bad window size is refused by the engine, so
    // the engine and its fonts must have started.
    ProcessResult r = runProcess(exe, {"--window-size", "0x0"},
                                 {HEADLESS[0], HEADLESS[1], "QUORVIN_DATA_DIR=" + dir.path()});
    // The exit code 2 comes from the refused 0x0 size, which is checked only after the fonts were
    // loaded. The message names the searched directory and a fallback system face whose path
    // starts with a slash.
    EXPECT_EQ(r.exitCode, 2);
    const std::string said = "Schriftart fonts/Vera.ttf nicht gefunden (gesucht in: " + dir.path() +
                             "); nehme die Systemschrift /";
    const size_t at = r.err.find(said);
    EXPECT_NE(at, std::string::npos) << r.err;
    // No further font message may follow the first one.
    EXPECT_EQ(r.err.find("Schriftart", at + 1), std::string::npos) << "said once: " << r.err;
    EXPECT_NE(r.err.find("--window-size braucht"), std::string::npos) << r.err;
}

// When neither the data directory nor fontconfig offers any font, loading reports its failure.
// Start-up still goes on to the window-size check, which ends the run with 2.
TEST_F(LonelyProgram, WithoutAnyFontStartUpGoesOnWithoutText) {
    // A fontconfig without a single font folder.
    const std::string config = dir.path() + "/fonts.conf";
    FILE* f = fopen(config.c_str(), "w");
    ASSERT_NE(f, nullptr);
    fprintf(f, "<?xml version=\"1.0\"?>\n<fontconfig><cachedir>%s</cachedir></fontconfig>\n",
            dir.path().c_str());
    fclose(f);
    ProcessResult r =
        runProcess(exe, {"--window-size", "0x0"},
                   {HEADLESS[0], HEADLESS[1], "QUORVIN_DATA_DIR=" + dir.path(), "FONTCONFIG_FILE=" + config});
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.err.find("Schriftart konnte nicht geladen werden: "), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("--window-size braucht"), std::string::npos) << r.err;
}

TEST(CommandLine, VersionBannerAndDisplayLineAreLogged) {
    // The banner and the display line are written to standard error even when the run ends early
    // on a bad window size.
    ProcessResult r = runQuorvin({"--window-size", "bad"});
    // Version, commits since it and commit id, joined by hyphens.
    static const std::regex banner(R"(Quorvin \S+-\d+-g[0-9a-f]+ \[(DEBUG|RELEASE)\], Build \d{14})");
    EXPECT_TRUE(std::regex_search(r.err, banner)) << r.err;
    EXPECT_NE(r.err.find("Anzeige: DPI-aware nein, Desktop "), std::string::npos) << r.err;
}

// The preloaded library makes TTF_Init fail with a simulated error, which the program must pass on
// before exiting with 2. The ASan options turn off its link-order check, which a preloaded library
// would otherwise trip, and its leak reports.
TEST(CommandLine, FailedEngineStartEndsWith2) {
    ProcessResult r = runQuorvin({}, {std::string("LD_PRELOAD=") + FAIL_TTF_INIT_LIB,
                                      "ASAN_OPTIONS=verify_asan_link_order=0:detect_leaks=0"});
    EXPECT_EQ(r.exitCode, 2) << r.err;
    EXPECT_NE(r.err.find("simulierter Fehler von TTF_Init"), std::string::npos) << r.err;
}

// runProcess is called directly, so the HEADLESS settings are not added. An unknown video driver
// makes window creation fail, and the run ends with 2.
TEST(CommandLine, NoDisplayEndsWith2) {
    ProcessResult r = runProcess(QUORVIN_EXE, {}, {"SDL_VIDEODRIVER=no-such-driver", "DISPLAY"});
    EXPECT_EQ(r.exitCode, 2) << r.err;
    EXPECT_NE(r.err.find("Fenster konnte nicht angelegt werden: "), std::string::npos) << r.err;
}

}  // namespace
