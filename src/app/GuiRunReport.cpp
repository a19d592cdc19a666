/*
 * Writes the --junit report: the constructor turns the path into an absolute one once, and begin,
 * error and result each build a GuiJUnitReport result and pass it to write. Each call replaces the
 * same file, so the last one decides its content. An empty path makes every write succeed without
 * writing anything.
 */
#include "app/GuiRunReport.h"

#include <SDL.h>

#include <filesystem>

GuiRunReport::GuiRunReport(const std::string& path, const std::string& screenplayName,
                           std::chrono::steady_clock::time_point start)
    : mStart(start), mGiven(path), mName(screenplayName) {
    if (path.empty()) {
        return;
    }
    std::error_code ec;
    const std::filesystem::path absolute =
        std::filesystem::absolute(std::filesystem::path(std::u8string(path.begin(), path.end())), ec);
    // If making the path absolute fails, the path is kept as given.
    mPath = ec ? path : absolute.string();
}

bool GuiRunReport::begin() const {
    return write(GuiJUnitReport::provisional(mName));
}

void GuiRunReport::error(const std::string& message) const {
    write(GuiJUnitReport::error(mName, seconds(), message));
}

bool GuiRunReport::result(const GuiDemoRunner& runner) const {
    return write(GuiJUnitReport::fromRunner(runner, mName, seconds()));
}

bool GuiRunReport::write(const GuiJUnitReport::Result& result) const {
    std::string error;
    if (mPath.empty() || GuiJUnitReport::write(mPath, result, error)) {
        return true;
    }
    SDL_Log("JUnit-Bericht \"%s\" kann nicht geschrieben werden: %s", mGiven.c_str(), error.c_str());
    return false;
}

double GuiRunReport::seconds() const {
    // Elapsed time since start in fractional seconds, so 1500 ms becomes 1.5.
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - mStart).count();
}
