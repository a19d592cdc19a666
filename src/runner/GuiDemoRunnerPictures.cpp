// Screenshots: the current window's next frame, taken before the runner paints its pointer
// over it, kept as a PNG and compared with its golden picture.

#include <SDL_image.h>

#include <filesystem>
#include <memory>

#include "engine/AppWindow.h"
#include "engine/GuiEngine.h"
#include "runner/GuiDemoRunner.h"

namespace fs = std::filesystem;

namespace {

// Runner seconds a screenshot waits for the frame of its window.
constexpr double SHOT_TIMEOUT = 2.0;

using SurfacePtr = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

std::string picturePath(const std::string& dir, const std::string& name, const char* suffix) {
    return (fs::path(dir) / (name + suffix)).string();
}

bool savePicture(GuiPictureDiff::Picture& picture, const std::string& path) {
    SurfacePtr surface(SDL_CreateRGBSurfaceWithFormatFrom(picture.rgba.data(), picture.width, picture.height,
                                                          32, picture.width * 4, SDL_PIXELFORMAT_RGBA32),
                       SDL_FreeSurface);
    return surface && IMG_SavePNG(surface.get(), path.c_str()) == 0;
}

bool loadPicture(const std::string& path, GuiPictureDiff::Picture& picture) {
    SurfacePtr loaded(IMG_Load(path.c_str()), SDL_FreeSurface);
    if (!loaded) {
        return false;
    }
    SurfacePtr rgba(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0), SDL_FreeSurface);
    if (!rgba || SDL_LockSurface(rgba.get()) != 0) {
        return false;
    }
    picture.width = rgba->w;
    picture.height = rgba->h;
    const std::size_t row = static_cast<std::size_t>(rgba->w) * 4;
    picture.rgba.resize(row * rgba->h);
    for (int y = 0; y < rgba->h; ++y) {
        const auto* source =
            static_cast<const Uint8*>(rgba->pixels) + static_cast<std::size_t>(y) * rgba->pitch;
        std::copy(source, source + row, picture.rgba.begin() + static_cast<std::ptrdiff_t>(row * y));
    }
    SDL_UnlockSurface(rgba.get());
    return true;
}

}  // namespace

void GuiDemoRunner::startScreenshot(const Step& step) {
    if (!window()) {
        fail("kein Fenster ausgewählt");
        return;
    }
    if (mPictures.shotsDir.empty()) {
        SDL_Log("Demo: Bild %s nicht gespeichert (ohne --shots)", step.args[0].c_str());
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
    if (!savePicture(mShot, shotPath)) {
        fail("Bild " + name + " nicht speicherbar: " + IMG_GetError());
        return false;
    }
    SDL_Log("Demo-Bild: %s", shotPath.c_str());
    if (mPictures.goldenDir.empty()) {
        return true;
    }
    const std::string goldenPath = picturePath(mPictures.goldenDir, name, ".png");
    const std::string diffPath = picturePath(mPictures.shotsDir, name, ".diff.png");
    std::error_code ec;
    if (!fs::exists(goldenPath, ec)) {
        fail("Vergleichsbild " + goldenPath + " fehlt");
        return false;
    }
    GuiPictureDiff::Picture golden;
    if (!loadPicture(goldenPath, golden)) {
        fail("Vergleichsbild " + goldenPath + " nicht lesbar: " + IMG_GetError());
        return false;
    }
    GuiPictureDiff::Result result = GuiPictureDiff::compare(mShot, golden, mPictures.channelTolerance);
    if (GuiPictureDiff::passes(result, mPictures.pixelTolerance)) {
        fs::remove(diffPath, ec);  // from an earlier run that differed
        return true;
    }
    if (!savePicture(result.diff, diffPath)) {
        SDL_Log("Demo: Differenzbild %s nicht speicherbar: %s", diffPath.c_str(), IMG_GetError());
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
