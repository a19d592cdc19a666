// The gallery's first column built into a headless main window, driven through the same
// road as real input: injected SDL events, the engine's event handling, Demo::onEvent.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "TestSupport.h"
#include "controls/GuiButton.h"
#include "controls/GuiButtonGroup.h"
#include "controls/GuiGauge.h"
#include "controls/GuiImageButton.h"
#include "controls/GuiLabel.h"
#include "DemoTestSupport.h"
#include "demo/Demo.h"
#include "demo/Gallery.h"
#include "text/GuiTextCtrl.h"

using namespace testing_support;

namespace {

// Each test gets a fresh TestDemo with a hidden main window and the gallery built into it. The
// demo owns all of these, so resetting it in TearDown destroys them and no state carries over to
// the next test.
class GalleryTest : public ::testing::Test {
protected:
    void SetUp() override {
        demo = std::make_unique<testing_support::TestDemo>();
        aw = demo->createAppWindow(demo.get(), "GuiEngine", 0, 0, WINDOW_W, WINDOW_H, SDL_WINDOW_HIDDEN,
                                   SDL_Color{200, 200, 200, 255});
        // ASSERT_NE leaves SetUp at once if the window could not be made, so the lines below never
        // dereference a null window.
        ASSERT_NE(aw, nullptr);
        MainAppWindow = aw;
        root = aw->main_window;
        // buildGallery hands back a reference. The fixture keeps its address, which stays usable
        // until demo is reset.
        gallery = &demo->buildGallery(aw);
    }
    void TearDown() override { demo.reset(); }
    // The event is queued, polled back and handed to handlePolledEvent, so it takes the same path
    // real input does. If the poll finds nothing, the ASSERT fails and returns only from this
    // helper.
    void feed(const SDL_Event& e) {
        demo->injectEvent(e);
        SDL_Event next;
        ASSERT_TRUE(demo->pollEvent(next));
        demo->handlePolledEvent(next);
    }
    // Clicks the centre of the named control. For button1 at {10, 53, 100, 25}, both events go to
    // (60, 65). This uses mX and mY as window coordinates, which matches the column-one controls,
    // whose parent is the root.
    void click(const char* name) {
        GuiObject* o = root->findByName(name);
        ASSERT_NE(o, nullptr) << name;
        feed(mouseDown(aw->id, o->mX + o->mWidth / 2, o->mY + o->mHeight / 2));
        feed(mouseUp(aw->id, o->mX + o->mWidth / 2, o->mY + o->mHeight / 2));
    }
    // The named object is cast to GuiButton without a check, so only names of buttons, image
    // buttons, check boxes or radio buttons belong here.
    bool pressed(const char* name) { return static_cast<GuiButton*>(root->findByName(name))->mIsPressed; }
    std::string valueOf(const char* name) {
        std::string out;
        GuiObject* o = root->findByName(name);
        return o && o->getValueText(out) ? out : "<none>";
    }

    std::unique_ptr<testing_support::TestDemo> demo;
    Gallery* gallery = nullptr;
    AppWindow* aw = nullptr;
    GuiWindow* root = nullptr;
};

// A table of the seventeen column-one controls, each with its class, rectangle, id, tooltip and
// value text, checked in one pass.
TEST_F(GalleryTest, ColumnOneControlsSitAtTheirRectangles) {
    const struct {
        const char* name;
        const char* cls;
        SDL_Rect rect;
        int id;
        const char* tooltip;
        const char* value;  // value text, or "<none>"
    } controls[] = {
        {"button1", "GuiButton", {10, 53, 100, 25}, 0, "Ein einfacher Button", "<none>"},
        {"button2", "GuiButton", {10, 82, 100, 25}, 0, "Toggle-Button (bleibt gedrückt)", "0"},
        {"image_button", "GuiImageButton", {130, 53, 50, 50}, 0, "Bild-Button (Default-Icon)", "<none>"},
        {"image_toggle", "GuiImageButton", {190, 53, 50, 50}, 0, "Bild-Toggle-Button", "0"},
        {"counter", "GuiButton", {10, 111, 100, 25}, 5001, "Gedrückt halten zum Wiederholen", "<none>"},
        {"counter_value", "GuiLabel", {120, 111, 60, 25}, -1, "Klick-/Wiederholungszähler", "0"},
        {"checkbox1", "GuiCheckBox", {10, 164, 128, 25}, 0, "Unabhängige Option 1", "0"},
        {"checkbox2", "GuiCheckBox", {10, 193, 128, 25}, 0, "Unabhängige Option 2", "0"},
        {"radio1", "GuiRadioButton", {140, 164, 100, 25}, 0, "Sich gegenseitig ausschließende Option 1", "0"},
        {"radio2", "GuiRadioButton", {140, 193, 100, 25}, 0, "Sich gegenseitig ausschließende Option 2", "0"},
        {"slider", "GuiSlider", {10, 378, 180, 24}, 2001, "Horizontaler Regler (0-100)", "25"},
        {"slider_vertical", "GuiSlider", {10, 406, 24, 150}, 2001, "Vertikaler Regler (0-100)", "25"},
        {"spin", "GuiSpinBox", {50, 406, 60, 24}, 3001, "Wert per Pfeil oder Eingabe ändern", "42"},
        {"gauge", "GuiGauge", {10, 584, 280, 24}, 1001, "Horizontale Gauge", "0"},
        {"gauge_vertical", "GuiGauge", {10, 612, 40, 90}, 1001, "Vertikale Gauge", "0"},
        {"label1", "GuiLabel", {70, 612, 120, 25}, 1002, "Ein einfaches Label", "Testlabel1"},
        {"label2", "GuiLabel", {70, 641, 120, 25}, 1003, "Noch ein Label", "Testlabel2"},
    };
    for (const auto& c : controls) {
        GuiObject* o = root->findByName(c.name);
        ASSERT_NE(o, nullptr) << c.name;
        EXPECT_STREQ(o->className(), c.cls) << c.name;
        EXPECT_TRUE(o->mX == c.rect.x && o->mY == c.rect.y && o->mWidth == c.rect.w && o->mHeight == c.rect.h)
            << c.name << " at " << o->mX << "," << o->mY << " " << o->mWidth << "x" << o->mHeight;
        EXPECT_EQ(o->mId, c.id) << c.name;
        EXPECT_EQ(o->mTooltipText, c.tooltip) << c.name;
        EXPECT_EQ(valueOf(c.name), c.value) << c.name;
        EXPECT_EQ(o->mParent, root) << c.name;
        // A hit test one pixel inside the top-left corner must find this very control. This proves
        // that no sibling covers it at that point.
        EXPECT_EQ(root->objectAt(c.rect.x + 1, c.rect.y + 1), o) << c.name << " is not covered";
    }
    EXPECT_EQ(static_cast<GuiButton*>(root->findByName("button1"))->mLabel, "Button 1");
    EXPECT_EQ(static_cast<GuiButton*>(root->findByName("counter"))->mLabel, "Zähler ++");
    EXPECT_EQ(static_cast<GuiButton*>(root->findByName("radio2"))->mLabel, "Radio 2");
    // The gallery keeps direct pointers to these controls, and they must be the same objects the
    // window holds.
    EXPECT_EQ(gallery->autoRepeatCounterLabel, root->findByName("counter_value"));
    EXPECT_EQ(gallery->mGauge, root->findByName("gauge"));
    EXPECT_EQ(gallery->mGauge2, root->findByName("gauge_vertical"));
}

// Captions have no name, so each one is found by hit-testing at x 200, five pixels below its top.
// For "Buttons" at y 35, the probe (200, 40) falls inside the caption's 10..290 by 35..53 box.
TEST_F(GalleryTest, CaptionsOfColumnOne) {
    const struct {
        int y;
        const char* text;
    } captions[] = {{35, "Buttons"},
                    {146, "Checkboxen & Radiobuttons"},
                    {360, "Slider & SpinBox"},
                    {566, "Gauges & Labels"}};
    for (const auto& c : captions) {
        GuiObject* o = root->objectAt(200, c.y + 5);
        ASSERT_NE(o, nullptr) << c.text;
        EXPECT_STREQ(o->className(), "GuiLabel") << c.text;
        EXPECT_EQ(valueOf(c.text), "<none>") << "captions carry no name";
        std::string text;
        ASSERT_TRUE(o->getValueText(text));
        EXPECT_EQ(text, c.text);
        EXPECT_TRUE(o->mX == 10 && o->mY == c.y && o->mWidth == 280 && o->mHeight == 18) << c.text;
    }
}

// The toggle shows an image loaded from a file, 96 pixels wide. The plain image button keeps its
// 48-pixel built-in icon.
TEST_F(GalleryTest, PictureToggleShowsTheBlackbirdFile) {
    auto* picture = static_cast<GuiImageButton*>(root->findByName("image_toggle"));
    EXPECT_EQ(picture->mPath, "merla_small.png") << "the build puts it beside the program";
    EXPECT_EQ(picture->mImgW, 96);
    auto* builtIn = static_cast<GuiImageButton*>(root->findByName("image_button"));
    EXPECT_EQ(builtIn->mImgW, 48);
}

// ManualClock fixes the time the engine sees, so the repeat timing depends only on the values set
// below.
TEST_F(GalleryTest, CounterCountsClicksAndRepeats) {
    ManualClock clock;
    clock.set(1000);
    // A full click counts once, taking the label from 0 to 1.
    click("counter");
    EXPECT_EQ(valueOf("counter_value"), "1");
    GuiObject* counter = root->findByName("counter");
    feed(mouseDown(aw->id, counter->mX + 10, counter->mY + 10));
    // The button is held from time 1000. The frame at 1399 adds nothing, 1400 adds one, 1430 adds
    // nothing, 1460 adds one and 1700 adds one. Repeats start only 400 ms after the press and need
    // a gap of more than 30 ms between them.
    for (Uint32 t : {1399u, 1400u, 1430u, 1460u, 1700u}) {
        clock.set(t);
        demo->onFrame(aw);
    }
    EXPECT_EQ(valueOf("counter_value"), "4") << "repeats at 1400, 1460 and 1700";
    // Releasing the button after repeats adds no extra count.
    feed(mouseUp(aw->id, counter->mX + 10, counter->mY + 10));
    EXPECT_EQ(valueOf("counter_value"), "4") << "no click after repeats";
    EXPECT_EQ(gallery->autoRepeatCounter, 4);
    EXPECT_EQ(gallery->eventLog->text(), "Button: counter\nButton: counter\nButton: counter\nButton: counter")
        << "every click and every repeat is reported";
}

// button2 and image_toggle sit in one button group, mBG, so pressing image_toggle releases
// button2. The two radio buttons behave the same way, and the two check boxes toggle on their own.
TEST_F(GalleryTest, ButtonGroupsAndToggleReports) {
    click("button2");
    click("image_toggle");
    EXPECT_FALSE(pressed("button2"));
    EXPECT_TRUE(pressed("image_toggle"));
    EXPECT_EQ(gallery->mBG->getSelected(), root->findByName("image_toggle"));
    click("radio1");
    click("radio2");
    EXPECT_FALSE(pressed("radio1"));
    EXPECT_TRUE(pressed("radio2"));
    click("radio2");
    EXPECT_FALSE(pressed("radio2")) << "a second click empties the group";
    click("checkbox1");
    click("checkbox1");
    EXPECT_EQ(valueOf("checkbox1"), "0");
    click("checkbox2");
    click("button1");
    // A button that the group releases reports nothing; only the clicked one does.
    EXPECT_EQ(gallery->eventLog->text(),
              "button2: an\nimage_toggle: an\nradio1: an\nradio2: an\nradio2: aus\ncheckbox1: an\n"
              "checkbox1: aus\ncheckbox2: an\nButton: button1");
}

// F6 writes the group's pressed button to the debug output. With nothing pressed, no line
// containing "BUTTON" appears.
TEST_F(GalleryTest, F6ReportsThePressedButtonOfTheGroup) {
    CapturedDebugOutput debug;
    feed(keyDown(aw->id, SDLK_F6));
    EXPECT_EQ(debug.text().find("BUTTON"), std::string::npos) << "nothing pressed, nothing reported";
    // The id is set to 42 before the press so that the report's number points clearly at this
    // button.
    static_cast<GuiButton*>(root->findByName("image_toggle"))->mId = 42;
    click("image_toggle");
    feed(keyDown(aw->id, SDLK_F6));
    EXPECT_NE(debug.text().find("info: BUTTON 42\n"), std::string::npos) << debug.text();
}

// Each onFrame steps both gauges by one, wrapping from 100 to 0. A full turn is therefore the 101
// values 0 to 100. For example, a gauge at 37 reads 37 again after 101 frames.
TEST_F(GalleryTest, GaugesStepTogetherPerFrame) {
    demo->onFrame(aw);
    const double first = gallery->mGauge->getValue();
    EXPECT_EQ(gallery->mGauge2->getValue(), first);
    demo->onFrame(aw);
    const double second = gallery->mGauge->getValue();
    EXPECT_TRUE(second == first + 1 || (first == 100 && second == 0)) << first << " -> " << second;
    EXPECT_EQ(gallery->mGauge2->getValue(), second);
    for (int i = 0; i < 101; ++i) {
        demo->onFrame(aw);
    }
    EXPECT_EQ(gallery->mGauge->getValue(), second) << "101 steps make a full turn";
}

// Capturing at info level collects the slider's change report along with its value.
TEST_F(GalleryTest, SliderTakesValueTextsAndClicks) {
    CapturedDebugOutput debug(ZK_LEVEL_INFO);
    GuiObject* slider = root->findByName("slider");
    ASSERT_TRUE(slider->setValueText("70"));
    EXPECT_EQ(valueOf("slider"), "70");
    // The slider covers x 10 to 190 over a 0..100 range. A click at x 100 is halfway along, which
    // gives 50.
    feed(mouseDown(aw->id, 10 + 90, 378 + 5));
    feed(mouseUp(aw->id, 10 + 90, 378 + 5));
    EXPECT_EQ(valueOf("slider"), "50");
    // The developer's report of the move, with the slider's id and its new value.
    EXPECT_NE(debug.text().find("Slider 2001 changed -> value=50.00\n"), std::string::npos) << debug.text();
}

// A control that, as it is deleted, does what the user could have done a moment before: it
// types into the search field, whose callback filters the gallery's fruit list.
class SearchOnDelete : public GuiObject {
public:
    // Built with no parent, id -1 and a 1x1 rectangle. It keeps a pointer to the search field but
    // does not own it.
    explicit SearchOnDelete(GuiObject* search)
        : GuiObject(nullptr, -1, 0, 0, 1, 1, SDL_Color{}), mSearch(search) {}
    // Setting the text here runs the search field's callback while the window is tearing down its
    // children.
    ~SearchOnDelete() override { mSearch->setValueText("Kiwi"); }

private:
    GuiObject* mSearch;
};

// The gallery's callbacks point at the gallery: ending the program deletes the controls
// first, so a callback called while they go still finds it (the sanitizers see the rest).
TEST_F(GalleryTest, CallbacksDuringTheEndStillReachTheGallery) {
    GuiObject* search = root->findByName("search");
    ASSERT_NE(search, nullptr);
    auto* probe = new SearchOnDelete(search);
    // addChild makes the root the probe's owner, so the probe is deleted along with the window.
    root->addChild(probe);
    // First in line when the window deletes its children, so the field and the list still exist.
    root->mChildren.erase(std::find(root->mChildren.begin(), root->mChildren.end(), probe));
    root->mChildren.insert(root->mChildren.begin(), probe);
    // There is no EXPECT here. The test passes if destroying the demo, with the probe's callback
    // firing partway through, finishes.
    demo.reset();
}

}  // namespace
