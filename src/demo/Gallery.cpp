#include "demo/Gallery.h"

#include <SDL.h>

#include <vector>

#include "core/global.h"
#include "demo/Demo.h"
#include "demo/DemoMenuId.h"
#include "engine/AppWindow.h"
#include "engine/GuiEngine.h"
#include "engine/GuiWindow.h"
#include "menus/GuiMenu.h"
#include "menus/GuiMenuBar.h"
#include "menus/GuiStatusBar.h"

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
const SDL_Color GREY{192, 192, 192, 255};
const SDL_Color LIGHT_GREY{240, 240, 240, 255};
const SDL_Color WHITE{255, 255, 255, 255};

struct MenuEntry {
    int id;
    const char* label;
    const char* name;
};

int commandId(Command c) {
    return static_cast<int>(c);
}

GuiMenu* makeMenu(const char* label, const char* name, int width, const std::vector<MenuEntry>& entries) {
    auto* menu = new GuiMenu(nullptr, -1, 0, 0, width, 0, WHITE, label, GuiDefaultFont);
    menu->mPersistent = true;
    menu->setName(name);
    for (const MenuEntry& e : entries) {
        menu->addItem(new GuiMenuItem(e.id, e.label))->setName(e.name);
    }
    return menu;
}

GuiMenu* makeFileMenu() {
    GuiMenu* menu = makeMenu("Datei", "file", 220,
                             {{commandId(Command::FileNew), "&Neu", "file_new"},
                              {commandId(Command::FileOpen), "Ö&ffnen...", "file_open"}});
    menu->addItem(new GuiMenuItem(0, "Zu&letzt verwendet", true, buildRecentSubmenu))->setName("file_recent");
    menu->addItem(new GuiMenuItem(commandId(Command::FileSave), "&Speichern..."))->setName("file_save");
    menu->addItem(new GuiMenuItem(commandId(Command::AppQuit), "Beenden"))->setName("file_quit");
    return menu;
}

void buildMenuBar(GuiWindow* root) {
    menubar1 = root->addChild(new GuiMenuBar(nullptr, -1, GREY, "MenuBar", GuiDefaultFont));
    menubar1->addTopMenu("&Datei", makeFileMenu());
    menubar1->addTopMenu("&Bearbeiten", makeMenu("Bearbeiten", "edit", 220,
                                                 {{2001, "Rückgängig", "edit_undo"},
                                                  {2002, "Wiederholen", "edit_redo"},
                                                  {0, "Erweitert", "edit_advanced"}}));
    menubar1->addTopMenu(
        "D&ialoge",
        makeMenu("Dialoge", "dialogs", 300,
                 {{MENU_DLG_OPEN, "Datei öffnen... (F7)", "dlg_open"},
                  {MENU_DLG_OPEN_PNG, "Datei öffnen, nur .png...", "dlg_open_png"},
                  {MENU_DLG_SAVE, "Datei speichern... (F8)", "dlg_save"},
                  {MENU_DLG_COLOR, "Farbe wählen... (F9)", "dlg_color"},
                  {MENU_DLG_TEST, "Testdialog... (F3)", "dlg_test"},
                  {MENU_DLG_MSG_OK, "Meldung: Information, OK", "dlg_msg_ok"},
                  {MENU_DLG_MSG_OK_CANCEL, "Meldung: Warnung, Enter bricht ab", "dlg_msg_ok_cancel"},
                  {MENU_DLG_MSG_YES_NO, "Meldung: Frage, Ja/Nein", "dlg_msg_yes_no"},
                  {MENU_DLG_MSG_YES_NO_CANCEL, "Meldung: Fehler, Ja/Nein/Abbrechen", "dlg_msg_yes_no_cancel"},
                  {MENU_DLG_MSG_ON_TOP, "Meldung: im Vordergrund", "dlg_msg_on_top"},
                  {MENU_DLG_INPUT, "Eingabe...", "dlg_input"},
                  {MENU_DLG_INPUT_MULTI, "Eingabe, mehrzeilig...", "dlg_input_multi"}}));
    menubar1->addTopMenu("&Hilfe", makeMenu("Help", "help", 220,
                                            {{2003, "Rückgängig", "help_undo"},
                                             {2004, "Wiederholen", "help_redo"},
                                             {0, "Erweitert", "help_advanced"}}));
}

void buildColumn1(Demo&, GuiWindow*, int&) {}

void buildColumn2(GuiWindow*, int&) {}

void buildColumn3(GuiWindow*, int&) {}

void buildColumn4(GuiWindow*, int&) {}

void buildStatusBar(GuiWindow* root) {
    statusbar1 = root->addChild(new GuiStatusBar(nullptr, -1, LIGHT_GREY, GuiDefaultFont));
    statusbar1->setTooltip("Statusleiste");
    statusbar1->setName("statusbar");
    statusbar1->mY = statusbar1->mClientY = WINDOW_H - STATUSBAR_H;
    statusbar1->setFieldWidths({-1, 200});
    statusbar1->setText("Bereit", 0);
    statusbar1->setText("quorvin Demo", 1);
}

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

void buildRecentSubmenu(GuiMenu& submenu) {
    submenu.clearItems();
    submenu.addItem(new GuiMenuItem(1100, "Didel &1"))->setName("recent1");
    submenu.addItem(new GuiMenuItem(1101, "Didel &2"))->setName("recent2");
    submenu.addItem(new GuiMenuItem(1102, "Didel &3"))->setName("recent3");
}

void logEvent(const std::string&) {
    if (!eventLog) {
        return;
    }
}

void logToggles(GuiButton*) {}
