// What a screenplay file, the command line and the environment can do to the program:
// each hostile case ends with a clear message and its exit code, and no file is harmed.
// Every case runs the built program as a process.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "ProcessRunner.h"

using namespace testing_support;
namespace fs = std::filesystem;

namespace {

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

}  // namespace
