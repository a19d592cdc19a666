/*
 * runProcess spawns a program with standard input from /dev/null and its output and error sent to
 * files in a fresh TempDir. It polls every 10 ms until the child exits or the timeout passes, then
 * kills the child, and finally reads both captures. mergedEnvironment drops each inherited
 * variable whose name matches an override and then appends only the overrides that contain '='.
 * TempDir makes its directory with mkdtemp and falls back to /tmp, which its destructor then
 * leaves alone.
 */
#include "ProcessRunner.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

extern char** environ;

namespace testing_support {

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TempDir::TempDir() {
    char pattern[] = "/tmp/quorvin-test-XXXXXX";
    const char* made = mkdtemp(pattern);
    // On failure the path is /tmp itself, which the destructor recognises and does not remove.
    mPath = made ? made : "/tmp";
}

TempDir::~TempDir() {
    std::error_code ec;
    if (mPath != "/tmp") {
        std::filesystem::remove_all(mPath, ec);
    }
}

static std::vector<std::string> mergedEnvironment(const std::vector<std::string>& overrides) {
    std::vector<std::string> result;
    // An entry without '=' is entirely its own name, because find gives npos and substr then takes
    // the whole string.
    auto nameOf = [](const std::string& entry) { return entry.substr(0, entry.find('=')); };
    for (char** e = environ; *e; ++e) {
        std::string entry = *e;
        bool replaced = false;
        for (const auto& o : overrides) {
            // For example, an override "LANG" drops an inherited "LANG=de_DE" but is not appended
            // below, which removes the variable.
            replaced = replaced || nameOf(o) == nameOf(entry);
        }
        if (!replaced) {
            result.push_back(entry);
        }
    }
    for (const auto& o : overrides) {
        if (o.find('=') != std::string::npos) {
            result.push_back(o);
        }
    }
    return result;
}

ProcessResult runProcess(const std::string& program, const std::vector<std::string>& args,
                         const std::vector<std::string>& env, const std::string& cwd, int timeoutSeconds,
                         const std::function<void(int pid)>& during) {
    TempDir capture;
    const std::string outPath = capture.path() + "/out";
    const std::string errPath = capture.path() + "/err";

    std::vector<std::string> argStorage;
    argStorage.push_back(program);
    argStorage.insert(argStorage.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& a : argStorage) {
        // These pointers point into argStorage, which is not resized afterwards and lives until
        // the spawn is done.
        argv.push_back(a.data());
    }
    argv.push_back(nullptr);
    std::vector<std::string> envStorage = mergedEnvironment(env);
    std::vector<char*> envp;
    for (auto& e : envStorage) {
        envp.push_back(e.data());
    }
    envp.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (!cwd.empty()) {
        posix_spawn_file_actions_addchdir_np(&actions, cwd.c_str());
    }
    pid_t pid = 0;
    ProcessResult result;
    // posix_spawn does not search PATH, so program must be a path. On failure exitCode stays -1
    // and err holds only the message.
    if (posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), envp.data()) != 0) {
        posix_spawn_file_actions_destroy(&actions);
        result.err = "spawn failed";
        return result;
    }
    posix_spawn_file_actions_destroy(&actions);
    if (during) {
        during(pid);
    }

    int status = 0;
    // With a timeout of 0 the child is killed at the first poll that finds it still running.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(timeoutSeconds);
    while (waitpid(pid, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            kill(pid, SIGKILL);
            // The blocking wait reaps the killed child, so status then reports SIGKILL.
            waitpid(pid, &status, 0);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // A signal death gives its number negated, so a child killed at the deadline yields -SIGKILL.
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
    // Both captures are read before capture goes out of scope and deletes them.
    result.out = readFile(outPath);
    result.err = readFile(errPath);
    return result;
}

}  // namespace testing_support
