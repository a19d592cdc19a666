// What a screenplay file, the command line and the environment can do to the program:
// each hostile case ends with a clear message and its exit code, and no file is harmed.
// Every case runs the built program as a process.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "ProcessRunner.h"

using namespace testing_support;
namespace fs = std::filesystem;

namespace hostile_input {

const std::vector<std::string> HEADLESS = {"SDL_VIDEODRIVER=dummy", "SDL_RENDER_DRIVER=software"};
// Debug line written when a window is created: its absence proves that none opened.
const char* const WINDOW_CREATED = "Renderer-info";

void writeBytes(const fs::path& path, const std::string& bytes) {
    FILE* f = fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr) << path;
    fwrite(bytes.data(), 1, bytes.size(), f);
    fclose(f);
}

bool contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

class HostileInput : public ::testing::Test {
protected:
    // The program started from the test's directory, so relative paths point into it.
    ProcessResult run(const std::vector<std::string>& args, std::vector<std::string> env = {}) {
        env.insert(env.begin(), HEADLESS.begin(), HEADLESS.end());
        return runProcess(QUORVIN_EXE, args, env, dir.path());
    }
    // A shell command line run in the test's directory; $Q is the program.
    ProcessResult shell(const std::string& script) {
        std::vector<std::string> env = HEADLESS;
        env.push_back(std::string("Q=") + QUORVIN_EXE);
        return runProcess("/bin/bash", {"-c", script}, env, dir.path());
    }
    std::string path(const std::string& name) const { return dir.path() + "/" + name; }

    TempDir dir;
};

TEST_F(HostileInput, ScreenplaysLargerThan16MiBAreRefusedBeforeAnyWindow) {
    // A sparse file: its size costs no disk and must not be allocated either.
    writeBytes(path("riesig.demo"), "");
    fs::resize_file(path("riesig.demo"), std::uintmax_t{100} << 30);
    const struct {
        const char* how;
        ProcessResult result;
        std::string file;
    } cases[] = {
        {"sparse file", run({"-t", "--demo", "riesig.demo"}), path("riesig.demo")},
        {"endless device", run({"-t", "--demo", "/dev/zero"}), "/dev/zero"},
        {"endless pipe", shell("yes | \"$Q\" -t --demo /dev/stdin"), "/dev/stdin"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.result.exitCode, 2) << c.how << "\n" << c.result.err;
        EXPECT_TRUE(contains(c.result.err, "INFO: Drehbuch zu groß: " + c.file + " (höchstens 16 MiB)\n"))
            << c.how << "\n"
            << c.result.err;
        EXPECT_FALSE(contains(c.result.out, WINDOW_CREATED)) << c.how;
    }
}

TEST_F(HostileInput, APipeThatNeverGivesAByteDoesNotHoldOffSigterm) {
    // SDL turns SIGTERM into a quit event, which nobody reads while the file is opened:
    // the signal must end the reading itself. Sent until the program says so, since the
    // first one may come before the program waits at the pipe; not after, since a signal
    // that comes once SDL has handed SIGTERM back ends the program as SIGTERM does.
    ProcessResult r = shell(
        "mkfifo leer.demo; \"$Q\" -t --demo leer.demo 2>err & pid=$!;"
        "until grep -q Anzeige: err; do sleep 0.05; done;"
        "until grep -q 'nicht lesbar' err; do kill -TERM $pid 2>/dev/null || break; sleep 0.2; done;"
        "wait $pid; code=$?; cat err >&2; exit $code");
    EXPECT_EQ(r.exitCode, 2) << r.err;
    EXPECT_TRUE(contains(r.err, "INFO: Drehbuch nicht lesbar: " + path("leer.demo") + "\n")) << r.err;
}

TEST_F(HostileInput, AByteOrderMarkIsSkippedAndAZeroByteIsRefusedWithItsLine) {
    writeBytes(path("bom.demo"), "\xEF\xBB\xBFwait 0\nfinish\n");
    ProcessResult bom = run({"-t", "--demo", "bom.demo"});
    EXPECT_EQ(bom.exitCode, 0) << bom.err;
    EXPECT_TRUE(contains(bom.err, "Testmodus: bestanden")) << bom.err;

    writeBytes(path("null.demo"), std::string("wait 0\ntype \"a\0b\"\nfinish\n", 25));
    ProcessResult zero = run({"-t", "--demo", "null.demo"});
    EXPECT_EQ(zero.exitCode, 2) << zero.err;
    EXPECT_TRUE(contains(zero.err, "INFO: Zeile 2: Nullbyte in der Zeile\n")) << zero.err;
    EXPECT_FALSE(contains(zero.out, WINDOW_CREATED));
}

TEST_F(HostileInput, ALogFileThatIsTheScreenplayIsRefusedAndTheScreenplayKept) {
    const std::string play = "# Drehbuch\nwait 0\nfinish\n";
    writeBytes(path("x.demo"), play);
    fs::create_directory(path("sub"));
    fs::create_symlink("x.demo", path("link.log"));
    fs::create_hard_link(path("x.demo"), path("hart.log"));
    // Test mode without --demo plays the tour beside the program.
    const std::string exe = path("bin/quorvin");
    fs::create_directories(path("bin/demo"));
    fs::copy_file(QUORVIN_EXE, exe);
    writeBytes(path("bin/demo/rundgang.demo"), play);
    const struct {
        std::string log;
        std::vector<std::string> args;
        std::string screenplay;
    } cases[] = {
        {"x.demo", {"-t", "--demo", "x.demo"}, "x.demo"},
        {"sub/../x.demo", {"--demo", "x.demo"}, "x.demo"},
        {path("x.demo"), {"--demo", "./x.demo"}, "x.demo"},
        {"link.log", {"-t", "--demo", "x.demo"}, "x.demo"},
        {"hart.log", {"--demo", "x.demo", "--bogus"}, "x.demo"},
        {"bin/demo/rundgang.demo", {"-t"}, "bin/demo/rundgang.demo"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args = {"--log", c.log};
        args.insert(args.end(), c.args.begin(), c.args.end());
        ProcessResult r = runProcess(exe, args, HEADLESS, dir.path());
        EXPECT_EQ(r.exitCode, 2) << c.log << "\n" << r.err;
        EXPECT_TRUE(contains(
            r.err, "INFO: Log-Datei \"" + c.log + "\" ist das Drehbuch und wird nicht überschrieben\n"))
            << r.err;
        EXPECT_EQ(readFile(path(c.screenplay)), play) << c.log;
    }
}

TEST_F(HostileInput, InputStepsAfterTheirWindowClosedFailTheRun) {
    // The F4 message box "Caption" closes on Return; the step after that has no window.
    for (const char* input : {"click", "mouse_down", "mouse_up", "key a", "type x"}) {
        writeBytes(path("zu.demo"), std::string("key F4\nwait_window Caption 5\nwindow Caption\nkey Return\n"
                                                "wait_window_closed Caption 5\n") +
                                        input + "\nfinish\n");
        ProcessResult r = run({"-t", "--demo", "zu.demo", "--demo-speed", "10"});
        EXPECT_EQ(r.exitCode, 1) << input << "\n" << r.err;
        EXPECT_TRUE(contains(r.err, "INFO: Demo-Fehler in Zeile 6: kein Fenster ausgewählt\n")) << input;
        EXPECT_FALSE(contains(r.err, "bestanden")) << input;
    }
}

TEST_F(HostileInput, APointerSentToTheEndsOfTheNumbersStillClicksItsTarget) {
    for (const char* away : {"move 2147483647 -2147483648", "move 100000000 0"}) {
        writeBytes(path("weit.demo"),
                   std::string(away) + "\nmove_to button1\nclick\nwait_command button button1 1\nfinish\n");
        ProcessResult r = run({"-t", "--demo", "weit.demo", "--demo-speed", "10"});
        EXPECT_EQ(r.exitCode, 0) << away << "\n" << r.err;
        EXPECT_TRUE(contains(r.err, "Testmodus: bestanden")) << away;
    }
}

// SDL falls back to its invisible offscreen driver when it finds no display: the program
// would run with nobody seeing it, and a test would pass unseen.
TEST_F(HostileInput, WithoutADisplayOnlyAnExplicitlyRequestedDriverRuns) {
    writeBytes(path("kurz.demo"), "wait 0\nfinish\n");
    const std::vector<std::string> noDisplay = {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER",
                                                "SDL_RENDER_DRIVER=software"};
    for (const auto& args : std::vector<std::vector<std::string>>{{}, {"-t", "--demo", "kurz.demo"}}) {
        ProcessResult r = runProcess(QUORVIN_EXE, args, noDisplay, dir.path());
        EXPECT_EQ(r.exitCode, 2) << r.err;
        EXPECT_TRUE(contains(r.err, "INFO: Fenster konnte nicht angelegt werden: ")) << r.err;
        EXPECT_FALSE(contains(r.err, "bestanden")) << r.err;
    }
    for (const char* driver : {"SDL_VIDEODRIVER=offscreen", "SDL_VIDEODRIVER=x11,offscreen"}) {
        std::vector<std::string> env = noDisplay;
        env.push_back(driver);
        ProcessResult r = runProcess(QUORVIN_EXE, {"-t", "--demo", "kurz.demo"}, env, dir.path());
        EXPECT_EQ(r.exitCode, 0) << driver << "\n" << r.err;
        EXPECT_TRUE(contains(r.err, "Testmodus: bestanden")) << driver;
    }
}

// Pictures and fonts from outside: a golden picture is judged by the size in its header
// before it is decoded, only a regular file is read, and a file that is no font is served
// like a missing one; a driver without a display draws with the software renderer.
TEST_F(HostileInput, PicturesAndFontsFromOutsideAreReadWithCare) {
    fs::create_directory(path("gold"));
    writeBytes(path("bild.demo"), "screenshot bild\nfinish\n");
    writeBytes(path("kurz.demo"), "wait 0\nfinish\n");
    // A PNG header that claims 30000 x 30000 pixels, and nothing a decoder could use.
    const std::string huge = std::string("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16) +
                             std::string("\0\0\x75\x30\0\0\x75\x30\x08\x06\0\0\0", 13) + "kaputt";
    // The build's font, cut short; and bytes that are no font at all.
    const std::string vera = readFile(fs::path(QUORVIN_EXE).parent_path().string() + "/data/fonts/Vera.ttf");
    ASSERT_GT(vera.size(), 60000u);
    const std::string exe = path("bin/quorvin");
    fs::create_directories(path("bin"));
    fs::copy_file(QUORVIN_EXE, exe);
    const std::vector<std::string> pictures = {
        "--headless", "--virtual-time", "--shots", "bilder", "--golden", "gold", "-t", "--demo", "bild.demo"};
    const struct {
        const char* what;
        std::function<void()> prepare;
        std::string program;
        std::vector<std::string> args;
        std::vector<std::string> env;  // in full: the driver cases set their own
        int exitCode;
        std::string said;     // in the program's standard error
        std::string notSaid;  // must not be there
    } cases[] = {
        {"golden picture of a huge size", [&] { writeBytes(path("gold/bild.png"), huge); }, QUORVIN_EXE,
         pictures, HEADLESS, 1, "statt 30000x30000)\n", "nicht lesbar"},
        // The window's size in its header, and a gigabyte of (sparse) bytes after it.
        {"golden picture far larger than its size",
         [&] {
             std::string header = huge.substr(0, 33);
             header.replace(16, 8, std::string("\0\0\x07\x6c\0\0\x03\xc0", 8));  // 1900 x 960
             writeBytes(path("gold/bild.png"), header);
             fs::resize_file(path("gold/bild.png"), std::uintmax_t{1} << 30);
         },
         QUORVIN_EXE, pictures, HEADLESS, 1, "nicht lesbar: zu groß für ein Bild von 1900x960\n",
         "bestanden"},
        {"golden picture that is a pipe", [&] { ASSERT_EQ(mkfifo(path("gold/bild.png").c_str(), 0600), 0); },
         QUORVIN_EXE, pictures, HEADLESS, 1,
         "INFO: Demo-Fehler in Zeile 1: Vergleichsbild " + path("gold/bild.png") +
             " nicht lesbar: keine gewöhnliche Datei\n",
         "bestanden"},
        {"golden picture that is a folder", [&] { fs::create_directory(path("gold/bild.png")); }, QUORVIN_EXE,
         pictures, HEADLESS, 1, "nicht lesbar: keine gewöhnliche Datei\n", "bestanden"},
        {"font of random bytes",
         [&] {
             fs::create_directories(path("daten/fonts"));
             std::string noise(70000, '\0');
             for (size_t i = 0; i < noise.size(); ++i) {
                 noise[i] = static_cast<char>((i * 2654435761u) >> 13);
             }
             writeBytes(path("daten/fonts/Vera.ttf"), noise);
         },
         exe,
         {"-t", "--demo", "kurz.demo"},
         {HEADLESS[0], HEADLESS[1], "QUORVIN_DATA_DIR=" + path("daten")},
         0,
         "Schriftart " + path("daten/fonts/Vera.ttf") +
             " ist keine lesbare Schrift; nehme die Systemschrift /",
         "Schriftart konnte nicht geladen werden"},
        {"font cut short",
         [&] {
             fs::create_directories(path("daten/fonts"));
             writeBytes(path("daten/fonts/Vera.ttf"), vera.substr(0, vera.size() / 2));
         },
         exe,
         {"-t", "--demo", "kurz.demo"},
         {HEADLESS[0], HEADLESS[1], "QUORVIN_DATA_DIR=" + path("daten")},
         0,
         "Schriftart " + path("daten/fonts/Vera.ttf") +
             " ist keine lesbare Schrift; nehme die Systemschrift /",
         "Schriftart konnte nicht geladen werden"},
        {"dummy video driver without a renderer named",
         [] {},
         QUORVIN_EXE,
         {"-t", "--demo", "kurz.demo"},
         {"SDL_VIDEODRIVER=dummy", "SDL_RENDER_DRIVER", "SDL_FRAMEBUFFER_ACCELERATION"},
         0,
         "Testmodus: bestanden",
         "OpenGL"},
        {"offscreen video driver without a renderer named",
         [] {},
         QUORVIN_EXE,
         {"-t", "--demo", "kurz.demo"},
         {"SDL_VIDEODRIVER=offscreen", "SDL_RENDER_DRIVER", "SDL_FRAMEBUFFER_ACCELERATION"},
         0,
         "Testmodus: bestanden",
         "OpenGL"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(path("gold/bild.png"));
        fs::remove_all(path("daten"));
        c.prepare();
        const std::string before =
            fs::is_regular_file(path("gold/bild.png")) ? readFile(path("gold/bild.png")) : "";
        const ProcessResult r = runProcess(c.program, c.args, c.env, dir.path(), 60);
        EXPECT_EQ(r.exitCode, c.exitCode) << r.err;
        EXPECT_TRUE(contains(r.err, c.said)) << r.err;
        EXPECT_FALSE(contains(r.err + r.out, c.notSaid)) << r.err;
        if (fs::is_regular_file(path("gold/bild.png"))) {
            EXPECT_EQ(readFile(path("gold/bild.png")), before) << "the golden picture is only read";
        }
    }
    EXPECT_TRUE(fs::exists(path("bilder/bild.diff.png"))) << "the size alone fails, with its picture";
}

// Values the program is given: empty option values, times beyond the bound, integers beyond
// a grid row, colours in the colour dialog's hexadecimal field.
TEST_F(HostileInput, ValuesOutsideWhatTheyNameAreRefused) {
    writeBytes(path("ok.demo"), "finish\n");
    writeBytes(path("spiel.demo"), "finish\n");
    const std::string openColorDialog =
        "move_to log\nkey F9\nwait_window \"Farbe wählen\" 5\nwindow \"Farbe wählen\"\n";
    const struct {
        std::vector<std::string> args;
        std::string screenplay;  // written to spiel.demo when not empty
        int exitCode;
        std::string said;
    } cases[] = {
        {{"--demo", ""}, "", 2, "INFO: --demo braucht einen Wert\n"},
        {{"-t", "--demo", "ok.demo", "--log", ""}, "", 2, "INFO: --log braucht einen Wert\n"},
        {{"-t", "--demo", "ok.demo", "-l", ""}, "", 2, "INFO: -l braucht einen Wert\n"},
        {{"-t", "--demo", "ok.demo", "--junit", ""}, "", 2, "INFO: --junit braucht einen Wert\n"},
        {{"-t", "--demo", "ok.demo", "--shots", ""}, "", 2, "INFO: --shots braucht einen Wert\n"},
        {{"-t", "--demo", "ok.demo", "--shots", "b", "--golden", ""},
         "",
         2,
         "INFO: --golden braucht einen Wert\n"},
        {{"--record", ""}, "", 2, "INFO: --record braucht einen Wert\n"},
        {{"-t", "--demo", "spiel.demo"},
         "# Kopf\nwait 1e300\nfinish\n",
         2,
         "INFO: Zeile 2: Zeit zu lang: 1e300 (höchstens 3600 s)\n"},
        {{"-t", "--demo", "spiel.demo", "--virtual-time"},
         "wait_command button 1e9\nfinish\n",
         2,
         "INFO: Zeile 1: Zeit zu lang: 1e9 (höchstens 3600 s)\n"},
        {{"-t", "--headless", "--demo", "spiel.demo"},
         "set properties.Width 99999999999999999999\nfinish\n",
         1,
         "INFO: Demo-Fehler in Zeile 1: ungültiger Wert \"99999999999999999999\" für Control "
         "\"properties.Width\"\n"},
        {{"-t", "--headless", "--demo", "spiel.demo"},
         "set properties.Width 1e308\nfinish\n",
         1,
         "INFO: Demo-Fehler in Zeile 1: ungültiger Wert \"1e308\" für Control \"properties.Width\"\n"},
        {{"-t", "--headless", "--demo", "spiel.demo"},
         "set properties.Width -0\nexpect properties.Width 0\nfinish\n",
         0,
         "Testmodus: bestanden"},
        {{"-t", "--headless", "--demo", "spiel.demo", "--demo-speed", "10"},
         openColorDialog + "set hex \"#GGGGGG\"\nfinish\n",
         1,
         "INFO: Demo-Fehler in Zeile 5: ungültiger Wert \"#GGGGGG\" für Control \"hex\"\n"},
        {{"-t", "--headless", "--demo", "spiel.demo", "--demo-speed", "10"},
         openColorDialog + "set hex \"#12\"\nfinish\n",
         1,
         "INFO: Demo-Fehler in Zeile 5: ungültiger Wert \"#12\" für Control \"hex\"\n"},
        // A valid colour stays: later, after OK, and in what the dialog reports.
        {{"-t", "--headless", "--demo", "spiel.demo", "--demo-speed", "10"},
         openColorDialog +
             "set hex \"#3C8C50FF\"\nexpect hex \"#3C8C50FF\"\nwait 0.3\nexpect hex \"#3C8C50FF\"\n"
             "expect red 60\nset hex 102030\nwait 0.3\nexpect hex \"#102030FF\"\n"
             "window GuiEngine\nset log \"\"\nwindow \"Farbe wählen\"\nmove_to ok\nclick\n"
             "wait_window_closed \"Farbe wählen\" 5\nwindow GuiEngine\n"
             "wait_value log \"GuiColorPickerDialog: #102030FF\" 2\nfinish\n",
         0,
         "Testmodus: bestanden"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.screenplay.empty() ? c.args.back() : c.screenplay);
        if (!c.screenplay.empty()) {
            writeBytes(path("spiel.demo"), c.screenplay);
        }
        const ProcessResult r = run(c.args);
        EXPECT_EQ(r.exitCode, c.exitCode) << r.err;
        EXPECT_TRUE(contains(r.err, c.said)) << r.err;
        if (c.exitCode == 2) {
            EXPECT_FALSE(contains(r.out, WINDOW_CREATED)) << "refused before any window";
        }
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(dir.path())) {
            names.push_back(entry.path().filename().string());
        }
        std::sort(names.begin(), names.end());
        EXPECT_EQ(names, (std::vector<std::string>{"ok.demo", "spiel.demo"})) << "nothing written";
    }
}

// A long text costs memory in proportion to it whatever control shows it: only what can be
// seen is drawn. The peak of the whole process against the same run with a short text.
TEST_F(HostileInput, ALongTextCostsMemoryInProportionToIt) {
    constexpr size_t TEXT_BYTES = 1 << 20;
    std::string text;
    while (text.size() < TEXT_BYTES) {
        text += "Hallo Welt, viel Text 123 ";
    }
    text.resize(TEXT_BYTES);
    // The peak memory of the program in KiB, as the kernel counted it for the child.
    const auto peak = [&](const std::string& control, const std::string& value) {
        writeBytes(path("lang.demo"), "set " + control + " \"" + value + "\"\nexpect " + control + " \"" +
                                          value + "\"\nwait 0.2\nfinish\n");
        std::vector<std::string> env = HEADLESS;
        // Freed blocks kept back by the address sanitizer are no part of the program's needs.
        env.push_back("ASAN_OPTIONS=quarantine_size_mb=0");
        env.push_back("QUORVIN_DEBUG=0");
        const ProcessResult r =
            runProcess("/usr/bin/python3",
                       {"-c",
                        "import resource, subprocess, sys\n"
                        "code = subprocess.run(sys.argv[1:]).returncode\n"
                        "print(resource.getrusage(resource.RUSAGE_CHILDREN).ru_maxrss)\n"
                        "sys.exit(code)\n",
                        QUORVIN_EXE, "-t", "--headless", "--virtual-time", "--demo", "lang.demo"},
                       env, dir.path(), 300);
        EXPECT_EQ(r.exitCode, 0) << control << "\n" << r.err.substr(0, 2000);
        return std::atol(r.out.substr(r.out.rfind('\n', r.out.size() - 2) + 1).c_str());
    };
    // The label, the search field (whose text the status bar shows too), the text field.
    for (const char* control : {"label2", "search", "text"}) {
        const long shortText = peak(control, "kurz");
        const long longText = peak(control, text);
        // Before, the label took a thousand times the text, the status bar as much.
        EXPECT_LT(longText - shortText, static_cast<long>(48 * TEXT_BYTES / 1024))
            << control << ": " << shortText << " KiB with a short text, " << longText << " KiB with 1 MiB";
    }
}

}  // namespace hostile_input
