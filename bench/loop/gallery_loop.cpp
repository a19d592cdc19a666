// The gallery as the program runs it with no screenplay: the same window, gallery, focus and
// main-loop passes (animation, drawing, present, pacing), for a fixed number of frames.
// Prints its CPU time per frame (LoopCpu.h); compare with bare_loop.
// Usage: gallery_loop [FRAMES [WARMUP]]

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <stdexcept>

#include "LoopCpu.h"
#include "demo/Demo.h"
#include "demo/Gallery.h"
#include "engine/AppWindow.h"
#include "engine/GuiWindow.h"
#include "text/GuiTextCtrl.h"
#include "zentak/zkDebug.h"

namespace {

class LoopDemo : public Demo {
public:
    void start() { beginRun(); }
    void pass() { runPass(); }
};

}  // namespace

int main(int argc, char** argv) {
    const loopcpu::Options options = loopcpu::parseOptions(argc, argv);
    // As the program: its debug filter, and its own directory for the pictures.
    zkSetDebugFilter(143);
    std::error_code ec;
    const auto exeDir = std::filesystem::read_symlink("/proc/self/exe", ec).parent_path();
    if (ec || chdir(exeDir.c_str()) != 0) {
        std::fprintf(stderr, "cannot change to the program's directory\n");
        return 2;
    }
    auto demo = std::make_unique<LoopDemo>();
    try {
        MainAppWindow = demo->createAppWindow(
            demo.get(), "GuiEngine", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, loopcpu::WINDOW_W,
            loopcpu::WINDOW_H, SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE, SDL_Color{200, 200, 200, 255});
    } catch (const std::runtime_error& e) {
        std::fprintf(stderr, "window: %s\n", e.what());
        return 2;
    }
    demo->buildGallery(MainAppWindow);
    demo->focusStartField(MainAppWindow);
    demo->start();
    loopcpu::measure("gallery", MainAppWindow->renderer, options, [&] { demo->pass(); });
    demo.reset();
    return 0;
}
