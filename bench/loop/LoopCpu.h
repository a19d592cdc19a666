#pragma once

// What a paced loop costs: the process's CPU time (every thread, so the GL rasteriser's
// worker threads count too) over a number of frames, after a warm-up that keeps start-up
// and the first uploads out of the figure. Shared by the bare loop and the gallery loop so
// that both are measured alike.

#include <SDL.h>
#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>

namespace loopcpu {

// The engine's pace: a pass is padded to 1000 / 60 ms in whole milliseconds.
constexpr Uint32 FRAME_MS = 1000 / 60;
constexpr int WINDOW_W = 1900;
constexpr int WINDOW_H = 960;

inline double cpuMs() {
    rusage ru{};
    getrusage(RUSAGE_SELF, &ru);
    return (ru.ru_utime.tv_sec + ru.ru_stime.tv_sec) * 1000.0 +
           (ru.ru_utime.tv_usec + ru.ru_stime.tv_usec) / 1000.0;
}

struct Options {
    int warmup = 60;
    int frames = 600;
};

// Usage: PROGRAM [FRAMES [WARMUP]]
inline Options parseOptions(int argc, char** argv) {
    Options o;
    if (argc > 1) {
        o.frames = std::max(1, std::atoi(argv[1]));
    }
    if (argc > 2) {
        o.warmup = std::max(0, std::atoi(argv[2]));
    }
    return o;
}

// SDL and a window of the gallery's size with the renderer SDL chooses for the same flags;
// false (with the reason printed) when any of them fails.
inline bool openWindow(const char* title, SDL_Window*& window, SDL_Renderer*& renderer) {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "SDL_Init: %s\n", SDL_GetError());
        return false;
    }
    window = SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, WINDOW_W, WINDOW_H,
                              SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE);
    renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
    if (!renderer) {
        std::fprintf(stderr, "window or renderer: %s\n", SDL_GetError());
        return false;
    }
    return true;
}

inline std::string rendererName(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    return renderer && SDL_GetRendererInfo(renderer, &info) == 0 ? info.name : "none";
}

// The measured frames, in a function of their own so that an instruction count can be
// limited to them: valgrind --tool=callgrind --collect-atstart=no
// --toggle-collect='loopcpu::measuredFrames*' (the figure that repeats on a busy machine).
[[gnu::noinline]] inline void measuredFrames(int frames, const std::function<void()>& pass) {
    for (int i = 0; i < frames; ++i) {
        pass();
    }
}

// Runs warm-up and measured frames through `pass` and prints one line for the script.
inline void measure(const char* program, SDL_Renderer* renderer, const Options& o,
                    const std::function<void()>& pass) {
    for (int i = 0; i < o.warmup; ++i) {
        pass();
    }
    const double cpu0 = cpuMs();
    const Uint64 wall0 = SDL_GetTicks64();
    measuredFrames(o.frames, pass);
    const double cpu = cpuMs() - cpu0;
    const double wall = static_cast<double>(SDL_GetTicks64() - wall0);
    std::fprintf(stderr, "loop-cpu program=%s renderer=%s frames=%d cpu_ms=%.1f wall_ms=%.0f\n", program,
                 rendererName(renderer).c_str(), o.frames, cpu, wall);
}

}  // namespace loopcpu
