#pragma once
// Runs the built program as a child process and captures what it writes.

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace testing_support {

struct ProcessResult {
    int exitCode = -1;  // negative: killed by that signal
    std::string out;
    std::string err;
};

// Runs program with args; env entries "NAME=value" are added to (or replace) the
// inherited environment, "NAME" alone removes a variable. during, when given, is called with
// the process id once the program has started, and the program is waited for after it.
ProcessResult runProcess(const std::string& program, const std::vector<std::string>& args,
                         const std::vector<std::string>& env = {}, const std::string& cwd = "",
                         int timeoutSeconds = 60, const std::function<void(int pid)>& during = {});

std::string readFile(const std::string& path);

// A fresh directory under /tmp, removed with everything in it when the object goes.
class TempDir {
public:
    TempDir();
    ~TempDir();
    const std::string& path() const { return mPath; }

private:
    std::string mPath;
};

}  // namespace testing_support
