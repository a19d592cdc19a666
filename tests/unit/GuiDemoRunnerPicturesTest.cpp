// Screenshot steps: the window's picture kept as a PNG without the runner's pointer, and
// compared with golden pictures.

#include <gtest/gtest.h>

#include <SDL_image.h>

#include <filesystem>
#include <memory>
#include <cstring>
#include <string>

#include "ProcessRunner.h"
#include "RunnerTestSupport.h"

using namespace testing_support;
namespace fs = std::filesystem;

namespace {

// Each test gets a temporary directory holding a folder for taken pictures and a folder for golden
// pictures, created before any play.
class RunnerPicturesTest : public RunnerTest {
protected:
    void SetUp() override {
        RunnerTest::SetUp();
        shots = dir.path() + "/bilder";
        golden = dir.path() + "/gold";
        fs::create_directory(shots);
        fs::create_directory(golden);
    }

    // Plays text with a fresh runner, drawing every window after each pass as the
    // application's frame does; returns the runner's final state.
    GuiDemoRunner::State play(const std::string& text, const GuiDemoRunner::PictureOptions& options) {
        // A new runner per play, so pictures, errors and state from an earlier play stay out. It
        // is registered with the engine before loading.
        runner = std::make_unique<GuiDemoRunner>(engine.get());
        engine->setDemoRunner(runner.get());
        runner->setPictureOptions(options);
        EXPECT_TRUE(runner->loadFromString(text)) << runner->error();
        // Stops after 1000 passes at most. The loop keeps going while the runner has not started
        // yet (Idle) or is still running.
        for (int i = 0; i < 1000 && (runner->state() == GuiDemoRunner::State::Idle || runner->running());
             ++i) {
            pass();
            root->render(aw->renderer);
        }
        return runner->state();
    }
    // No golden folder, so pictures are only saved. compared() adds the golden folder so each shot
    // is checked against it.
    GuiDemoRunner::PictureOptions kept() const { return {shots, "", 8, 0}; }
    GuiDemoRunner::PictureOptions compared() const { return {shots, golden, 8, 0}; }

    TempDir dir;
    std::string shots;
    std::string golden;
};

const char* const SCREENPLAY = "move 100 100 0\nscreenshot eins\nfinish\n";

TEST_F(RunnerPicturesTest, KeepsTheWindowsPictureWithoutThePointer) {
    ASSERT_EQ(play(SCREENPLAY, kept()), GuiDemoRunner::State::Finished) << runner->error();
    // The custom deleter frees the surface on every way out, including a failed ASSERT.
    std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> picture(IMG_Load((shots + "/eins.png").c_str()),
                                                                     SDL_FreeSurface);
    ASSERT_NE(picture, nullptr) << IMG_GetError();
    // The picture has exactly the window's size.
    EXPECT_EQ(picture->w, windowW);
    EXPECT_EQ(picture->h, windowH);
    // The pointer's hot spot lies at (100, 100); the picture shows the probe there.
    Uint8 r = 0, g = 0, b = 0, a = 0;
    SDL_LockSurface(picture.get());
    const auto* pixels = static_cast<const Uint8*>(picture->pixels);
    Uint32 value = 0;
    // Reads the pixel at row 100, column 100: row offset 100 × pitch plus column offset 100 ×
    // bytes per pixel. Only BytesPerPixel bytes are copied into the zeroed value, and SDL_GetRGBA
    // decodes them with the surface's format.
    memcpy(&value, pixels + 100 * picture->pitch + 100 * picture->format->BytesPerPixel,
           picture->format->BytesPerPixel);
    SDL_GetRGBA(value, picture->format, &r, &g, &b, &a);
    SDL_UnlockSurface(picture.get());
    // An opaque 90, 90, 90 at the hot spot means the pointer was not drawn into the saved picture.
    EXPECT_EQ(r, 90);
    EXPECT_EQ(g, 90);
    EXPECT_EQ(b, 90);
    EXPECT_EQ(a, 255);
}

TEST_F(RunnerPicturesTest, AGoldenPictureThatMatchesPassesAndADifferentOneFails) {
    ASSERT_EQ(play(SCREENPLAY, kept()), GuiDemoRunner::State::Finished) << runner->error();
    // The shot just taken becomes the golden picture, so the next compared play must match.
    fs::copy_file(shots + "/eins.png", golden + "/eins.png");
    fs::copy_file(shots + "/eins.png", shots + "/eins.diff.png");  // left over from an earlier run
    EXPECT_EQ(play(SCREENPLAY, compared()), GuiDemoRunner::State::Finished) << runner->error();
    // A matching comparison removes a difference picture left behind by an earlier run.
    EXPECT_FALSE(fs::exists(shots + "/eins.diff.png"));

    // The golden picture with a block of 10 x 4 pixels in another colour.
    std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> other(IMG_Load((golden + "/eins.png").c_str()),
                                                                   SDL_FreeSurface);
    ASSERT_NE(other, nullptr);
    // 10 × 4 = 40 changed pixels, the count the error message reports.
    SDL_Rect block{20, 30, 10, 4};
    SDL_FillRect(other.get(), &block, SDL_MapRGB(other->format, 255, 255, 0));
    ASSERT_EQ(IMG_SavePNG(other.get(), (golden + "/eins.png").c_str()), 0);
    EXPECT_EQ(play(SCREENPLAY, compared()), GuiDemoRunner::State::Failed);
    EXPECT_EQ(runner->error(), "Zeile 2: Bild eins weicht ab (40 Pixel)");
    EXPECT_TRUE(fs::exists(shots + "/eins.diff.png"));

    GuiDemoRunner::PictureOptions tolerant = compared();
    // A tolerance equal to the count of differing pixels passes, so up to and including 40
    // differing pixels are allowed.
    tolerant.pixelTolerance = 40;
    EXPECT_EQ(play(SCREENPLAY, tolerant), GuiDemoRunner::State::Finished) << runner->error();
}

TEST_F(RunnerPicturesTest, AGoldenPictureOfAnotherSizeOrNoneFails) {
    // A 40 × 30 golden picture against the 400 × 300 window. The size mismatch fails and still
    // writes a difference picture.
    std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> small(
        SDL_CreateRGBSurfaceWithFormat(0, 40, 30, 32, SDL_PIXELFORMAT_RGBA32), SDL_FreeSurface);
    ASSERT_EQ(IMG_SavePNG(small.get(), (golden + "/eins.png").c_str()), 0);
    EXPECT_EQ(play(SCREENPLAY, compared()), GuiDemoRunner::State::Failed);
    EXPECT_EQ(runner->error(), "Zeile 2: Bild eins weicht ab (Größe 400x300 statt 40x30)");
    EXPECT_TRUE(fs::exists(shots + "/eins.diff.png"));

    // With no golden picture the step fails, but the new shot stays on disk.
    fs::remove(golden + "/eins.png");
    EXPECT_EQ(play(SCREENPLAY, compared()), GuiDemoRunner::State::Failed);
    EXPECT_EQ(runner->error(), "Zeile 2: Vergleichsbild " + golden + "/eins.png fehlt");
    EXPECT_TRUE(fs::exists(shots + "/eins.png")) << "the taken picture is kept to become the golden one";
}

TEST_F(RunnerPicturesTest, AGoldenPictureThatIsNoPictureFails) {
    // The file starts with the PNG signature but holds no picture.
    FILE* f = fopen((golden + "/eins.png").c_str(), "wb");
    ASSERT_NE(f, nullptr);
    fputs("\x89PNG kein Bild", f);
    fclose(f);
    EXPECT_EQ(play(SCREENPLAY, compared()), GuiDemoRunner::State::Failed);
    // Only the start of the message is fixed; the loader's own reason follows it.
    EXPECT_TRUE(runner->error().starts_with("Zeile 2: Vergleichsbild " + golden + "/eins.png nicht lesbar: "))
        << runner->error();
    // An unreadable golden picture produces no difference picture.
    EXPECT_FALSE(fs::exists(shots + "/eins.diff.png"));
}

TEST_F(RunnerPicturesTest, WithoutAFolderTheStepOnlySaysSo) {
    LogCapture log;
    // Empty options mean no shots folder: the step only logs that nothing was saved, and the run
    // still finishes.
    EXPECT_EQ(play(SCREENPLAY, {}), GuiDemoRunner::State::Finished) << runner->error();
    EXPECT_TRUE(log.contains("Demo: Bild eins nicht gespeichert (ohne --shots)"));
}

TEST_F(RunnerPicturesTest, APictureThatCannotBeSavedFailsTheStep) {
    GuiDemoRunner::PictureOptions gone = kept();
    // A folder that does not exist: saving fails and fails the step, with the save error at the
    // end of the message.
    gone.shotsDir = dir.path() + "/fehlt";
    EXPECT_EQ(play(SCREENPLAY, gone), GuiDemoRunner::State::Failed);
    EXPECT_TRUE(runner->error().starts_with("Zeile 2: Bild eins nicht speicherbar: ")) << runner->error();
}

}  // namespace
