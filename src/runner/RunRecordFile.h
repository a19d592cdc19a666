#pragma once
// Every file the program writes for others to read (the log, a recording, the test report,
// pictures, the scene list, the window id file) goes through here. Each is put in place by
// renaming a file made beside it, so a reader sees the old file or the complete new one. Only
// a regular file is ever replaced, never a link (nothing is written through one), a device, a
// pipe, a folder or the running program.

#include <string>

namespace runrecord {

// Why no output may be put at path, for a message after "kann nicht angelegt werden: "
// ("ist ein symbolischer Link", "ist keine gewöhnliche Datei", "ist das Programm selbst", a
// folder as the system says it); empty when nothing is there or a regular file.
std::string obstacle(const std::string& path);

// Writes all of text, resuming after interruptions; false on any error.
bool writeAll(int fd, const std::string& text);
// Puts a file holding text in place of path and returns its descriptor, still open for
// appending (for outputs that grow, such as the log), or -1 with error telling why.
int replaceFile(const std::string& path, const std::string& text, std::string& error);
// Puts a complete file in place of path: its data reach the disk before it takes the path's
// place, so not even a crash of the machine leaves half of it. False with error telling why.
bool writeFile(const std::string& path, const std::string& text, std::string& error);

}  // namespace runrecord
