#pragma once

// Writes one debug line on the given channel (a level bit set) when the debug filter lets
// it through; the formatted message is cut to 1022 bytes and written literally.
void Logger(int channel, const char* format, ...) __attribute__((format(printf, 2, 3)));
