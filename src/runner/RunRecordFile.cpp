#include "runner/RunRecordFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace runrecord {

namespace {

// A new empty file beside path, made exclusively under an unpredictable name, so that no
// link planted in the folder is followed. Its mode is what a plain create would give.
int createBeside(const std::string& path, std::string& temp) {
    temp = path + ".XXXXXX";
    const int fd = mkostemp(temp.data(), O_CLOEXEC);
    if (fd >= 0) {
        const mode_t mask = umask(0);
        umask(mask);
        fchmod(fd, 0666 & ~mask);
    }
    return fd;
}

int place(const std::string& path, const std::string& text, bool durable) {
    std::string temp;
    const int fd = createBeside(path, temp);
    if (fd < 0) {
        return -1;
    }
    if (!writeAll(fd, text) || (durable && fsync(fd) != 0) || rename(temp.c_str(), path.c_str()) != 0) {
        const int reason = errno;
        close(fd);
        unlink(temp.c_str());
        errno = reason;
        return -1;
    }
    return fd;
}

}  // namespace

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

int replaceFile(const std::string& path, const std::string& text) {
    return place(path, text, false);
}

bool writeFile(const std::string& path, const std::string& text) {
    const int fd = place(path, text, true);
    return fd >= 0 && close(fd) == 0;
}

}  // namespace runrecord
