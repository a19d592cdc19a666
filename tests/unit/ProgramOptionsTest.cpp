// The options every program on quorvin has, through GuiProgram in a small program that is not
// the gallery (tests/programs/OptionProbe.cpp, with an option of its own, --farbe).

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "ProcessRunner.h"

using namespace testing_support;

namespace {

// The probe prints its diagnostics only at errors and warnings; "Renderer-info" would say that
// a window was made.
const std::vector<std::string> QUIET = {"SDL_VIDEODRIVER=dummy", "SDL_RENDER_DRIVER=software",
                                        "QUORVIN_DEBUG=7"};

// Each test gets its own TempDir, which is the child's working directory and where write puts
// files, so relative names in the arguments refer to it.
class ProgramOptions : public ::testing::Test {
protected:
    // Any existing file of that name is overwritten, so cases can reuse one name.
    std::string write(const std::string& name, const std::string& text) {
        const std::string path = dir.path() + "/" + name;
        FILE* f = fopen(path.c_str(), "w");
        fputs(text.c_str(), f);
        fclose(f);
        return path;
    }
    ProcessResult probe(const std::vector<std::string>& args) {
        // QUIET is added to the inherited environment, and the default 60-second timeout applies.
        return runProcess(OPTION_PROBE_EXE, args, QUIET, dir.path());
    }
    TempDir dir;
};

TEST_F(ProgramOptions, HelpShowsTheStandardOptionsAndTheProgramsOwn) {
    const ProcessResult r = probe({"--help"});
    EXPECT_EQ(r.exitCode, 0);
    // Searching backward with rfind from position 0 can only match at 0, so this checks that the
    // help begins with the usage line.
    EXPECT_EQ(r.out.rfind("Aufruf: probe [--window-size BREITExHOEHE|fullscreen] [--log DATEI|-l DATEI]\n"
                          "                [--testmode|-t]",
                          0),
              0u)
        << r.out;
    // The program's own option shows as a continuation line of the usage, indented under the
    // standard ones.
    EXPECT_NE(r.out.find("\n                [--farbe FARBE]\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("  --testmode   spielt das Drehbuch von --demo ab und beendet sich;"),
              std::string::npos);
    EXPECT_NE(r.out.find("\n  --farbe FARBE  rot oder blau: die Farbe, die das Etikett nennt\n"),
              std::string::npos)
        << r.out;
}

TEST_F(ProgramOptions, EveryRefusalEndsWith2BeforeAnyWindow) {
    const std::string play = write("gut.demo", "finish\n");
    // Each case pairs arguments with a fragment of the expected standard-error message. In the
    // last case only the missing file's name is checked.
    const struct {
        std::vector<std::string> args;
        const char* message;
    } cases[] = {
        {{"--bogus"}, "Unbekannte Option: --bogus"},
        {{"--farbe"}, "--farbe braucht einen Wert"},
        {{"--farbe", "gruen"}, "--farbe braucht rot oder blau"},
        {{"--farbe", "rot", "--farbe", "blau"}, "--farbe darf nur einmal angegeben werden"},
        {{"--demo", play, "--demo", play}, "--demo darf nur einmal angegeben werden"},
        {{"--record", "a.demo", "--record", "b.demo"}, "--record darf nur einmal angegeben werden"},
        {{"-t", "--junit", "a.xml", "--junit", "b.xml", "--demo", play},
         "--junit darf nur einmal angegeben werden"},
        {{"--testmode"}, "--testmode braucht --demo DREHBUCH"},
        {{"--demo", ""}, "--demo braucht einen Wert"},
        {{"--demo-speed", "3"}, "--demo-speed nur zusammen mit --demo oder --testmode"},
        {{"--virtual-time"}, "--virtual-time nur zusammen mit --demo oder --testmode"},
        {{"--junit", "a.xml", "--demo", play}, "--junit nur zusammen mit --testmode"},
        {{"--record", "a.demo", "--demo", play}, "--record nicht zusammen mit --demo oder --testmode"},
        {{"--shots", "bilder"}, "--shots und --golden nur zusammen mit --demo oder --testmode"},
        {{"--golden-delta", "300"}, "--golden-delta braucht eine Zahl von 0 bis 255"},
        {{"--window-size", "0x0"}, "--window-size braucht BREITExHOEHE (1 bis 8192) oder fullscreen"},
        {{"-t", "--demo", "fehlt.demo"}, "fehlt.demo"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        const ProcessResult r = probe(c.args);
        // Every refusal must give exit code 2, and the missing "Renderer-info" debug line shows no
        // window was made first.
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
        EXPECT_EQ(r.out.find("Renderer-info"), std::string::npos) << "no window before the refusal";
    }
}

TEST_F(ProgramOptions, ScreenplaysRunWithTheProgramsOwnOptionAndEndWithTheirVerdict) {
    // Each screenplay is paired with its expected exit code and a fragment that must appear in the
    // JUnit report. Because --farbe blau is given, "expect farbe blau" passes while "expect farbe
    // rot" fails with the quotes escaped as &quot;.
    const struct {
        const char* play;
        int exitCode;
        const char* verdict;
    } cases[] = {
        {"expect farbe blau\nfinish\n", 0, "<testcase name=\"probe.demo\""},
        {"expect farbe rot\nfinish\n", 1, "&quot;blau&quot; statt &quot;rot&quot;"},
        {"move_to ende\nclick\nwait_exit 2\n", 0, "<testcase name=\"probe.demo\""},
        {"move_to ende\nclick\nwait 1\n", 1, "nicht zu Ende gespielt"},
        {"wait_exit 0.2\n", 1, "Zeitüberschreitung: Programm nach 0.2 s nicht beendet"},
        {"expect farbe\n", 2, "falsche Anzahl Argumente"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.play);
        const std::string play = write("probe.demo", c.play);
        const std::string report = dir.path() + "/bericht.xml";
        // Removing the report first keeps one left by the previous case from satisfying the check.
        std::remove(report.c_str());
        // Even the malformed screenplay of the last case, which ends with 2, must still produce a
        // report containing its verdict.
        const ProcessResult r = probe({"--headless", "--virtual-time", "--testmode", "--demo", play,
                                       "--junit", report, "--farbe", "blau"});
        EXPECT_EQ(r.exitCode, c.exitCode) << r.err;
        // readFile gives an empty string for a missing report, so a report that was never written
        // fails this check.
        EXPECT_NE(readFile(report).find(c.verdict), std::string::npos) << readFile(report);
    }
}

}  // namespace
