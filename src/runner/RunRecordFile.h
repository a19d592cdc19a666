#pragma once
// Files a screenplay run leaves for other programs to read (the scene list, the window id
// file, the test report). Each is put in place whole: a reader sees the old file or the
// complete new one, and a link planted at the path is replaced, never written through.

#include <string>

namespace runrecord {

// Writes all of text, resuming after interruptions; false on any error.
bool writeAll(int fd, const std::string& text);
// Puts a file holding text in place of path and returns its descriptor, still open for
// appending, or -1 with errno telling why.
int replaceFile(const std::string& path, const std::string& text);
// Puts a complete file in place of path: its data reach the disk before it takes the path's
// place, so not even a crash of the machine leaves half of it. False with errno telling why.
bool writeFile(const std::string& path, const std::string& text);

}  // namespace runrecord
