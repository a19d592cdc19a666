// The demonstration program: reads its options, optionally sends all output into a log
// file, opens the gallery and runs the engine; in test mode the exit code judges a screenplay.

#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <sys/time.h>

#include "demo/Demo.h"
#include "demo/Gallery.h"
#include "engine/GuiEngine.h"
#include "engine/GuiVideoDriver.h"
#include "engine/GuiWindow.h"
#include "quorvin_version.h"
#include "runner/GuiDemoRunner.h"
#include "runner/GuiInputRecorder.h"
#include "runner/GuiJUnitReport.h"
#include "runner/RunRecordFile.h"
#include "text/GuiTextCtrl.h"
#include "zentak/zkDebug.h"

namespace fs = std::filesystem;

namespace {

struct DemoOptions {
    std::string logFile;
    std::string screenplay;
    std::string record;
    std::string shotsDir;
    std::string goldenDir;
    int goldenPixels = -1;  // -1: not given
    int goldenDelta = -1;
    double speed = 0.0;
    bool testMode = false;
    bool dpiAware = false;
    bool headless = false;
    bool virtualTime = false;
    std::optional<std::string> junitFile;
    bool help = false;
};

const char* const USAGE =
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

const char* const MAIN_WINDOW_TITLE = "GuiEngine";
const SDL_Color MAIN_WINDOW_BACKGROUND{200, 200, 200, 255};
// Bounds of --demo-speed: slower makes every wait practically endless, faster turns every
// glide into a jump.
constexpr double MIN_SPEED = 0.01;
constexpr double MAX_SPEED = 1000;

// A plain decimal number (no sign, exponent or hexadecimal) within the bounds.
bool parseSpeed(const std::string& text, double& speed) {
    if (text.empty() || !((text[0] >= '0' && text[0] <= '9') || text[0] == '.')) {
        return false;
    }
    double value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value, std::chars_format::fixed);
    if (ec != std::errc() || ptr != end || !(value >= MIN_SPEED && value <= MAX_SPEED)) {
        return false;
    }
    speed = value;
    return true;
}

constexpr int MAX_GOLDEN_PIXELS = 1 << 30;

// Digits only, at most max.
bool parseCount(const std::string& text, int max, int& count) {
    int value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || text[0] < '0' || text[0] > '9' || ec != std::errc() || ptr != end || value > max) {
        return false;
    }
    count = value;
    return true;
}

bool parseDemoOptions(int argc, char** argv, DemoOptions& options, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        auto takeValue = [&](std::string& out) {
            if (i + 1 >= argc) {
                error = arg + " braucht einen Wert";
                return false;
            }
            out = argv[++i];
            return true;
        };
        // An empty file or folder name names nothing, as a missing one.
        auto takePath = [&](std::string& out) {
            if (i + 1 < argc && !*argv[i + 1]) {
                error = arg + " braucht einen Wert";
                return false;
            }
            return takeValue(out);
        };
        if (arg == "--window-size") {
            ++i;  // checked by the engine
        } else if (arg == "--log" || arg == "-l") {
            if (!takePath(options.logFile)) {
                return false;
            }
        } else if (arg == "--testmode" || arg == "-t") {
            options.testMode = true;
        } else if (arg == "--demo") {
            if (!takePath(options.screenplay)) {
                return false;
            }
        } else if (arg == "--record") {
            if (!takePath(options.record)) {
                return false;
            }
        } else if (arg == "--shots") {
            if (!takePath(options.shotsDir)) {
                return false;
            }
        } else if (arg == "--golden") {
            if (!takePath(options.goldenDir)) {
                return false;
            }
        } else if (arg == "--golden-pixels" || arg == "--golden-delta") {
            std::string value;
            if (!takeValue(value)) {
                return false;
            }
            const bool pixels = arg == "--golden-pixels";
            if (!parseCount(value, pixels ? MAX_GOLDEN_PIXELS : 255,
                            pixels ? options.goldenPixels : options.goldenDelta)) {
                error = pixels ? "--golden-pixels braucht eine Anzahl ab 0"
                               : "--golden-delta braucht eine Zahl von 0 bis 255";
                return false;
            }
        } else if (arg == "--demo-speed") {
            std::string value;
            if (!takeValue(value)) {
                return false;
            }
            if (!parseSpeed(value, options.speed)) {
                error = "--demo-speed braucht einen positiven Faktor";
                return false;
            }
        } else if (arg == "--dpi-aware") {
            options.dpiAware = true;
        } else if (arg == "--headless") {
            options.headless = true;
        } else if (arg == "--virtual-time") {
            options.virtualTime = true;
        } else if (arg == "--junit") {
            if (!takePath(options.junitFile.emplace())) {
                return false;
            }
        } else if (arg == "--help" || arg == "-h") {
            options.help = true;
        } else {
            error = "Unbekannte Option: " + arg;
            return false;
        }
    }
    return true;
}

fs::path pathFromUtf8(const std::string& text) {
    return fs::path(std::u8string(reinterpret_cast<const char8_t*>(text.data()), text.size()));
}

fs::path executableDir() {
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec) {
        return {};
    }
    return exe.parent_path();
}

void logDisplayInfo() {
    SDL_DisplayMode mode{};
    int w = 0;
    int h = 0;
    if (SDL_GetDesktopDisplayMode(0, &mode) == 0) {
        w = mode.w;
        h = mode.h;
    }
    float hdpi = 0;
    if (SDL_GetDisplayDPI(0, nullptr, &hdpi, nullptr) != 0) {
        hdpi = 0;
    }
    SDL_Log("Anzeige: DPI-aware %s, Desktop %dx%d, DPI %.0f", GuiWindowsDpiAware() ? "ja" : "nein", w, h,
            hdpi);
}

const char* priorityName(SDL_LogPriority priority) {
    switch (priority) {
        case SDL_LOG_PRIORITY_VERBOSE:
            return "VERBOSE";
        case SDL_LOG_PRIORITY_DEBUG:
            return "DEBUG";
        case SDL_LOG_PRIORITY_INFO:
            return "INFO";
        case SDL_LOG_PRIORITY_WARN:
            return "WARN";
        case SDL_LOG_PRIORITY_ERROR:
            return "ERROR";
        case SDL_LOG_PRIORITY_CRITICAL:
            return "CRITICAL";
        default:
            return "";
    }
}

// The log file and where to say that it failed: the standard error the program was started
// with, kept aside before it was sent into the file.
struct LogFile {
    std::string path;
    int terminal = -1;
    bool failed = false;
};
LogFile g_log;

// Said once, on the terminal: the log itself cannot take it.
void logWriteFailed(int reason) {
    if (g_log.failed || g_log.terminal < 0) {
        return;
    }
    g_log.failed = true;
    const std::string text =
        "Log-Datei \"" + g_log.path + "\" kann nicht geschrieben werden: " + strerror(reason) + "\n";
    runrecord::writeAll(g_log.terminal, text);
}

// A failed write to stdout or stderr (the debug lines, any library's output) leaves its mark
// on the stream; looked at where the program asks whether the log is whole.
bool logIsWhole() {
    if (g_log.terminal >= 0 && (ferror(stdout) || ferror(stderr))) {
        // The stream keeps no reason; errno still holds it unless something else came since.
        const bool fromWrite = errno == ENOSPC || errno == EFBIG || errno == EDQUOT || errno == EIO;
        logWriteFailed(fromWrite ? errno : EIO);
    }
    return !g_log.failed;
}

void logToStderr(void*, int, SDL_LogPriority priority, const char* message) {
    timeval tv{};
    gettimeofday(&tv, nullptr);
    char stamp[32] = "";
    tm local{};
    time_t seconds = tv.tv_sec;
    if (localtime_r(&seconds, &local)) {
        strftime(stamp, sizeof stamp, "%Y-%m-%d %H:%M:%S", &local);
    }
    if (fprintf(stderr, "%s.%03d %s: %s\n", stamp, static_cast<int>(tv.tv_usec / 1000),
                priorityName(priority), message) < 0 ||
        fflush(stderr) != 0) {
        logWriteFailed(errno);
    }
}

// The file is made anew beside its name and renamed into place (a link there is replaced,
// never followed; a device, a pipe or the program itself is refused), then stdout and
// stderr write into it.
bool openLogFile(const std::string& path, std::string& error) {
    const int fd = runrecord::replaceFile(path, "", error);
    if (fd < 0) {
        return false;
    }
    fflush(stdout);
    g_log.path = path;
    g_log.terminal = fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 3);
    if (fcntl(fd, F_SETFL, O_APPEND) != 0 || dup2(fd, STDOUT_FILENO) < 0 || dup2(fd, STDERR_FILENO) < 0) {
        error = strerror(errno);
        close(fd);
        return false;
    }
    close(fd);
    setvbuf(stdout, nullptr, _IONBF, 0);
    setvbuf(stderr, nullptr, _IONBF, 0);
    SDL_LogSetOutputFunction(logToStderr, nullptr);
    return true;
}

fs::path findTestScreenplay(const fs::path& exeDir) {
    for (const char* candidate : {"demo/rundgang.demo", "../../demo/rundgang.demo"}) {
        fs::path p = exeDir / candidate;
        std::error_code ec;
        if (fs::is_regular_file(p, ec) && !ec) {
            return p.lexically_normal();
        }
    }
    return {};
}

// The screenplay the options name, as far as it can be known before anything else happens.
fs::path namedScreenplay(const DemoOptions& options) {
    if (!options.screenplay.empty()) {
        return pathFromUtf8(options.screenplay);
    }
    return options.testMode ? findTestScreenplay(executableDir()) : fs::path();
}

// Whether two names (whatever links lead there) are one file; false when either is missing.
bool sameFile(const fs::path& a, const fs::path& b) {
    std::error_code ec;
    return !a.empty() && !b.empty() && fs::equivalent(a, b, ec) && !ec;
}

// The log file is created anew, so it must not be the screenplay (under whatever name or
// link): that would be emptied before it is read.
bool logIsScreenplay(const DemoOptions& options) {
    return !options.logFile.empty() && sameFile(pathFromUtf8(options.logFile), namedScreenplay(options));
}

// The --junit report of a test run. It is put in place at the start as a run that ended
// without a result, so that a program that dies leaves no older run's report behind, and it
// is replaced by the result at the end.
class RunReport {
public:
    RunReport(const DemoOptions& options, std::chrono::steady_clock::time_point start) : mStart(start) {
        if (!options.junitFile) {
            return;
        }
        mGiven = *options.junitFile;
        // Taken from the start directory, like --demo: the working directory changes later.
        std::error_code ec;
        const fs::path absolute = fs::absolute(pathFromUtf8(mGiven), ec);
        mPath = ec ? mGiven : absolute.string();
        const fs::path screenplay = namedScreenplay(options);
        mName = screenplay.empty() ? std::string("rundgang.demo") : screenplay.filename().string();
    }

    // Refuses names of the program's other files; false, logged, when the report cannot be
    // written.
    bool begin(const DemoOptions& options) const {
        if (mPath.empty()) {
            return true;
        }
        const char* other = sameFile(mPath, namedScreenplay(options)) ? "das Drehbuch"
                            : !options.logFile.empty() && sameFile(mPath, pathFromUtf8(options.logFile))
                                ? "die Log-Datei"
                                : nullptr;
        if (other) {
            SDL_Log("JUnit-Bericht \"%s\" ist %s und wird nicht überschrieben", mGiven.c_str(), other);
            return false;
        }
        return write(GuiJUnitReport::provisional(mName));
    }
    void error(const std::string& message) const { write(GuiJUnitReport::error(mName, seconds(), message)); }
    bool result(const GuiDemoRunner& runner) const {
        return write(GuiJUnitReport::fromRunner(runner, mName, seconds()));
    }

private:
    bool write(const GuiJUnitReport::Result& result) const {
        std::string error;
        if (mPath.empty() || GuiJUnitReport::write(mPath, result, error)) {
            return true;
        }
        SDL_Log("JUnit-Bericht \"%s\" kann nicht geschrieben werden: %s", mGiven.c_str(), error.c_str());
        return false;
    }
    double seconds() const {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - mStart).count();
    }

    std::chrono::steady_clock::time_point mStart;
    std::string mGiven;  // as the user wrote it, for messages
    std::string mPath;   // empty: no report
    std::string mName;   // the screenplay's file name
};

// A relative --demo path is taken from the start directory, so this runs before the
// working directory changes. False, with the message, when test mode finds no default
// screenplay.
bool chooseScreenplay(const DemoOptions& options, const fs::path& exeDir, fs::path& screenplay,
                      std::string& error) {
    if (!options.screenplay.empty()) {
        std::error_code ec;
        screenplay = pathFromUtf8(options.screenplay);
        fs::path absolute = fs::absolute(screenplay, ec);
        if (!ec) {
            screenplay = absolute;
        }
    } else if (options.testMode) {
        screenplay = findTestScreenplay(exeDir);
        if (screenplay.empty()) {
            error = "--testmode: demo/rundgang.demo nicht gefunden (neben " + exeDir.string() + ")";
            return false;
        }
    }
    return true;
}

// Without a display there is nothing to show: a window that cannot be made ends the start
// like every other failure before the main loop.
bool openMainWindow(Demo& demo, std::string& error) {
    try {
        MainAppWindow = demo.createAppWindow(&demo, MAIN_WINDOW_TITLE, SDL_WINDOWPOS_CENTERED,
                                             SDL_WINDOWPOS_CENTERED, WINDOW_W, WINDOW_H,
                                             SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE, MAIN_WINDOW_BACKGROUND);
    } catch (const std::runtime_error& e) {
        error = std::string("Fenster konnte nicht angelegt werden: ") + e.what();
        return false;
    }
    if (!MainAppWindow) {
        error = std::string("Fenster konnte nicht angelegt werden: ") + SDL_GetError();
        return false;
    }
    return true;
}

// Before the working directory changes, so a relative path is taken from where the program
// was started; never over the log file, which would lose the one or the other.
bool openRecording(GuiInputRecorder& recorder, const DemoOptions& options) {
    std::error_code ec;
    if (!options.logFile.empty() &&
        fs::equivalent(pathFromUtf8(options.logFile), pathFromUtf8(options.record), ec) && !ec) {
        SDL_Log("Aufnahme-Datei \"%s\" ist die Log-Datei", options.record.c_str());
        return false;
    }
    if (!recorder.open(options.record, QUORVIN_VERSION_TEXT)) {
        SDL_Log("Aufnahme-Datei \"%s\" kann nicht angelegt werden: %s", options.record.c_str(),
                recorder.error().c_str());
        return false;
    }
    return true;
}

bool picturesCallIsValid(const DemoOptions& options, bool playsScreenplay) {
    const bool tolerances = options.goldenPixels >= 0 || options.goldenDelta >= 0;
    if ((!options.shotsDir.empty() || !options.goldenDir.empty()) && !playsScreenplay) {
        SDL_Log("--shots und --golden nur zusammen mit --demo oder --testmode");
        return false;
    }
    if (!options.goldenDir.empty() && options.shotsDir.empty()) {
        SDL_Log("--golden braucht --shots: dorthin kommen die Bilder und ihre Differenzbilder");
        return false;
    }
    if (tolerances && options.goldenDir.empty()) {
        SDL_Log("--golden-pixels und --golden-delta nur zusammen mit --golden");
        return false;
    }
    // Animations, the caret and tooltips move on with the loop's time: a verdict on pictures
    // taken in real time would follow the machine's load, and one at another speed the speed.
    if (!options.goldenDir.empty() && !options.virtualTime) {
        SDL_Log("--golden nur zusammen mit --virtual-time: sonst hängen die Bilder von der Last ab");
        return false;
    }
    if (!options.goldenDir.empty() && options.speed > 0 && options.speed != 1.0) {
        SDL_Log("--golden nur mit --demo-speed 1: die Bilder hängen vom Tempo ab");
        return false;
    }
    return true;
}

// Before the working directory changes, so relative folders are taken from where the
// program was started: the golden pictures' folder must be there, then the pictures'
// folder is made when missing and must take files.
bool preparePictureFolders(const DemoOptions& options, GuiDemoRunner::PictureOptions& pictures,
                           std::string& error) {
    if (!options.goldenDir.empty()) {
        std::error_code ec;
        const fs::path golden = fs::absolute(pathFromUtf8(options.goldenDir), ec);
        if (!fs::is_directory(golden, ec)) {
            error = "Vergleichsordner \"" + options.goldenDir + "\" gibt es nicht";
            return false;
        }
        pictures.goldenDir = golden.string();
    }
    if (!options.shotsDir.empty()) {
        std::error_code ec;
        const fs::path shots = fs::absolute(pathFromUtf8(options.shotsDir), ec);
        // Each picture taken would replace its golden picture before the comparison and pass.
        std::error_code same;
        if (!pictures.goldenDir.empty() && fs::equivalent(shots, pictures.goldenDir, same) && !same) {
            error = "Bilder-Ordner \"" + options.shotsDir + "\" ist der Vergleichsordner";
            return false;
        }
        std::error_code made;
        fs::create_directories(shots, made);
        if (ec || !fs::is_directory(shots, ec) || access(shots.c_str(), W_OK | X_OK) != 0) {
            error = "Bilder-Ordner \"" + options.shotsDir + "\" nicht beschreibbar" +
                    (made ? ": " + made.message() : std::string());
            return false;
        }
        pictures.shotsDir = shots.string();
    }
    if (options.goldenPixels >= 0) {
        pictures.pixelTolerance = static_cast<std::size_t>(options.goldenPixels);
    }
    if (options.goldenDelta >= 0) {
        pictures.channelTolerance = options.goldenDelta;
    }
    return true;
}

// Failed is a failure in every mode; a test must also have reached its end.
int screenplayExitCode(const GuiDemoRunner& runner, bool testMode) {
    if (runner.state() == GuiDemoRunner::State::Failed) {
        return 1;
    }
    if (!testMode) {
        return 0;
    }
    const bool passed = runner.state() == GuiDemoRunner::State::Finished;
    SDL_Log("Testmodus: %s", passed ? "bestanden" : "nicht zu Ende gespielt");
    return passed ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    const auto startTime = std::chrono::steady_clock::now();
    setvbuf(stdout, nullptr, _IOLBF, BUFSIZ);
    setvbuf(stderr, nullptr, _IONBF, 0);
    zkSetDebugFilter(143);

    DemoOptions options;
    std::string error;
    const bool optionsOk = parseDemoOptions(argc, argv, options, error);
    if (logIsScreenplay(options)) {
        SDL_Log("Log-Datei \"%s\" ist das Drehbuch und wird nicht überschrieben", options.logFile.c_str());
        return 2;
    }
    std::string logError;
    if (!options.logFile.empty() && !openLogFile(options.logFile, logError)) {
        SDL_Log("Log-Datei \"%s\" kann nicht angelegt werden: %s", options.logFile.c_str(), logError.c_str());
        return 2;
    }
    if (options.help) {
        zkPrintLine(stdout, "%s", USAGE);
        return 0;
    }
    if (!optionsOk) {
        SDL_Log("%s", error.c_str());
        SDL_Log("%s", USAGE);
        return 2;
    }
    const bool playsScreenplay = !options.screenplay.empty() || options.testMode;
    if (options.speed > 0 && !playsScreenplay) {
        SDL_Log("--demo-speed nur zusammen mit --demo oder --testmode");
        return 2;
    }
    // Unpaced time without a screenplay would only spin the processor.
    if (options.virtualTime && !playsScreenplay) {
        SDL_Log("--virtual-time nur zusammen mit --demo oder --testmode");
        return 2;
    }
    if (!picturesCallIsValid(options, playsScreenplay)) {
        return 2;
    }
    // A recording takes the user's input: a screenplay's would be recorded as the user's.
    if (!options.record.empty() && (!options.screenplay.empty() || options.testMode)) {
        SDL_Log("--record nicht zusammen mit --demo oder --testmode");
        return 2;
    }
    // Only a test run has a result to report.
    if (options.junitFile && !options.testMode) {
        SDL_Log("--junit nur zusammen mit --testmode");
        return 2;
    }
    SDL_Log("%s, Build %s", QUORVIN_VERSION_TEXT, QUORVIN_BUILD_TIME);
    // A log that takes not even the first lines is refused as one that cannot be made.
    if (!logIsWhole()) {
        return 2;
    }
    GuiInputRecorder recorder;
    if (!options.record.empty() && !openRecording(recorder, options)) {
        return 2;
    }
    const RunReport report(options, startTime);
    if (!report.begin(options)) {
        return 2;
    }
    // From here on every end of a test run leaves its report.
    auto invalid = [&report](const std::string& message) {
        SDL_Log("%s", message.c_str());
        report.error(message);
        return 2;
    };

    const fs::path exeDir = executableDir();
    // Relative paths the user gives (--demo, the runner's records) are taken from here.
    std::error_code cwdError;
    const fs::path startDir = fs::current_path(cwdError);
    fs::path screenplay;
    if (!chooseScreenplay(options, exeDir, screenplay, error)) {
        return invalid(error);
    }
    GuiDemoRunner::PictureOptions pictures;
    if (!preparePictureFolders(options, pictures, error)) {
        return invalid(error);
    }
    if (!exeDir.empty() && chdir(exeDir.c_str()) != 0) {
        SDL_Log("Kann nicht nach %s wechseln: %s", exeDir.string().c_str(), strerror(errno));
    }
    if (options.testMode) {
        SDL_Log("Testmodus: Drehbuch %s", screenplay.string().c_str());
    }
    GuiSetWindowsDpiAware(options.dpiAware);
    GuiSetHeadless(options.headless);

    // The runner is declared first so that it outlives the engine, which only borrows it.
    std::unique_ptr<GuiDemoRunner> runner;
    std::unique_ptr<Demo> demo;
    try {
        demo = std::make_unique<Demo>();
    } catch (const GuiEngine::Error& e) {
        // A failed start is a failure, not a normal end.
        return invalid(e.mMessage);
    }
    logDisplayInfo();
    // Before any window: controls read the clock when they are made.
    demo->setVirtualTime(options.virtualTime);
    runner = std::make_unique<GuiDemoRunner>(demo.get(), startDir.string());

    if (!demo->takeCommandLineOptions(argc, argv)) {
        SDL_Log("%s", USAGE);
        report.error(demo->optionError());
        return 2;
    }
    if (!screenplay.empty()) {
        if (!runner->load(screenplay.string())) {
            return invalid(runner->error());
        }
        if (options.speed > 0) {
            runner->setSpeed(options.speed);
        }
        runner->setPictureOptions(pictures);
        if (!runner->checkOutputs(error)) {
            return invalid(error);
        }
        demo->setDemoRunner(runner.get());
    }

    if (!openMainWindow(*demo, error)) {
        return invalid(error);
    }
    demo->buildGallery(MainAppWindow);
    demo->focusStartField(MainAppWindow);

    if (!options.record.empty()) {
        recorder.attach(demo.get());
    }
    demo->run();
    recorder.finish();
    demo.reset();
    if (screenplay.empty()) {
        logIsWhole();
        return 0;
    }
    const int code = screenplayExitCode(*runner, options.testMode);
    // A pass that leaves no report, or a log with holes, would pass unseen in CI.
    const bool reported = report.result(*runner);
    const bool logged = logIsWhole();
    return (reported && (logged || !options.testMode)) || code != 0 ? code : 2;
}
