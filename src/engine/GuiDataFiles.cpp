/*
 * Builds the ordered list of data folders and returns the first one that holds a requested file.
 * The two-argument folders() takes the variable and the program folder as arguments. The
 * one-argument form reads them from the environment and /proc.
 */
#include "engine/GuiDataFiles.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

#ifndef QUORVIN_INSTALLED_DATADIR
#define QUORVIN_INSTALLED_DATADIR "/usr/local/share/quorvin"
#endif
#ifndef QUORVIN_BINDIR_TO_DATADIR
#define QUORVIN_BINDIR_TO_DATADIR "../share/quorvin"
#endif

std::string GuiDataFiles::find(const std::string& relative) {
    for (const std::string& folder : folders()) {
        const fs::path candidate = fs::path(folder) / relative;
        std::error_code ec;
        // Only a regular file counts; a folder of that name, or a failing check, moves on to the
        // next folder.
        if (fs::is_regular_file(candidate, ec)) {
            return candidate.string();
        }
    }
    return {};
}

std::vector<std::string> GuiDataFiles::folders() {
    return folders(std::getenv("QUORVIN_DATA_DIR"), programDir());
}

std::vector<std::string> GuiDataFiles::folders(const char* dataDirVariable, const std::string& programDir) {
    if (dataDirVariable && *dataDirVariable) {
        return {dataDirVariable};
    }
    std::vector<std::string> result{"data"};
    if (!programDir.empty()) {
        const fs::path dir(programDir);
        result.push_back((dir / "data").string());
        // Example: a program in /opt/app/bin, with the default relative path, gives
        // /opt/app/bin/data and then /opt/app/share/quorvin once the ".." is normalised.
        result.push_back((dir / QUORVIN_BINDIR_TO_DATADIR).lexically_normal().string());
    }
    result.push_back(QUORVIN_INSTALLED_DATADIR);
    return result;
}

std::string GuiDataFiles::programDir() {
    std::error_code ec;
    // Any failure, such as no /proc, gives an empty folder, which drops the two program-relative
    // entries.
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    return ec ? std::string() : exe.parent_path().string();
}
