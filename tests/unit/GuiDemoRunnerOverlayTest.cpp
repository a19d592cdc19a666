// What a run paints and records: pointer, click ring and scene title in pixels, and the
// trace lines, scene list, start gate and window id file asked for by the environment.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <regex>
#include <vector>

#include "ProcessRunner.h"
#include "RunnerTestSupport.h"

using namespace testing_support;
using State = GuiDemoRunner::State;

namespace {

const SDL_Color PROBE_GREY{90, 90, 90, 255};  // the probe filling the window
const SDL_Color OUTLINE{7, 12, 15, 255};
const SDL_Color FILL{245, 250, 243, 255};
const SDL_Color RING{240, 208, 91, 255};

// Sets an environment variable for the lifetime of the object.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const std::string& value) : mName(name) { setenv(name, value.c_str(), 1); }
    ~ScopedEnv() { unsetenv(mName); }

private:
    const char* mName;
};

class GuiDemoRunnerOverlayTest : public RunnerTest {
protected:
    // A runner made after the environment was set, since it reads the variables once.
    void freshRunner() {
        runner = std::make_unique<GuiDemoRunner>(engine.get());
        engine->setDemoRunner(runner.get());
    }
    // Bounding box of the pixels in a band of rows that differ from the background.
    SDL_Rect changedBox(GuiWindow* window, SDL_Renderer* renderer, int top, int bottom) {
        window->render(renderer);
        int minX = INT_MAX, minY = INT_MAX, maxX = -1, maxY = -1;
        for (int y = top; y < bottom; ++y) {
            for (int x = 0; x < window->mWidth; ++x) {
                if (!sameColor(readPixel(renderer, x, y), window == root ? PROBE_GREY : window->mColor)) {
                    minX = std::min(minX, x);
                    minY = std::min(minY, y);
                    maxX = std::max(maxX, x);
                    maxY = std::max(maxY, y);
                }
            }
        }
        return maxX < 0 ? SDL_Rect{} : SDL_Rect{minX, minY, maxX - minX + 1, maxY - minY + 1};
    }
};

TEST_F(GuiDemoRunnerOverlayTest, NothingIsPaintedBeforeTheRun) {
    load("wait 10");
    EXPECT_TRUE(sameColor(pixelAt(200, 150), PROBE_GREY));
    pass();
    EXPECT_TRUE(sameColor(pixelAt(200, 150), OUTLINE));
}

TEST_F(GuiDemoRunnerOverlayTest, ThePointerBitmapSitsWithItsHotSpotOnThePointer) {
    load("move 40 30 0\nwait 10");
    pass();
    pass();
    // Each cell is 2 x 2 pixels: row 2 is "XOX.......", row 14 "......XX..".
    const struct {
        int col, row;
        SDL_Color color;
    } cells[] = {
        {0, 0, OUTLINE},    {1, 0, PROBE_GREY}, {0, 2, OUTLINE},  {1, 2, FILL},        {2, 2, OUTLINE},
        {3, 2, PROBE_GREY}, {9, 9, OUTLINE},    {6, 14, OUTLINE}, {5, 14, PROBE_GREY}, {4, 11, OUTLINE},
    };
    drawFrame();
    for (const auto& c : cells) {
        for (int dy = 0; dy < 2; ++dy) {
            for (int dx = 0; dx < 2; ++dx) {
                const SDL_Color got = readPixel(aw->renderer, 40 + 2 * c.col + dx, 30 + 2 * c.row + dy);
                EXPECT_TRUE(sameColor(got, c.color)) << c.col << "," << c.row << " got " << int(got.r);
            }
        }
    }
}

TEST_F(GuiDemoRunnerOverlayTest, TheClickRingGrowsAndFades) {
    load("click\nwait 10");
    pass();
    drawFrame();
    // Just pressed: radius 12, full colour, outline of the square around the pointer.
    EXPECT_TRUE(sameColor(readPixel(aw->renderer, 188, 150), RING));
    EXPECT_TRUE(sameColor(readPixel(aw->renderer, 200, 138), RING));
    EXPECT_TRUE(sameColor(readPixel(aw->renderer, 189, 150), PROBE_GREY));
    for (int i = 0; i < 4; ++i) {
        pass(50);
    }
    // 0.2 s later: radius trunc(28 * 0.2) + 12 = 17, alpha trunc(255 * 0.15 / 0.35) = 109.
    drawFrame();
    const SDL_Color faded = readPixel(aw->renderer, 183, 150);
    EXPECT_FALSE(sameColor(faded, PROBE_GREY));
    EXPECT_FALSE(sameColor(faded, RING));
    EXPECT_NEAR(faded.r, 90 + (240 - 90) * 109 / 255, 2);
    for (int i = 0; i < 4; ++i) {
        pass(50);
    }
    drawFrame();
    for (int x = 170; x < 200; ++x) {
        EXPECT_TRUE(sameColor(readPixel(aw->renderer, x, 150), PROBE_GREY)) << x;
    }
}

// In a program that draws only what changed, the overlay is drawn as damage: its old places
// are drawn again, so pointer, ring and title leave no trace, and the rest of the picture is
// left as it was.
TEST_F(GuiDemoRunnerOverlayTest, DrawnAsDamageTheOverlayLeavesNoTraceAndTheRestStays) {
    engine->setDrawOnlyChanges(true);
    root->mRenderCacheDecided = true;
    root->mRenderCacheEnabled = true;
    probe->cached = true;
    load("move 40 30 0\nscene Hallo\nclick\nmove 250 100 0\nwait 10");
    for (int i = 0; i < 6; ++i) {
        pass(i < 3 ? 10 : 100);
        drawFrame();
    }
    ASSERT_FALSE(sameColor(readPixel(aw->renderer, 200, 250), PROBE_GREY)) << "the title shows";
    // A mark the window does not know of, away from everything the overlay paints.
    SDL_SetRenderDrawColor(aw->renderer, 0, 0, 255, 255);
    SDL_RenderDrawPoint(aw->renderer, 395, 5);
    for (int i = 0; i < 60; ++i) {
        pass(50);
    }
    drawFrame();
    EXPECT_TRUE(sameColor(readPixel(aw->renderer, 395, 5), SDL_Color{0, 0, 255, 255})) << "not drawn again";
    EXPECT_TRUE(sameColor(readPixel(aw->renderer, 250, 100), OUTLINE)) << "the pointer's new place";
    std::vector<Uint32> pixels(static_cast<size_t>(windowW) * windowH);
    SDL_RenderReadPixels(aw->renderer, nullptr, SDL_PIXELFORMAT_RGBA8888, pixels.data(), windowW * 4);
    const Uint32 background = 0x5A5A5AFF;
    for (int y = 0; y < windowH; ++y) {
        for (int x = 0; x < windowW; ++x) {
            const bool pointer = x >= 250 && x < 270 && y >= 100 && y < 130;
            if (!pointer && !(x == 395 && y == 5)) {
                ASSERT_EQ(pixels[static_cast<size_t>(y) * windowW + x] | 0xFF, background) << x << "," << y;
            }
        }
    }
}

TEST_F(GuiDemoRunnerOverlayTest, TheSceneTitleFadesInStaysAndDisappears) {
    load("scene Hallo\nwait 10");
    pass();
    EXPECT_EQ(runner->sceneTitle(), "Hallo");
    // Font size max(16, min(400 / 18, 300 / 22)) = 16, text bottom at 0.85 * 300 = 255.
    EXPECT_EQ(changedBox(root, aw->renderer, 200, 280).w, 0) << "fully transparent at age 0";
    for (int i = 0; i < 6; ++i) {
        pass(50);
    }
    const SDL_Rect box = changedBox(root, aw->renderer, 200, 280);
    ASSERT_GT(box.w, 0);
    EXPECT_NEAR(box.x + box.w / 2.0, 200, 1.5) << "centred";
    EXPECT_EQ(box.y + box.h, 255 + 8) << "text bottom plus half the font size";
    const SDL_Color shade = readPixel(aw->renderer, box.x + 1, box.y + 1);
    EXPECT_NEAR(shade.r, 90 * (255 - 153) / 255, 2) << "black at alpha 153";
    int white = 0;
    for (int x = box.x; x < box.x + box.w; ++x) {
        for (int y = box.y; y < box.y + box.h; ++y) {
            white += readPixel(aw->renderer, x, y).r > 200 ? 1 : 0;
        }
    }
    EXPECT_GT(white, 20) << "the text is white";
    // 2.5 s after it began the title is gone.
    for (int i = 0; i < 50 && !runner->sceneTitle().empty(); ++i) {
        pass(50);
        drawFrame();
    }
    EXPECT_TRUE(runner->sceneTitle().empty());
    EXPECT_EQ(changedBox(root, aw->renderer, 200, 280).w, 0);
}

TEST_F(GuiDemoRunnerOverlayTest, ANewSceneReplacesTheTitleAtOnceAndTheEndClearsIt) {
    load("scene Eins\nwait 0.5\nscene Zwei\nwait 0.5");
    pass();
    EXPECT_EQ(runner->sceneTitle(), "Eins");
    for (int i = 0; i < 11; ++i) {
        pass(50);
        drawFrame();
    }
    EXPECT_EQ(runner->sceneTitle(), "Zwei");
    playToEnd();
    EXPECT_EQ(runner->state(), State::Finished);
    EXPECT_TRUE(runner->sceneTitle().empty());
}

TEST_F(GuiDemoRunnerOverlayTest, PointerInEveryWindowTitleOnlyInTheCurrentOne) {
    AppWindow* second = engine->createAppWindow(engine.get(), "Zweit", 500, 100, 200, 300, SDL_WINDOW_HIDDEN,
                                                SDL_Color{30, 60, 30, 255});
    ASSERT_NE(second, nullptr);
    load("scene Titel\nmove 520 120 0\nwait 10");
    for (int i = 0; i < 8; ++i) {
        pass(50);
    }
    ASSERT_EQ(runner->sceneTitle(), "Titel");
    second->main_window->render(second->renderer);
    EXPECT_TRUE(sameColor(readPixel(second->renderer, 20, 20), OUTLINE)) << "screen 520,120 is 20,20 there";
    EXPECT_EQ(changedBox(second->main_window, second->renderer, 150, 300).w, 0)
        << "no title in the second window";
    EXPECT_GT(changedBox(root, aw->renderer, 200, 280).w, 0) << "the title in the current window";
    EXPECT_TRUE(sameColor(pixelAt(200, 150), PROBE_GREY)) << "the pointer left the main window";
}

TEST_F(GuiDemoRunnerOverlayTest, TraceLinesDescribeEveryStepBeforeItActs) {
    ScopedEnv trace("GUI_DEMO_TRACE", "");
    freshRunner();
    AppWindow* second = engine->createAppWindow(engine.get(), "Zweit", 500, 100, 200, 100, SDL_WINDOW_HIDDEN,
                                                SDL_Color{200, 200, 200, 255});
    root->openPopup(new ProbeControl(-1, 0, 0, 30, 30, "pop"));
    LogCapture log;
    load(
        "wait 0\nscene \"zwei Wörter\"\nmove 10 10 0\nwait 0\nmove -20 5 0\nwait 0\nwindow Zweit\nwait "
        "0.5\nwait 0");
    pass();
    EXPECT_TRUE(
        log.contains("Demo-Trace Zeile 1: wait 0 | Frame 1, 1010 ms | Fenster 0,0 400x300 | "
                     "Cursor 200,150 auf ProbeControl \"probe\""));
    EXPECT_TRUE(log.contains("Demo-Trace Zeile 2: scene zwei Wörter | Frame 1, 1010 ms |"));
    pass();
    EXPECT_TRUE(
        log.contains("Demo-Trace Zeile 4: wait 0 | Frame 2, 1020 ms | Fenster 0,0 400x300 | "
                     "Cursor 10,10 auf ProbeControl \"pop\", offenes Popup"));
    pass();
    EXPECT_TRUE(
        log.contains("Demo-Trace Zeile 6: wait 0 | Frame 3, 1030 ms | Fenster 0,0 400x300 | "
                     "Cursor -20,5 auf -"));
    engine->destroyWindow(second->id);
    playToEnd();
    EXPECT_TRUE(log.contains("Demo-Trace Zeile 9: wait 0 | kein Fenster"));
    EXPECT_EQ(log.countContaining("Demo-Trace"), 9);
}

TEST_F(GuiDemoRunnerOverlayTest, ScenesGoToTheSceneListInsteadOfTheScreen) {
    TempDir dir;
    const std::string path = dir.path() + "/szenen.txt";
    {
        FILE* old = fopen(path.c_str(), "w");
        fputs("alte Zeile\n", old);
        fclose(old);
    }
    ScopedEnv scenes("GUI_DEMO_SCENES", path);
    freshRunner();
    LogCapture log;
    load("scene \"Erste Szene\"\nwait 0.5\nscene Zweite");
    playToEnd();
    EXPECT_EQ(runner->state(), State::Finished);
    EXPECT_TRUE(log.contains("Demo-Szene: Erste Szene"));
    EXPECT_TRUE(log.contains("Demo-Szene: Zweite"));
    const std::string text = readFile(path);
    static const std::regex expected("^0\tErste Szene\n(500|510)\tZweite\n$");
    EXPECT_TRUE(std::regex_match(text, expected)) << text;
}

TEST_F(GuiDemoRunnerOverlayTest, AnUnwritableSceneListIsLoggedAndTheRunGoesOn) {
    const std::string path = "/nonexistent-dir/szenen.txt";
    ScopedEnv scenes("GUI_DEMO_SCENES", path);
    freshRunner();
    LogCapture log;
    load("scene A\nscene B\nfinish");
    playToEnd();
    EXPECT_EQ(runner->state(), State::Finished);
    // Once when the run empties the list, once per scene.
    EXPECT_EQ(log.countContaining("Demo: Szenendatei " + path + " nicht schreibbar"), 3);
    EXPECT_TRUE(runner->sceneTitle().empty());
}

// An answer of the window system still on its way when the run could begin holds the run,
// as it holds every step: whenever it comes, the first step acts in frame 1 at time 0.
TEST_F(GuiDemoRunnerOverlayTest, TheRunBeginsOnceTheWindowSystemsAnswersAreHandled) {
    TempDir dir;
    const std::string path = dir.path() + "/szenen.txt";
    ScopedEnv scenes("GUI_DEMO_SCENES", path);
    ScopedEnv trace("GUI_DEMO_TRACE", "");
    freshRunner();
    LogCapture log;
    load("scene Erste\nfinish");
    drain();
    SDL_Event exposed = windowEvent(windowId(), SDL_WINDOWEVENT_EXPOSED);
    SDL_PushEvent(&exposed);
    runner->update(GuiClock::now());
    EXPECT_EQ(runner->state(), State::Idle);
    playToEnd();
    EXPECT_EQ(runner->state(), State::Finished);
    EXPECT_EQ(readFile(path), "0\tErste\n");
    EXPECT_TRUE(log.contains("Demo-Trace Zeile 1: scene Erste | Frame 1, ")) << log.lines.front();
}

TEST_F(GuiDemoRunnerOverlayTest, TheStartGateHoldsTheRunAndTheWindowIdIsTriedOnce) {
    TempDir dir;
    const std::string gate = dir.path() + "/tor";
    const std::string idFile = dir.path() + "/fenster-id";
    fclose(fopen(gate.c_str(), "w"));
    ScopedEnv gateEnv("GUI_DEMO_START_GATE", gate);
    ScopedEnv idEnv("GUI_DEMO_WINDOW_ID_FILE", idFile);
    freshRunner();
    LogCapture log;
    load("scene Los\nclick\nfinish");
    for (int i = 0; i < 20; ++i) {
        pass(50);
    }
    EXPECT_EQ(runner->state(), State::Idle);
    EXPECT_TRUE(runner->sceneTitle().empty());
    EXPECT_TRUE(engine->m_injected.empty());
    EXPECT_TRUE(sameColor(pixelAt(200, 150), PROBE_GREY)) << "no pointer while waiting";
    // The dummy video driver has no X11 window: one log line, no file, no stray temporary.
    EXPECT_EQ(log.countContaining("Demo: X11-Fenster-ID nicht verfügbar (" + idFile + ")"), 1);
    EXPECT_FALSE(std::filesystem::exists(idFile));
    EXPECT_FALSE(std::filesystem::exists(idFile + ".tmp"));
    std::filesystem::remove(gate);
    playToEnd();
    EXPECT_EQ(runner->state(), State::Finished);
    EXPECT_TRUE(log.contains("Demo-Szene: Los"));
}

// Records in a shared folder: a link planted where a temporary might go must not make the run
// write elsewhere, and relative paths are taken from the directory the program was started in.
TEST_F(GuiDemoRunnerOverlayTest, RecordsLeavePlantedLinksAloneAndTakeRelativePathsFromTheStartDirectory) {
    namespace fs = std::filesystem;
    TempDir dir;
    const fs::path folder = dir.path();
    {
        FILE* victim = fopen((folder / "opfer").c_str(), "w");
        fputs("geheim\n", victim);
        fclose(victim);
    }
    fs::create_symlink(folder / "opfer", folder / "szenen.txt.tmp");
    fclose(fopen((folder / "tor").c_str(), "w"));
    ScopedEnv scenes("GUI_DEMO_SCENES", "szenen.txt");
    ScopedEnv gate("GUI_DEMO_START_GATE", "tor");
    runner = std::make_unique<GuiDemoRunner>(engine.get(), folder.string());
    engine->setDemoRunner(runner.get());
    load("scene Eins\nscene Zwei\nfinish");
    pass();
    EXPECT_EQ(runner->state(), State::Idle) << "the gate is found in the start directory";
    fs::remove(folder / "tor");
    playToEnd();
    EXPECT_EQ(runner->state(), State::Finished);
    EXPECT_EQ(readFile((folder / "opfer").string()), "geheim\n");
    EXPECT_TRUE(fs::is_symlink(folder / "szenen.txt.tmp")) << "the link is left alone";
    EXPECT_EQ(readFile((folder / "szenen.txt").string()), "0\tEins\n0\tZwei\n");
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"opfer", "szenen.txt", "szenen.txt.tmp"}))
        << "no stray temporaries";
}

}  // namespace
