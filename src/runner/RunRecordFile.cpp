#include "runner/RunRecordFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

namespace runrecord {

namespace {

bool isRunningProgram(const struct stat& info) {
    struct stat self {};
    return stat("/proc/self/exe", &self) == 0 && self.st_dev == info.st_dev && self.st_ino == info.st_ino;
}

std::string folderOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string(".")
           : slash == 0               ? std::string("/")
                                      : path.substr(0, slash);
}

// A new empty file in path's folder. Where the file system can, it has no name until it is
// complete, so a program killed while writing leaves nothing behind; elsewhere it is made
// exclusively under an unpredictable name, so that no link planted in the folder is
// followed. Its mode is what a plain create would give.
int createBeside(const std::string& path, std::string& temp) {
    const int unnamed = open(folderOf(path).c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0666);
    if (unnamed >= 0) {
        temp.clear();
        return unnamed;
    }
    temp = path + ".XXXXXX";
    const int fd = mkostemp(temp.data(), O_CLOEXEC);
    if (fd >= 0) {
        const mode_t mask = umask(0);
        umask(mask);
        fchmod(fd, 0666 & ~mask);
    }
    return fd;
}

// Gives the unnamed file a name beside path, from which it is renamed into place.
bool nameBeside(int fd, const std::string& path, std::string& temp) {
    const std::string source = "/proc/self/fd/" + std::to_string(fd);
    for (int attempt = 0; attempt < 100; ++attempt) {
        temp = path + ".XXXXXX";
        const int probe = mkostemp(temp.data(), O_CLOEXEC);
        if (probe < 0) {
            return false;
        }
        // The probe only reserved an unpredictable name; the file takes it over.
        close(probe);
        unlink(temp.c_str());
        if (linkat(AT_FDCWD, source.c_str(), AT_FDCWD, temp.c_str(), AT_SYMLINK_FOLLOW) == 0) {
            return true;
        }
        if (errno != EEXIST) {
            return false;
        }
    }
    return false;
}

int place(const std::string& path, const std::string& text, bool durable, std::string& error) {
    error = obstacle(path);
    if (!error.empty()) {
        return -1;
    }
    std::string temp;
    const int fd = createBeside(path, temp);
    if (fd < 0) {
        error = strerror(errno);
        return -1;
    }
    // Looked at again just before the rename: what was planted meanwhile is not replaced
    // either (a rename never follows a link, so the moment in between harms nothing).
    std::string planted;
    if (!writeAll(fd, text) || (durable && fsync(fd) != 0) || !(planted = obstacle(path)).empty() ||
        (temp.empty() && !nameBeside(fd, path, temp)) || rename(temp.c_str(), path.c_str()) != 0) {
        error = planted.empty() ? std::string(strerror(errno)) : planted;
        close(fd);
        if (!temp.empty()) {
            unlink(temp.c_str());
        }
        return -1;
    }
    return fd;
}

}  // namespace

std::string obstacle(const std::string& path) {
    struct stat info {};
    if (lstat(path.c_str(), &info) != 0) {
        return {};
    }
    // Neither followed nor replaced: the user may have meant either, and only they can say.
    if (S_ISLNK(info.st_mode)) {
        return "ist ein symbolischer Link";
    }
    if (S_ISDIR(info.st_mode)) {
        return strerror(EISDIR);
    }
    if (!S_ISREG(info.st_mode)) {
        return "ist keine gewöhnliche Datei";
    }
    return isRunningProgram(info) ? "ist das Programm selbst" : std::string();
}

bool writeAll(int fd, const std::string& text) {
    size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            errno = n == 0 ? EIO : errno;
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

int replaceFile(const std::string& path, const std::string& text, std::string& error) {
    return place(path, text, false, error);
}

bool writeFile(const std::string& path, const std::string& text, std::string& error) {
    const int fd = place(path, text, true, error);
    if (fd < 0) {
        return false;
    }
    if (close(fd) != 0) {
        error = strerror(errno);
        return false;
    }
    return true;
}

}  // namespace runrecord
