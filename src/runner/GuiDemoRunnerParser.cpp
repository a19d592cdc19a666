// Reading a screenplay: every line is tokenised and checked before the first step runs.

#include "runner/GuiDemoRunner.h"

#include <SDL.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <string_view>

#include "runner/ScreenplaySyntax.h"

using namespace screenplay;

namespace {

using C = GuiDemoRunner::Command;

// One SDL text-input event holds 31 bytes and its terminating zero.
constexpr size_t MAX_TYPE_BYTES = 31;

// The message for a duration or time-out that is no time or too long, empty for a good one.
std::string checkTime(const std::string& text) {
    double value = 0;
    if (!parseNumber(text, value)) {
        return "ungültige Zeit";
    }
    if (value > GuiDemoRunner::kMaxSeconds) {
        return "Zeit zu lang: " + text + " (höchstens " +
               std::to_string(static_cast<int>(GuiDemoRunner::kMaxSeconds)) + " s)";
    }
    return "";
}

// The checks a command makes on its arguments while reading; an empty message passes.
std::string checkArguments(C command, const std::vector<std::string>& args) {
    switch (command) {
        case C::Wait:
            return checkTime(args[0]);
        case C::Move: {
            int x = 0;
            int y = 0;
            if (!parseInt(args[0], x) || !parseInt(args[1], y)) {
                return "ungültige Koordinate";
            }
            return args.size() < 3 ? "" : checkTime(args[2]);
        }
        case C::MoveTo:
            return args.size() < 2 ? "" : checkTime(args[1]);
        case C::MouseSpeed: {
            double speed = 0;
            return parseNumber(args[0], speed) && speed > 0 ? "" : "ungültige Geschwindigkeit";
        }
        case C::Click:
        case C::MouseDown:
        case C::MouseUp: {
            Uint8 button = 0;
            return parseButton(args, button) ? "" : "unbekannte Maustaste " + args[0];
        }
        case C::Wheel: {
            int steps = 0;
            return parseInt(args[0], steps) ? "" : "ungültige Schrittzahl";
        }
        case C::Key: {
            SDL_Keycode key = 0;
            Uint16 mod = 0;
            return parseKey(args[0], key, mod) ? "" : "unbekannte Taste " + args[0];
        }
        case C::Type:
        case C::Compose:
            return args[0].size() <= MAX_TYPE_BYTES ? "" : "Text zu lang";
        case C::WaitWindow:
        case C::WaitWindowClosed:
        case C::WaitValue:
            return checkTime(args.back());
        case C::WaitExit:
            return args.empty() ? "" : checkTime(args[0]);
        case C::Screenshot:
            return isPictureName(args[0]) ? "" : "ungültiger Bildname " + args[0];
        case C::WaitCommand: {
            if (std::string message = checkTime(args.back()); !message.empty()) {
                return message;
            }
            int cmd = 0;
            return parseGuiCommand(args[0], cmd) ? "" : "unbekanntes Kommando " + args[0];
        }
        default:
            return "";
    }
}

// Editors put it in front of UTF-8 files; it is not part of the first command.
constexpr std::string_view BYTE_ORDER_MARK = "\xEF\xBB\xBF";

enum class ReadResult { Read, Unreadable, TooLarge };

// Reads the whole file, but never more than limit bytes: a larger regular file is refused
// by its size before a byte is read, a device or pipe as soon as it has given more. A
// signal during a blocking open or read (a pipe nobody writes to) ends the reading, so the
// program can still be stopped.
ReadResult readLimited(const std::string& path, std::size_t limit, std::string& text) {
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return ReadResult::Unreadable;
    }
    struct Closer {
        int fd;
        ~Closer() { close(fd); }
    } closer{fd};
    struct stat info {};
    if (fstat(fd, &info) != 0 || S_ISDIR(info.st_mode)) {
        return ReadResult::Unreadable;
    }
    if (S_ISREG(info.st_mode)) {
        if (static_cast<std::uintmax_t>(info.st_size) > limit) {
            return ReadResult::TooLarge;
        }
        text.reserve(static_cast<std::size_t>(info.st_size));
    }
    char chunk[64 * 1024];
    for (;;) {
        const ssize_t n = read(fd, chunk, sizeof chunk);
        if (n == 0) {
            return ReadResult::Read;
        }
        if (n < 0) {
            return ReadResult::Unreadable;
        }
        // A regular file may grow while it is read.
        if (static_cast<std::size_t>(n) > limit - text.size()) {
            return ReadResult::TooLarge;
        }
        text.append(chunk, static_cast<std::size_t>(n));
    }
}

// A line whose first visible byte is '#' is a comment, whatever quotes follow in it.
bool startsAsComment(const std::string& text) {
    const size_t first = text.find_first_not_of(" \t\r");
    return first != std::string::npos && text[first] == '#';
}

}  // namespace

bool GuiDemoRunner::load(const std::string& path) {
    std::string text;
    switch (readLimited(path, kMaxScreenplayBytes, text)) {
        case ReadResult::Read:
            return loadFromString(text);
        case ReadResult::Unreadable:
            mError = "Drehbuch nicht lesbar: " + path;
            break;
        case ReadResult::TooLarge:
            mError = "Drehbuch zu groß: " + path + " (höchstens " +
                     std::to_string(kMaxScreenplayBytes >> 20) + " MiB)";
            break;
    }
    mSteps.clear();
    return false;
}

bool GuiDemoRunner::loadFromString(const std::string& text) {
    mSteps.clear();
    mError.clear();
    mPictureLines.clear();
    mEscapes = false;
    size_t begin = text.starts_with(BYTE_ORDER_MARK) ? BYTE_ORDER_MARK.size() : 0;
    int line = 1;
    while (begin < text.size()) {
        size_t end = text.find('\n', begin);
        if (end == std::string::npos) {
            end = text.size();
        }
        if (!parseLine(text.substr(begin, end - begin), line)) {
            mSteps.clear();
            return false;
        }
        begin = end + 1;
        ++line;
    }
    return true;
}

bool GuiDemoRunner::parseLine(const std::string& text, int line) {
    auto failLine = [&](const std::string& message) {
        mError = "Zeile " + std::to_string(line) + ": " + message;
        return false;
    };
    // SDL and the controls take texts as C strings: a zero byte would cut them short.
    if (text.find('\0') != std::string::npos) {
        return failLine("Nullbyte in der Zeile");
    }
    if (startsAsComment(text)) {
        return true;
    }
    std::vector<std::string> tokens;
    if (!tokenize(text, tokens, mEscapes ? Quoting::Escapes : Quoting::Plain)) {
        return failLine("Anführungszeichen nicht geschlossen");
    }
    if (tokens.empty() || tokens[0].starts_with('#')) {
        return true;
    }
    if (tokens[0] == ESCAPES_KEYWORD) {
        if (tokens.size() != 1) {
            return failLine(std::string("falsche Anzahl Argumente für ") + ESCAPES_KEYWORD);
        }
        mEscapes = true;
        return true;
    }
    const CommandInfo* info = findCommand(tokens[0]);
    if (!info) {
        return failLine("unbekannter Befehl " + tokens[0]);
    }
    std::vector<std::string> args(tokens.begin() + 1, tokens.end());
    const int count = static_cast<int>(args.size());
    if (count < info->minArgs || count > info->maxArgs) {
        return failLine(std::string("falsche Anzahl Argumente für ") + info->name);
    }
    const std::string message = checkArguments(info->command, args);
    if (!message.empty()) {
        return failLine(message);
    }
    if (info->command == C::Screenshot) {
        // A second picture of the name would overwrite the first.
        const auto [earlier, fresh] = mPictureLines.emplace(args[0], line);
        if (!fresh) {
            return failLine("Bild " + args[0] + " schon in Zeile " + std::to_string(earlier->second));
        }
    }
    // The program is gone after wait_exit: a step behind it could never run.
    if (!mSteps.empty() && mSteps.back().command == C::WaitExit) {
        return failLine("nach wait_exit (Zeile " + std::to_string(mSteps.back().line) +
                        ") kein weiterer Schritt");
    }
    mSteps.push_back(Step{info->command, std::move(args), line});
    return true;
}
