/*
 * Reads and writes the words of a screenplay line. A table gives each runner command its keyword
 * and its least and greatest argument counts. The tokenizer splits a line into tokens, and the
 * parsers turn tokens into numbers, buttons, GUI command ids, keys and picture names. The writers
 * (quoteArgument, formatKey, formatSeconds) produce text that the tokenizer and parsers read back
 * unchanged. Quoting (Plain or Escapes) is passed in by the caller, and readQuoted and
 * quoteArgument must agree on what each backslash means, or written tokens stop reading back as
 * themselves.
 */
#include "runner/ScreenplaySyntax.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <string_view>

#include "core/GuiEvent.h"
#include "zentak/zkNumber.h"

namespace screenplay {

namespace {

using C = GuiDemoRunner::Command;

// In the order of GuiDemoRunner::Command, so a command indexes its own row.
const CommandInfo COMMANDS[] = {
    {"scene", C::Scene, 1, 1},
    {"wait", C::Wait, 1, 1},
    {"window", C::Window, 1, 1},
    {"move", C::Move, 2, 3},
    {"move_to", C::MoveTo, 1, 2},
    {"mouse_speed", C::MouseSpeed, 1, 1},
    {"click", C::Click, 0, 1},
    {"mouse_down", C::MouseDown, 0, 1},
    {"mouse_up", C::MouseUp, 0, 1},
    {"wheel", C::Wheel, 1, 1},
    {"key", C::Key, 1, 1},
    {"type", C::Type, 1, 1},
    {"wait_window", C::WaitWindow, 2, 2},
    {"wait_window_closed", C::WaitWindowClosed, 2, 2},
    {"wait_command", C::WaitCommand, 2, 3},
    {"set", C::Set, 2, 2},
    {"expect", C::Expect, 2, 2},
    {"wait_value", C::WaitValue, 3, 3},
    {"finish", C::Finish, 0, 0},
    {"screenshot", C::Screenshot, 1, 1},
    {"compose", C::Compose, 1, 1},
    {"wait_exit", C::WaitExit, 0, 1},
};

struct GuiCommandName {
    const char* name;
    int cmd;
};

// Names that parseGuiCommand accepts for GUI command ids, matched exactly; any other text is tried
// as an integer.
const GuiCommandName GUI_COMMANDS[] = {
    {"button", GUI_CMD_BUTTON},
    {"menu", GUI_CMD_MENU},
    {"image_panel", GUI_CMD_IMAGE_PANEL},
    {"combobox_changed", GUI_CMD_COMBOBOX_CHANGED},
    {"slider_changed", GUI_CMD_SLIDER_CHANGED},
    {"modal_closed", GUI_CMD_MODAL_CLOSED},
    {"propertygrid_changed", GUI_CMD_PROPERTYGRID_CHANGED},
    {"treelist_selected", GUI_CMD_TREELIST_SELECTED},
    {"treelist_expanded", GUI_CMD_TREELIST_EXPANDED},
    {"list_selected", GUI_CMD_LIST_SELECTED},
    {"list_activated", GUI_CMD_LIST_ACTIVATED},
    {"spinbox_changed", GUI_CMD_SPINBOX_CHANGED},
    {"toggled", GUI_CMD_TOGGLED},
    {"text_changed", GUI_CMD_TEXT_CHANGED},
    {"text_entered", GUI_CMD_TEXT_ENTERED},
    {"page_changed", GUI_CMD_PAGE_CHANGED},
    {"sash_moved", GUI_CMD_SASH_MOVED},
};

bool isSeparator(char c) {
    // A line feed is no separator: it stays inside a bare token as an ordinary byte.
    return c == ' ' || c == '\t' || c == '\r';
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// Reads a quoted token whose opening quote is at text[i]; i ends after the closing quote.
bool readQuoted(const std::string& text, size_t& i, std::string& token, Quoting quoting) {
    // Skips the opening quote.
    ++i;
    while (i < text.size()) {
        const char c = text[i];
        // Past the end, next is a zero byte, which matches no escape, so a lone backslash before
        // the end is kept as a plain byte.
        const char next = i + 1 < text.size() ? text[i + 1] : '\0';
        // In both modes a backslash-quote pair yields a quote and does not end the token.
        if (c == '\\' && next == '"') {
            token += '"';
            i += 2;
        } else if (c == '\\' && next == '\\') {
            // Plain: kept as written, and they do not escape a quote after them.
            token += quoting == Quoting::Escapes ? "\\" : "\\\\";
            i += 2;
        } else if (c == '\\' && quoting == Quoting::Escapes && (next == 'n' || next == 'r' || next == 't')) {
            token += next == 'n' ? '\n' : next == 'r' ? '\r' : '\t';
            i += 2;
        } else if (c == '"') {
            ++i;
            return true;
        } else {
            token += c;
            ++i;
        }
    }
    // No closing quote was found, so tokenize fails for the whole line.
    return false;
}

bool applyModifier(const std::string& word, Uint16& mod) {
    if (word == "ctrl") {
        // Modifiers are recorded as the left-side flags; formatKey builds the same flags, so its
        // round-trip check compares like with like.
        mod |= KMOD_LCTRL;
    } else if (word == "shift") {
        mod |= KMOD_LSHIFT;
    } else if (word == "alt") {
        mod |= KMOD_LALT;
    } else {
        return false;
    }
    return true;
}

}  // namespace

const CommandInfo* findCommand(const std::string& keyword) {
    // Linear, case-sensitive search; an unknown keyword gives nullptr.
    for (const CommandInfo& info : COMMANDS) {
        if (keyword == info.name) {
            return &info;
        }
    }
    return nullptr;
}

const char* keywordOf(GuiDemoRunner::Command command) {
    const auto index = static_cast<size_t>(command);
    // A command beyond the table gives "?" instead of reading past it.
    return index < std::size(COMMANDS) ? COMMANDS[index].name : "?";
}

// A quote inside a bare token is an ordinary byte (a"b is one token), while text right after a
// closing quote starts a new token ("a"b gives a and b). An empty quoted pair yields an empty
// token.
bool tokenize(const std::string& text, std::vector<std::string>& tokens, Quoting quoting) {
    tokens.clear();
    size_t i = 0;
    while (i < text.size()) {
        if (isSeparator(text[i])) {
            ++i;
            continue;
        }
        std::string token;
        if (text[i] == '"') {
            if (!readQuoted(text, i, token, quoting)) {
                return false;
            }
        } else {
            while (i < text.size() && !isSeparator(text[i])) {
                token += text[i++];
            }
        }
        tokens.push_back(std::move(token));
    }
    return true;
}

bool parseNumber(const std::string& text, double& value) {
    // Only digits, fraction and exponent: no sign.
    return zkParseNumber(text, value, ZK_NUMBER_EXPONENT);
}

double number(const std::string& text) {
    double value = 0;
    // A failed parse leaves value at 0, so malformed text reads as zero.
    parseNumber(text, value);
    return value;
}

bool parseInt(const std::string& text, int& value) {
    // Unlike parseNumber, a sign is allowed here.
    return zkParseInt(text, value, ZK_NUMBER_SIGN);
}

bool parseButton(const std::vector<std::string>& args, Uint8& button) {
    // No argument means the left button; only the first argument is looked at.
    if (args.empty()) {
        button = SDL_BUTTON_LEFT;
        return true;
    }
    if (args[0] == "left") {
        button = SDL_BUTTON_LEFT;
    } else if (args[0] == "middle") {
        button = SDL_BUTTON_MIDDLE;
    } else if (args[0] == "right") {
        button = SDL_BUTTON_RIGHT;
    } else {
        return false;
    }
    return true;
}

bool parseGuiCommand(const std::string& text, int& cmd) {
    for (const GuiCommandName& entry : GUI_COMMANDS) {
        if (text == entry.name) {
            cmd = entry.cmd;
            return true;
        }
    }
    // cmd is written only when a name or a number matches.
    return parseInt(text, cmd);
}

int roundCoordinate(double value) {
    // Clamping first keeps lround's result within int; for example 1e12 becomes INT_MAX / 4, that
    // is 536870911.
    constexpr double LIMIT = INT_MAX / 4;
    return static_cast<int>(std::lround(std::clamp(value, -LIMIT, LIMIT)));
}

bool parseKey(const std::string& text, SDL_Keycode& key, Uint16& mod) {
    // SDL reads the name as a C string: a zero byte would cut it short.
    if (text.find('\0') != std::string::npos) {
        return false;
    }
    Uint16 mods = KMOD_NONE;
    std::string rest = text;
    // Each word before a '+' must be a modifier: "ctrl+shift+a" leaves rest "a" with two flags,
    // "meta+a" and "+a" fail (unknown or empty word), and "+" alone leaves rest "+".
    for (;;) {
        const size_t plus = rest.find('+');
        // A '+' at the very end belongs to the key name: "ctrl++" and "+" name the plus key.
        if (plus == std::string::npos || plus + 1 == rest.size()) {
            break;
        }
        if (!applyModifier(rest.substr(0, plus), mods)) {
            return false;
        }
        rest.erase(0, plus + 1);
    }
    const SDL_Keycode found = SDL_GetKeyFromName(rest.c_str());
    if (found == SDLK_UNKNOWN) {
        return false;
    }
    // key and mod are written only on success.
    key = found;
    mod = mods;
    return true;
}

bool isPictureName(const std::string& name) {
    constexpr size_t MAX_LENGTH = 100;
    constexpr std::string_view DIFF_SUFFIX = ".diff";
    // Rejects names starting with '.' or '-' and those ending in ".diff"; the rest may hold only
    // ASCII letters, digits, '_', '-' and '.'.
    if (name.empty() || name.size() > MAX_LENGTH || name[0] == '.' || name[0] == '-' ||
        name.ends_with(DIFF_SUFFIX)) {
        return false;
    }
    return std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || isDigit(c) || c == '_' || c == '-' ||
               c == '.';
    });
}

namespace {

// Every byte that the escapes read differently written as its escape.
std::string escapedToken(const std::string& text) {
    // The result is always quoted, even for text that could stand bare.
    std::string quoted = "\"";
    for (const char c : text) {
        switch (c) {
            case '\\':
                quoted += "\\\\";
                break;
            case '"':
                quoted += "\\\"";
                break;
            case '\n':
                quoted += "\\n";
                break;
            case '\r':
                quoted += "\\r";
                break;
            case '\t':
                quoted += "\\t";
                break;
            default:
                quoted += c;
                break;
        }
    }
    return quoted + '"';
}

}  // namespace

bool quoteArgument(const std::string& text, std::string& token, Quoting quoting) {
    if (text.find('\0') != std::string::npos) {
        return false;
    }
    // Bare means nonempty, not starting with a quote and free of whitespace; empty text therefore
    // becomes a quoted pair.
    const bool bare = !text.empty() && text[0] != '"' && text.find_first_of(" \t\r\n") == std::string::npos;
    if (bare) {
        token = text;
        return true;
    }
    if (quoting == Quoting::Escapes) {
        token = escapedToken(text);
        return true;
    }
    // Plain quotes have no escape for a line feed.
    if (text.find('\n') != std::string::npos) {
        return false;
    }
    std::string quoted = "\"";
    // For example a\" fails: the reader would pair the written backslash with the escaped quote's
    // backslash and end the token early; a trailing single backslash fails likewise, because it
    // would turn the closing quote into a literal quote.
    size_t backslashes = 0;  // the run of backslashes just written
    for (const char c : text) {
        if (c == '"') {
            // The reader pairs the backslashes of the run; one left over would take the quote.
            if (backslashes % 2 != 0) {
                return false;
            }
            quoted += "\\\"";
        } else {
            quoted += c;
        }
        backslashes = c == '\\' ? backslashes + 1 : 0;
    }
    if (backslashes % 2 != 0) {
        return false;
    }
    token = quoted + '"';
    return true;
}

bool formatKey(SDL_Keycode key, Uint16 mod, std::string& text) {
    const char* name = SDL_GetKeyName(key);
    if (!name || !*name) {
        return false;
    }
    std::string out;
    Uint16 mods = KMOD_NONE;
    // The masks cover either side's key, but the output always names them in the order ctrl,
    // shift, alt.
    if (mod & KMOD_CTRL) {
        out += "ctrl+";
        mods |= KMOD_LCTRL;
    }
    if (mod & KMOD_SHIFT) {
        out += "shift+";
        mods |= KMOD_LSHIFT;
    }
    if (mod & KMOD_ALT) {
        out += "alt+";
        mods |= KMOD_LALT;
    }
    std::string keyName = name;
    // SDL names letter keys in capitals; screenplays write them as typed ("ctrl+s").
    if (keyName.size() == 1 && keyName[0] >= 'A' && keyName[0] <= 'Z') {
        keyName[0] = static_cast<char>(keyName[0] - 'A' + 'a');
    }
    out += keyName;
    // Some names cannot come back ("Keypad +/-" reads as a modifier "Keypad "): only what
    // reads back the same is written.
    SDL_Keycode readKey = SDLK_UNKNOWN;
    Uint16 readMod = KMOD_NONE;
    // Comparing against mods rather than mod makes a right-side modifier count as equal to its
    // left-side flag.
    if (!parseKey(out, readKey, readMod) || readKey != key || readMod != mods) {
        return false;
    }
    text = out;
    return true;
}

std::string formatSeconds(double seconds) {
    // Negative seconds become 0, and the rest rounds to tenths: 2.349 gives 23 tenths, written
    // "2.3"; 3.0 gives 30, written "3" with no fraction.
    const long tenths = std::lround(std::max(0.0, seconds) * 10);
    std::string out = std::to_string(tenths / 10);
    if (tenths % 10 != 0) {
        out += '.';
        out += static_cast<char>('0' + tenths % 10);
    }
    return out;
}

}  // namespace screenplay
