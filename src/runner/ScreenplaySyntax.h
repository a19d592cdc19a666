#pragma once
// The lexical rules and argument conversions of screenplays, shared by the parser, which
// checks every argument while reading, and the runner, which converts them again when a
// step runs.

#include <SDL.h>

#include <string>
#include <vector>

#include "runner/GuiDemoRunner.h"

namespace screenplay {

// A keyword with the number of arguments it takes.
struct CommandInfo {
    const char* name;
    GuiDemoRunner::Command command;
    int minArgs;
    int maxArgs;
};

// Row of the keyword, or null for an unknown one (exact, case-sensitive).
const CommandInfo* findCommand(const std::string& keyword);
const char* keywordOf(GuiDemoRunner::Command command);

// How a quoted token reads a backslash. Plain, the rule of every screenplay: a backslash
// before a quote makes it a quote, every other byte stands for itself (two backslashes stay
// two, and do not take the quote after them). Escapes, from an "escapes" line on to the end
// of the file: \\ is one backslash, \" a quote, \n a line feed, \r a carriage return, \t a
// tab, and a backslash before anything else stands for itself. Bare tokens are the same in
// both: taken as written.
enum class Quoting { Plain, Escapes };
// The line that switches a screenplay to escapes.
constexpr const char* ESCAPES_KEYWORD = "escapes";

// Splits one line into tokens, removing quotes; false for a quote that is never closed.
bool tokenize(const std::string& text, std::vector<std::string>& tokens, Quoting quoting = Quoting::Plain);
// A non-negative decimal number in the classic locale, the whole token.
bool parseNumber(const std::string& text, double& value);
// The value of a token that already passed parseNumber.
double number(const std::string& text);
// A decimal integer with optional sign, the whole token.
bool parseInt(const std::string& text, int& value);
// The mouse button of a click-like step: its only argument, or left when there is none.
bool parseButton(const std::vector<std::string>& args, Uint8& button);
// A command name ("button", "menu", ...) or a numeric command identifier.
bool parseGuiCommand(const std::string& text, int& cmd);
// Rounds a pointer coordinate to int; screenplay coordinates are unchecked, so the result
// is kept well inside int that sums and differences of coordinates cannot overflow.
int roundCoordinate(double value);
// Modifier prefixes ("ctrl+", "shift+", "alt+") and an SDL key name.
bool parseKey(const std::string& text, SDL_Keycode& key, Uint16& mod);

// A screenshot's name, which becomes a file name: letters, digits, '_', '-' and '.', not
// starting with '.' or '-' (no hidden files, no options), at most 100 bytes, and not ending
// in ".diff", which would take the name of another picture's difference picture.
bool isPictureName(const std::string& name);

// The inverses, for writing screenplays.
// The token that tokenize reads back as text: the text itself where it can stand alone,
// else in quotes. False for a text no token can hold: one with a zero byte and, with plain
// quoting, one with a line feed or one that needs quotes and has an odd run of backslashes
// before a quote or at its end (inside plain quotes two backslashes stay two, so such a run
// cannot be written).
bool quoteArgument(const std::string& text, std::string& token, Quoting quoting = Quoting::Plain);
// The argument of a key step for key with the modifiers of mod (either hand; GUI and the
// lock keys are dropped), such that parseKey reads back the same key and modifiers. False
// for a key that has no such name.
bool formatKey(SDL_Keycode key, Uint16 mod, std::string& text);
// The text of a number of seconds in the classic locale, to a tenth ("0.5", "2").
std::string formatSeconds(double seconds);

}  // namespace screenplay
