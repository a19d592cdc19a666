#include "demo/Gallery.h"

#include <SDL.h>

#include <deque>

#include "demo/Demo.h"
#include "engine/AppWindow.h"
#include "engine/GuiEngine.h"
#include "engine/GuiWindow.h"
#include "text/GuiTextCtrl.h"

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

const SDL_Color WHITE{255, 255, 255, 255};

// Heights and gaps of column 3.
constexpr int TEXT_H = 22;
constexpr int TEXT_MULTI_H = 100;
constexpr int NOTEBOOK_H = 150;
constexpr int SPLITTER_H = 100;
constexpr int EVENT_LOG_H = 100;

// A group caption; the column's y grows by its height. The caption label itself comes with
// the label control.
void addCaption(GuiWindow*, int, int& y, int, const char*) {
    y += CAPTION_H;
}

GuiTextCtrl* addTextCtrl(GuiWindow* root, const char* name, const char* tooltip, int y, int h,
                         uint32_t flags) {
    auto* t = new GuiTextCtrl(nullptr, -1, COL3_X, y, COL3_W, h, WHITE, GuiDefaultFace, flags);
    t->setName(name);
    t->setTooltip(tooltip);
    return root->addChild(t);
}

void buildColumn3(GuiWindow* root, int& y) {
    addCaption(root, COL3_X, y, COL3_W, "Textfelder (GuiTextCtrl)");
    text1 = addTextCtrl(root, "text", "Einzeiliges Textfeld", y, TEXT_H, GUI_TEXTCTRL_NONE);
    text1->setText("Das ist ein Text mit einem\tTab");
    y += TEXT_H + ROW_GAP;
    text2 =
        addTextCtrl(root, "text_multiline", "Mehrzeiliges Textfeld", y, TEXT_MULTI_H, GUI_TEXTCTRL_MULTILINE);
    text2->setText(
        "Das ist ein langer Text mit einem Tab\tund einiges Newlines.\nIch hoffe dies funktioniert "
        "problemlos!");
    y += TEXT_MULTI_H + GROUP_GAP;

    addCaption(root, COL3_X, y, COL3_W, "Notizbuch (GuiNotebook)");
    y += NOTEBOOK_H + GROUP_GAP;

    addCaption(root, COL3_X, y, COL3_W, "Geteiltes Fenster (GuiSplitterWindow)");
    y += SPLITTER_H + GROUP_GAP;

    addCaption(root, COL3_X, y, COL3_W, "Ereignisse (GuiTextCtrl, schreibgeschützt)");
    eventLog = addTextCtrl(root, "log", "Was die Controls melden (appendText)", y, EVENT_LOG_H,
                           GUI_TEXTCTRL_MULTILINE | GUI_TEXTCTRL_READONLY);
    y += EVENT_LOG_H + GROUP_GAP;

    addCaption(root, COL3_X, y, COL3_W, "GuiCairoPanel (Custom Drawing)");
    // The cairo panel fills the rest of the column down to the content bottom.
    y = CONTENT_BOTTOM;
}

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

void logEvent(const std::string& line) {
    constexpr size_t LOG_MAX_LINES = 200;
    constexpr size_t LOG_KEEP_LINES = 150;
    static std::deque<std::string> lines;
    static const GuiTextCtrl* linesOf = nullptr;
    if (!eventLog) {
        return;
    }
    // A new log (a gallery built again) starts with no lines.
    if (linesOf != eventLog || eventLog->text().empty()) {
        lines.clear();
        linesOf = eventLog;
    }
    lines.push_back(line);
    if (lines.size() <= LOG_MAX_LINES) {
        eventLog->appendText(lines.size() == 1 ? line : "\n" + line);
        return;
    }
    while (lines.size() > LOG_KEEP_LINES) {
        lines.pop_front();
    }
    std::string kept;
    for (size_t i = 0; i + 1 < lines.size(); ++i) {
        if (i > 0) {
            kept += '\n';
        }
        kept += lines[i];
    }
    eventLog->setText(kept);
    eventLog->appendText("\n" + lines.back());
}

void logToggles(GuiButton*) {}
