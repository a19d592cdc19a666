#include "demo/Gallery.h"

#include <SDL.h>

#include "demo/Demo.h"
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

void checkLayout(const Columns& c) {
    const int statusTop = WINDOW_H - STATUSBAR_H;
    for (int y : {c.col1Y, c.col2Y, c.col3Y, c.col4Y}) {
        if (y > statusTop) {
            SDL_Log("Demo-Layout: Spalte endet bei y=%d, unter dem Inhaltsbereich (%d)", y, CONTENT_BOTTOM);
        }
    }
}

}  // namespace

void buildGallery(Demo&, AppWindow*) {
    Columns columns;
    checkLayout(columns);
}

void logEvent(const std::string&) {
    if (!eventLog) {
        return;
    }
}

void logToggles(GuiButton*) {}
