// The gallery's pixels as the default renderer (or SDL_RENDER_DRIVER's) shows them, under
// virtual time, so that two builds can be compared pixel by pixel: a drawing change that
// should change nothing is checked with the renderer and the render cache the program uses,
// which the headless pixel tests (software renderer, no cache) do not reach.
// Writes PREFIX-FRAME.bmp after each listed frame. Usage: gallery_pixels PREFIX FRAME...

#include <algorithm>
#include <filesystem>
#include <memory>
#include <set>
#include <string>

#include "GalleryStart.h"
#include "zentak/zkDebug.h"

namespace {

constexpr int PIXELS_W = 1900;
constexpr int PIXELS_H = 960;

class PixelDemo : public Demo {
public:
    void start() { beginRun(); }
    void pass() { runPassUnpaced(); }
    void onFrame(AppWindow* aw) override {
        Demo::onFrame(aw);
        ++mFrames;
        if (mWanted.count(mFrames)) {
            save(aw, mPrefix + "-" + std::to_string(mFrames) + ".bmp");
        }
    }
    std::string mPrefix;
    std::set<int> mWanted;
    int mFrames = 0;

private:
    // Read back after the present: Mesa's GL and SDL's software renderer keep the back
    // buffer's pixels until the next frame draws.
    static void save(AppWindow* aw, const std::string& path) {
        int w = 0;
        int h = 0;
        SDL_GetRendererOutputSize(aw->renderer, &w, &h);
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        if (s &&
            SDL_RenderReadPixels(aw->renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, s->pixels, s->pitch) == 0) {
            SDL_SaveBMP(s, path.c_str());
        }
        SDL_FreeSurface(s);
    }
};

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: gallery_pixels PREFIX FRAME...\n");
        return 2;
    }
    zkSetDebugFilter(0);
    const std::string prefix = std::filesystem::absolute(argv[1]).string();
    if (!gallerystart::enterProgramDirectory()) {
        return 2;
    }
    auto demo = std::make_unique<PixelDemo>();
    demo->mPrefix = prefix;
    int last = 0;
    for (int i = 2; i < argc; ++i) {
        demo->mWanted.insert(std::atoi(argv[i]));
        last = std::max(last, std::atoi(argv[i]));
    }
    demo->setVirtualTime(true);
    if (!gallerystart::openGallery(*demo, PIXELS_W, PIXELS_H)) {
        return 2;
    }
    demo->start();
    for (int guard = 0; demo->mFrames < last && guard < 100 * last; ++guard) {
        demo->pass();
    }
    demo.reset();
    return 0;
}
