#include "zkDebug.h"

#include <cstdarg>
#include <ctime>
#include <sys/time.h>

int zentak_debug_filter = 143;
FILE* zentak_debug_out = nullptr;

static FILE* debugStream() {
    if (!zentak_debug_out) {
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
    zentak_debug_filter = filter;
    return 1;
}

int zkSetDebugOut(FILE* out) {
    zentak_debug_out = out;
    return 1;
}
