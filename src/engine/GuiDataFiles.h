#pragma once

#include <string>
#include <vector>

// Where the toolkit finds the files it needs at run time (the default font). In this order:
//   QUORVIN_DATA_DIR, when set: that folder and no other;
//   data/ in the working directory, then data/ beside the program (the build tree);
//   the installation's share/quorvin/ seen from the program's folder (a program installed
//   into the same prefix as the toolkit), then as it was installed (any other program).
class GuiDataFiles {
public:
    // The path of a data file, named relative to the data folder ("fonts/Vera.ttf"), or an
    // empty text when no folder holds it.
    static std::string find(const std::string& relative);
    // The folders searched, in order.
    static std::vector<std::string> folders();
    // The same for a given value of QUORVIN_DATA_DIR (null when unset) and program folder.
    static std::vector<std::string> folders(const char* dataDirVariable, const std::string& programDir);
    // The folder of the running program, empty when it cannot be known.
    static std::string programDir();
};
