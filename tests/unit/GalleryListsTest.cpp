// The gallery's list, combo box, search field and result list, driven through the same road
// as real input: injected SDL events, the engine's event handling, Demo::onEvent.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "DemoTestSupport.h"
#include "demo/Demo.h"
#include "demo/Gallery.h"
#include "menus/GuiStatusBar.h"
#include "text/GuiSearchCtrl.h"
#include "text/GuiTextCtrl.h"
#include "views/GuiComboBox.h"
#include "views/GuiListCtrl.h"

using namespace testing_support;

namespace {

// Fixture that builds a whole gallery in a hidden window for every test, with helpers that push
// input along the same path real input takes.
class GalleryLists : public ::testing::Test {
protected:
    void SetUp() override {
        demo = std::make_unique<testing_support::TestDemo>();
        aw = demo->createAppWindow(demo.get(), "GuiEngine", 0, 0, WINDOW_W, WINDOW_H, SDL_WINDOW_HIDDEN,
                                   SDL_Color{200, 200, 200, 255});
        ASSERT_NE(aw, nullptr);
        // MainAppWindow is assigned before the gallery is built, so the build sees this window in
        // that global.
        MainAppWindow = aw;
        root = aw->main_window;
        // gallery points into demo and is valid only until TearDown resets demo.
        gallery = &demo->buildGallery(aw);
    }
    // Destroying the demo frees the window and the gallery, so gallery, aw and root dangle after
    // this.
    void TearDown() override { demo.reset(); }
    // Each injected event is polled back at once and handled, so every call processes exactly one
    // event; the assertion fails if the queue returns nothing.
    void feed(const SDL_Event& e) {
        demo->injectEvent(e);
        SDL_Event next;
        ASSERT_TRUE(demo->pollEvent(next));
        demo->handlePolledEvent(next);
    }
    void clickAt(int x, int y) {
        // The motion comes first so the control under the point is hovered before the press and
        // release arrive.
        feed(mouseMotion(aw->id, x, y));
        feed(mouseDown(aw->id, x, y));
        feed(mouseUp(aw->id, x, y));
    }
    void type(const char* text) {
        // Each byte becomes its own text-input event, so only single-byte characters arrive
        // intact.
        for (const char* c = text; *c; ++c) {
            feed(textInput(aw->id, std::string(1, *c)));
        }
    }
    template <class T>
    T* find(const char* name) {
        // The cast yields null both for a missing name and for a control of another class; EXPECT
        // records the name but still returns, so a null can reach the caller.
        auto* o = dynamic_cast<T*>(root->findByName(name));
        EXPECT_NE(o, nullptr) << name;
        return o;
    }
    std::vector<std::string> results() {
        // Collects the labels of the search result list in row order.
        std::vector<std::string> labels;
        auto* list = find<GuiListCtrl>("search_results");
        for (int i = 0; i < list->getItemCount(); ++i) {
            labels.push_back(list->getItem(i)->label);
        }
        return labels;
    }
    std::string valueOf(const char* name) {
        std::string out = "<none>";
        GuiObject* o = root->findByName(name);
        return o && o->getValueText(out) ? out : "<none>";
    }

    std::unique_ptr<testing_support::TestDemo> demo;
    Gallery* gallery = nullptr;
    AppWindow* aw = nullptr;
    GuiWindow* root = nullptr;
};

// Checks class, rectangle, id, tooltip and value of four controls, then the captions above them,
// then the contents of the lists.
TEST_F(GalleryLists, ControlsSitAtTheirRectanglesWithTheirContent) {
    const struct {
        const char* name;
        const char* cls;
        SDL_Rect rect;
        int id;
        const char* tooltip;
        const char* value;
    } controls[] = {
        {"combo", "GuiComboBox", {10, 326, 280, 24}, 100, "Klicken zum Aufklappen", "Eintrag 0"},
        {"list", "GuiListCtrl", {310, 53, 280, 200}, 42, "10005 Einträge", ""},
        {"search", "GuiSearchCtrl", {310, 281, 280, 24}, 5001, "Obstsorte suchen", ""},
        {"search_results", "GuiListCtrl", {310, 309, 280, 130}, 5002, "Suchergebnisse", ""},
    };
    for (const auto& c : controls) {
        GuiObject* o = root->findByName(c.name);
        ASSERT_NE(o, nullptr) << c.name;
        EXPECT_STREQ(o->className(), c.cls);
        const SDL_Rect r = o->rect();
        EXPECT_TRUE(SDL_RectEquals(&r, &c.rect)) << c.name;
        EXPECT_EQ(o->mId, c.id) << c.name;
        EXPECT_EQ(o->mTooltipText, c.tooltip) << c.name;
        EXPECT_EQ(valueOf(c.name), c.value) << c.name;
    }
    const struct {
        SDL_Rect rect;
        const char* text;
    } captions[] = {{{10, 308, 280, 18}, "ComboBox"},
                    {{310, 35, 280, 18}, "Liste (GuiListCtrl)"},
                    {{310, 263, 280, 18}, "Suche (GuiSearchCtrl)"}};
    for (const auto& c : captions) {
        // Captions have no names, so each is found by a hit test 100 pixels right and 5 down from
        // its corner, e.g. (110, 313) for the combo box caption.
        GuiObject* o = root->objectAt(c.rect.x + 100, c.rect.y + 5);
        ASSERT_NE(o, nullptr) << c.text;
        EXPECT_STREQ(o->className(), "GuiLabel") << c.text;
        const SDL_Rect r = o->rect();
        EXPECT_TRUE(SDL_RectEquals(&r, &c.rect)) << c.text;
        std::string text;
        EXPECT_TRUE(o->getValueText(text));
        EXPECT_EQ(text, c.text);
    }
    auto* list = find<GuiListCtrl>("list");
    // Four rows in other scripts come first.
    EXPECT_EQ(list->getItemCount(), 10005);
    EXPECT_EQ(list->getItem(0)->label, "日本語 (Japanisch)");
    EXPECT_EQ(list->getItem(1)->label, "العربية (Arabisch)");
    EXPECT_EQ(list->getItem(4)->label, "Eintrag 0");
    // From index 4 on, row i reads "Eintrag" i − 4, so index 10003 holds 9999; the extra LAST row
    // makes 4 + 10000 + 1 = 10005 rows.
    EXPECT_EQ(list->getItem(10003)->label, "Eintrag 9999");
    EXPECT_EQ(list->getItem(10004)->label, "Eintrag LAST");
    EXPECT_EQ(find<GuiComboBox>("combo")->getItemCount(), 1001);
    // With an empty search field all 20 fruits are listed.
    EXPECT_EQ(results().size(), 20u);
    EXPECT_EQ(results().front(), "Apfel");
    EXPECT_EQ(results().back(), "Granatapfel");
    EXPECT_EQ(gallery->statusbar1->getText(0), "Bereit");
}

TEST_F(GalleryLists, TypingBeeLeavesTheFourBerriesAndAChosenOneStaysSelected) {
    auto* search = find<GuiSearchCtrl>("search");
    // (400, 293) lies inside the search field {310, 281, 280, 24}, i.e. x 310–589 and y 281–304;
    // the click gives it focus, so the typed text goes there.
    clickAt(400, 293);
    type("b");
    // A fruit chosen in the results stays selected while it stays in them.
    ASSERT_TRUE(find<GuiListCtrl>("search_results")->setValueText("Himbeere"));
    // Narrowing "b" to "bee" keeps Himbeere in the results, so its selection must survive the
    // refiltering.
    type("ee");
    EXPECT_EQ(search->getText(), "bee");
    const std::vector<std::string> berries{"Erdbeere", "Himbeere", "Brombeere", "Heidelbeere"};
    EXPECT_EQ(results(), berries);
    EXPECT_EQ(valueOf("search_results"), "Himbeere");
    EXPECT_EQ(gallery->statusbar1->getText(0), "Suche: bee");
    // Capitals find the same.
    ASSERT_TRUE(search->setValueText("BEE"));
    EXPECT_EQ(results(), berries);
    EXPECT_EQ(gallery->statusbar1->getText(0), "Suche: BEE");
    // The cross shows all fruits again, the chosen one still selected.
    const SDL_Rect cross = search->clearButtonRect();
    // The point 10 right and 12 down from the corner of the clear button's rectangle is clicked.
    clickAt(cross.x + 10, cross.y + 12);
    EXPECT_EQ(results().size(), 20u);
    EXPECT_EQ(valueOf("search_results"), "Himbeere");
    // After clearing, the status bar still shows the prefix, followed by the empty search text.
    EXPECT_EQ(gallery->statusbar1->getText(0), "Suche: ");
    // A fruit that drops out takes the selection with it.
    search->setValueText("kiwi");
    EXPECT_EQ(results(), std::vector<std::string>{"Kiwi"});
    EXPECT_EQ(valueOf("search_results"), "");
}

TEST_F(GalleryLists, ChoosingInTheComboBoxIsReportedInTheEventLog) {
    // Debug output at info level is captured for the report check at the end.
    CapturedDebugOutput debug(ZK_LEVEL_INFO);
    auto* combo = find<GuiComboBox>("combo");
    // (100, 338) lies inside the combo box {10, 326, 280, 24}, whose rows run from y 326 to 349.
    clickAt(100, 338);
    ASSERT_TRUE(combo->isDropDownOpen());
    const int lh = combo->getDropDown()->getLineHeight();
    // The arithmetic takes the drop-down rows to start at y 350, right below the box (326 + 24);
    // adding 3.5 line heights hits the middle of row 3, e.g. y 420 for a line height of 20.
    clickAt(100, 350 + 3 * lh + lh / 2);
    EXPECT_FALSE(combo->isDropDownOpen());
    EXPECT_EQ(valueOf("combo"), "Eintrag 3");
    EXPECT_EQ(gallery->eventLog->text(), "combo = Eintrag 3");
    // Up arrow, with the closed box still focused, steps back one entry and adds a second log
    // line.
    feed(keyDown(aw->id, SDLK_UP));
    EXPECT_EQ(gallery->eventLog->text(), "combo = Eintrag 3\ncombo = Eintrag 2");
    // The developer's report names the box's id and the chosen item's id (-1 for all of them).
    const std::string report = debug.text();
    size_t lines = 0;
    // Stepping one past each hit counts every occurrence; two lines are expected, one for the
    // click and one for the key.
    for (size_t at = 0; (at = report.find("ComboBox 100 changed -> id=-1\n", at)) != std::string::npos;
         ++at) {
        ++lines;
    }
    EXPECT_EQ(lines, 2u) << report;
}

TEST_F(GalleryLists, TheListScrollsToItsLastItemByValueText) {
    auto* list = find<GuiListCtrl>("list");
    // Setting the value selects the last row and scrolls it into view, so the list's bottom pixel
    // row, y 53 + 199 = 252, hits index 10004.
    ASSERT_TRUE(list->setValueText("Eintrag LAST"));
    EXPECT_EQ(list->hitTestItemIndex(400, 53 + 199), 10004);
    // The row shown at the top depends on the scroll, so the expected value comes from the hit
    // index minus the 4 rows in other scripts, not from a fixed number.
    clickAt(400, 53 + 5);
    EXPECT_EQ(valueOf("list"), "Eintrag " + std::to_string(list->hitTestItemIndex(400, 58) - 4));
}

}  // namespace
