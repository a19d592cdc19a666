#include "demo/Gallery.h"

#include <SDL.h>

#include "demo/Demo.h"
#include "engine/AppWindow.h"
#include "engine/GuiWindow.h"

GuiMenuBar* menubar1 = nullptr;
GuiStatusBar* statusbar1 = nullptr;
GuiTextCtrl* eventLog = nullptr;
GuiTextCtrl* text1 = nullptr;
GuiTextCtrl* text2 = nullptr;
GuiCairoPanel* cairo_panel = nullptr;
GuiImagePanel* image_panel = nullptr;
int image_center_x = 375;
int image_swing = 65;
GuiLabel* autoRepeatCounterLabel = nullptr;
int g_autoRepeatCounter = 0;

namespace {

// Layout of the four columns.
constexpr int MENU_H = 25;
constexpr int MARGIN = 10;
constexpr int GUTTER = 20;
constexpr int GROUP_GAP = 10;
constexpr int ROW_GAP = 4;
constexpr int CAPTION_H = 18;
constexpr int ROW_H = 25;
constexpr int CONTENT_TOP = 35;
constexpr int CONTENT_BOTTOM = 928;
constexpr int COL1_X = 10, COL1_W = 280;
constexpr int COL2_X = 310, COL2_W = 280;
constexpr int COL3_X = 610, COL3_W = 620;
constexpr int COL4_X = 1250, COL4_W = 640;

struct Columns {
    int col1Y = CONTENT_TOP;
    int col2Y = CONTENT_TOP;
    int col3Y = CONTENT_TOP;
    int col4Y = CONTENT_TOP;
};

// Each part of the gallery is built by its own function, in the order of the window:
// menu bar, the four columns, layout check, status bar.
void buildMenuBar(GuiWindow*) {}

void buildColumn1(Demo&, GuiWindow*, int&) {}

void buildColumn2(GuiWindow*, int&) {}

void buildColumn3(GuiWindow*, int&) {}

void buildColumn4(GuiWindow*, int&) {}

void buildStatusBar(GuiWindow*) {}

void checkLayout(const Columns& c) {
    const int statusTop = WINDOW_H - STATUSBAR_H;
    for (int y : {c.col1Y, c.col2Y, c.col3Y, c.col4Y}) {
        if (y > statusTop) {
            SDL_Log("Demo-Layout: Spalte endet bei y=%d, unter dem Inhaltsbereich (%d)", y, CONTENT_BOTTOM);
        }
    }
}

}  // namespace

void buildGallery(Demo& demo, AppWindow* aw) {
    GuiWindow* root = aw->main_window;
    buildMenuBar(root);
    Columns columns;
    buildColumn1(demo, root, columns.col1Y);
    buildColumn2(root, columns.col2Y);
    buildColumn3(root, columns.col3Y);
    buildColumn4(root, columns.col4Y);
    checkLayout(columns);
    buildStatusBar(root);
}

void logEvent(const std::string&) {
    if (!eventLog) {
        return;
    }
}

void logToggles(GuiButton*) {}
