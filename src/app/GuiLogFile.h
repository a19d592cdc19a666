#pragma once

#include <string>

// The log of a run (`--log FILE`): SDL's log, standard output and standard error all go
// into one file, made anew (never through a link, never over anything but a regular file),
// each log line stamped "date time.ms LEVEL: message". A write that fails is said once on the
// standard error the program was started with, where a person or a CI system still sees it.
class GuiLogFile {
public:
    // Sends the program's output into path; false with error telling why it cannot be made.
    static bool open(const std::string& path, std::string& error);
    // True while every line reached the file (or when there is no log file): a test run whose
    // log has holes must not pass unseen.
    static bool whole();
    static bool isOpen();
    static const std::string& path();
};
