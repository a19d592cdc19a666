// The gallery as the program runs it with no screenplay: the same window, gallery, focus and
// main-loop passes (animation, drawing, present, pacing), for a fixed number of frames.
// Prints its CPU time per frame (LoopCpu.h); compare with bare_loop.
// Usage: gallery_loop [FRAMES [WARMUP]]

#include <memory>

#include "GalleryStart.h"
#include "LoopCpu.h"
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
    if (!gallerystart::enterProgramDirectory()) {
        return 2;
    }
    auto demo = std::make_unique<LoopDemo>();
    if (!gallerystart::openGallery(*demo, loopcpu::WINDOW_W, loopcpu::WINDOW_H)) {
        return 2;
    }
    demo->start();
    loopcpu::measure("gallery", MainAppWindow->renderer, options, [&] { demo->pass(); });
    demo.reset();
    return 0;
}
