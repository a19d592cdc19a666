// Screenshots: the current window's next frame, taken before the runner paints its pointer
// over it, kept as a PNG and compared with its golden picture.

#include <SDL_image.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <memory>

#include "engine/AppWindow.h"
#include "engine/GuiEngine.h"
#include "runner/GuiDemoRunner.h"
#include "runner/RunRecordFile.h"
#include "zentak/zkDebug.h"

namespace fs = std::filesystem;

namespace {

// Runner seconds a screenshot waits for the frame of its window.
constexpr double SHOT_TIMEOUT = 2.0;

using SurfacePtr = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

std::string picturePath(const std::string& dir, const std::string& name, const char* suffix) {
    return (fs::path(dir) / (name + suffix)).string();
}

// An SDL stream that appends to a string: the PNG is made in memory and put in place whole.
SDL_RWops* stringWriter(std::string& out) {
    SDL_RWops* rw = SDL_AllocRW();
    if (!rw) {
        return nullptr;
    }
    rw->type = SDL_RWOPS_UNKNOWN;
    rw->hidden.unknown.data1 = &out;
    rw->size = [](SDL_RWops* ops) -> Sint64 {
        return static_cast<Sint64>(static_cast<std::string*>(ops->hidden.unknown.data1)->size());
    };
    rw->seek = [](SDL_RWops* ops, Sint64, int whence) -> Sint64 {
        // Only asking where the end is: the writer never goes back.
        return whence == RW_SEEK_CUR || whence == RW_SEEK_END ? SDL_RWsize(ops) : SDL_SetError("seek");
    };
    rw->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
    rw->write = [](SDL_RWops* ops, const void* data, size_t size, size_t count) -> size_t {
        static_cast<std::string*>(ops->hidden.unknown.data1)
            ->append(static_cast<const char*>(data), size * count);
        return count;
    };
    rw->close = [](SDL_RWops* ops) -> int {
        SDL_FreeRW(ops);
        return 0;
    };
    return rw;
}

bool savePicture(GuiPictureDiff::Picture& picture, const std::string& path, std::string& error) {
    SurfacePtr surface(SDL_CreateRGBSurfaceWithFormatFrom(picture.rgba.data(), picture.width, picture.height,
                                                          32, picture.width * 4, SDL_PIXELFORMAT_RGBA32),
                       SDL_FreeSurface);
    std::string png;
    SDL_RWops* out = surface ? stringWriter(png) : nullptr;
    if (!out || IMG_SavePNG_RW(surface.get(), out, 1) != 0) {
        error = IMG_GetError();
        return false;
    }
    return runrecord::writeFile(path, png, error);
}

constexpr unsigned char PNG_SIGNATURE[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
// Signature, then the first chunk, which must be the header: length, "IHDR", width, height.
constexpr std::size_t PNG_HEADER_BYTES = 24;

std::uint32_t bigEndian(const unsigned char* p) {
    return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) | p[3];
}

struct FileCloser {
    int fd;
    ~FileCloser() { close(fd); }
};

bool readFully(int fd, char* data, std::size_t size) {
    std::size_t done = 0;
    while (done < size) {
        const ssize_t n = read(fd, data + done, size - done);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace

// Reads a golden picture's size from its header, and its pixels only when that size is the
// taken picture's: a golden picture of another size, however large it claims to be, fails
// without being decoded. Only a regular file is read (a pipe would hold the run).
GuiDemoRunner::GoldenRead GuiDemoRunner::readGolden(const std::string& path, GuiPictureDiff::Picture& golden,
                                                    std::string& error) const {
    const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        error = strerror(errno);
        return GoldenRead::Unreadable;
    }
    const FileCloser closer{fd};
    struct stat info {};
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        error = "keine gewöhnliche Datei";
        return GoldenRead::Unreadable;
    }
    unsigned char header[PNG_HEADER_BYTES] = {};
    if (static_cast<std::size_t>(info.st_size) < PNG_HEADER_BYTES ||
        !readFully(fd, reinterpret_cast<char*>(header), sizeof header) ||
        !std::equal(std::begin(PNG_SIGNATURE), std::end(PNG_SIGNATURE), header) ||
        std::memcmp(header + 12, "IHDR", 4) != 0) {
        error = "kein PNG-Bild";
        return GoldenRead::Unreadable;
    }
    golden.width = static_cast<int>(std::min<std::uint32_t>(bigEndian(header + 16), INT_MAX));
    golden.height = static_cast<int>(std::min<std::uint32_t>(bigEndian(header + 20), INT_MAX));
    if (golden.width != mShot.width || golden.height != mShot.height) {
        return GoldenRead::OtherSize;
    }
    // Even stored without compression the pixels take (4 w + 1) h bytes: a file far larger
    // than that is no picture of this size, and is not read into memory.
    const std::uintmax_t largest =
        2 * (4 * static_cast<std::uintmax_t>(golden.width) + 1) * golden.height + (1 << 20);
    if (static_cast<std::uintmax_t>(info.st_size) > largest) {
        error =
            "zu groß für ein Bild von " + std::to_string(golden.width) + "x" + std::to_string(golden.height);
        return GoldenRead::Unreadable;
    }
    std::string bytes(static_cast<std::size_t>(info.st_size), '\0');
    std::copy(std::begin(header), std::end(header), bytes.begin());
    if (!readFully(fd, bytes.data() + PNG_HEADER_BYTES, bytes.size() - PNG_HEADER_BYTES)) {
        error = strerror(errno ? errno : EIO);
        return GoldenRead::Unreadable;
    }
    SurfacePtr loaded(IMG_Load_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1),
                      SDL_FreeSurface);
    SurfacePtr rgba(loaded ? SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0) : nullptr,
                    SDL_FreeSurface);
    if (!rgba || rgba->w != golden.width || rgba->h != golden.height || SDL_LockSurface(rgba.get()) != 0) {
        error = IMG_GetError();
        return GoldenRead::Unreadable;
    }
    const std::size_t row = static_cast<std::size_t>(rgba->w) * 4;
    golden.rgba.resize(row * rgba->h);
    for (int y = 0; y < rgba->h; ++y) {
        const auto* source =
            static_cast<const Uint8*>(rgba->pixels) + static_cast<std::size_t>(y) * rgba->pitch;
        std::copy(source, source + row, golden.rgba.begin() + static_cast<std::ptrdiff_t>(row * y));
    }
    SDL_UnlockSurface(rgba.get());
    return GoldenRead::Read;
}

void GuiDemoRunner::startScreenshot(const Step& step) {
    if (!window()) {
        fail("kein Fenster ausgewählt");
        return;
    }
    if (mPictures.shotsDir.empty()) {
        if (zkDebugOn(ZK_LEVEL_INFO)) {
            SDL_Log("Demo: Bild %s nicht gespeichert (ohne --shots)", step.args[0].c_str());
        }
        advance();
        return;
    }
    mShotWindow = mWindowId;
    mShotTaken = false;
    mDuration = SHOT_TIMEOUT;
    GuiEngine::requestFrame();
}

bool GuiDemoRunner::continueScreenshot(const Step& step, double progress) {
    const std::string& name = step.args[0];
    if (!mShotTaken) {
        if (progress >= 1) {
            mShotWindow = 0;
            fail("Bild " + name + " nicht aufgenommen: das Fenster wurde nicht gezeichnet");
        }
        return false;
    }
    mShotTaken = false;
    return keepPicture(name);
}

void GuiDemoRunner::capturePicture(AppWindow*, SDL_Renderer* renderer) {
    mShotWindow = 0;
    mShotTaken = true;
    int w = 0;
    int h = 0;
    if (SDL_GetRendererOutputSize(renderer, &w, &h) != 0 || w <= 0 || h <= 0) {
        mShot = {};
        return;
    }
    mShot.width = w;
    mShot.height = h;
    mShot.rgba.assign(static_cast<std::size_t>(w) * h * 4, 0);
    if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, mShot.rgba.data(), w * 4) != 0) {
        mShot = {};
        return;
    }
    // A window is opaque; what a renderer leaves in alpha is not part of its picture.
    for (std::size_t i = 3; i < mShot.rgba.size(); i += 4) {
        mShot.rgba[i] = 255;
    }
}

// Saves the picture beside the others and, with golden pictures, compares it; a difference
// beyond the tolerance fails the run and leaves a picture of it beside the taken one.
bool GuiDemoRunner::keepPicture(const std::string& name) {
    if (mShot.rgba.empty()) {
        fail("Bild " + name + " nicht aufgenommen: " + SDL_GetError());
        return false;
    }
    const std::string shotPath = picturePath(mPictures.shotsDir, name, ".png");
    std::string error;
    if (!savePicture(mShot, shotPath, error)) {
        fail("Bild " + name + " nicht speicherbar: " + error);
        return false;
    }
    if (zkDebugOn(ZK_LEVEL_INFO)) {
        SDL_Log("Demo-Bild: %s", shotPath.c_str());
    }
    if (mPictures.goldenDir.empty()) {
        return true;
    }
    const std::string goldenPath = picturePath(mPictures.goldenDir, name, ".png");
    const std::string diffPath = picturePath(mPictures.shotsDir, name, ".diff.png");
    std::error_code ec;
    if (!fs::exists(fs::symlink_status(goldenPath, ec)) && !fs::exists(goldenPath, ec)) {
        fail("Vergleichsbild " + goldenPath + " fehlt");
        return false;
    }
    GuiPictureDiff::Picture golden;
    GuiPictureDiff::Result result;
    switch (readGolden(goldenPath, golden, error)) {
        case GoldenRead::Unreadable:
            fail("Vergleichsbild " + goldenPath + " nicht lesbar: " + error);
            return false;
        case GoldenRead::OtherSize:
            result = GuiPictureDiff::sizeDiffers(mShot, golden.width, golden.height);
            break;
        case GoldenRead::Read:
            result = GuiPictureDiff::compare(mShot, golden, mPictures.channelTolerance);
            break;
    }
    if (GuiPictureDiff::passes(result, mPictures.pixelTolerance)) {
        // From an earlier run that differed; only a regular file of that name is removed.
        if (runrecord::obstacle(diffPath).empty()) {
            fs::remove(diffPath, ec);
        }
        return true;
    }
    if (!savePicture(result.diff, diffPath, error)) {
        SDL_Log("Demo: Differenzbild %s nicht speicherbar: %s", diffPath.c_str(), error.c_str());
    }
    if (!result.sameSize) {
        fail("Bild " + name + " weicht ab (Größe " + std::to_string(mShot.width) + "x" +
             std::to_string(mShot.height) + " statt " + std::to_string(golden.width) + "x" +
             std::to_string(golden.height) + ")");
    } else {
        fail("Bild " + name + " weicht ab (" + std::to_string(result.differing) + " Pixel)");
    }
    return false;
}

bool GuiDemoRunner::checkOutputs(std::string& error) const {
    const auto refused = [&error](const char* kind, const std::string& path) {
        const std::string why = runrecord::obstacle(path);
        if (!why.empty()) {
            error = std::string(kind) + " \"" + path + "\" kann nicht angelegt werden: " + why;
        }
        return !why.empty();
    };
    if ((!mScenesPath.empty() && refused("Szenendatei", mScenesPath)) ||
        (!mWindowIdPath.empty() && refused("Fenster-ID-Datei", mWindowIdPath))) {
        return false;
    }
    if (mPictures.shotsDir.empty()) {
        return true;
    }
    for (const auto& [name, line] : mPictureLines) {
        for (const char* suffix : {".png", ".diff.png"}) {
            if (refused("Bild", picturePath(mPictures.shotsDir, name, suffix))) {
                error = "Zeile " + std::to_string(line) + ": " + error;
                return false;
            }
        }
    }
    return true;
}
