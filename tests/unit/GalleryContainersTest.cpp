// The gallery's containers: the panel with its sizer, the scrolled panel, the notebook with
// its six pages and the splitter, driven through the same road as real input.

#include <gtest/gtest.h>

#include <climits>
#include <map>
#include <set>
#include <memory>
#include <string>

#include "RunnerTestSupport.h"
#include "TestSupport.h"
#include "controls/GuiButton.h"
#include "controls/GuiLabel.h"
#include "controls/GuiScrollArea.h"
#include "demo/Demo.h"
#include "demo/Gallery.h"
#include "layout/GuiContainer.h"
#include "layout/GuiNotebook.h"
#include "layout/GuiPanel.h"
#include "layout/GuiScrolledPanel.h"
#include "layout/GuiSplitterWindow.h"
#include "text/GuiTextCtrl.h"
#include "views/GuiRowView.h"

using namespace testing_support;

namespace {

// Opens the engine's event handling so that `feed` can hand each polled event on exactly as the
// loop does.
class HeadlessDemo : public Demo {
public:
    using GuiEngine::handlePolledEvent;
};

// Each test gets a fresh demonstration with the whole gallery built into one hidden window. The
// raw pointers below point into `demo` and are valid only until `TearDown` resets it.
class GalleryContainers : public ::testing::Test {
protected:
    void SetUp() override {
        demo = std::make_unique<HeadlessDemo>();
        aw = demo->createAppWindow(demo.get(), "GuiEngine", 0, 0, WINDOW_W, WINDOW_H, SDL_WINDOW_HIDDEN,
                                   SDL_Color{200, 200, 200, 255});
        ASSERT_NE(aw, nullptr);
        MainAppWindow = aw;
        root = aw->main_window;
        // `buildGallery` returns a reference to a gallery that `demo` holds. The pointer kept here
        // is only as valid as `demo` itself.
        gallery = &demo->buildGallery(aw);
    }
    void TearDown() override { demo.reset(); }
    // Goes the whole way real input goes: the event is queued, then polled back, then handled. The
    // `ASSERT_TRUE` inside this void helper stops only the helper, not the test that called it.
    void feed(const SDL_Event& e) {
        demo->injectEvent(e);
        SDL_Event next;
        ASSERT_TRUE(demo->pollEvent(next));
        demo->handlePolledEvent(next);
    }
    void clickAt(int x, int y) {
        feed(mouseDown(aw->id, x, y));
        feed(mouseUp(aw->id, x, y));
    }
    // Clicks the middle of a control or part (a tab), as the screenplays' move_to finds it.
    void click(const char* name) {
        GuiObject* o = root->findByName(name);
        SDL_Rect rect{};
        if (o) {
            rect = o->rect();
        } else {
            ASSERT_TRUE(root->findPart(name, o, rect)) << name;
        }
        GuiLocation loc;
        ASSERT_TRUE(root->locate(o, rect, loc)) << name;
        clickAt(loc.click.x, loc.click.y);
    }
    // False for unknown names and for objects `locate` cannot place, such as controls on a
    // notebook page that is not shown.
    bool reachable(const char* name) {
        GuiLocation loc;
        GuiObject* o = root->findByName(name);
        return o && root->locate(o, loc);
    }
    std::string valueOf(const char* name) {
        std::string out;
        GuiObject* o = root->findByName(name);
        return o && o->getValueText(out) ? out : "<none>";
    }
    // Null when the name is missing or the object is of another class.
    template <class T>
    T* get(const char* name) {
        return dynamic_cast<T*>(root->findByName(name));
    }

    std::unique_ptr<HeadlessDemo> demo;
    Gallery* gallery = nullptr;
    AppWindow* aw = nullptr;
    GuiWindow* root = nullptr;
};

// `panel_b` gets what is left of the row. The panel's 280 less a border of 4 on each side is 272;
// 272 less the fixed 60 + 60 and two gaps of 12 leaves 128. Rows in the scrolled panel stand 37
// apart (649 + 9 × 37 = 982), far below the view's bottom at 795.
TEST_F(GalleryContainers, ControlsSitAtTheirRectangles) {
    const struct {
        const char* name;
        const char* cls;
        SDL_Rect rect;
        int id;
        const char* tooltip;
        const char* value;  // value text, or "<none>"
    } controls[] = {
        {"panel", "GuiPanel", {10, 228, 280, 70}, -1, "Ein Panel mit horizontalem Sizer", "<none>"},
        // The sizer starts below the title (font height 17 + 4) with a border of 4.
        {"panel_a", "GuiButton", {14, 261, 60, 25}, 0, "Button A auf einem Panel", "<none>"},
        {"panel_b", "GuiButton", {86, 261, 128, 25}, 0, "Button B (wächst mit dem Sizer)", "<none>"},
        {"panel_c", "GuiButton", {226, 261, 60, 25}, 0, "Button C auf einem Panel", "<none>"},
        {"scrolled",
         "GuiScrolledPanel",
         {310, 645, 280, 150},
         -1,
         "Scrollbarer Bereich mit 10 Einträgen",
         "<none>"},
        {"row0", "GuiButton", {316, 649, 254, 25}, 0, "Eintrag Nr. 0", "<none>"},
        {"row9", "GuiButton", {316, 982, 254, 25}, 0, "Eintrag Nr. 9", "<none>"},
        {"notebook", "GuiNotebook", {610, 207, 620, 150}, -1, "", "tab_general"},
        {"option_a", "GuiCheckBox", {620, 243, 160, 25}, 0, "Schaltet Option A um", "0"},
        {"option_b", "GuiCheckBox", {620, 272, 160, 25}, 0, "Schaltet Option B um", "0"},
        {"threshold", "GuiSlider", {620, 272, 200, 24}, 2002, "Grenzwert einstellen (0-100)", "50"},
        {"password",
         "GuiTextCtrl",
         {700, 241, 240, 22},
         -1,
         "Zeigt Punkte, lässt sich nicht kopieren",
         "geheim"},
        {"text_wrap", "GuiTextCtrl", {616, 269, 608, 82}, -1, "Mehrzeilig mit Wortumbruch", nullptr},
        {"cell1", "GuiButton", {616, 239, 146, 54}, 0, "", "<none>"},
        {"cell2", "GuiButton", {766, 239, 146, 54}, 0, "", "<none>"},
        {"cell6", "GuiButton", {916, 297, 146, 54}, 0, "", "<none>"},
        {"stack_top", "GuiButton", {1078, 239, 146, 54}, 0, "", "<none>"},
        {"stack_bottom", "GuiButton", {1078, 297, 146, 54}, 0, "", "<none>"},
        {"splitter_horizontal", "GuiSplitterWindow", {610, 233, 620, 124}, -1, "", "62"},
        {"split_top", "GuiButton", {620, 241, 100, 25}, 0, "", "<none>"},
        {"split_bottom", "GuiButton", {620, 309, 100, 25}, 0, "", "<none>"},
        {"splitter", "GuiSplitterWindow", {610, 385, 620, 100}, -1, "", "310"},
        {"left", "GuiButton", {620, 424, 100, 25}, 0, "Button in der linken Pane", "<none>"},
        {"right", "GuiButton", {936, 424, 100, 25}, 0, "Button in der rechten Pane", "<none>"},
    };
    // `findByName` also finds controls on hidden notebook pages. That is why `option_b` and
    // `threshold`, which lie on different pages, can share the rectangle at 620,272.
    for (const auto& c : controls) {
        GuiObject* o = root->findByName(c.name);
        ASSERT_NE(o, nullptr) << c.name;
        EXPECT_STREQ(o->className(), c.cls) << c.name;
        EXPECT_TRUE(o->mX == c.rect.x && o->mY == c.rect.y && o->mWidth == c.rect.w && o->mHeight == c.rect.h)
            << c.name << " at " << o->mX << "," << o->mY << " " << o->mWidth << "x" << o->mHeight;
        EXPECT_EQ(o->mId, c.id) << c.name;
        EXPECT_EQ(o->mTooltipText, c.tooltip) << c.name;
        // A null value skips the check. It is used for `text_wrap`, whose long text is checked
        // only by its prefix further down.
        if (c.value) {
            EXPECT_EQ(valueOf(c.name), c.value) << c.name;
        }
    }
    EXPECT_EQ(get<GuiPanel>("panel")->getTitle(), "Panel & Sizer");
    EXPECT_EQ(get<GuiButton>("panel_b")->mLabel, "B");
    EXPECT_EQ(get<GuiButton>("row9")->mLabel, "Eintrag 9");
    EXPECT_EQ(get<GuiButton>("cell6")->mLabel, "Zelle 6");
    EXPECT_EQ(get<GuiButton>("split_bottom")->mLabel, "Unten");
    EXPECT_EQ(get<GuiButton>("right")->mLabel, "Rechts");
    EXPECT_TRUE(get<GuiTextCtrl>("password")->mPassword);
    auto* wrap = get<GuiTextCtrl>("text_wrap");
    EXPECT_TRUE(wrap->mMultiLine && wrap->mWordWrap);
    EXPECT_EQ(wrap->text().rfind("Dieses Textfeld bricht lange Zeilen am Wortende um", 0), 0u);
    EXPECT_EQ(get<GuiSplitterWindow>("splitter_horizontal")->getOrientation(), GUI_SPLITTER_HORIZONTAL);
}

// Tab order, labels and part names must match pairwise, index by index.
TEST_F(GalleryContainers, NotebookPagesInOrderWithCaptionsAndLabels) {
    auto* notebook = get<GuiNotebook>("notebook");
    const struct {
        const char* label;
        const char* name;
    } tabs[] = {{"Allgemein", "tab_general"}, {"Erweitert", "tab_advanced"}, {"Info", "tab_info"},
                {"Eingabe", "tab_input"},     {"Sizer", "tab_sizer"},        {"Splitter", "tab_split"}};
    ASSERT_EQ(notebook->getPageCount(), 6);
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(notebook->mTabs[i].label, tabs[i].label);
        EXPECT_EQ(notebook->mTabs[i].name, tabs[i].name);
    }
    // Captions of the column and labels on pages and panes, found where they stand.
    const struct {
        int tab;
        int x, y;
        const char* text;
        const char* tooltip;
    } labels[] = {
        {-1, 700, 192, "Notizbuch (GuiNotebook)", ""},
        {-1, 700, 370, "Geteiltes Fenster (GuiSplitterWindow)", ""},
        {-1, 400, 630, "Scrollbares Panel (GuiScrolledPanel)", ""},
        {1, 630, 245, "Grenzwert:", ""},
        {2, 630, 245, "quorvin Demo - GuiNotebook-Beispiel", "Info-Seite des Notizbuchs"},
        {2, 630, 275, "Grüße: こんにちは · مرحبا · שלום · Γειά σου",
         "Japanisch, Arabisch, Hebräisch, Griechisch"},
        {3, 620, 245, "Passwort:", ""},
        {-1, 630, 400, "Linke Seite", "Label in der linken Pane"},
        {-1, 940, 400, "Rechte Seite", "Label in der rechten Pane"},
    };
    // An active page stays set for the entries that follow. Entries with -1 lie outside the
    // notebook, so the page shown does not matter for them.
    for (const auto& l : labels) {
        if (l.tab >= 0) {
            notebook->setActiveIndex(l.tab);
        }
        // `objectAt` finds only what is shown at the point. The same point 630,245 therefore
        // yields a different label on each page.
        auto* label = dynamic_cast<GuiLabel*>(root->objectAt(l.x, l.y));
        ASSERT_NE(label, nullptr) << l.text;
        EXPECT_EQ(label->mLabel, l.text);
        EXPECT_EQ(label->mTooltipText, l.tooltip) << l.text;
    }
}

// Every named object of the window's tree, containers and their pages and panes included.
void collectNames(GuiObject* o, std::map<std::string, int>& names) {
    if (!o->mName.empty()) {
        ++names[o->mName];
    }
    if (auto* w = dynamic_cast<GuiWindow*>(o)) {
        for (GuiObject* c : w->mChildren) {
            collectNames(c, names);
        }
    } else if (auto* c = dynamic_cast<GuiContainer*>(o)) {
        for (GuiObject* child : c->mChildren) {
            collectNames(child, names);
        }
    } else if (auto* n = dynamic_cast<GuiNotebook*>(o)) {
        for (const GuiNotebook::Tab& tab : n->mTabs) {
            collectNames(tab.page, names);
        }
    } else if (auto* s = dynamic_cast<GuiSplitterWindow*>(o)) {
        collectNames(s->getPane1(), names);
        collectNames(s->getPane2(), names);
    }
}

// `names[expected]` inserts a zero for a missing name. The second loop then reports that name
// again with count 0.
TEST_F(GalleryContainers, EveryNameIsUnique) {
    std::map<std::string, int> names;
    collectNames(root, names);
    for (const char* expected : {"panel", "panel_c", "scrolled", "row5", "notebook", "option_b", "threshold",
                                 "password", "text_wrap", "cell4", "stack_top", "splitter_horizontal",
                                 "split_top", "splitter", "left", "right"}) {
        EXPECT_EQ(names[expected], 1) << expected;
    }
    for (const auto& [name, count] : names) {
        EXPECT_EQ(count, 1) << name;
    }
}

// The whole gallery: every name the screenplays use is there exactly once, nothing else is
// named, and the columns end above the status bar, so the layout check writes nothing.
TEST(GalleryComplete, EveryNamedControlAndNoLayoutLine) {
    LogCapture log;
    auto demo = std::make_unique<HeadlessDemo>();
    AppWindow* aw = demo->createAppWindow(demo.get(), "GuiEngine", 0, 0, WINDOW_W, WINDOW_H,
                                          SDL_WINDOW_HIDDEN, SDL_Color{200, 200, 200, 255});
    ASSERT_NE(aw, nullptr);
    MainAppWindow = aw;
    demo->buildGallery(aw);
    std::map<std::string, int> names;
    collectNames(aw->main_window, names);
    std::set<std::string> expected = {
        "button1",         "button2",       "image_button", "image_toggle",
        "counter",         "counter_value", "checkbox1",    "checkbox2",
        "radio1",          "radio2",        "panel",        "panel_a",
        "panel_b",         "panel_c",       "combo",        "slider",
        "slider_vertical", "spin",          "gauge",        "gauge_vertical",
        "label1",          "label2",        "list",         "search",
        "search_results",  "image",         "scrolled",     "text",
        "text_multiline",  "notebook",      "option_a",     "option_b",
        "threshold",       "password",      "text_wrap",    "cell1",
        "cell2",           "cell3",         "cell4",        "cell5",
        "cell6",           "stack_top",     "stack_bottom", "splitter_horizontal",
        "split_top",       "split_bottom",  "splitter",     "left",
        "right",           "log",           "cairo",        "tree",
        "properties",      "html",          "statusbar",    "label_world"};
    // The scrolled panel's ten rows, row0 to row9.
    for (int i = 0; i < 10; ++i) {
        expected.insert("row" + std::to_string(i));
    }
    for (const std::string& name : expected) {
        EXPECT_EQ(names[name], 1) << name;
    }
    // The reverse check: a name the gallery has but the list lacks fails here.
    for (const auto& [name, count] : names) {
        EXPECT_TRUE(expected.count(name)) << "unexpected name " << name;
    }
    // The notebook's pages are reached as its parts, by their tabs.
    for (const char* tab :
         {"tab_general", "tab_advanced", "tab_info", "tab_input", "tab_sizer", "tab_split"}) {
        GuiObject* owner = nullptr;
        SDL_Rect rect{};
        EXPECT_TRUE(aw->main_window->findPart(tab, owner, rect)) << tab;
        EXPECT_EQ(owner, aw->main_window->findByName("notebook")) << tab;
    }
    EXPECT_FALSE(log.contains("Demo-Layout")) << "the layout check wrote a line";
}

// Switching pages also works in reverse: `option_a` on the general page stops being reachable once
// another tab is shown.
TEST_F(GalleryContainers, HiddenPageIsReachedOnlyWhenShown) {
    EXPECT_TRUE(reachable("option_a"));
    for (const char* hidden : {"threshold", "password", "text_wrap", "cell1", "split_top", "split_bottom"}) {
        EXPECT_FALSE(reachable(hidden)) << hidden;
    }
    click("tab_input");
    EXPECT_EQ(valueOf("notebook"), "tab_input");
    EXPECT_TRUE(reachable("password"));
    EXPECT_FALSE(reachable("option_a"));
    click("tab_split");
    EXPECT_TRUE(reachable("split_top"));
    EXPECT_TRUE(reachable("split_bottom"));
}

// Clicking `option_b` twice toggles it on and off again, and the log keeps both lines in order
// after `option_a`'s single toggle. The threshold drag's result is not fixed here, so the log is
// compared with whatever value the slider reports.
TEST_F(GalleryContainers, OptionsReportTheirTogglesAndThresholdItsValue) {
    click("option_a");
    click("option_b");
    click("option_b");
    EXPECT_EQ(valueOf("option_a"), "1");
    click("tab_advanced");
    auto* threshold = root->findByName("threshold");
    // 12 is half the slider's height of 24, so the drag runs along its middle.
    const int y = threshold->mY + 12;
    feed(mouseDown(aw->id, threshold->mX + 100, y));
    feed(mouseMotion(aw->id, threshold->mX + 150, y));
    feed(mouseUp(aw->id, threshold->mX + 150, y));
    EXPECT_EQ(gallery->eventLog->text().find("option_a: an\noption_b: an\noption_b: aus\n"), 0u)
        << gallery->eventLog->text();
    EXPECT_NE(gallery->eventLog->text().find("threshold = " + valueOf("threshold")), std::string::npos)
        << gallery->eventLog->text();
}

// Typing goes to the focused field, so each field is clicked before text is sent.
TEST_F(GalleryContainers, TypingReachesTheFieldsOnThePage) {
    click("tab_input");
    click("text_wrap");
    EXPECT_EQ(root->mFocused, root->findByName("text_wrap"));
    feed(textInput(aw->id, "#Neu#"));
    EXPECT_NE(valueOf("text_wrap").find("#Neu#"), std::string::npos);
    click("password");
    // END moves the caret past "geheim", so the "123" typed next is appended to it.
    feed(keyDown(aw->id, SDLK_END));
    feed(textInput(aw->id, "123"));
    EXPECT_EQ(valueOf("password"), "geheim123");
    // The field on the page just hidden gives up the focus, and it moves to the notebook.
    click("tab_general");
    EXPECT_EQ(root->mFocused, root->findByName("notebook")) << "a hidden field keeps no focus";
}

// Each negative notch scrolls down by 40. The virtual height of 366 in a view of 150 caps
// scrolling at 216, so the sixth notch's 240 ends at 216. Row9 then stands at 982 − 216 = 766 and
// ends at 791, inside the view's bottom at 795.
TEST_F(GalleryContainers, WheelScrollsTheRowsUntilTheLastShows) {
    EXPECT_FALSE(reachable("row9"));
    auto* scrolled = get<GuiScrolledPanel>("scrolled");
    int notches = 0;
    while (!reachable("row9") && notches < 20) {
        feed(mouseWheel(aw->id, 450, 700, -1));
        ++notches;
    }
    // Virtual height 366 in a view of 150: after five notches of 40 the last row shows in
    // part, after the sixth it shows whole.
    EXPECT_EQ(notches, 5);
    EXPECT_EQ(scrolled->getScrollY(), 200);
    feed(mouseWheel(aw->id, 450, 700, -1));
    EXPECT_EQ(scrolled->getScrollY(), 216);
    click("row9");
    EXPECT_NE(gallery->eventLog->text().find("Button: row9"), std::string::npos);
}

// Wheel amounts come from outside too (a screenplay may send any number): every scrolling
// control stops at its ends, just as after a long turn.
TEST_F(GalleryContainers, HugeWheelTurnsStopEveryScrollingControlAtItsEnds) {
    // Shows the input page so that `text_wrap` is on screen and receives the wheel.
    click("tab_input");
    for (const char* name : {"scrolled", "text_multiline", "text_wrap", "log", "list", "search_results",
                             "tree", "properties", "html"}) {
        GuiObject* o = root->findByName(name);
        ASSERT_NE(o, nullptr) << name;
        // The vertical thumb as drawn: the row views keep their bars in their row scroller.
        const auto thumbAfter = [&](int notches) {
            feed(mouseWheel(aw->id, o->mX + o->mWidth / 3, o->mY + o->mHeight / 2, notches));
            // Draws before reading the thumb, since some controls only place their bars while
            // drawing.
            root->render(aw->renderer);  // some lay their bars out as they draw
            if (auto* rows = dynamic_cast<GuiRowView*>(o)) {
                return rows->getVScrollThumbRect();
            }
            auto* area = dynamic_cast<GuiScrollArea*>(o);
            return area ? area->mVScroll.thumbRect() : SDL_Rect{-1, -1, -1, -1};
        };
        // Huge turns in each direction give the reference thumb positions at the top and at the
        // bottom.
        const SDL_Rect top = thumbAfter(100000);
        const SDL_Rect bottom = thumbAfter(-100000);
        ASSERT_NE(top.x, -1) << name << " scrolls without the scroll area";
        // Turns at the limits of int, where notches times any step size no longer fit. Each turn
        // crosses the whole range, from bottom to top and back, and the thumb must land exactly at
        // the reference ends.
        for (const int notches : {INT_MIN, INT_MAX, INT_MIN + 1, INT_MAX}) {
            const SDL_Rect thumb = thumbAfter(notches);
            EXPECT_EQ(thumb.y, notches > 0 ? top.y : bottom.y) << name << " after " << notches;
        }
    }
}

// The hand clock makes the tooltip delay depend only on the advances below.
TEST_F(GalleryContainers, SashesDragAndTooltipsComeFromPanes) {
    ManualClock clock;
    clock.set(1000);
    auto* splitter = get<GuiSplitterWindow>("splitter");
    const SDL_Rect sash = splitter->sashRect();
    // Grabs the sash 3 pixels in and drags it 100 to the left, moving the split from 310 to 210.
    feed(mouseDown(aw->id, sash.x + 3, sash.y + 50));
    feed(mouseMotion(aw->id, sash.x + 3 - 100, sash.y + 50));
    feed(mouseUp(aw->id, sash.x + 3 - 100, sash.y + 50));
    EXPECT_EQ(valueOf("splitter"), "210");
    // By the table's numbers, the right pane's button stands 6 past the split position and 10
    // further in. Before the drag that is 610 + 310 + 6 + 10 = 936; after it, 836.
    EXPECT_EQ(root->findByName("right")->mX, 610 + 216 + 10) << "the right pane's button moved along";
    GuiObject* right = root->findByName("right");
    feed(mouseMotion(aw->id, right->mX + 5, right->mY + 5));
    // The first update, at time 1000, starts the hover. The second, 500 ms later, shows the
    // tooltip of the control under the pointer.
    root->update(clock.read());
    clock.advance(500);
    root->update(clock.read());
    EXPECT_EQ(root->mTooltipTarget, right);
    EXPECT_TRUE(root->mTooltipVisible);

    // The horizontal splitter lies on a notebook page, so that page is shown first. Dragging its
    // sash up by 20 moves the split from 62 to 42.
    click("tab_split");
    auto* inner = get<GuiSplitterWindow>("splitter_horizontal");
    const SDL_Rect innerSash = inner->sashRect();
    feed(mouseDown(aw->id, innerSash.x + 300, innerSash.y + 3));
    feed(mouseMotion(aw->id, innerSash.x + 300, innerSash.y + 3 - 20));
    feed(mouseUp(aw->id, innerSash.x + 300, innerSash.y + 3 - 20));
    EXPECT_EQ(valueOf("splitter_horizontal"), "42");
    click("split_bottom");
    EXPECT_NE(gallery->eventLog->text().find("Button: split_bottom"), std::string::npos);
}

}  // namespace
