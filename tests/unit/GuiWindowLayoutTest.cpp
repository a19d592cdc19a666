// The root window's sizer: it lays the controls out between the menu bar and the status
// bar from the start and on every size change, and a window grown and shrunk again gets its
// first layout back.

#include <gtest/gtest.h>

#include <vector>

#include "TestSupport.h"
#include "controls/GuiButton.h"
#include "controls/GuiLabel.h"
#include "engine/GuiDraw.h"
#include "layout/GuiBoxSizer.h"
#include "menus/GuiMenuBar.h"
#include "menus/GuiStatusBar.h"
#include "text/GuiTextCtrl.h"

using namespace testing_support;

namespace {

std::vector<SDL_Rect> rectsOf(const std::vector<GuiObject*>& objects) {
    std::vector<SDL_Rect> out;
    for (const GuiObject* o : objects) {
        out.push_back(o->rect());
    }
    return out;
}

bool sameRects(const std::vector<SDL_Rect>& a, const std::vector<SDL_Rect>& b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (size_t i = 0; i < a.size(); ++i) {
        if (!SDL_RectEquals(&a[i], &b[i])) {
            return false;
        }
    }
    return true;
}

class WindowLayoutTest : public WindowTest {};

TEST_F(WindowLayoutTest, TheBarsTakeTheirPlacesAtOnceAndTheSizerTheRest) {
    auto* bar = root->addChild(new GuiMenuBar(nullptr, -1, GUI_COLOR_FACE, "Leiste", GuiDefaultFont));
    auto* status = root->addChild(new GuiStatusBar(nullptr, -1, GUI_COLOR_FACE, GuiDefaultFont));
    EXPECT_EQ(status->mY, windowH - status->mHeight) << "at the bottom before any resize";
    EXPECT_EQ(status->mWidth, windowW);
    auto* field = root->addChild(new GuiTextCtrl(nullptr, -1, 0, 0, 100, 100, GUI_COLOR_WHITE, GuiDefaultFace,
                                                 GUI_TEXTCTRL_MULTILINE));
    auto* sizer = new GuiBoxSizer(GUI_SIZER_VERTICAL, 0);
    sizer->add(field, 1, GUI_SIZER_EXPAND, 0);
    root->setSizer(sizer);
    EXPECT_EQ(field->rect().y, bar->mY + bar->mHeight);
    EXPECT_EQ(field->mY + field->mHeight, status->mY);
    EXPECT_EQ(field->mWidth, windowW);
    root->resize(aw->renderer, 500, 350);
    EXPECT_EQ(status->mY, 350 - status->mHeight);
    EXPECT_EQ(field->mY + field->mHeight, status->mY);
    EXPECT_EQ(field->mWidth, 500);
}

// A row of a field that stretches and two buttons and a label that keep their size, as a
// to-do program has: growing and shrinking the window gives back the first layout.
TEST_F(WindowLayoutTest, GrowingAndShrinkingGivesBackTheFirstLayout) {
    auto* field = root->addChild(
        new GuiTextCtrl(nullptr, -1, 0, 0, 120, 24, GUI_COLOR_WHITE, GuiDefaultFace, GUI_TEXTCTRL_NONE));
    auto* add =
        root->addChild(new GuiButton(nullptr, 1, 0, 0, 80, 24, GUI_COLOR_FACE, "Add", GuiDefaultFont, 0));
    auto* remove =
        root->addChild(new GuiButton(nullptr, 2, 0, 0, 80, 24, GUI_COLOR_FACE, "Remove", GuiDefaultFont, 0));
    auto* count =
        root->addChild(new GuiLabel(nullptr, -1, 0, 0, 70, 24, GUI_COLOR_FACE, "0 tasks", GuiDefaultFont, 0));
    auto* row = new GuiBoxSizer(GUI_SIZER_HORIZONTAL, 6);
    row->add(field, 1, GUI_SIZER_EXPAND, 0);
    row->add(add, 0, 0, 0);
    row->add(remove, 0, 0, 0);
    row->add(count, 0, 0, 0);
    auto* column = new GuiBoxSizer(GUI_SIZER_VERTICAL, 0);
    column->add(row, 0, GUI_SIZER_EXPAND | GUI_SIZER_ALL, 8);
    root->setSizer(column);
    const std::vector<GuiObject*> all{field, add, remove, count};
    const std::vector<SDL_Rect> first = rectsOf(all);
    for (const SDL_Point size : {SDL_Point{900, 500}, SDL_Point{1600, 900}, SDL_Point{windowW, windowH}}) {
        root->resize(aw->renderer, size.x, size.y);
    }
    EXPECT_TRUE(sameRects(rectsOf(all), first));
    EXPECT_LE(count->mX + count->mWidth, windowW) << "nothing is pushed out of the window";
}

}  // namespace
