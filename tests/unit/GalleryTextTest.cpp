// The gallery's text fields and event log, and the command reports written into the log.

#include <gtest/gtest.h>

#include <algorithm>

#include "TestSupport.h"
#include "demo/Demo.h"
#include "demo/Gallery.h"
#include "menus/GuiMenu.h"
#include "menus/GuiMenuBar.h"
#include "text/GuiTextCtrl.h"

using namespace testing_support;

namespace {

// Uses a plain Demo. The tests below only call methods directly and never feed events.
class GalleryTextTest : public ::testing::Test {
protected:
    void SetUp() override {
        demo = std::make_unique<Demo>();
        aw = demo->createAppWindow(demo.get(), "GuiEngine", 0, 0, WINDOW_W, WINDOW_H, SDL_WINDOW_HIDDEN,
                                   SDL_Color{200, 200, 200, 255});
        MainAppWindow = aw;
        gallery = &demo->buildGallery(aw);
    }
    void TearDown() override { demo.reset(); }
    // Counts the newline characters plus one. An empty string counts as one line, and a last line
    // without a trailing newline is still counted.
    static size_t lineCount(const std::string& s) { return std::count(s.begin(), s.end(), '\n') + 1; }
    std::unique_ptr<Demo> demo;
    Gallery* gallery = nullptr;
    AppWindow* aw = nullptr;
};

TEST_F(GalleryTextTest, TextFieldsAndLogStandWhereTheyBelong) {
    GuiWindow* root = aw->main_window;
    const struct {
        const char* name;
        SDL_Rect rect;
        const char* tooltip;
        bool multi, readOnly;
    } fields[] = {
        {"text", {610, 53, 620, 22}, "Einzeiliges Textfeld", false, false},
        {"text_multiline", {610, 79, 620, 100}, "Mehrzeiliges Textfeld", true, false},
        {"log", {610, 513, 620, 100}, "Was die Controls melden (appendText)", true, true},
    };
    for (const auto& f : fields) {
        auto* t = dynamic_cast<GuiTextCtrl*>(root->findByName(f.name));
        ASSERT_NE(t, nullptr) << f.name;
        EXPECT_TRUE(SDL_RectEquals(&f.rect, std::make_unique<SDL_Rect>(t->rect()).get())) << f.name;
        EXPECT_EQ(t->mTooltipText, f.tooltip);
        EXPECT_EQ(t->mMultiLine, f.multi);
        EXPECT_EQ(t->mReadOnly, f.readOnly);
    }
    EXPECT_EQ(gallery->text1->text(), "Das ist ein Text mit einem\tTab");
    EXPECT_EQ(gallery->text2->text(),
              "Das ist ein langer Text mit einem Tab\tund einiges Newlines.\nIch hoffe dies funktioniert "
              "problemlos!\n日本語のテキスト\nمرحبا بالعالم\nשלום עולם\nΚαλημέρα κόσμε");
    EXPECT_EQ(gallery->eventLog->text(), "");
}

TEST_F(GalleryTextTest, TheLogKeepsBetween150And200Lines) {
    for (int i = 1; i <= 200; ++i) {
        gallery->logEvent("Zeile " + std::to_string(i));
    }
    EXPECT_EQ(lineCount(gallery->eventLog->text()), 200u);
    gallery->logEvent("Zeile 201");
    EXPECT_EQ(lineCount(gallery->eventLog->text()), 150u);
    EXPECT_EQ(gallery->eventLog->text().substr(0, 9), "Zeile 52\n");
    EXPECT_EQ(gallery->eventLog->text().substr(gallery->eventLog->text().size() - 9), "Zeile 201");
    gallery->logEvent("Zeile 202");
    EXPECT_EQ(lineCount(gallery->eventLog->text()), 151u);
    // The cursor sits at the last code point, which keeps the newest line in view.
    EXPECT_EQ(gallery->eventLog->getCursor(), gallery->eventLog->codepointCount())
        << "the newest line is in view";
}

// A button command from text1 logs "Button: " and the source's name, "text". Once text2's name is
// emptied, its slider report falls back to the class name and the full value text. The image-panel
// command adds no line.
TEST_F(GalleryTextTest, CommandReportsNameTheSource) {
    GuiWindow* root = aw->main_window;
    root->dispatchCommand(GUI_CMD_BUTTON, 0, 0, gallery->text1);
    gallery->text2->setName("");
    root->dispatchCommand(GUI_CMD_SLIDER_CHANGED, 0, 0, gallery->text2);
    root->dispatchCommand(GUI_CMD_IMAGE_PANEL, 0, 0, gallery->text1);
    EXPECT_EQ(gallery->eventLog->text(),
              "Button: text\nGuiTextCtrl = Das ist ein langer Text mit einem Tab\tund einiges Newlines.\nIch "
              "hoffe dies "
              "funktioniert problemlos!\n日本語のテキスト\nمرحبا بالعالم\nשלום עולם\nΚαλημέρα κόσμε");
    // A slider that changes reports its new value.
    gallery->eventLog->setText("");
    GuiObject* slider = root->findByName("slider");
    ASSERT_NE(slider, nullptr);
    // Setting the value through setValueText makes the slider report the change itself, with no
    // command dispatched here.
    ASSERT_TRUE(slider->setValueText("30"));
    EXPECT_EQ(gallery->eventLog->text(), "slider = 30");
}

TEST_F(GalleryTextTest, MenuChoicesAreReportedByTheirCaptionWithoutMnemonics) {
    GuiObject* fileMenu = nullptr;
    // Searches the top-level menus for the one named "file". If several matched, the last one
    // would win.
    for (const auto& top : gallery->menubar1->mItems) {
        if (top.menu->mName == "file") {
            fileMenu = top.menu;
        }
    }
    ASSERT_NE(fileMenu, nullptr);
    GuiWindow* root = aw->main_window;
    gallery->eventLog->setText("");
    // Items are picked by id, and the caption is logged with its '&' removed: "&Neu" becomes "Neu"
    // and "Ö&ffnen..." becomes "Öffnen...".
    root->dispatchCommand(GUI_CMD_MENU, 257, 0, fileMenu);        // "&Neu"
    root->dispatchCommand(GUI_CMD_MENU, 258, 0, fileMenu);        // "Ö&ffnen..."
    root->dispatchCommand(GUI_CMD_MENU, 4711, 0, fileMenu);       // no such item: nothing
    root->dispatchCommand(GUI_CMD_MENU, 257, 0, gallery->text1);  // not a menu: nothing
    EXPECT_EQ(gallery->eventLog->text(), "Menü: Neu\nMenü: Öffnen...");
}

}  // namespace
