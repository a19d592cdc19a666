// Every file the program writes: the log, a recording, the JUnit report, the scene list,
// the window id file, pictures and difference pictures. None is written through a link at
// its name or over anything but a regular file; what cannot be written is said and decides
// the exit code; a full disk or a kill while writing never leaves half a file under the
// name. Every case runs the built program as a process and checks what else it touched.

#include <SDL_image.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "ProcessRunner.h"

using namespace testing_support;
namespace fs = std::filesystem;

namespace program_outputs {

const std::vector<std::string> HEADLESS = {"SDL_VIDEODRIVER=dummy", "SDL_RENDER_DRIVER=software"};
// Debug line written when a window is created: its absence proves that none opened.
const char* const WINDOW_CREATED = "Renderer-info";
const std::string SECRET = "geheim\n";

void writeBytes(const fs::path& path, const std::string& bytes) {
    FILE* f = fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr) << path;
    fwrite(bytes.data(), 1, bytes.size(), f);
    fclose(f);
}

bool contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// A picture of w x h pixels, all one colour, as a golden picture.
void writePicture(const fs::path& path, int w, int h) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(surface, nullptr);
    SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, 10, 20, 30, 255));
    ASSERT_EQ(IMG_SavePNG(surface, path.c_str()), 0);
    SDL_FreeSurface(surface);
}

// Names in the folder other than those expected: temporaries left behind.
std::vector<std::string> strays(const fs::path& folder, const std::vector<std::string>& expected) {
    std::vector<std::string> found;
    for (const auto& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (std::find(expected.begin(), expected.end(), name) == expected.end()) {
            found.push_back(name);
        }
    }
    return found;
}

class ProgramOutputs : public ::testing::Test {
protected:
    void SetUp() override {
        // The program runs as a copy in the test's folder, so that it may be named as an
        // output without harm to the build.
        exe = path("quorvin");
        fs::copy_file(QUORVIN_EXE, exe);
        fs::create_directory(path("bilder"));
        fs::create_directory(path("gold"));
        writeBytes(path("ok.demo"), "finish\n");
        writeBytes(path("szene.demo"), "scene Eins\nfinish\n");
        writeBytes(path("bild.demo"), "screenshot bild\nfinish\n");
        writeBytes(path("opfer"), SECRET);
    }
    ProcessResult run(const std::vector<std::string>& args, std::vector<std::string> env = {},
                      const std::function<void(int)>& during = {}) {
        env.insert(env.begin(), HEADLESS.begin(), HEADLESS.end());
        // The copy has no data folder beside it: the build's font and pictures.
        env.push_back("QUORVIN_DATA_DIR=" + fs::path(QUORVIN_EXE).parent_path().string() + "/data");
        return runProcess(exe, args, env, dir.path(), 60, during);
    }
    // A shell command line run in the test's folder; $Q is the program.
    ProcessResult shell(const std::string& script) {
        std::vector<std::string> env = HEADLESS;
        env.push_back("Q=" + exe);
        env.push_back("QUORVIN_DATA_DIR=" + fs::path(QUORVIN_EXE).parent_path().string() + "/data");
        return runProcess("/bin/bash", {"-c", script}, env, dir.path());
    }
    std::string path(const std::string& name) const { return dir.path() + "/" + name; }

    TempDir dir;
    std::string exe;
};

// What stands at an output's name before the run.
enum class Obstacle { Link, Device, Fifo, Program };

const char* nameOf(Obstacle o) {
    switch (o) {
        case Obstacle::Link:
            return "link";
        case Obstacle::Device:
            return "device";
        case Obstacle::Fifo:
            return "fifo";
        case Obstacle::Program:
            return "program";
    }
    return "?";
}

TEST_F(ProgramOutputs, NoOutputFollowsALinkOrReplacesAnythingButARegularFile) {
    const std::string headless = "--headless";
    const struct {
        const char* what;
        std::string name;  // relative to the test's folder
        std::vector<std::string> args;
        std::vector<std::string> env;
        std::string refusal;  // the message start before the path's reason
    } outputs[] = {
        {
            "log",
            "lauf.log",
            {"--log", "lauf.log", "-t", "--demo", "ok.demo"},
            {},
            "Log-Datei \"lauf.log\" kann nicht angelegt werden: ",
        },
        {
            "report",
            "bericht.xml",
            {"-t", "--demo", "ok.demo", "--junit", "bericht.xml"},
            {},
            "JUnit-Bericht \"bericht.xml\" kann nicht geschrieben werden: ",
        },
        {
            "recording",
            "aufnahme.demo",
            {"--record", "aufnahme.demo"},
            {},
            "Aufnahme-Datei \"aufnahme.demo\" kann nicht angelegt werden: ",
        },
        {
            "scene list",
            "szenen.txt",
            {"-t", "--demo", "szene.demo"},
            {"GUI_DEMO_SCENES=szenen.txt"},
            "Szenendatei \"" + path("szenen.txt") + "\" kann nicht angelegt werden: ",
        },
        {
            "window id file",
            "fenster-id",
            {"-t", "--demo", "ok.demo"},
            {"GUI_DEMO_WINDOW_ID_FILE=fenster-id"},
            "Fenster-ID-Datei \"" + path("fenster-id") + "\" kann nicht angelegt werden: ",
        },
        {
            "picture",
            "bilder/bild.png",
            {"-t", headless, "--demo", "bild.demo", "--shots", "bilder"},
            {},
            "Zeile 1: Bild \"" + path("bilder/bild.png") + "\" kann nicht angelegt werden: ",
        },
        // The golden picture has another size: the difference picture is written.
        {
            "difference picture",
            "bilder/bild.diff.png",
            {"-t", headless, "--virtual-time", "--demo", "bild.demo", "--shots", "bilder", "--golden",
             "gold"},
            {},
            "Zeile 1: Bild \"" + path("bilder/bild.diff.png") + "\" kann nicht angelegt werden: ",
        },
        // A picture planted as a link into the golden folder: the golden picture stays.
        {
            "picture linked to its golden one",
            "bilder/bild.png",
            {"-t", headless, "--virtual-time", "--demo", "bild.demo", "--shots", "bilder", "--golden",
             "gold"},
            {},
            "Zeile 1: Bild \"" + path("bilder/bild.png") + "\" kann nicht angelegt werden: ",
        },
    };
    writePicture(path("gold/bild.png"), 3, 2);
    const std::string golden = readFile(path("gold/bild.png"));
    const std::string program = readFile(exe);
    for (const auto& out : outputs) {
        for (Obstacle obstacle : {Obstacle::Link, Obstacle::Device, Obstacle::Fifo, Obstacle::Program}) {
            const std::string at = path(out.name);
            const bool intoGolden = std::string(out.what) == "picture linked to its golden one";
            if (intoGolden && obstacle != Obstacle::Link) {
                continue;
            }
            SCOPED_TRACE(std::string(out.what) + " at " + out.name + ", " + nameOf(obstacle));
            for (const char* name : {"bilder/bild.png", "bilder/bild.diff.png"}) {
                fs::remove_all(path(name));
            }
            fs::remove_all(at);
            switch (obstacle) {
                case Obstacle::Link:
                    fs::create_symlink(intoGolden ? path("gold/bild.png") : path("opfer"), at);
                    break;
                case Obstacle::Device:
                    // A copy of /dev/null; without the right to make one the case is left out.
                    if (mknod(at.c_str(), S_IFCHR | 0666, makedev(1, 3)) != 0) {
                        continue;
                    }
                    break;
                case Obstacle::Fifo:
                    ASSERT_EQ(mkfifo(at.c_str(), 0600), 0);
                    break;
                case Obstacle::Program:
                    fs::create_hard_link(exe, at);
                    break;
            }
            const ProcessResult r = run(out.args, out.env);
            // The log as far as there is one (a pipe under its name is not read).
            const std::string said =
                r.err +
                (fs::is_regular_file(fs::symlink_status(path("lauf.log"))) ? readFile(path("lauf.log")) : "");
            EXPECT_EQ(readFile(path("opfer")), SECRET) << "nothing written through a link";
            EXPECT_EQ(readFile(path("gold/bild.png")), golden) << "the golden picture stays";
            EXPECT_EQ(readFile(exe), program) << "the program stays";
            const std::string reason = obstacle == Obstacle::Link      ? "ist ein symbolischer Link"
                                       : obstacle == Obstacle::Program ? "ist das Programm selbst"
                                                                       : "ist keine gewöhnliche Datei";
            EXPECT_EQ(r.exitCode, 2) << said;
            EXPECT_TRUE(contains(said, "INFO: " + out.refusal + reason + "\n")) << said;
            EXPECT_FALSE(contains(r.out, WINDOW_CREATED)) << "refused before any window";
            const fs::file_status status = fs::symlink_status(at);
            EXPECT_EQ(status.type(), obstacle == Obstacle::Link     ? fs::file_type::symlink
                                     : obstacle == Obstacle::Device ? fs::file_type::character
                                     : obstacle == Obstacle::Fifo   ? fs::file_type::fifo
                                                                    : fs::file_type::regular)
                << "left in place";
        }
    }
    fs::remove_all(path("lauf.log"));
    EXPECT_EQ(strays(dir.path(), {"quorvin", "bilder", "gold", "ok.demo", "szene.demo", "bild.demo", "opfer",
                                  "bericht.xml", "aufnahme.demo", "szenen.txt", "fenster-id"}),
              std::vector<std::string>{});
    EXPECT_EQ(strays(path("bilder"), {"bild.png", "bild.diff.png"}), std::vector<std::string>{});
}

// A full disk (a file size limit, whose signal is ignored, so a write beyond it fails as on
// a full disk) and a kill in the middle of a write (the same limit, with its signal).
TEST_F(ProgramOutputs, AFullDiskIsSaidAndAKillLeavesNoHalfFile) {
    // The limit holds for the program alone: its standard error goes through a pipe to the
    // test, whose capture is a file too.
    const auto full = [](int kilobytes, const std::string& command) {
        return "( trap '' XFSZ; ulimit -f " + std::to_string(kilobytes) + "; exec " + command +
               " ) 2>&1 | cat >&2; exit ${PIPESTATUS[0]}";
    };
    const struct {
        const char* what;
        std::string script;
        int exitCode;
        std::string message;  // on the program's standard error (the terminal)
        std::string file;     // the output, with what it must hold afterwards
        std::string holds;    // empty: must not exist
    } cases[] = {
        {"log on a full disk", full(1, "\"$Q\" --log lauf.log -t --demo ok.demo"), 2,
         "Log-Datei \"lauf.log\" kann nicht geschrieben werden: File too large\n", "", ""},
        {"report on a full disk", full(0, "\"$Q\" -t --demo ok.demo --junit bericht.xml"), 2,
         "JUnit-Bericht \"bericht.xml\" kann nicht geschrieben werden: File too large", "bericht.xml", ""},
        {"picture on a full disk", full(8, "\"$Q\" -t --headless --demo bild.demo --shots bilder"), 1,
         "Demo-Fehler in Zeile 1: Bild bild nicht speicherbar: File too large", "bilder/bild.png", ""},
        {"scene list on a full disk", full(0, "env GUI_DEMO_SCENES=szenen.txt \"$Q\" -t --demo szene.demo"),
         0, "Demo: Szenendatei " + path("szenen.txt") + " nicht schreibbar: File too large", "", ""},
        {"picture killed while written",
         "echo alt > bilder/bild.png; ulimit -f 8; exec \"$Q\" -t --headless --demo bild.demo --shots bilder",
         -SIGXFSZ, "", "bilder/bild.png", "alt\n"},
        {"report killed while written",
         "echo alt > bericht.xml; ulimit -f 0; exec \"$Q\" -t --demo ok.demo --junit bericht.xml", -SIGXFSZ,
         "", "bericht.xml", "alt\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const ProcessResult r = shell(c.script);
        EXPECT_EQ(r.exitCode, c.exitCode) << r.err;
        if (!c.message.empty()) {
            const size_t at = r.err.find(c.message);
            EXPECT_NE(at, std::string::npos) << r.err;
            EXPECT_EQ(r.err.find(c.message, at + 1), std::string::npos) << "said once: " << r.err;
        }
        if (!c.file.empty()) {
            EXPECT_EQ(fs::exists(path(c.file)), !c.holds.empty());
            if (!c.holds.empty()) {
                EXPECT_EQ(readFile(path(c.file)), c.holds) << "the old file stays whole";
            }
        }
        EXPECT_EQ(strays(dir.path(), {"quorvin", "bilder", "gold", "ok.demo", "szene.demo", "bild.demo",
                                      "opfer", "lauf.log", "bericht.xml", "szenen.txt"}),
                  std::vector<std::string>{});
        EXPECT_EQ(strays(path("bilder"), {"bild.png"}), std::vector<std::string>{}) << "no temporaries";
        fs::remove(path("bericht.xml"));
        fs::remove(path("bilder/bild.png"));
        fs::remove(path("szenen.txt"));
    }
}

}  // namespace program_outputs
