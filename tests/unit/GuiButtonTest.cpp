/*
 * Tests push, toggle, auto-repeat, check box, radio and image buttons by adding them to the window
 * root through the ButtonTest fixture and then either rendering or clicking them. Drawing tests
 * set mIsPressed directly, draw a frame and compare exact pixels read back from the renderer.
 * Interaction tests send mouse-down and mouse-up pairs and count the commands the engine recorded,
 * clearing that list between cases. Auto-repeat tests set the clock before each press or release
 * and call root->update with explicit ticks. GuiPicture::fit is checked as a pure function, and
 * image buttons load PNG files written into a temporary directory.
 */
#include <gtest/gtest.h>

#include <SDL_image.h>

#include <cstdio>
#include <string>
#include <vector>

#include "ProcessRunner.h"
#include "TestSupport.h"
#include "controls/GuiButton.h"
#include "controls/GuiButtonGroup.h"
#include "controls/GuiCheckBox.h"
#include "controls/GuiImageButton.h"
#include "controls/GuiPicture.h"
#include "controls/GuiRadioButton.h"
#include "zentak/zkDebug.h"

using namespace testing_support;

namespace {

// Shade of the bottom and right bevel while the button is raised.
constexpr SDL_Color DARK{128, 128, 128, 255};
// Colour of the whole bevel while pressed; it has the same value as BUTTON_GREY.
constexpr SDL_Color PRESSED{192, 192, 192, 255};
// Button colour passed to every constructor in this file.
constexpr SDL_Color BUTTON_GREY{192, 192, 192, 255};

::testing::AssertionResult colorIs(SDL_Color actual, SDL_Color expected) {
    // The failure message lists only r, g and b.
    if (sameColor(actual, expected)) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << "got (" << int(actual.r) << ", " << int(actual.g) << ", " << int(actual.b) << "), want ("
           << int(expected.r) << ", " << int(expected.g) << ", " << int(expected.b) << ")";
}

// Builds on WindowTest, which supplies root, engine, aw and the event helpers used below.
class ButtonTest : public WindowTest {
protected:
    template <class T>
    T* add(T* control) {
        // Returns addChild's result so the caller keeps a pointer of the concrete control type.
        return root->addChild(control);
    }
    GuiButton* addButton(int flags, const std::string& label = "") {
        // Id 7 is what the click test expects as source_id and what the logged error message
        // names.
        return add(new GuiButton(nullptr, 7, X, Y, W, H, BUTTON_GREY, label, GuiDefaultFont, flags));
    }
    // Presses and releases at the same point. clickAt allows the release to land somewhere else.
    void click(int x, int y) { clickAt(x, y, x, y); }
    void clickAt(int downX, int downY, int upX, int upY) {
        send(mouseDown(windowId(), downX, downY));
        send(mouseUp(windowId(), upX, upY));
    }
    // Counts every command recorded since the engine's list was last cleared.
    size_t commandCount() const { return engine->commands.size(); }

    // The button covers x 20 to 120 and y 30 to 55, so the point (50, 40) used by most tests lies
    // inside it.
    static constexpr int X = 20, Y = 30, W = 100, H = 25;
    // Tests set this clock before sending a press or release so that event times are known.
    ManualClock clock;
};

// Offsets from the button's corner with the colour expected raised and pressed.
struct FramePixel {
    int dx, dy;
    SDL_Color raised, pressed;
};

TEST_F(ButtonTest, FrameAndBevelPixels) {
    const int w = W, h = H;
    // Offsets run from 0 to w and 0 to h inclusive. The outer border therefore spans w + 1
    // columns, for example screen columns 20 and 120 when w is 100.
    const FramePixel cases[] = {
        // The four corner pixels of the two-pixel border stay empty.
        {0, 0, WINDOW_GREY, WINDOW_GREY},
        {w, 0, WINDOW_GREY, WINDOW_GREY},
        {0, h, WINDOW_GREY, WINDOW_GREY},
        {w, h, WINDOW_GREY, WINDOW_GREY},
        // Border: rows y, y+1, y+h-1, y+h and columns x, x+1, x+w-1, x+w.
        {1, 0, BLACK, BLACK},
        {w - 1, 0, BLACK, BLACK},
        {0, 1, BLACK, BLACK},
        {w, 1, BLACK, BLACK},
        {50, 1, BLACK, BLACK},
        {0, h - 1, BLACK, BLACK},
        {w, h - 1, BLACK, BLACK},
        {1, h, BLACK, BLACK},
        {w - 1, h, BLACK, BLACK},
        {0, 12, BLACK, BLACK},
        {1, 12, BLACK, BLACK},
        {w - 1, 12, BLACK, BLACK},
        {w, 12, BLACK, BLACK},
        // Nothing outside.
        {w + 1, 12, WINDOW_GREY, WINDOW_GREY},
        {50, h + 1, WINDOW_GREY, WINDOW_GREY},
        // Light bevel top and left, two pixels wide.
        {2, 2, WHITE, PRESSED},
        {w - 3, 2, WHITE, PRESSED},
        {2, 3, WHITE, PRESSED},
        {w - 4, 3, WHITE, PRESSED},
        {2, h - 3, WHITE, PRESSED},
        {3, h - 4, WHITE, PRESSED},
        // Dark bevel bottom and right, drawn over the light one where they meet.
        {2, h - 2, DARK, PRESSED},
        {3, h - 3, DARK, PRESSED},
        {w - 3, h - 2, DARK, PRESSED},
        {w - 2, 2, DARK, PRESSED},
        {w - 2, h - 2, DARK, PRESSED},
        {w - 3, 3, DARK, PRESSED},
        // The face between the bevels is not filled.
        {4, 4, WINDOW_GREY, WINDOW_GREY},
        {50, 12, WINDOW_GREY, WINDOW_GREY},
        {w - 4, h - 4, WINDOW_GREY, WINDOW_GREY},
    };
    GuiButton* b = addButton(0);
    // The same table is checked in both states. Only the bevel pixels change colour, so the border
    // and the outside must match in both.
    for (bool pressed : {false, true}) {
        // Setting the flag directly tests drawing without involving mouse handling.
        b->mIsPressed = pressed;
        drawFrame();
        for (const auto& c : cases) {
            EXPECT_TRUE(colorIs(readPixel(aw->renderer, X + c.dx, Y + c.dy), pressed ? c.pressed : c.raised))
                << "(" << c.dx << ", " << c.dy << ") pressed=" << pressed;
        }
    }
}

// A background colour replaces the bevel pixels at (2, 2) and (w - 2, h - 2) but leaves the black
// border at w - 1.
TEST_F(ButtonTest, BackgroundColourFillsTheFaceInsteadOfTheBevel) {
    GuiButton* b = addButton(0);
    b->setBackgroundColor(RED);
    EXPECT_TRUE(colorIs(pixelAt(X + 2, Y + 2), RED));
    EXPECT_TRUE(colorIs(pixelAt(X + W - 2, Y + H - 2), RED));
    EXPECT_TRUE(colorIs(pixelAt(X + W - 1, Y + 12), BLACK));
    // The same red with alpha 0 is treated as no background, so the white bevel is drawn again.
    b->setBackgroundColor(SDL_Color{255, 0, 0, 0});
    EXPECT_TRUE(colorIs(pixelAt(X + 2, Y + 2), WHITE)) << "alpha 0 brings the bevel back";
}

// Bounding box of the pixels darker than the bevel and background inside the face.
SDL_Rect darkBox(SDL_Renderer* r, int x0, int y0, int x1, int y1) {
    // Starts with an inverted box. If no pixel is dark, the width comes out as -x1 and so is not
    // positive.
    int minX = x1, minY = y1, maxX = -1, maxY = -1;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            // Only the red channel is tested. WINDOW_GREY, WHITE, RED, DARK and BUTTON_GREY all
            // have r of at least 128, so in practice only caption pixels fall below 100.
            if (readPixel(r, x, y).r < 100) {
                minX = std::min(minX, x);
                minY = std::min(minY, y);
                maxX = std::max(maxX, x);
                maxY = std::max(maxY, y);
            }
        }
    }
    // The bounds are inclusive, so one is added: a single dark pixel gives width 1.
    return SDL_Rect{minX, minY, maxX - minX + 1, maxY - minY + 1};
}

TEST_F(ButtonTest, CaptionIsCentredAndSinksOnePixelWhilePressed) {
    GuiButton* b = addButton(0, "Button 1");
    drawFrame();
    // Scans only inside the two-pixel border and two-pixel bevel, so frame pixels never count.
    const SDL_Rect raised = darkBox(aw->renderer, X + 4, Y + 4, X + W - 4, Y + H - 4);
    b->mIsPressed = true;
    drawFrame();
    const SDL_Rect pressed = darkBox(aw->renderer, X + 4, Y + 4, X + W - 4, Y + H - 4);
    // Makes sure a caption was actually drawn before its position is compared.
    ASSERT_GT(raised.w, 10);
    // The centre must lie within 3 pixels of (70, 42), the middle of the button.
    EXPECT_NEAR(raised.x + raised.w / 2, X + W / 2, 3);
    EXPECT_NEAR(raised.y + raised.h / 2, Y + H / 2, 3);
    EXPECT_EQ(pressed.x, raised.x);
    // While pressed, the caption moves down by exactly one pixel and not sideways.
    EXPECT_EQ(pressed.y, raised.y + 1);
}

TEST_F(ButtonTest, ReleaseStrictlyInsideSendsOneClick) {
    // Releases exactly on the edge columns X and X + W, or on the edge rows Y and Y + H, count as
    // outside and send nothing.
    const struct {
        int upX, upY;
        size_t commands;
    } cases[] = {
        {50, 40, 1},    {X + 1, Y + 1, 1}, {X + W - 1, Y + H - 1, 1},
        {X, 40, 0},     {X + W, 40, 0},    {50, Y, 0},
        {50, Y + H, 0}, {300, 200, 0},     {-1, -1, 0},
    };
    GuiButton* b = addButton(0);
    for (const auto& c : cases) {
        // Cleared for each case so the count reflects only that release.
        engine->commands.clear();
        // Every press lands inside the button. Only the release point varies.
        clickAt(50, 40, c.upX, c.upY);
        EXPECT_EQ(commandCount(), c.commands) << c.upX << ", " << c.upY;
        // Any release, whether inside or outside, draws the button raised again.
        EXPECT_FALSE(b->mIsPressed) << "drawn raised again";
    }
    engine->commands.clear();
    click(50, 40);
    ASSERT_EQ(commandCount(), 1u);
    // A click carries GUI_CMD_BUTTON, the constructor id, param 0 and the button pointer.
    EXPECT_EQ(engine->commands[0].cmd_id, GUI_CMD_BUTTON);
    EXPECT_EQ(engine->commands[0].source_id, 7);
    EXPECT_EQ(engine->commands[0].param, 0);
    EXPECT_EQ(engine->commands[0].source, b);
}

TEST_F(ButtonTest, ReleaseWithoutPressOnTheButtonIsNoClick) {
    addButton(0);
    // This first click gives the button focus before the press made off the button.
    click(50, 40);
    engine->commands.clear();
    // Pressed on empty window area, released over the (still focused) button.
    clickAt(300, 200, 50, 40);
    EXPECT_EQ(commandCount(), 0u);
}

TEST_F(ButtonTest, PlainButtonReportsTrueOnEveryPress) {
    GuiButton* b = addButton(0);
    std::vector<bool> reports;
    // onToggled holds a list of callbacks, and push_back adds another.
    b->onToggled.push_back([&](GuiButton* src, bool on) {
        EXPECT_EQ(src, b);
        reports.push_back(on);
    });
    click(50, 40);
    click(50, 40);
    EXPECT_EQ(reports, (std::vector<bool>{true, true}));
}

TEST_F(ButtonTest, AutoRepeatCountsFramesFromThePress) {
    addButton(GUI_BUTTON_FLAG_AUTOREPEAT);
    // The press happens at tick 10000, so the table's ticks are 400, 460, 530 and 590 ms after it
    // when commands appear.
    clock.set(10000);
    send(mouseDown(windowId(), 50, 40));
    // Frame ticks and the number of commands sent after that frame.
    const struct {
        Uint32 at;
        size_t commands;
    } frames[] = {
        {10016, 0}, {10399, 0}, {10400, 1}, {10416, 1}, {10459, 1},
        {10460, 2}, {10460, 2}, {10530, 3}, {10589, 3}, {10590, 4},
    };
    for (const auto& f : frames) {
        // Each call stands for one frame of the loop at the given tick.
        root->update(f.at);
        EXPECT_EQ(commandCount(), f.commands) << "frame at " << f.at;
    }
    clock.set(10600);
    // Releasing after repeats have fired sends no extra click.
    send(mouseUp(windowId(), 50, 40));
    EXPECT_EQ(commandCount(), 4u) << "no click after a repeat";
    // After the release, later frames repeat nothing.
    root->update(11000);
    EXPECT_EQ(commandCount(), 4u) << "released";
}

TEST_F(ButtonTest, ShortPressOfAutoRepeatButtonIsOneClick) {
    GuiButton* b = addButton(GUI_BUTTON_FLAG_AUTOREPEAT);
    clock.set(5000);
    send(mouseDown(windowId(), 50, 40));
    // 5399 is one tick short of the 400 ms delay, so no repeat fires and the release counts as a
    // click.
    root->update(5399);
    send(mouseUp(windowId(), 50, 40));
    EXPECT_EQ(commandCount(), 1u);
    // A new press starts a new delay.
    clock.set(6000);
    send(mouseDown(windowId(), 50, 40));
    // 399 ms after the second press. If the delay were counted from the first press, a repeat
    // would already have fired.
    root->update(6399);
    EXPECT_EQ(commandCount(), 1u);
    EXPECT_FALSE(b->mAutoRepeatFired);
}

TEST_F(ButtonTest, ToggleWithAutoRepeatIsLoggedAndNeverRepeats) {
    // Captures the debug output in a temporary file.
    FILE* file = tmpfile();
    ASSERT_NE(file, nullptr);
    // Output is redirected only around the constructor and restored straight after, so the file
    // holds just the construction message.
    FILE* saved = zentak_debug_out;
    zkSetDebugOut(file);
    GuiButton* b = addButton(GUI_BUTTON_FLAG_TOGGLE | GUI_BUTTON_FLAG_AUTOREPEAT);
    zkSetDebugOut(saved);
    // Moves back to the start of the file before reading. Only the first line is checked.
    rewind(file);
    char line[512] = "";
    ASSERT_NE(fgets(line, sizeof line, file), nullptr);
    fclose(file);
    EXPECT_NE(
        std::string(line).find("error: GuiButton 7: GUI_BUTTON_FLAG_TOGGLE + GUI_BUTTON_FLAG_AUTOREPEAT "
                               "combined - not supported (see GuiButton), auto-repeat will be ignored"),
        std::string::npos)
        << line;

    clock.set(1000);
    send(mouseDown(windowId(), 50, 40));
    EXPECT_TRUE(b->mIsPressed);
    // Holding for 2000 ms would repeat on an auto-repeat button. Here the flag was ignored.
    root->update(3000);
    send(mouseUp(windowId(), 50, 40));
    // A toggle button stays down after the release.
    EXPECT_TRUE(b->mIsPressed) << "latched";
    // The press reports the new state once; nothing repeats.
    ASSERT_EQ(commandCount(), 1u);
    EXPECT_EQ(engine->commands[0].cmd_id, GUI_CMD_TOGGLED);
    EXPECT_EQ(engine->commands[0].param, 1);
}

// The value-text protocol of every kind of button: push buttons have no value.
TEST_F(ButtonTest, ValueTexts) {
    // hasValue separates push buttons, which reject value texts, from buttons that hold an on/off
    // state.
    struct Kind {
        const char* name;
        GuiButton* button;
        bool hasValue;
    };
    // The image buttons get a null renderer and the text buttons a null font. Only value handling
    // is tested here.
    const Kind kinds[] = {
        {"push", new GuiButton(nullptr, 0, 0, 0, 10, 10, BUTTON_GREY, "", nullptr, 0), false},
        {"image push", new GuiImageButton(nullptr, 0, 0, 0, 10, 10, BUTTON_GREY, nullptr, 0), false},
        {"toggle", new GuiButton(nullptr, 0, 0, 0, 10, 10, BUTTON_GREY, "", nullptr, GUI_BUTTON_FLAG_TOGGLE),
         true},
        {"image toggle",
         new GuiImageButton(nullptr, 0, 0, 0, 10, 10, BUTTON_GREY, nullptr, GUI_BUTTON_FLAG_TOGGLE), true},
        {"check", new GuiCheckBox(nullptr, 0, 0, 0, 10, 10, BUTTON_GREY, "", nullptr, 0), true},
        {"radio", new GuiRadioButton(nullptr, 0, 0, 0, 10, 10, BUTTON_GREY, "", nullptr, 0), true},
    };
    // Text set, result, value text afterwards, callbacks so far.
    const struct {
        const char* text;
        bool ok;
        const char* value;
        std::vector<bool> calls;
    } steps[] = {
        {"yes", false, "0", {}},         {"True", false, "0", {}},
        {"true", true, "1", {true}},     {"1", true, "1", {true}},
        {"", false, "1", {true}},        {"false", true, "0", {true, false}},
        {"0", true, "0", {true, false}}, {"1", true, "1", {true, false, true}},
    };
    for (const Kind& k : kinds) {
        add(k.button);
        // The sentinel shows that getValueText does not report a value for push buttons.
        std::string out = "unchanged";
        if (!k.hasValue) {
            EXPECT_FALSE(k.button->getValueText(out)) << k.name;
            // The rejected text must not press the button either.
            EXPECT_FALSE(k.button->setValueText("1")) << k.name;
            EXPECT_FALSE(k.button->mIsPressed) << k.name;
            continue;
        }
        std::vector<bool> calls;
        // The lambda refers to the local calls vector, so it is removed at the end of each
        // iteration before that vector goes out of scope.
        k.button->onToggled.push_back([&](GuiButton*, bool on) { calls.push_back(on); });
        for (const auto& s : steps) {
            EXPECT_EQ(k.button->setValueText(s.text), s.ok) << k.name << " " << s.text;
            ASSERT_TRUE(k.button->getValueText(out));
            EXPECT_EQ(out, s.value) << k.name << " " << s.text;
            EXPECT_EQ(calls, s.calls) << k.name << " " << s.text;
        }
        k.button->onToggled.clear();
    }
    // Each change a value text made is reported as the callbacks heard it: three per kind.
    ASSERT_EQ(commandCount(), 12u);
    for (size_t i = 0; i < engine->commands.size(); ++i) {
        EXPECT_EQ(engine->commands[i].cmd_id, GUI_CMD_TOGGLED);
        EXPECT_EQ(engine->commands[i].param, i % 3 == 1 ? 0 : 1) << i;
    }
}

TEST_F(ButtonTest, CheckBoxAndRadioToggleOnPressOnly) {
    auto* check =
        add(new GuiCheckBox(nullptr, 0, 20, 100, 128, 25, BUTTON_GREY, "Checkbox 1", GuiDefaultFont, 0));
    auto* radio =
        add(new GuiRadioButton(nullptr, 0, 200, 100, 100, 25, BUTTON_GREY, "Radio 1", GuiDefaultFont, 0));
    for (GuiButton* b : {static_cast<GuiButton*>(check), static_cast<GuiButton*>(radio)}) {
        // Five pixels in from the left edge, and y 105 lies inside both 25-pixel-high controls.
        const int x = b->mX + 5;
        send(mouseDown(windowId(), x, 105));
        EXPECT_TRUE(b->mIsPressed) << b->className();
        send(mouseUp(windowId(), x, 105));
        EXPECT_TRUE(b->mIsPressed) << b->className() << ": the release changes nothing";
        // The second press clears the state, which is then checked after its release.
        click(x, 105);
        EXPECT_FALSE(b->mIsPressed) << b->className() << ": a second click clears it";
    }
    // Each press reported the new state; no release did.
    ASSERT_EQ(commandCount(), 4u);
    for (size_t i = 0; i < engine->commands.size(); ++i) {
        EXPECT_EQ(engine->commands[i].cmd_id, GUI_CMD_TOGGLED);
        EXPECT_EQ(engine->commands[i].param, i % 2 == 0 ? 1 : 0) << i;
    }
}

TEST_F(ButtonTest, CheckMarkPixels) {
    // The box is drawn at the control's corner (20, 100). The table shows black edges at offsets 0
    // and 15, nothing at 16, and a white interior.
    auto* check = add(new GuiCheckBox(nullptr, 0, 20, 100, 128, 25, BUTTON_GREY, "", GuiDefaultFont, 0));
    const struct {
        int dx, dy;
        SDL_Color unchecked, checked;
    } cases[] = {
        {0, 0, BLACK, BLACK},
        {15, 15, BLACK, BLACK},
        {1, 1, BLACK, BLACK},
        {14, 8, BLACK, BLACK},
        {16, 16, WINDOW_GREY, WINDOW_GREY},
        {16, 8, WINDOW_GREY, WINDOW_GREY},
        {2, 8, WHITE, WHITE},
        {7, 5, WHITE, WHITE},
        {7, 6, WHITE, BLACK},
        {7, 7, WHITE, BLACK},
        {7, 8, WHITE, BLACK},
        {7, 9, WHITE, BLACK},
        {7, 10, WHITE, WHITE},
        {4, 10, WHITE, BLACK},
        {4, 12, WHITE, BLACK},
        {4, 7, WHITE, WHITE},
        {13, 13, WHITE, BLACK},
        {13, 2, WHITE, BLACK},
    };
    for (bool checked : {false, true}) {
        // Only the check mark differs between the two states. The box pixels must match in both.
        check->mIsPressed = checked;
        drawFrame();
        for (const auto& c : cases) {
            EXPECT_TRUE(
                colorIs(readPixel(aw->renderer, 20 + c.dx, 100 + c.dy), checked ? c.checked : c.unchecked))
                << "(" << c.dx << ", " << c.dy << ") checked=" << checked;
        }
    }
}

TEST_F(ButtonTest, RadioDiscPixels) {
    // The table shows a black ring eight pixels from the centre (28, 108) with white inside. When
    // selected, the dot reaches 4 pixels from the centre along the axes but not 5.
    auto* radio = add(new GuiRadioButton(nullptr, 0, 20, 100, 100, 25, BUTTON_GREY, "", GuiDefaultFont, 0));
    // Offsets from the centre (x + 8, y + 8).
    const struct {
        int dx, dy;
        SDL_Color cleared, selected;
    } cases[] = {
        {0, -8, BLACK, BLACK},
        {8, 0, BLACK, BLACK},
        {0, 8, BLACK, BLACK},
        {-8, 0, BLACK, BLACK},
        {-5, -5, BLACK, BLACK},
        {0, -9, WINDOW_GREY, WINDOW_GREY},
        {-6, -6, WINDOW_GREY, WINDOW_GREY},
        {-8, -8, WINDOW_GREY, WINDOW_GREY},
        {0, -7, WHITE, WHITE},
        {-4, -4, WHITE, WHITE},
        {0, 0, WHITE, BLACK},
        {0, -4, WHITE, BLACK},
        {4, 0, WHITE, BLACK},
        {-3, -2, WHITE, BLACK},
        {0, 5, WHITE, WHITE},
        {-3, -3, WHITE, WHITE},
    };
    for (bool selected : {false, true}) {
        // Setting the flag directly selects the radio without involving a group or the mouse.
        radio->mIsPressed = selected;
        drawFrame();
        for (const auto& c : cases) {
            EXPECT_TRUE(
                colorIs(readPixel(aw->renderer, 28 + c.dx, 108 + c.dy), selected ? c.selected : c.cleared))
                << "(" << c.dx << ", " << c.dy << ") selected=" << selected;
        }
    }
}

TEST_F(ButtonTest, RadioGroupIsExclusiveAndCanBeEmptied) {
    auto* radio1 =
        add(new GuiRadioButton(nullptr, 0, 20, 100, 100, 25, BUTTON_GREY, "Radio 1", GuiDefaultFont, 0));
    auto* radio2 =
        add(new GuiRadioButton(nullptr, 0, 20, 130, 100, 25, BUTTON_GREY, "Radio 2", GuiDefaultFont, 0));
    // The group lives on the stack and sees only the buttons added to it.
    GuiButtonGroup group;
    group.add(radio1);
    group.add(radio2);
    int radio1Calls = 0;
    radio1->onToggled.push_back([&](GuiButton*, bool) { ++radio1Calls; });
    // No member is pressed yet, so nothing is selected.
    EXPECT_EQ(group.getSelected(), nullptr);
    click(25, 105);
    EXPECT_EQ(group.getSelected(), radio1);
    click(25, 135);
    EXPECT_TRUE(radio2->mIsPressed);
    EXPECT_FALSE(radio1->mIsPressed);
    EXPECT_EQ(group.getSelected(), radio2);
    EXPECT_EQ(radio1Calls, 1) << "the group clears the others without their callbacks";
    // Clicking the selected radio again clears it and leaves the group empty.
    click(25, 135);
    EXPECT_FALSE(radio1->mIsPressed);
    EXPECT_FALSE(radio2->mIsPressed);
    EXPECT_EQ(group.getSelected(), nullptr);
    // A value text updates the group's selection in the same way as a click.
    EXPECT_TRUE(radio1->setValueText("1"));
    EXPECT_EQ(group.getSelected(), radio1);
    EXPECT_TRUE(radio2->setValueText("1"));
    EXPECT_FALSE(radio1->mIsPressed) << "value texts act like clicks for the group";
}

TEST_F(ButtonTest, ToggleButtonGroupReleasesTheOther) {
    GuiButton* toggle = addButton(GUI_BUTTON_FLAG_TOGGLE);
    // Occupies x 200 to 250 and y 30 to 80, so the click at (220, 50) hits it.
    auto* picture = add(
        new GuiImageButton(nullptr, 0, 200, 30, 50, 50, BUTTON_GREY, aw->renderer, GUI_BUTTON_FLAG_TOGGLE));
    GuiButtonGroup group;
    group.add(toggle);
    group.add(picture);
    click(50, 40);
    click(220, 50);
    // Pressing one toggle button in a group releases the other one.
    EXPECT_FALSE(toggle->mIsPressed);
    EXPECT_TRUE(picture->mIsPressed);
    EXPECT_EQ(group.getSelected(), picture);
}

TEST(GuiPictureFit, Table) {
    const struct {
        int px, py, pw, ph, iw, ih;
        SDL_Rect want;
    } cases[] = {
        {4, 4, 42, 42, 48, 48, {4, 4, 42, 42}},       {0, 0, 300, 100, 100, 100, {100, 0, 100, 100}},
        {0, 0, 300, 100, 400, 100, {0, 12, 300, 75}}, {0, 0, 100, 100, 10, 20, {25, 0, 50, 100}},
        {5, 5, 10, 10, 1000, 1, {5, 9, 10, 1}},       {5, 6, 0, 10, 10, 10, {5, 6, 0, 0}},
        {5, 6, 10, -1, 10, 10, {5, 6, 0, 0}},         {5, 6, 10, 10, 0, 10, {5, 6, 0, 0}},
    };
    for (const auto& c : cases) {
        const SDL_Rect r = GuiPicture::fit(c.px, c.py, c.pw, c.ph, c.iw, c.ih);
        EXPECT_TRUE(r.x == c.want.x && r.y == c.want.y && r.w == c.want.w && r.h == c.want.h)
            << c.pw << "x" << c.ph << " / " << c.iw << "x" << c.ih << " -> " << r.x << "," << r.y << " "
            << r.w << "x" << r.h;
    }
}

// Writes a solid red picture of the given size.
std::string writeRedPicture(const TempDir& dir, int w, int h) {
    // Uses a 32-bit RGBA surface so the PNG is fully opaque red.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 255, 0, 0, 255));
    // The name is always red.png, so a second call in the same directory overwrites the first
    // file.
    const std::string path = dir.path() + "/red.png";
    IMG_SavePNG(s, path.c_str());
    SDL_FreeSurface(s);
    return path;
}

TEST_F(ButtonTest, ImageButtonFitsItsPictureInsideTheBevel) {
    auto* b = add(new GuiImageButton(nullptr, 0, 200, 100, 50, 50, BUTTON_GREY, aw->renderer, 0));
    EXPECT_NE(b->mTexture, nullptr) << "the built-in picture";
    // The built-in picture is 48 x 48, and mPath stays empty until a file is loaded.
    EXPECT_EQ(b->mImgW, 48);
    EXPECT_EQ(b->mImgH, 48);
    EXPECT_TRUE(b->mPath.empty());

    TempDir dir;
    const std::string path = writeRedPicture(dir, 48, 48);
    ASSERT_TRUE(b->loadPNG(aw->renderer, path));
    EXPECT_EQ(b->mPath, path);
    // Raised at offset 4 and 42 x 42; pressed one pixel lower.
    const struct {
        int dx, dy;
        bool redRaised, redPressed;
    } cases[] = {
        {4, 4, true, false},    {45, 45, true, true},  {4, 5, true, true},    {45, 46, false, true},
        {46, 20, false, false}, {3, 20, false, false}, {20, 3, false, false},
    };
    for (bool pressed : {false, true}) {
        b->mIsPressed = pressed;
        drawFrame();
        for (const auto& c : cases) {
            // A pixel matches when its redness is what the table expects for the current state.
            EXPECT_EQ(sameColor(readPixel(aw->renderer, 200 + c.dx, 100 + c.dy), RED),
                      pressed ? c.redPressed : c.redRaised)
                << "(" << c.dx << ", " << c.dy << ") pressed=" << pressed;
        }
    }
}

TEST_F(ButtonTest, FailedLoadLeavesAnEmptyFramedButton) {
    auto* b = add(new GuiImageButton(nullptr, 0, 200, 100, 50, 50, BUTTON_GREY, aw->renderer, 0));
    TempDir dir;
    const std::string good = writeRedPicture(dir, 20, 10);
    ASSERT_TRUE(b->loadPNG(aw->renderer, good));
    EXPECT_EQ(b->mImgW, 20);
    // A failed load drops the previous texture and size.
    EXPECT_FALSE(b->loadPNG(aw->renderer, dir.path() + "/missing.png"));
    EXPECT_EQ(b->mTexture, nullptr);
    EXPECT_EQ(b->mImgW, 0);
    // mPath still names the last file that loaded successfully.
    EXPECT_EQ(b->mPath, good) << "the path stays until a load succeeds";
    // The frame is still drawn, while the centre at (225, 125) shows window grey because no
    // picture is drawn.
    EXPECT_TRUE(colorIs(pixelAt(200, 101), BLACK));
    EXPECT_TRUE(colorIs(pixelAt(225, 125), WINDOW_GREY));
    ASSERT_TRUE(b->loadPNG(aw->renderer, good));
    // clearImage removes both the texture and the stored path.
    b->clearImage();
    EXPECT_EQ(b->mTexture, nullptr);
    EXPECT_TRUE(b->mPath.empty());
}

}  // namespace
