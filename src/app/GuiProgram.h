#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class GuiApplication;

/// The main function of a program on quorvin: reads the options every such program has,
/// makes the application, plays or records as asked, runs the main loop and returns the exit
/// code:
///
///     int main(int argc, char** argv) { return GuiProgram(argc, argv, "hello").run<Hello>(); }
///
/// The options: --testmode|-t, --demo SCREENPLAY, --demo-speed FACTOR, --headless,
/// --virtual-time, --junit FILE, --record FILE, --shots FOLDER, --golden FOLDER,
/// --golden-pixels N, --golden-delta N, --log FILE|-l FILE, --window-size WxH|fullscreen,
/// --dpi-aware and --help|-h, with the checks, messages and exit codes the README gives
/// (0 passed or ended normally, 1 a screenplay failed while running, 2 an invalid call,
/// screenplay or start). A program adds options of its own with addOption.
class GuiProgram {
public:
    /// One of the program's own options. take receives the value (empty for an option without
    /// one) and refuses the call by returning false, with the message in error.
    struct Option {
        std::string name;       ///< The option as typed, such as "--fast".
        std::string valueName;  ///< the word for the value in the usage text; empty: no value
        std::string usage;      ///< its line(s) in the usage text, after two blanks
        /// Takes the value; false refuses the call, with the message in error.
        std::function<bool(const std::string& value, std::string& error)> take;
    };

    /// Keeps the command line (argv must outlive the program object) and the program's
    /// name, used in the usage text and messages.
    GuiProgram(int argc, char** argv, std::string name);
    ~GuiProgram();
    GuiProgram(const GuiProgram&) = delete;
    GuiProgram& operator=(const GuiProgram&) = delete;

    /// Logged first in every run, as the program's version: an info line, left out by a
    /// debug filter without the info level.
    GuiProgram& setBanner(std::string banner);
    /// The level bits of the toolkit's diagnostics (QUORVIN_DEBUG in the environment still
    /// decides): errors and warnings unless the program says otherwise. The info level also
    /// lets through the plain lines of controls and the course of a run in SDL's log.
    GuiProgram& setDebugFilter(int bits);
    /// What --testmode plays without --demo, relative to the program's folder; without one,
    /// --testmode needs --demo.
    GuiProgram& setDefaultScreenplay(std::string path);
    /// The program's folder becomes the working directory before the application starts
    /// (after every path the user gave was taken from the start directory).
    GuiProgram& setWorkInProgramFolder(bool on);
    /// Adds an option of the program's own, listed in the usage text after the toolkit's.
    GuiProgram& addOption(Option option);
    /// Draws with SDL's software renderer: a small window costs less so than through OpenGL,
    /// above all where OpenGL is Mesa's rasteriser on the CPU. SDL_RENDER_DRIVER in the
    /// environment still chooses.
    GuiProgram& preferSoftwareRenderer();

    /// Runs the program. make builds the application object; it opens no window itself (its
    /// onStart does, once the screenplay has been checked), so that a call or screenplay that
    /// is refused ends before any window opens.
    int run(const std::function<std::unique_ptr<GuiApplication>()>& make);
    /// Runs the program with an application of type App, made by its default constructor.
    template <class App>
    int run() {
        return run([] { return std::unique_ptr<GuiApplication>(new App()); });
    }

    /// The usage text --help prints.
    std::string usage() const;

private:
    struct Options;

    bool parse(Options& options, std::string& error);
    std::string screenplayFor(const Options& options) const;

    std::vector<std::string> mArgs;  // argv without the program's name
    int mArgc;
    char** mArgv;
    std::string mName;
    std::string mBanner;
    int mDebugFilter;
    std::string mDefaultScreenplay;
    bool mWorkInProgramFolder = false;
    bool mSoftwareRenderer = false;
    std::vector<Option> mOptions;
};
