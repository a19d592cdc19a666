#include "app/GuiProgram.h"

#include <SDL.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <set>
#include <stdexcept>

#include "app/GuiApplication.h"
#include "app/GuiLogFile.h"
#include "app/GuiRunReport.h"
#include "engine/GuiVideoDriver.h"
#include "runner/GuiDemoRunner.h"
#include "runner/GuiInputRecorder.h"
#include "zentak/zkDebug.h"
#include "zentak/zkNumber.h"

namespace fs = std::filesystem;

struct GuiProgram::Options {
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

namespace {

// Bounds of --demo-speed: slower makes every wait practically endless, faster turns every
// glide into a jump.
constexpr double MIN_SPEED = 0.01;
constexpr double MAX_SPEED = 1000;
constexpr int MAX_GOLDEN_PIXELS = 1 << 30;

// A plain decimal number (no sign, exponent or hexadecimal) within the bounds.
bool parseSpeed(const std::string& text, double& speed) {
    double value = 0;
    if (!zkParseNumber(text, value, ZK_NUMBER_DIGITS) || !(value >= MIN_SPEED && value <= MAX_SPEED)) {
        return false;
    }
    speed = value;
    return true;
}

// Digits only, at most max.
bool parseCount(const std::string& text, int max, int& count) {
    int value = 0;
    if (!zkParseInt(text, value, ZK_NUMBER_DIGITS) || value > max) {
        return false;
    }
    count = value;
    return true;
}

fs::path pathFromUtf8(const std::string& text) {
    return fs::path(std::u8string(reinterpret_cast<const char8_t*>(text.data()), text.size()));
}

fs::path executableDir() {
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::path() : exe.parent_path();
}

// Whether two names (whatever links lead there) are one file; false when either is missing.
bool sameFile(const fs::path& a, const fs::path& b) {
    std::error_code ec;
    return !a.empty() && !b.empty() && fs::equivalent(a, b, ec) && !ec;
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
    if (zkDebugOn(ZK_LEVEL_INFO)) {
        SDL_Log("Anzeige: DPI-aware %s, Desktop %dx%d, DPI %.0f", GuiWindowsDpiAware() ? "ja" : "nein", w, h,
                hdpi);
    }
}

bool picturesCallIsValid(const std::string& shotsDir, const std::string& goldenDir, bool tolerances,
                         bool virtualTime, double speed, bool playsScreenplay) {
    if ((!shotsDir.empty() || !goldenDir.empty()) && !playsScreenplay) {
        SDL_Log("--shots und --golden nur zusammen mit --demo oder --testmode");
        return false;
    }
    if (!goldenDir.empty() && shotsDir.empty()) {
        SDL_Log("--golden braucht --shots: dorthin kommen die Bilder und ihre Differenzbilder");
        return false;
    }
    if (tolerances && goldenDir.empty()) {
        SDL_Log("--golden-pixels und --golden-delta nur zusammen mit --golden");
        return false;
    }
    // Animations, the caret and tooltips move on with the loop's time: a verdict on pictures
    // taken in real time would follow the machine's load, and one at another speed the speed.
    if (!goldenDir.empty() && !virtualTime) {
        SDL_Log("--golden nur zusammen mit --virtual-time: sonst hängen die Bilder von der Last ab");
        return false;
    }
    if (!goldenDir.empty() && speed > 0 && speed != 1.0) {
        SDL_Log("--golden nur mit --demo-speed 1: die Bilder hängen vom Tempo ab");
        return false;
    }
    return true;
}

// Before the working directory changes, so relative folders are taken from where the
// program was started: the golden pictures' folder must be there, then the pictures'
// folder is made when missing and must take files.
bool preparePictureFolders(const std::string& shotsDir, const std::string& goldenDir,
                           GuiDemoRunner::PictureOptions& pictures, std::string& error) {
    if (!goldenDir.empty()) {
        std::error_code ec;
        const fs::path golden = fs::absolute(pathFromUtf8(goldenDir), ec);
        if (!fs::is_directory(golden, ec)) {
            error = "Vergleichsordner \"" + goldenDir + "\" gibt es nicht";
            return false;
        }
        pictures.goldenDir = golden.string();
    }
    if (!shotsDir.empty()) {
        std::error_code ec;
        const fs::path shots = fs::absolute(pathFromUtf8(shotsDir), ec);
        // Each picture taken would replace its golden picture before the comparison and pass.
        std::error_code same;
        if (!pictures.goldenDir.empty() && fs::equivalent(shots, pictures.goldenDir, same) && !same) {
            error = "Bilder-Ordner \"" + shotsDir + "\" ist der Vergleichsordner";
            return false;
        }
        std::error_code made;
        fs::create_directories(shots, made);
        if (ec || !fs::is_directory(shots, ec) || access(shots.c_str(), W_OK | X_OK) != 0) {
            error = "Bilder-Ordner \"" + shotsDir + "\" nicht beschreibbar" +
                    (made ? ": " + made.message() : std::string());
            return false;
        }
        pictures.shotsDir = shots.string();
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

GuiProgram::GuiProgram(int argc, char** argv, std::string name)
    : mArgc(argc), mArgv(argv), mName(std::move(name)), mDebugFilter(ZK_LEVEL_ERROR | ZK_LEVEL_WARNING) {
    for (int i = 1; i < argc; ++i) {
        mArgs.emplace_back(argv[i]);
    }
}

GuiProgram::~GuiProgram() = default;

GuiProgram& GuiProgram::setBanner(std::string banner) {
    mBanner = std::move(banner);
    return *this;
}

GuiProgram& GuiProgram::setDebugFilter(int bits) {
    mDebugFilter = bits;
    return *this;
}

GuiProgram& GuiProgram::setDefaultScreenplay(std::string path) {
    mDefaultScreenplay = std::move(path);
    return *this;
}

GuiProgram& GuiProgram::setWorkInProgramFolder(bool on) {
    mWorkInProgramFolder = on;
    return *this;
}

GuiProgram& GuiProgram::preferSoftwareRenderer() {
    mSoftwareRenderer = true;
    return *this;
}

GuiProgram& GuiProgram::addOption(Option option) {
    mOptions.push_back(std::move(option));
    return *this;
}

std::string GuiProgram::usage() const {
    // The continuation lines stand two columns right of the first option.
    const std::string indent(11 + mName.size(), ' ');
    std::string text = "Aufruf: " + mName +
                       " [--window-size BREITExHOEHE|fullscreen] [--log DATEI|-l DATEI]\n" + indent +
                       "[--testmode|-t] [--demo DREHBUCH [--demo-speed FAKTOR]] [--dpi-aware]\n" + indent +
                       "[--headless] [--virtual-time] [--junit DATEI]\n" + indent +
                       "[--record DATEI] [--shots ORDNER [--golden ORDNER]]";
    for (const Option& o : mOptions) {
        text += "\n" + indent + "[" + o.name + (o.valueName.empty() ? "" : " " + o.valueName) + "]";
    }
    const std::string plays =
        mDefaultScreenplay.empty() ? "das Drehbuch von --demo ab" : mDefaultScreenplay + " ab (oder --demo)";
    text +=
        "\n"
        "  --log DATEI  SDL_Log, stdout und stderr in DATEI (neu angelegt)\n"
        "  --testmode   spielt " +
        plays +
        " und beendet sich;\n"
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
        "               --golden-pixels ANZAHL dürfen abweichen (0), je Farbkanal um --golden-delta WERT "
        "(8)\n"
        "  --dpi-aware  Windows: echte Pixel statt von Windows vergrößert (scharf, bei\n"
        "               Skalierung über 100 % aber kleiner); anderswo ohne Wirkung";
    for (const Option& o : mOptions) {
        text += "\n  " + o.name + (o.valueName.empty() ? "" : " " + o.valueName) + "  " + o.usage;
    }
    return text;
}

bool GuiProgram::parse(Options& options, std::string& error) {
    std::set<std::string> given;
    for (size_t i = 0; i < mArgs.size(); ++i) {
        const std::string& arg = mArgs[i];
        auto takeValue = [&](std::string& out) {
            if (i + 1 >= mArgs.size()) {
                error = arg + " braucht einen Wert";
                return false;
            }
            out = mArgs[++i];
            return true;
        };
        // An empty file or folder name names nothing, as a missing one.
        auto takePath = [&](std::string& out) {
            if (i + 1 < mArgs.size() && mArgs[i + 1].empty()) {
                error = arg + " braucht einen Wert";
                return false;
            }
            return takeValue(out);
        };
        // An option with a value given twice would leave one of the two unused, unseen.
        const std::string name = arg == "-l" ? "--log" : arg;
        const bool hasValue = name == "--log" || name == "--demo" || name == "--record" ||
                              name == "--shots" || name == "--golden" || name == "--golden-pixels" ||
                              name == "--golden-delta" || name == "--demo-speed" || name == "--junit";
        if (hasValue && !given.insert(name).second) {
            error = name + " darf nur einmal angegeben werden";
            return false;
        }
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
            const Option* own = nullptr;
            for (const Option& o : mOptions) {
                own = o.name == arg ? &o : own;
            }
            if (!own) {
                error = "Unbekannte Option: " + arg;
                return false;
            }
            if (!own->valueName.empty() && !given.insert(own->name).second) {
                error = own->name + " darf nur einmal angegeben werden";
                return false;
            }
            std::string value;
            if ((!own->valueName.empty() && !takeValue(value)) || (own->take && !own->take(value, error))) {
                return false;
            }
        }
    }
    return true;
}

// The screenplay the options name, as far as it can be known before anything else happens:
// --demo as given, or the default one of test mode beside the program.
std::string GuiProgram::screenplayFor(const Options& options) const {
    if (!options.screenplay.empty()) {
        return options.screenplay;
    }
    if (!options.testMode || mDefaultScreenplay.empty()) {
        return {};
    }
    // Beside the program, or in the source tree two levels up from a build folder.
    const fs::path exeDir = executableDir();
    for (const fs::path& candidate : {exeDir / mDefaultScreenplay, exeDir / "../.." / mDefaultScreenplay}) {
        std::error_code ec;
        if (fs::is_regular_file(candidate, ec) && !ec) {
            return candidate.lexically_normal().string();
        }
    }
    return {};
}

int GuiProgram::run(const std::function<std::unique_ptr<GuiApplication>()>& make) {
    const auto startTime = std::chrono::steady_clock::now();
    setvbuf(stdout, nullptr, _IOLBF, BUFSIZ);
    setvbuf(stderr, nullptr, _IONBF, 0);
    zkSetDebugFilter(mDebugFilter);
    if (mSoftwareRenderer) {
        // Hints of normal priority, so that the environment's choice stands.
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    }

    Options options;
    std::string error;
    const bool optionsOk = parse(options, error);
    const std::string named = screenplayFor(options);
    // The log file is created anew, so it must not be the screenplay (under whatever name or
    // link): that would be emptied before it is read.
    if (!options.logFile.empty() && sameFile(pathFromUtf8(options.logFile), pathFromUtf8(named))) {
        SDL_Log("Log-Datei \"%s\" ist das Drehbuch und wird nicht überschrieben", options.logFile.c_str());
        return 2;
    }
    std::string logError;
    if (!options.logFile.empty() && !GuiLogFile::open(options.logFile, logError)) {
        SDL_Log("Log-Datei \"%s\" kann nicht angelegt werden: %s", options.logFile.c_str(), logError.c_str());
        return 2;
    }
    if (options.help) {
        zkPrintLine(stdout, "%s", usage().c_str());
        return 0;
    }
    if (!optionsOk) {
        SDL_Log("%s", error.c_str());
        SDL_Log("%s", usage().c_str());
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
    if (!picturesCallIsValid(options.shotsDir, options.goldenDir,
                             options.goldenPixels >= 0 || options.goldenDelta >= 0, options.virtualTime,
                             options.speed, playsScreenplay)) {
        return 2;
    }
    // A recording takes the user's input: a screenplay's would be recorded as the user's.
    if (!options.record.empty() && playsScreenplay) {
        SDL_Log("--record nicht zusammen mit --demo oder --testmode");
        return 2;
    }
    // Only a test run has a result to report.
    if (options.junitFile && !options.testMode) {
        SDL_Log("--junit nur zusammen mit --testmode");
        return 2;
    }
    if (!mBanner.empty() && zkDebugOn(ZK_LEVEL_INFO)) {
        SDL_Log("%s", mBanner.c_str());
    }
    // A log that takes not even the first lines is refused as one that cannot be made.
    if (!GuiLogFile::whole()) {
        return 2;
    }
    GuiInputRecorder recorder;
    if (!options.record.empty()) {
        // Never over the log file, which would lose the one or the other.
        if (!options.logFile.empty() &&
            sameFile(pathFromUtf8(options.logFile), pathFromUtf8(options.record))) {
            SDL_Log("Aufnahme-Datei \"%s\" ist die Log-Datei", options.record.c_str());
            return 2;
        }
        if (!recorder.open(options.record, mBanner.empty() ? mName : mBanner)) {
            SDL_Log("Aufnahme-Datei \"%s\" kann nicht angelegt werden: %s", options.record.c_str(),
                    recorder.error().c_str());
            return 2;
        }
    }
    const std::string reportName =
        named.empty() ? (mDefaultScreenplay.empty() ? std::string("drehbuch.demo")
                                                    : pathFromUtf8(mDefaultScreenplay).filename().string())
                      : pathFromUtf8(named).filename().string();
    const GuiRunReport report(options.junitFile.value_or(""), reportName, startTime);
    if (report.wanted()) {
        const char* other =
            sameFile(pathFromUtf8(report.path()), pathFromUtf8(named)) ? "das Drehbuch"
            : !options.logFile.empty() && sameFile(report.path(), pathFromUtf8(options.logFile))
                ? "die Log-Datei"
                : nullptr;
        if (other) {
            SDL_Log("JUnit-Bericht \"%s\" ist %s und wird nicht überschrieben", options.junitFile->c_str(),
                    other);
            return 2;
        }
        if (!report.begin()) {
            return 2;
        }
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
    if (!options.screenplay.empty()) {
        std::error_code ec;
        screenplay = pathFromUtf8(options.screenplay);
        const fs::path absolute = fs::absolute(screenplay, ec);
        screenplay = ec ? screenplay : absolute;
    } else if (options.testMode) {
        if (named.empty()) {
            return invalid(mDefaultScreenplay.empty()
                               ? std::string("--testmode braucht --demo DREHBUCH")
                               : "--testmode: " + mDefaultScreenplay + " nicht gefunden (neben " +
                                     exeDir.string() + ")");
        }
        screenplay = pathFromUtf8(named);
    }
    GuiDemoRunner::PictureOptions pictures;
    if (!preparePictureFolders(options.shotsDir, options.goldenDir, pictures, error)) {
        return invalid(error);
    }
    if (options.goldenPixels >= 0) {
        pictures.pixelTolerance = static_cast<std::size_t>(options.goldenPixels);
    }
    if (options.goldenDelta >= 0) {
        pictures.channelTolerance = options.goldenDelta;
    }
    if (mWorkInProgramFolder && !exeDir.empty() && chdir(exeDir.c_str()) != 0) {
        SDL_Log("Kann nicht nach %s wechseln: %s", exeDir.string().c_str(), strerror(errno));
    }
    if (options.testMode && zkDebugOn(ZK_LEVEL_INFO)) {
        SDL_Log("Testmodus: Drehbuch %s", screenplay.string().c_str());
    }
    GuiSetWindowsDpiAware(options.dpiAware);
    GuiSetHeadless(options.headless);

    // The runner is declared first so that it outlives the application, which only borrows it.
    std::unique_ptr<GuiDemoRunner> runner;
    std::unique_ptr<GuiApplication> app;
    try {
        app = make();
    } catch (const GuiEngine::Error& e) {
        // A failed start is a failure, not a normal end.
        return invalid(e.mMessage);
    }
    logDisplayInfo();
    // Before any window: controls read the clock when they are made.
    app->setVirtualTime(options.virtualTime);
    runner = std::make_unique<GuiDemoRunner>(app.get(), startDir.string());

    if (!app->takeCommandLineOptions(mArgc, mArgv)) {
        SDL_Log("%s", usage().c_str());
        report.error(app->optionError());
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
        app->setDemoRunner(runner.get());
    }
    // Without a display there is nothing to show: a window that cannot be made ends the start
    // like every other failure before the main loop.
    if (!app->start(error)) {
        return invalid("Fenster konnte nicht angelegt werden: " + error);
    }
    if (!options.record.empty()) {
        recorder.attach(app.get());
    }
    app->run();
    recorder.finish();
    app.reset();
    if (screenplay.empty()) {
        GuiLogFile::whole();
        return 0;
    }
    const int code = screenplayExitCode(*runner, options.testMode);
    // A pass that leaves no report, or a log with holes, would pass unseen in CI.
    const bool reported = report.result(*runner);
    const bool logged = GuiLogFile::whole();
    return (reported && (logged || !options.testMode)) || code != 0 ? code : 2;
}
