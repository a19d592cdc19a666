#include "app/GuiLogFile.h"

#include <SDL.h>
#include <fcntl.h>
#include <sys/time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>

#include "runner/RunRecordFile.h"

namespace {

// The log file and where to say that it failed: the standard error the program was started
// with, kept aside before it was sent into the file. One per process, as its output is.
struct State {
    std::string path;
    int terminal = -1;
    bool failed = false;
};

State& state() {
    static State s;
    return s;
}

const char* priorityName(SDL_LogPriority priority) {
    switch (priority) {
        case SDL_LOG_PRIORITY_VERBOSE:
            return "VERBOSE";
        case SDL_LOG_PRIORITY_DEBUG:
            return "DEBUG";
        case SDL_LOG_PRIORITY_INFO:
            return "INFO";
        case SDL_LOG_PRIORITY_WARN:
            return "WARN";
        case SDL_LOG_PRIORITY_ERROR:
            return "ERROR";
        case SDL_LOG_PRIORITY_CRITICAL:
            return "CRITICAL";
        default:
            return "";
    }
}

// Said once, on the terminal: the log itself cannot take it.
void writeFailed(int reason) {
    State& s = state();
    if (s.failed || s.terminal < 0) {
        return;
    }
    s.failed = true;
    const std::string text =
        "Log-Datei \"" + s.path + "\" kann nicht geschrieben werden: " + strerror(reason) + "\n";
    runrecord::writeAll(s.terminal, text);
}

void logToStderr(void*, int, SDL_LogPriority priority, const char* message) {
    timeval tv{};
    gettimeofday(&tv, nullptr);
    char stamp[32] = "";
    tm local{};
    time_t seconds = tv.tv_sec;
    if (localtime_r(&seconds, &local)) {
        strftime(stamp, sizeof stamp, "%Y-%m-%d %H:%M:%S", &local);
    }
    if (fprintf(stderr, "%s.%03d %s: %s\n", stamp, static_cast<int>(tv.tv_usec / 1000),
                priorityName(priority), message) < 0 ||
        fflush(stderr) != 0) {
        writeFailed(errno);
    }
}

}  // namespace

// The file is made anew beside its name and renamed into place, then stdout and stderr
// write into it, unbuffered, so that nothing is lost when the program dies.
bool GuiLogFile::open(const std::string& path, std::string& error) {
    const int fd = runrecord::replaceFile(path, "", error);
    if (fd < 0) {
        return false;
    }
    fflush(stdout);
    State& s = state();
    s.path = path;
    s.terminal = fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 3);
    if (fcntl(fd, F_SETFL, O_APPEND) != 0 || dup2(fd, STDOUT_FILENO) < 0 || dup2(fd, STDERR_FILENO) < 0) {
        error = strerror(errno);
        close(fd);
        return false;
    }
    close(fd);
    setvbuf(stdout, nullptr, _IONBF, 0);
    setvbuf(stderr, nullptr, _IONBF, 0);
    SDL_LogSetOutputFunction(logToStderr, nullptr);
    return true;
}

// A failed write to stdout or stderr (the debug lines, any library's output) leaves its mark
// on the stream; looked at where the program asks whether the log is whole.
bool GuiLogFile::whole() {
    State& s = state();
    if (s.terminal >= 0 && (ferror(stdout) || ferror(stderr))) {
        // The stream keeps no reason; errno still holds it unless something else came since.
        const bool fromWrite = errno == ENOSPC || errno == EFBIG || errno == EDQUOT || errno == EIO;
        writeFailed(fromWrite ? errno : EIO);
    }
    return !s.failed;
}

bool GuiLogFile::isOpen() {
    return state().terminal >= 0;
}

const std::string& GuiLogFile::path() {
    return state().path;
}
