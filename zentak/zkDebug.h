#pragma once
// Developer diagnostics of the utility library: one filtered line per statement with
// time stamp, source position, level prefix and message.

#include <cstdio>

// Level bits of the debug statement.
enum {
    ZK_LEVEL_ERROR = 1,
    ZK_LEVEL_WARNING = 2,
    ZK_LEVEL_INFO = 4,
    ZK_LEVEL_SIGNATURE = 8,  // the line names the full function signature
    ZK_LEVEL_EXTRA = 128,
};

extern int zentak_debug_filter;  // bit set of enabled levels, 143 by default
extern FILE* zentak_debug_out;   // null means stdout, fixed on first use

// Writes the level prefix ("error: ", "warn: ", "info: " or none) and the formatted text; flushes.
void _zkDebug(int type, const char* format, ...) __attribute__((format(printf, 2, 3)));
// Writes the local time stamp "YYYY.MM.DD hh:mm:ss.mmm" without a trailing blank.
void _zkDebugTS();
// Sets the filter the program wants. The user can override it from outside, as SDL's hints
// are by their environment variables: QUORVIN_DEBUG holds the level bits as a number
// (decimal or 0x hexadecimal; 0 silences the debug output, 3 keeps errors and warnings,
// 143 is everything) and wins over the program's choice and over the initial 143.
int zkSetDebugFilter(int filter);
// The filter that holds when the program asks for filter: QUORVIN_DEBUG's number when it
// holds one, else filter. A value that is not such a number is ignored and said once on
// standard error.
int zkDebugFilterFor(int filter);
int zkSetDebugOut(FILE* out);

// Whether the filter lets lines of the level through: for diagnostics written another way
// than by the debug statement (plain lines through zkPrintLine, the course of a run in SDL's
// log), which are left out as the debug lines of their level are.
inline bool zkDebugOn(int level) {
    return (zentak_debug_filter & level) != 0;
}

// Writes one line exactly as given (the formatted text and a line break) to out and flushes
// it: for the few lines that people or scripts read on standard output or standard error
// as they are, outside the debug statement's format. It filters nothing itself: a
// diagnostic among them asks zkDebugOn first. Everything else that is diagnostic goes
// through ZK_DEBUG; messages for the user through SDL_Log.
void zkPrintLine(FILE* out, const char* format, ...) __attribute__((format(printf, 2, 3)));

#define ZK_DEBUG_FUNCTION(level) (((level)&ZK_LEVEL_SIGNATURE) ? __PRETTY_FUNCTION__ : __func__)

// The debug statement. The filter is tested before the arguments are evaluated, so a
// disabled statement costs one bit test.
#define ZK_DEBUG(level, ...)                                                           \
    do {                                                                               \
        if (zentak_debug_filter & (level)) {                                           \
            _zkDebugTS();                                                              \
            _zkDebug(-1, " %s:%d: %s ", __FILE__, __LINE__, ZK_DEBUG_FUNCTION(level)); \
            _zkDebug((level), __VA_ARGS__);                                            \
            _zkDebug(-1, "\n");                                                        \
        }                                                                              \
    } while (0)

#define ZK_ERROR(...) ZK_DEBUG(ZK_LEVEL_ERROR, __VA_ARGS__)
#define ZK_INFO(...) ZK_DEBUG(ZK_LEVEL_INFO, __VA_ARGS__)
