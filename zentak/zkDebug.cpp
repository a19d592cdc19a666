/*
 * Writes developer diagnostics to a stream that is fixed on first use, stdout by default, and
 * holds the level filter that ZK_DEBUG tests. The filter starts at 143 and is replaced before main
 * by QUORVIN_DEBUG's number when that variable holds one. Each zkSetDebugFilter call asks the
 * variable again. A debug line takes several calls: _zkDebugTS writes the time stamp, then
 * _zkDebug writes position, prefixed message and line break, flushing after each piece.
 */
#include "zkDebug.h"

#include <cerrno>
#include <climits>
#include <cstdarg>
#include <cstdlib>
#include <ctime>
#include <sys/time.h>

int zentak_debug_filter = 143;
FILE* zentak_debug_out = nullptr;

static const char* const DEBUG_FILTER_VARIABLE = "QUORVIN_DEBUG";

// Whole text a number from 0 to INT_MAX, decimal or with 0x in hexadecimal; no blanks, no sign.
static bool parseFilter(const char* text, int& filter) {
    // Rejects a leading blank, sign or letter that strtol would otherwise skip or accept. Base 0
    // then reads "0x8F" as hexadecimal.
    if (*text < '0' || *text > '9') {
        return false;
    }
    errno = 0;
    char* end = nullptr;
    const long value = std::strtol(text, &end, 0);
    if (errno != 0 || *end != '\0' || value > INT_MAX) {
        return false;
    }
    filter = static_cast<int>(value);
    return true;
}

int zkDebugFilterFor(int filter) {
    const char* text = std::getenv(DEBUG_FILTER_VARIABLE);
    if (!text || !*text) {
        return filter;
    }
    int fromEnvironment = 0;
    if (parseFilter(text, fromEnvironment)) {
        return fromEnvironment;
    }
    // Warns only once per process, however often the filter is set.
    static bool said = false;
    if (!said) {
        said = true;
        zkPrintLine(stderr, "%s=\"%s\" ist keine Zahl und wird übergangen", DEBUG_FILTER_VARIABLE, text);
    }
    return filter;
}

// Before main, so that the variable also holds for a program that never sets a filter;
// until then the constant 143 above holds.
[[maybe_unused]] static const bool FILTER_FROM_ENVIRONMENT =
    (zentak_debug_filter = zkDebugFilterFor(zentak_debug_filter), true);

static FILE* debugStream() {
    if (!zentak_debug_out) {
        // A later zkSetDebugOut(nullptr) falls back to stdout again at the next write.
        zentak_debug_out = stdout;
    }
    return zentak_debug_out;
}

void _zkDebug(int type, const char* format, ...) {
    FILE* out = debugStream();
    switch (type) {
        case 1:
            fputs("error: ", out);
            break;
        case 2:
            fputs("warn: ", out);
            break;
        case 4:
            fputs("info: ", out);
            break;
        default:
            break;
    }
    va_list args;
    va_start(args, format);
    vfprintf(out, format, args);
    va_end(args);
    fflush(out);
}

void _zkDebugTS() {
    FILE* out = debugStream();
    timeval tv{};
    gettimeofday(&tv, nullptr);
    tm local{};
    time_t seconds = tv.tv_sec;
    localtime_r(&seconds, &local);
    // tv_usec divided by 1000 gives the milliseconds, 0 to 999.
    fprintf(out, "%d.%02d.%02d %02d:%02d:%02d.%03ld", local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
            local.tm_hour, local.tm_min, local.tm_sec, static_cast<long>(tv.tv_usec / 1000));
}

void zkPrintLine(FILE* out, const char* format, ...) {
    va_list args;
    va_start(args, format);
    vfprintf(out, format, args);
    va_end(args);
    fputc('\n', out);
    fflush(out);
}

int zkSetDebugFilter(int filter) {
    zentak_debug_filter = zkDebugFilterFor(filter);
    return 1;
}

int zkSetDebugOut(FILE* out) {
    zentak_debug_out = out;
    return 1;
}
