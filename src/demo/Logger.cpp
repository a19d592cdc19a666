/*
 * Formats a printf-style message and, when the debug filter passes the channel, writes it as one
 * timestamped debug line.
 */
#include "demo/Logger.h"

#include <cstdarg>
#include <cstdio>

#include "zentak/zkDebug.h"

void Logger(int channel, const char* format, ...) {
    char message[1023];
    va_list args;
    va_start(args, format);
    vsnprintf(message, sizeof message, format, args);
    va_end(args);
    // Channel 0 is never written, whatever the filter holds.
    if (channel != 0 && (zentak_debug_filter & channel) != 0) {
        _zkDebugTS();
        _zkDebug(-1, " %s:%d: %s ", __FILE__, __LINE__, ZK_DEBUG_FUNCTION(channel));
        _zkDebug(channel, "%s", message);
        _zkDebug(-1, "\n");
    }
}
