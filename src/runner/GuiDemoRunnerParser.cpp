// Reading a screenplay: every line is tokenised and checked before the first step runs.

#include "runner/GuiDemoRunner.h"

#include <SDL.h>

#include <filesystem>

#include "runner/ScreenplaySyntax.h"

using namespace screenplay;

namespace {

using C = GuiDemoRunner::Command;

// One SDL text-input event holds 31 bytes and its terminating zero.
constexpr size_t MAX_TYPE_BYTES = 31;

bool isTime(const std::string& text) {
    double value = 0;
    return parseNumber(text, value);
}

// The checks a command makes on its arguments while reading; an empty message passes.
std::string checkArguments(C command, const std::vector<std::string>& args) {
    switch (command) {
        case C::Wait:
            return isTime(args[0]) ? "" : "ungültige Zeit";
        case C::Move: {
            int x = 0;
            int y = 0;
            if (!parseInt(args[0], x) || !parseInt(args[1], y)) {
                return "ungültige Koordinate";
            }
            return args.size() < 3 || isTime(args[2]) ? "" : "ungültige Zeit";
        }
        case C::MoveTo:
            return args.size() < 2 || isTime(args[1]) ? "" : "ungültige Zeit";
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
            return args[0].size() <= MAX_TYPE_BYTES ? "" : "Text zu lang";
        case C::WaitWindow:
        case C::WaitWindowClosed:
        case C::WaitValue:
            return isTime(args.back()) ? "" : "ungültige Zeit";
        case C::WaitCommand: {
            if (!isTime(args.back())) {
                return "ungültige Zeit";
            }
            int cmd = 0;
            return parseGuiCommand(args[0], cmd) ? "" : "unbekanntes Kommando " + args[0];
        }
        default:
            return "";
    }
}

// A line whose first visible byte is '#' is a comment, whatever quotes follow in it.
bool startsAsComment(const std::string& text) {
    const size_t first = text.find_first_not_of(" \t\r");
    return first != std::string::npos && text[first] == '#';
}

}  // namespace

bool GuiDemoRunner::load(const std::string& path) {
    // SDL reads a directory as a file of absurd size and crashes: it is not a screenplay.
    std::error_code ec;
    const bool directory = std::filesystem::is_directory(path, ec);
    size_t size = 0;
    void* data = directory ? nullptr : SDL_LoadFile(path.c_str(), &size);
    if (!data) {
        mSteps.clear();
        mError = "Drehbuch nicht lesbar: " + path;
        return false;
    }
    std::string text(static_cast<const char*>(data), size);
    SDL_free(data);
    return loadFromString(text);
}

bool GuiDemoRunner::loadFromString(const std::string& text) {
    mSteps.clear();
    mError.clear();
    size_t begin = 0;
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
    if (startsAsComment(text)) {
        return true;
    }
    std::vector<std::string> tokens;
    if (!tokenize(text, tokens)) {
        return failLine("Anführungszeichen nicht geschlossen");
    }
    if (tokens.empty() || tokens[0].starts_with('#')) {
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
    mSteps.push_back(Step{info->command, std::move(args), line});
    return true;
}
