/*
 * Builds the demonstration's widget gallery into a window's root: a menu bar, four columns at
 * fixed x that stack groups of controls from the top down, and a status bar at the bottom. Each
 * column builder takes its column's running y by reference, adds a caption, calls a group builder
 * and moves y past the group plus GROUP_GAP. The constructor runs the builders in window order and
 * then checks where each column ended. The gallery keeps pointers to the controls it drives later:
 * the event log, gauges, counter label, search field and results, image panel and cairo panel.
 * Event logging, the click counter, the fruit filter and the gauge animation run from callbacks
 * installed while building, or from outside.
 */
#include "demo/Gallery.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "controls/GuiButton.h"
#include "controls/GuiButtonGroup.h"
#include "controls/GuiCairoPanel.h"
#include "controls/GuiCheckBox.h"
#include "controls/GuiGauge.h"
#include "controls/GuiImageButton.h"
#include "controls/GuiImagePanel.h"
#include "controls/GuiLabel.h"
#include "controls/GuiRadioButton.h"
#include "controls/GuiSlider.h"
#include "controls/GuiSpinBox.h"
#include "demo/DemoMenuId.h"
#include "engine/AppWindow.h"
#include "engine/GuiDraw.h"
#include "engine/GuiEngine.h"
#include "engine/GuiWindow.h"
#include "html/GuiHtmlBox.h"
#include "layout/GuiBoxSizer.h"
#include "layout/GuiGridSizer.h"
#include "layout/GuiNotebook.h"
#include "layout/GuiPanel.h"
#include "layout/GuiScrolledPanel.h"
#include "layout/GuiSplitterWindow.h"
#include "menus/GuiMenu.h"
#include "menus/GuiMenuBar.h"
#include "menus/GuiStatusBar.h"
#include "text/GuiSearchCtrl.h"
#include "text/GuiTextCtrl.h"
#include "views/GuiComboBox.h"
#include "views/GuiListCtrl.h"
#include "views/GuiPropertyGrid.h"
#include "views/GuiTreeListCtrl.h"
#include "zentak/zkDebug.h"

namespace {

// Text in scripts Vera lacks: Japanese, Arabic, Hebrew and Greek.
const char* const WORLD_GREETING = "Grüße: こんにちは · مرحبا · שלום · Γειά σου";
// The four rows that head the big list in buildListGroup, one for each script of the greeting
// above.
const char* const WORLD_ROWS[] = {"日本語 (Japanisch)", "العربية (Arabisch)", "עברית (Hebräisch)",
                                  "Ελληνικά (Griechisch)"};

// Layout of the four columns.
constexpr int MENU_H = 25;
constexpr int MARGIN = 10;
constexpr int GUTTER = 20;
constexpr int GROUP_GAP = 10;
constexpr int ROW_GAP = 4;
constexpr int CAPTION_H = 18;
constexpr int ROW_H = 25;
// Equals MENU_H plus 10, so every column starts 10 pixels below the menu bar.
constexpr int CONTENT_TOP = 35;
// The last panels of columns 3 and 4 stretch down to this y; checkLayout's warning also reports
// it.
constexpr int CONTENT_BOTTOM = 928;
// Each column starts 20 pixels after the previous one ends: 10 + 280 + 20 = 310, 310 + 280 + 20 =
// 610, 610 + 620 + 20 = 1250.
constexpr int COL1_X = 10, COL1_W = 280;
constexpr int COL2_X = 310, COL2_W = 280;
constexpr int COL3_X = 610, COL3_W = 620;
constexpr int COL4_X = 1250, COL4_W = 640;

// The running bottom y of each column, all starting at CONTENT_TOP. Each buildColumnN advances
// only its own field, and checkLayout reads all four once building is done.
struct Columns {
    int col1Y = CONTENT_TOP;
    int col2Y = CONTENT_TOP;
    int col3Y = CONTENT_TOP;
    int col4Y = CONTENT_TOP;
};

// Colours of the gallery besides the shared ones.
constexpr SDL_Color LIGHT_GREY{240, 240, 240, 255};
// Background of the sizer panel and of both splitter windows.
constexpr SDL_Color PANEL_GREY{230, 230, 230, 255};
// Background of the two labels in the gauge group.
constexpr SDL_Color LABEL_GREEN{80, 180, 80, 255};

// Each part of the gallery is built by its own function, in the order of the window:
// menu bar, the four columns, layout check, status bar.

struct MenuEntry {
    // One menu item: the id passed to GuiMenuItem, the label shown, and the name set on the item
    // so it can be found by name.
    int id;
    const char* label;
    const char* name;
};

// Command is a 16-bit scoped enum, so menu ids need an explicit cast; for example FileSave becomes
// 0x0103 = 259 and AppQuit becomes 0xFFFE = 65534.
int commandId(Command c) {
    return static_cast<int>(c);
}

// The menu is created without a parent, at 0,0 and with height 0, and only gets attached when the
// caller passes it to addTopMenu or uses it as a submenu. Items are appended in the order of
// entries.
GuiMenu* makeMenu(const char* label, const char* name, int width, const std::vector<MenuEntry>& entries) {
    auto* menu = new GuiMenu(nullptr, -1, 0, 0, width, 0, GUI_COLOR_WHITE, label, GuiDefaultFont);
    menu->mPersistent = true;
    menu->setName(name);
    for (const MenuEntry& e : entries) {
        menu->addItem(new GuiMenuItem(e.id, e.label))->setName(e.name);
    }
    return menu;
}

// The File menu cannot come only from the entry table, because its third item takes a filler
// function for a submenu. The Save and quit items follow that item.
GuiMenu* makeFileMenu() {
    GuiMenu* menu = makeMenu("Datei", "file", 220,
                             {{commandId(Command::FileNew), "&Neu", "file_new"},
                              {commandId(Command::FileOpen), "Ö&ffnen...", "file_open"}});
    // buildRecentSubmenu fills this submenu. It clears the submenu before adding, so calling it
    // again always leaves the same three items.
    menu->addItem(new GuiMenuItem(0, "Zu&letzt verwendet", true, buildRecentSubmenu))->setName("file_recent");
    menu->addItem(new GuiMenuItem(commandId(Command::FileSave), "&Speichern..."))->setName("file_save");
    // The quit item carries Command::AppQuit, not Command::FileQuit.
    menu->addItem(new GuiMenuItem(commandId(Command::AppQuit), "Beenden"))->setName("file_quit");
    return menu;
}

// A group caption: a plain label across the column.
GuiLabel* addCaption(GuiWindow* root, int x, int y, int width, const std::string& text) {
    // The caption is CAPTION_H high, and every caller adds CAPTION_H to its y right after.
    return root->addChild(
        new GuiLabel(nullptr, -1, x, y, width, CAPTION_H, GUI_COLOR_FACE, text, GuiDefaultFont, 0));
}

// Names and tooltips make a control reachable for screenplays and explain it to users.
template <class T>
T* named(T* control, const char* name, const char* tooltip) {
    // Returns the same pointer, so the call can be nested inside addChild. An empty name is passed
    // for controls that only need a tooltip.
    control->setName(name);
    control->setTooltip(tooltip);
    return control;
}

GuiButton* addButton(GuiWindow* root, int id, int x, int y, const char* label, int flags, const char* name,
                     const char* tooltip) {
    // Every button made here is 100 wide and ROW_H high; only id, position, label and flags vary.
    auto* b = new GuiButton(nullptr, id, x, y, 100, ROW_H, GUI_COLOR_FACE, label, GuiDefaultFont, flags);
    return root->addChild(named(b, name, tooltip));
}

// Colours of the sliders of column 1 and of the notebook's threshold.
constexpr SDL_Color sliderBg{200, 200, 200, 255};
constexpr SDL_Color sliderFill{150, 150, 150, 255};
constexpr SDL_Color sliderKnob{80, 180, 80, 255};

// Column 1, "Slider & SpinBox": horizontal and vertical slider, spin box beside the latter.
void buildSliderGroup(GuiWindow* root, int sliderTop, int vsliderHeight) {
    // The second row starts 28 below the first: the 24-pixel horizontal slider plus a 4-pixel gap.
    // buildColumn1 advances y by the same 28 plus vsliderHeight. Both sliders share id 2001.
    const int sliderRow2 = sliderTop + 28;
    root->addChild(named(new GuiSlider(nullptr, 2001, COL1_X, sliderTop, 180, 24, sliderBg, sliderFill,
                                       sliderKnob, 0, 100, 25, GUI_SLIDER_HORIZONTAL),
                         "slider", "Horizontaler Regler (0-100)"));
    root->addChild(named(new GuiSlider(nullptr, 2001, COL1_X, sliderRow2, 24, vsliderHeight, sliderBg,
                                       sliderFill, sliderKnob, 0, 100, 25, GUI_SLIDER_VERTICAL),
                         "slider_vertical", "Vertikaler Regler (0-100)"));
    // The spin box sits at x=50, to the right of the vertical slider, which starts at x=10 and is
    // 24 wide.
    root->addChild(named(new GuiSpinBox(nullptr, 3001, 50, sliderRow2, 60, 24, GUI_COLOR_WHITE,
                                        GUI_COLOR_BLACK, GUI_COLOR_BLACK, GuiDefaultFont, 0, 100, 42, 1),
                         "spin", "Wert per Pfeil oder Eingabe ändern"));
}

// Column 1, the panel below the check boxes: three buttons side by side in a horizontal
// sizer, the middle one taking the width that is left; the panel's title is its caption.
void buildPanelGroup(GuiWindow* root, int panelTop, int panelHeight) {
    // The buttons become children of the panel, and the sizer only positions them. Each has a
    // 4-pixel border on every side. Only B has proportion 1, so B takes the width the other two
    // leave.
    auto* panel = root->addChild(named(new GuiPanel(nullptr, -1, COL1_X, panelTop, COL1_W, panelHeight,
                                                    PANEL_GREY, "Panel & Sizer", GuiDefaultFont),
                                       "panel", "Ein Panel mit horizontalem Sizer"));
    auto* sizer = new GuiBoxSizer(GUI_SIZER_HORIZONTAL, 4);
    const struct {
        const char* label;
        const char* name;
        const char* tooltip;
        int proportion;
    } buttons[] = {{"A", "panel_a", "Button A auf einem Panel", 0},
                   {"B", "panel_b", "Button B (wächst mit dem Sizer)", 1},
                   {"C", "panel_c", "Button C auf einem Panel", 0}};
    for (const auto& b : buttons) {
        auto* button = panel->addChild(
            named(new GuiButton(nullptr, 0, 0, 0, 60, ROW_H, GUI_COLOR_FACE, b.label, GuiDefaultFont, 0),
                  b.name, b.tooltip));
        sizer->add(button, b.proportion, GUI_SIZER_ALL, 4);
    }
    // The sizer is attached once all three buttons are in it.
    panel->setSizer(sizer);
}

// Column 2, "Scrollbares Panel (GuiScrolledPanel)": ten rows in a vertical sizer, more than
// the panel shows.
void buildScrolledGroup(GuiWindow* root, int y, int height) {
    // Ten rows of ROW_H=25, each with a 4-pixel border above and below, need at least 10 × 33 =
    // 330 pixels. buildColumn2 gives the panel 150, so the rows overflow and the panel scrolls.
    auto* scrolled =
        root->addChild(named(new GuiScrolledPanel(nullptr, -1, COL2_X, y, COL2_W, height, GUI_COLOR_WHITE),
                             "scrolled", "Scrollbarer Bereich mit 10 Einträgen"));
    auto* sizer = new GuiBoxSizer(GUI_SIZER_VERTICAL, 4);
    for (int i = 0; i < 10; ++i) {
        const std::string n = std::to_string(i);
        auto* row =
            new GuiButton(nullptr, 0, 0, 0, 254, ROW_H, GUI_COLOR_FACE, "Eintrag " + n, GuiDefaultFont, 0);
        row->setTooltip("Eintrag Nr. " + n);
        row->setName("row" + n);
        // The row is added as a child of the scrolled panel, not of root, so it moves with the
        // panel's scrolling. addChild returns the row, which then goes into the sizer.
        sizer->add(scrolled->addChild(row), 0, GUI_SIZER_ALL, 4);
    }
    scrolled->setSizer(sizer);
}

// Heights and gaps of column 3.
constexpr int TEXT_H = 22;
constexpr int TEXT_MULTI_H = 100;
constexpr int NOTEBOOK_H = 150;
constexpr int SPLITTER_H = 100;
// Heights of the three fixed blocks of column 3; buildColumn3 advances y by each of them.
constexpr int EVENT_LOG_H = 100;

GuiTextCtrl* addTextCtrl(GuiWindow* root, const char* name, const char* tooltip, int y, int h,
                         uint32_t flags) {
    // Every text control made here sits at column 3's x and spans its full width. The flags choose
    // single line, multiline or read-only.
    auto* t = new GuiTextCtrl(nullptr, -1, COL3_X, y, COL3_W, h, GUI_COLOR_WHITE, GuiDefaultFace, flags);
    t->setName(name);
    t->setTooltip(tooltip);
    return root->addChild(t);
}

// Notebook page "Erweitert": a caption and the threshold slider.
void buildAdvancedPage(GuiPanel* page) {
    // The slider goes at y=39, which is 10 + ROW_H + 4: one row below the label. It has its own
    // id, 2002.
    page->addChild(
        new GuiLabel(nullptr, -1, 10, 10, 200, ROW_H, GUI_COLOR_WHITE, "Grenzwert:", GuiDefaultFont, 0));
    page->addChild(named(new GuiSlider(nullptr, 2002, 10, 39, 200, 24, sliderBg, sliderFill, sliderKnob, 0,
                                       100, 50, GUI_SLIDER_HORIZONTAL),
                         "threshold", "Grenzwert einstellen (0-100)"));
}

// Notebook page "Info", with a greeting in scripts Vera lacks (drawn from fallback fonts,
// Arabic and Hebrew right to left).
void buildInfoPage(GuiPanel* page) {
    // The empty name gives this label only a tooltip.
    page->addChild(named(new GuiLabel(nullptr, -1, 10, 10, 300, ROW_H, GUI_COLOR_WHITE,
                                      "quorvin Demo - GuiNotebook-Beispiel", GuiDefaultFont, 0),
                         "", "Info-Seite des Notizbuchs"));
    page->addChild(named(
        new GuiLabel(nullptr, -1, 10, 40, 600, ROW_H, GUI_COLOR_WHITE, WORLD_GREETING, GuiDefaultFont, 0),
        "label_world", "Japanisch, Arabisch, Hebräisch, Griechisch"));
}

// Notebook page "Eingabe": a password field and a field that wraps at word ends.
void buildInputPage(GuiPanel* page) {
    page->addChild(new GuiLabel(nullptr, -1, 6, 8, 80, 22, GUI_COLOR_WHITE, "Passwort:", GuiDefaultFont, 0));
    auto* password =
        new GuiTextCtrl(nullptr, -1, 90, 8, 240, 22, LIGHT_GREY, GuiDefaultFace, GUI_TEXTCTRL_PASSWORD);
    page->addChild(named(password, "password", "Zeigt Punkte, lässt sich nicht kopieren"));
    password->setText("geheim");
    // The height is read from the page, so the field depends on the size addPage gave it. Starting
    // at y=36 and taking mHeight - 42 leaves 6 pixels below the field.
    auto* wrap = new GuiTextCtrl(nullptr, -1, 6, 36, 608, page->mHeight - 42, LIGHT_GREY, GuiDefaultFace,
                                 GUI_TEXTCTRL_MULTILINE | GUI_TEXTCTRL_WORDWRAP);
    page->addChild(named(wrap, "text_wrap", "Mehrzeilig mit Wortumbruch"));
    wrap->setText(
        "Dieses Textfeld bricht lange Zeilen am Wortende um und braucht deshalb keinen waagrechten "
        "Rollbalken. Ein Wort, das breiter als das Feld ist, wird mitten im Wort getrennt: "
        "Donaudampfschifffahrtsgesellschaftskapitänswitwenrentenversicherungsanstaltsbeamtenausbildungs"
        "verordnungsänderungsgesetz. Tippen Sie hier weiter, um den Umbruch zu sehen.");
}

// Notebook page "Sizer": a 2 x 3 grid of cells beside a stack of two buttons, both growing
// with the page (the grid three times as much as the stack).
void buildSizerPage(GuiPanel* page) {
    // The buttons are children of the page; the sizers only place them.
    auto addSizerButton = [page](const std::string& label, const std::string& name) {
        auto* b = new GuiButton(nullptr, 0, 0, 0, 60, ROW_H, GUI_COLOR_FACE, label, GuiDefaultFont, 0);
        b->setName(name);
        return page->addChild(b);
    };
    // Six cells, added in order "Zelle 1" to "Zelle 6", fill the 2 x 3 grid.
    auto* grid = new GuiGridSizer(2, 3, 4, 4);
    for (int i = 1; i <= 6; ++i) {
        grid->add(addSizerButton("Zelle " + std::to_string(i), "cell" + std::to_string(i)), 0,
                  GUI_SIZER_EXPAND, 0);
    }
    auto* stack = new GuiBoxSizer(GUI_SIZER_VERTICAL, 4);
    stack->add(addSizerButton("Oben", "stack_top"), 1, GUI_SIZER_EXPAND, 0);
    stack->add(addSizerButton("Unten", "stack_bottom"), 1, GUI_SIZER_EXPAND, 0);
    auto* row = new GuiBoxSizer(GUI_SIZER_HORIZONTAL, 4);
    // With proportions 3 and 1, the grid gets three quarters of the width the row shares out, and
    // the stack gets one quarter.
    row->add(grid, 3, GUI_SIZER_ALL | GUI_SIZER_EXPAND, 6);
    row->add(stack, 1, GUI_SIZER_ALL | GUI_SIZER_EXPAND, 6);
    page->setSizer(row);
}

// Notebook page "Splitter": a splitter with one pane above the other, filling the page.
void buildSplitPage(GuiPanel* page) {
    // The splitter takes the page's size as it is when the page is built.
    auto* split = page->addChild(named(new GuiSplitterWindow(nullptr, -1, 0, 0, page->mWidth, page->mHeight,
                                                             PANEL_GREY, GUI_SPLITTER_HORIZONTAL),
                                       "splitter_horizontal", ""));
    split->getPane1()->addChild(
        named(new GuiButton(nullptr, 0, 10, 8, 100, ROW_H, GUI_COLOR_FACE, "Oben", GuiDefaultFont, 0),
              "split_top", ""));
    split->getPane2()->addChild(
        named(new GuiButton(nullptr, 0, 10, 8, 100, ROW_H, GUI_COLOR_FACE, "Unten", GuiDefaultFont, 0),
              "split_bottom", ""));
}

// Column 3, "Geteiltes Fenster (GuiSplitterWindow)": a label and a button in each pane.
void buildSplitterGroup(GuiWindow* root, int y, int height) {
    // Both panes get the same pair of controls from the table below: a label at y=10 and a button
    // at y=39.
    auto* splitter = root->addChild(named(
        new GuiSplitterWindow(nullptr, -1, COL3_X, y, COL3_W, height, PANEL_GREY, GUI_SPLITTER_VERTICAL),
        "splitter", ""));
    const struct {
        GuiPanel* pane;
        const char* label;
        const char* labelTooltip;
        const char* button;
        const char* name;
        const char* buttonTooltip;
    } panes[] = {
        {splitter->getPane1(), "Linke Seite", "Label in der linken Pane", "Links", "left",
         "Button in der linken Pane"},
        {splitter->getPane2(), "Rechte Seite", "Label in der rechten Pane", "Rechts", "right",
         "Button in der rechten Pane"},
    };
    for (const auto& p : panes) {
        p.pane->addChild(
            named(new GuiLabel(nullptr, -1, 10, 10, 200, ROW_H, PANEL_GREY, p.label, GuiDefaultFont, 0), "",
                  p.labelTooltip));
        p.pane->addChild(
            named(new GuiButton(nullptr, 0, 10, 39, 100, ROW_H, GUI_COLOR_FACE, p.button, GuiDefaultFont, 0),
                  p.name, p.buttonTooltip));
    }
}

// Only logs, and only when warning-level debugging is on. It flags any column whose final y lies
// below the status bar's top (WINDOW_H - STATUSBAR_H) and moves nothing.
void checkLayout(const Columns& c) {
    const int statusTop = WINDOW_H - STATUSBAR_H;
    for (int y : {c.col1Y, c.col2Y, c.col3Y, c.col4Y}) {
        if (y > statusTop && zkDebugOn(ZK_LEVEL_WARNING)) {
            SDL_Log("Demo-Layout: Spalte endet bei y=%d, unter dem Inhaltsbereich (%d)", y, CONTENT_BOTTOM);
        }
    }
}

}  // namespace

// Four top menus. The "Dialoge" items carry the DemoMenuId values, and the other menus use plain
// numeric ids.
void Gallery::buildMenuBar(GuiWindow* root) {
    menubar1 = root->addChild(new GuiMenuBar(nullptr, -1, GUI_COLOR_FACE, "MenuBar", GuiDefaultFont));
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

// Column 1, "Buttons": push, toggle, two picture buttons and the auto-repeat counter.
int Gallery::buildButtonGroup(GuiWindow* root, int buttonsTop) {
    // The renderer is null when root has no app window, and the image buttons then get null.
    SDL_Renderer* renderer = root->mAppWindow ? root->mAppWindow->renderer : nullptr;
    constexpr int IMAGE_BUTTON_SIZE = 50;
    addButton(root, 0, COL1_X, buttonsTop, "Button 1", 0, "button1", "Ein einfacher Button");
    GuiButton* button2 = addButton(root, 0, COL1_X, buttonsTop + ROW_H + ROW_GAP, "Button 2",
                                   GUI_BUTTON_FLAG_TOGGLE, "button2", "Toggle-Button (bleibt gedrückt)");
    root->addChild(named(new GuiImageButton(nullptr, 0, 130, buttonsTop, IMAGE_BUTTON_SIZE, IMAGE_BUTTON_SIZE,
                                            GUI_COLOR_FACE, renderer, 0),
                         "image_button", "Bild-Button (Default-Icon)"));
    auto* imageToggle = root->addChild(
        named(new GuiImageButton(nullptr, 0, 190, buttonsTop, IMAGE_BUTTON_SIZE, IMAGE_BUTTON_SIZE,
                                 GUI_COLOR_FACE, renderer, GUI_BUTTON_FLAG_TOGGLE),
              "image_toggle", "Bild-Toggle-Button"));
    imageToggle->loadPNG(renderer, "merla_small.png");

    // The third row: buttonsTop + 2 × (25 + 4) = buttonsTop + 58.
    const int counterRow = buttonsTop + 2 * (ROW_H + ROW_GAP);
    addButton(root, 5001, COL1_X, counterRow, "Zähler ++", GUI_BUTTON_FLAG_AUTOREPEAT, "counter",
              "Gedrückt halten zum Wiederholen");
    autoRepeatCounterLabel = root->addChild(
        named(new GuiLabel(nullptr, -1, 120, counterRow, 60, ROW_H, GUI_COLOR_FACE, "0", GuiDefaultFont, 0),
              "counter_value", "Klick-/Wiederholungszähler"));

    // Each press then logs "button2: an" or "button2: aus" to the event log.
    logToggles(button2);
    logToggles(imageToggle);
    // Pressing one of the two latching buttons releases the other.
    mBG = std::make_unique<GuiButtonGroup>();
    mBG->add(button2);
    mBG->add(imageToggle);
    // The group's height: 58 + 25 = 83 for the three rows, which beats the 50 of the picture
    // buttons. buildColumn1 therefore moves y by 83 + GROUP_GAP.
    return std::max(counterRow + ROW_H - buttonsTop, IMAGE_BUTTON_SIZE);
}

// Column 1, "Checkboxen & Radiobuttons": two independent options and a radio pair.
void Gallery::buildCheckGroup(GuiWindow* root, int checksTop) {
    // The radio pair shares these two rows with the check boxes, 140 pixels to the right.
    const int row2 = checksTop + ROW_H + ROW_GAP;
    auto check = [&](int y, const char* label, const char* name, const char* tooltip) {
        return root->addChild(named(
            new GuiCheckBox(nullptr, 0, COL1_X, y, 128, ROW_H, GUI_COLOR_FACE, label, GuiDefaultFont, 0),
            name, tooltip));
    };
    auto radio = [&](int y, const char* label, const char* name, const char* tooltip) {
        return root->addChild(named(
            new GuiRadioButton(nullptr, 0, 140, y, 100, ROW_H, GUI_COLOR_FACE, label, GuiDefaultFont, 0),
            name, tooltip));
    };
    GuiCheckBox* checkbox1 = check(checksTop, "Checkbox 1", "checkbox1", "Unabhängige Option 1");
    GuiCheckBox* checkbox2 = check(row2, "Checkbox 2", "checkbox2", "Unabhängige Option 2");
    GuiRadioButton* radio1 =
        radio(checksTop, "Radio 1", "radio1", "Sich gegenseitig ausschließende Option 1");
    GuiRadioButton* radio2 = radio(row2, "Radio 2", "radio2", "Sich gegenseitig ausschließende Option 2");
    // logToggles takes GuiButton*, and a braced list needs one element type, so each control is
    // cast up.
    for (GuiButton* b : {static_cast<GuiButton*>(checkbox1), static_cast<GuiButton*>(checkbox2),
                         static_cast<GuiButton*>(radio1), static_cast<GuiButton*>(radio2)}) {
        logToggles(b);
    }
    // Only the radios join a group, which makes them exclusive; the check boxes stay independent.
    mRadioGroup = std::make_unique<GuiButtonGroup>();
    mRadioGroup->add(radio1);
    mRadioGroup->add(radio2);
}

// Column 1, "Gauges & Labels": the two animated gauges (animateGauges) and two labels.
void Gallery::buildGaugeGroup(GuiWindow* root, int gaugeTop) {
    const SDL_Color gaugeBg{200, 200, 200, 255};
    const SDL_Color gaugeFill{80, 180, 80, 255};
    const int gaugeRow2 = gaugeTop + 28;
    mGauge =
        root->addChild(named(new GuiGauge(nullptr, 1001, COL1_X, gaugeTop, COL1_W, 24, gaugeBg, gaugeFill,
                                          GUI_COLOR_BLACK, GuiDefaultFont, GUI_GAUGE_HORIZONTAL),
                             "gauge", "Horizontale Gauge"));
    // The vertical gauge is 40 × 90, and the labels sit at x=70, to its right. Both gauges share
    // id 1001.
    mGauge2 = root->addChild(named(new GuiGauge(nullptr, 1001, COL1_X, gaugeRow2, 40, 90, gaugeBg, gaugeFill,
                                                GUI_COLOR_BLACK, GuiDefaultFont, GUI_GAUGE_VERTICAL),
                                   "gauge_vertical", "Vertikale Gauge"));
    root->addChild(named(
        new GuiLabel(nullptr, 1002, 70, gaugeRow2, 120, ROW_H, LABEL_GREEN, "Testlabel1", GuiDefaultFont, 0),
        "label1", "Ein einfaches Label"));
    root->addChild(named(new GuiLabel(nullptr, 1003, 70, gaugeRow2 + ROW_H + ROW_GAP, 120, ROW_H, LABEL_GREEN,
                                      "Testlabel2", GuiDefaultFont, 0),
                         "label2", "Noch ein Label"));
}

// Advances y past all of column 1. Starting at 35, the groups begin at 53, 164 (check boxes), 228
// (panel), 326 (combo), 378 (sliders) and 584 (gauges), and y ends at 712.
void Gallery::buildColumn1(GuiWindow* root, int& y) {
    constexpr int PANEL_DEMO_H = 70;
    constexpr int COMBO_H = 24;
    constexpr int VSLIDER_H = 150;

    addCaption(root, COL1_X, y, COL1_W, "Buttons");
    y += CAPTION_H;
    const int buttonsTop = y;
    y = buttonsTop + buildButtonGroup(root, buttonsTop) + GROUP_GAP;

    addCaption(root, COL1_X, y, COL1_W, "Checkboxen & Radiobuttons");
    y += CAPTION_H;
    const int checksTop = y;
    buildCheckGroup(root, checksTop);

    // The check-box group is not measured: 25 + 4 + 25 = 54 for the two rows, plus 10, gives 64.
    const int panelTop = checksTop + 64;
    buildPanelGroup(root, panelTop, PANEL_DEMO_H);
    y = panelTop + PANEL_DEMO_H + GROUP_GAP;

    addCaption(root, COL1_X, y, COL1_W, "ComboBox");
    y += CAPTION_H;
    buildComboGroup(root, y, COMBO_H);
    y += COMBO_H + GROUP_GAP;

    addCaption(root, COL1_X, y, COL1_W, "Slider & SpinBox");
    y += CAPTION_H;
    const int sliderTop = y;
    buildSliderGroup(root, sliderTop, VSLIDER_H);
    // Matches buildSliderGroup: 28 down to the second row, then the 150-pixel vertical slider.
    y = sliderTop + 28 + VSLIDER_H + GROUP_GAP;

    addCaption(root, COL1_X, y, COL1_W, "Gauges & Labels");
    y += CAPTION_H;
    const int gaugeTop = y;
    buildGaugeGroup(root, gaugeTop);
    const int gaugeRow2 = gaugeTop + 28;
    // Past the 90-pixel vertical gauge plus 10. No GROUP_GAP follows, because column 1 ends here.
    y = gaugeRow2 + 100;
}

// Column 3, "Notizbuch (GuiNotebook)": six pages, each filled by its own function.
void Gallery::buildNotebook(GuiWindow* root, int y) {
    // addPage takes the tab label and a name and returns the page panel that each builder fills.
    auto* notebook = root->addChild(
        named(new GuiNotebook(nullptr, -1, COL3_X, y, COL3_W, NOTEBOOK_H, GUI_COLOR_WHITE, GuiDefaultFont),
              "notebook", ""));
    GuiPanel* general = notebook->addPage("Allgemein", "tab_general");
    const struct {
        int y;
        const char* label;
        const char* name;
        const char* tooltip;
    } options[] = {{10, "Option A", "option_a", "Schaltet Option A um"},
                   {39, "Option B", "option_b", "Schaltet Option B um"}};
    for (const auto& o : options) {
        // The page's two check boxes log their toggling like the column 1 ones do.
        logToggles(general->addChild(named(
            new GuiCheckBox(nullptr, 0, 10, o.y, 160, ROW_H, GUI_COLOR_WHITE, o.label, GuiDefaultFont, 0),
            o.name, o.tooltip)));
    }
    buildAdvancedPage(notebook->addPage("Erweitert", "tab_advanced"));
    buildInfoPage(notebook->addPage("Info", "tab_info"));
    buildInputPage(notebook->addPage("Eingabe", "tab_input"));
    buildSizerPage(notebook->addPage("Sizer", "tab_sizer"));
    buildSplitPage(notebook->addPage("Splitter", "tab_split"));
}

// Starting at 35, y reaches 53 (text), 79 (multiline text), 207 (notebook), 385 (splitter) and 513
// (event log). The cairo caption then sits at 623.
void Gallery::buildColumn3(GuiWindow* root, int& y) {
    addCaption(root, COL3_X, y, COL3_W, "Textfelder (GuiTextCtrl)");
    y += CAPTION_H;
    text1 = addTextCtrl(root, "text", "Einzeiliges Textfeld", y, TEXT_H, GUI_TEXTCTRL_NONE);
    text1->setText("Das ist ein Text mit einem\tTab");
    y += TEXT_H + ROW_GAP;
    text2 =
        addTextCtrl(root, "text_multiline", "Mehrzeiliges Textfeld", y, TEXT_MULTI_H, GUI_TEXTCTRL_MULTILINE);
    text2->setText(
        "Das ist ein langer Text mit einem Tab\tund einiges Newlines.\nIch hoffe dies funktioniert "
        "problemlos!\n日本語のテキスト\nمرحبا بالعالم\nשלום עולם\nΚαλημέρα κόσμε");
    y += TEXT_MULTI_H + GROUP_GAP;

    addCaption(root, COL3_X, y, COL3_W, "Notizbuch (GuiNotebook)");
    y += CAPTION_H;
    buildNotebook(root, y);
    y += NOTEBOOK_H + GROUP_GAP;

    addCaption(root, COL3_X, y, COL3_W, "Geteiltes Fenster (GuiSplitterWindow)");
    y += CAPTION_H;
    buildSplitterGroup(root, y, SPLITTER_H);
    y += SPLITTER_H + GROUP_GAP;

    addCaption(root, COL3_X, y, COL3_W, "Ereignisse (GuiTextCtrl, schreibgeschützt)");
    y += CAPTION_H;
    // The event log is read-only for the user; logEvent writes to it through appendText and
    // setText.
    eventLog = addTextCtrl(root, "log", "Was die Controls melden (appendText)", y, EVENT_LOG_H,
                           GUI_TEXTCTRL_MULTILINE | GUI_TEXTCTRL_READONLY);
    y += EVENT_LOG_H + GROUP_GAP;

    addCaption(root, COL3_X, y, COL3_W, "GuiCairoPanel (Custom Drawing)");
    // The cairo panel fills the column down to CONTENT_BOTTOM. With y=623 its height is 928 - 18 -
    // 623 = 287.
    buildCairoGroup(root, y + CAPTION_H, CONTENT_BOTTOM - CAPTION_H - y);
    y = CONTENT_BOTTOM;
}

// Column 1, "ComboBox": "Eintrag 0" to "Eintrag 999", then "Eintrag LAST"; the first is
// selected without a command.
void Gallery::buildComboGroup(GuiWindow* root, int y, int height) {
    // The combo has 1001 items and a drop-down 150 pixels high. It is filled before it joins the
    // window.
    constexpr int DROP_DOWN_H = 150;
    auto* combo = new GuiComboBox(nullptr, 100, COL1_X, y, COL1_W, height, LIGHT_GREY, GUI_COLOR_BLACK,
                                  GuiDefaultFont, DROP_DOWN_H);
    for (int i = 0; i < 1000; ++i) {
        combo->addItem(-1, "Eintrag " + std::to_string(i));
    }
    combo->addItem(-1, "Eintrag LAST");
    combo->setSelectedIndex(0, false);
    root->addChild(named(combo, "combo", "Klicken zum Aufklappen"));
}

// Column 2, "Liste (GuiListCtrl)": four rows in other scripts, "Eintrag 0" to "Eintrag 9999",
// then "Eintrag LAST", filled before the list joins the window.
void Gallery::buildListGroup(GuiWindow* root, int y, int height) {
    // 4 script rows, 10000 numbered rows and "Eintrag LAST" make the 10005 the tooltip names.
    auto* list = new GuiListCtrl(nullptr, 42, COL2_X, y, COL2_W, height, LIGHT_GREY, GuiDefaultFont);
    for (const char* other : WORLD_ROWS) {
        list->addItem(-1, other);
    }
    for (int i = 0; i < 10000; ++i) {
        list->addItem(-1, "Eintrag " + std::to_string(i));
    }
    list->addItem(-1, "Eintrag LAST");
    root->addChild(named(list, "list", "10005 Einträge"));
}

// The fruits of the search demonstration, in the order the result list shows them.
static const char* const SEARCH_DEMO_ITEMS[] = {
    "Apfel",       "Banane",      "Birne",        "Erdbeere", "Himbeere", "Kirsche",    "Kiwi",
    "Mango",       "Orange",      "Pfirsich",     "Zitrone",  "Ananas",   "Aprikose",   "Brombeere",
    "Heidelbeere", "Honigmelone", "Wassermelone", "Traube",   "Feige",    "Granatapfel"};

// Column 2, "Suche (GuiSearchCtrl)": the search field filters the fruits of the list below
// it as the user types.
void Gallery::buildSearchGroup(GuiWindow* root, int y, int searchRow, int resultsHeight) {
    constexpr int SEARCH_H = 24;
    // The results list below starts with all 20 fruits, which is what the filter shows for an
    // empty search.
    mSearch = root->addChild(
        named(new GuiSearchCtrl(nullptr, 5001, COL2_X, y, COL2_W, SEARCH_H, LIGHT_GREY, GuiDefaultFace),
              "search", "Obstsorte suchen"));
    mSearchResults = root->addChild(named(new GuiListCtrl(nullptr, 5002, COL2_X, y + searchRow, COL2_W,
                                                          resultsHeight, GUI_COLOR_WHITE, GuiDefaultFont),
                                          "search_results", "Suchergebnisse"));
    for (const char* fruit : SEARCH_DEMO_ITEMS) {
        mSearchResults->addItem(-1, fruit);
    }
    // Each change to the search text reruns the filter over the full fruit table.
    mSearch->mOnSearchChanged = [this] { filterFruits(); };
}

// Shows the fruits that contain the search text, ignoring ASCII case; a selected fruit that
// stays in the list stays selected.
void Gallery::filterFruits() {
    const std::string& text = mSearch->getText();
    // The status bar is built last, so a search change during construction finds statusbar1 still
    // null.
    if (statusbar1) {
        statusbar1->setText("Suche: " + text, 0);
    }
    // The label is copied into a string before clear() empties the list, so afterwards nothing
    // refers to the old items.
    const GuiListCtrl::Item* selected = mSearchResults->getSelectedItem();
    const std::string remembered = selected ? selected->label : std::string();
    const auto lower = [](std::string s) {
        for (char& c : s) {
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        }
        return s;
    };
    const std::string needle = lower(text);
    mSearchResults->clear();
    // A value of -1 means the earlier choice was filtered out, or nothing was selected; the
    // selection is then left as clear() left it.
    int reselect = -1;
    for (const char* fruit : SEARCH_DEMO_ITEMS) {
        // An empty search keeps all 20 fruits. "melone", for example, keeps Honigmelone and
        // Wassermelone, and "bee" keeps Erdbeere, Himbeere, Brombeere and Heidelbeere. Only ASCII
        // letters are folded, so "ü" and "Ü" stay distinct.
        if (needle.empty() || lower(fruit).find(needle) != std::string::npos) {
            const int index = mSearchResults->addItem(-1, fruit);
            // std::string compared with a C string compares the characters.
            if (fruit == remembered) {
                reselect = index;
            }
        }
    }
    if (reselect >= 0) {
        mSearchResults->setSelectedIndex(reselect);
    }
}

// Column 2. The list and the search group come first; the picture swings sideways around
// image_center_x (Demo::onFrame).
void Gallery::buildColumn2(GuiWindow* root, int& y) {
    // Starting at 35, the groups begin at 53 (list), 281 (search), 467 (picture) and 645 (scrolled
    // panel), and y ends at 805.
    constexpr int LIST_H = 200;
    constexpr int SEARCH_ROW = 28;  // the search field and the gap below it
    constexpr int SEARCH_RESULTS_H = 130;
    constexpr int IMAGE_SIZE = 150;
    constexpr int SCROLLED_PANEL_H = 150;
    addCaption(root, COL2_X, y, COL2_W, "Liste (GuiListCtrl)");
    y += CAPTION_H;
    buildListGroup(root, y, LIST_H);
    y += LIST_H + GROUP_GAP;

    addCaption(root, COL2_X, y, COL2_W, "Suche (GuiSearchCtrl)");
    y += CAPTION_H;
    buildSearchGroup(root, y, SEARCH_ROW, SEARCH_RESULTS_H);
    y += SEARCH_ROW + SEARCH_RESULTS_H + GROUP_GAP;

    addCaption(root, COL2_X, y, COL2_W, "Bildanzeige (GuiImagePanel)");
    y += CAPTION_H;
    // (280 - 150) / 2 = 65, so the picture starts at x = 375 and sits centred in the column.
    image_center_x = COL2_X + (COL2_W - IMAGE_SIZE) / 2;
    image_panel = root->addChild(
        named(new GuiImagePanel(nullptr, -1, image_center_x, y, IMAGE_SIZE, IMAGE_SIZE, GUI_COLOR_WHITE),
              "image", "merla_small.png"));
    image_panel->loadPNG(root->mAppWindow->renderer, "merla_small.png");
    y += IMAGE_SIZE + GROUP_GAP;

    addCaption(root, COL2_X, y, COL2_W, "Scrollbares Panel (GuiScrolledPanel)");
    y += CAPTION_H;
    buildScrolledGroup(root, y, SCROLLED_PANEL_H);
    y += SCROLLED_PANEL_H + GROUP_GAP;
}

// Column 3, "GuiCairoPanel (Custom Drawing)": the panel Demo::onFrame draws into; it follows
// the window's height.
void Gallery::buildCairoGroup(GuiWindow* root, int y, int height) {
    // setFollowWindowSize(false, true) asks the panel to follow only the window's height, not its
    // width.
    cairo_panel = root->addChild(named(new GuiCairoPanel(nullptr, -1, COL3_X, y, COL3_W, height,
                                                         GUI_COLOR_WHITE, root->mAppWindow->renderer),
                                       "cairo", "Live-Animation (Cairo)"));
    cairo_panel->setFollowWindowSize(false, true);
}

// The HTML view's sample: headings, inline styles, a link, both kinds of list, a table and
// two pictures, one from a file and one as a data address (drawn by the build).
static const char* const HTML_SAMPLE =
    "<h1>Überschrift 1</h1><h2>Überschrift 2</h2><h3>Überschrift 3</h3>"
    "<p>Etwas <b>fetter</b>, <i>kursiver</i>, <u>unterstrichener</u> und "
    "<font color=\"#cc0000\">roter</font> Text mit einem <a href=\"https://example.org/quorvin\">Link</a>."
    "<br>Text mit der Maus markieren, Strg+C kopiert ihn.</p>"
    "<ul><li>Erster Punkt</li><li>Zweiter Punkt</li></ul>"
    "<ol><li>Schritt eins</li><li>Schritt zwei</li></ol>"
    "<table border=\"1\" cellpadding=\"6\"><tr><th>Spalte A</th><th>Spalte B</th></tr>"
    "<tr><td>1</td><td>2</td></tr></table>"
    "<p>Bild aus einer Datei:</p><img src=\"merla_small.png\">"
    "<p>Bild als Base64 im Text:</p><img src="
#include "checkerboard_uri.inc"
    ">";

// Column 4, "TreeListCtrl (GuiTreeListCtrl)": an explorer-like tree of folders and files in
// three columns.
void Gallery::buildTree(GuiWindow* root, int y, int height) {
    // addItem returns an index that later items pass as their parent, and -1 adds at the top
    // level. The ids extend their parent's, for example 13 → 131. The three columns take 570 of
    // the tree's 640 pixels.
    auto* tree = new GuiTreeListCtrl(nullptr, 4001, COL4_X, y, COL4_W, height, LIGHT_GREY, GuiDefaultFont);
    tree->addColumn("Name", 300);
    tree->addColumn("Typ", 150);
    tree->addColumn("Größe", 120);
    const int treeFolder1 = tree->addItem(-1, 1, {"Dokumente", "Ordner", ""});
    const int treeFolder2 = tree->addItem(-1, 2, {"Bilder", "Ordner", ""});
    tree->addItem(treeFolder1, 11, {"Bericht.docx", "Word-Dokument", "128 KB"});
    tree->addItem(treeFolder1, 12, {"Rechnung.pdf", "PDF-Dokument", "64 KB"});
    const int treeSubfolder = tree->addItem(treeFolder1, 13, {"Archiv", "Ordner", ""});
    tree->addItem(treeSubfolder, 131, {"alt.docx", "Word-Dokument", "32 KB"});
    tree->addItem(treeFolder2, 21, {"urlaub.png", "PNG-Bild", "2,1 MB"});
    tree->addItem(treeFolder2, 22, {"profil.jpg", "JPEG-Bild", "512 KB"});
    tree->addItem(-1, 3, {"readme.txt", "Textdatei", "2 KB"});
    const int treeWorld = tree->addItem(-1, 4, {"Welt", "Ordner", ""});
    tree->addItem(treeWorld, 41, {"日本語.txt", "Textdatei", "1 KB"});
    tree->addItem(treeWorld, 42, {"العربية.txt", "Textdatei", "1 KB"});
    tree->addItem(treeWorld, 43, {"עברית.txt", "Textdatei", "1 KB"});
    tree->addItem(treeWorld, 44, {"Ελληνικά.txt", "Textdatei", "1 KB"});
    root->addChild(named(tree, "tree", "Explorer-artige Baumansicht"));
}

// Column 4, "PropertyGrid": a section with four typed rows, then 100 text rows to scroll.
void Gallery::buildPropertyGrid(GuiWindow* root, int y, int height) {
    // The four typed rows go under the "Shape" section. The final 1 of addChoice picks "Constant",
    // counting from 0. The 100 text rows after them make the grid scroll.
    auto* grid = new GuiPropertyGrid(nullptr, -1, COL4_X, y, COL4_W, height, GUI_COLOR_WHITE, GuiDefaultFont,
                                     GuiDefaultFace);
    grid->addSection("Shape");
    grid->addString("Name", "PMASTER");
    grid->addInt("Width", 120);
    grid->addBool("Show Position", true);
    grid->addChoice("Flow Type", {"None", "Constant", "Pulse"}, 1);
    for (int i = 0; i < 100; ++i) {
        grid->addString("Eintrag " + std::to_string(i), "Dummy");
    }
    root->addChild(named(grid, "properties", "Eigenschaften"));
}

// Column 4. The tree and the property grid come first; the HTML view fills the rest.
void Gallery::buildColumn4(GuiWindow* root, int& y) {
    // Starting at 35, the tree begins at 53 and the grid at 341. The HTML caption sits at 651, so
    // the HTML view gets 928 - 18 - 651 = 259 pixels.
    constexpr int TREE_H = 260;
    constexpr int PROPERTY_GRID_H = 300;
    addCaption(root, COL4_X, y, COL4_W, "TreeListCtrl (GuiTreeListCtrl)");
    y += CAPTION_H;
    buildTree(root, y, TREE_H);
    y += TREE_H + GROUP_GAP;

    addCaption(root, COL4_X, y, COL4_W, "PropertyGrid");
    y += CAPTION_H;
    buildPropertyGrid(root, y, PROPERTY_GRID_H);
    y += PROPERTY_GRID_H + GROUP_GAP;

    addCaption(root, COL4_X, y, COL4_W, "HTML-Anzeige (GuiHtmlBox)");
    // The height is computed before y moves past the caption, which is why CAPTION_H is subtracted
    // here.
    const int htmlH = CONTENT_BOTTOM - CAPTION_H - y;
    y += CAPTION_H;
    auto* html = root->addChild(named(
        new GuiHtmlBox(nullptr, -1, COL4_X, y, COL4_W, htmlH, GUI_COLOR_WHITE, root->mAppWindow->renderer),
        "html", "HTML-Subset-Anzeige"));
    html->setHtml(HTML_SAMPLE);
    // A clicked link is only reported, to the debug log and to the event log; the handler opens
    // nothing.
    html->setLinkHandler([this](const std::string& href) {
        ZK_INFO("GuiHtmlBox link clicked: %s", href.c_str());
        logEvent("Link: " + href);
    });
    y = CONTENT_BOTTOM;
}

void Gallery::buildStatusBar(GuiWindow* root) {
    statusbar1 = root->addChild(new GuiStatusBar(nullptr, -1, LIGHT_GREY, GuiDefaultFont));
    statusbar1->setTooltip("Statusleiste");
    statusbar1->setName("statusbar");
    // mY and mClientY are both set, so the bar's frame and client area share the bottom row of
    // height STATUSBAR_H.
    statusbar1->mY = statusbar1->mClientY = WINDOW_H - STATUSBAR_H;
    // Two fields, widths -1 and 200. filterFruits writes the search text into field 0.
    statusbar1->setFieldWidths({-1, 200});
    statusbar1->setText("Bereit", 0);
    statusbar1->setText("quorvin Demo", 1);
}

// The columns do not depend on one another; each only advances its own Columns field. checkLayout
// must run after all four, and the status bar comes after the columns.
Gallery::Gallery(AppWindow* aw) {
    GuiWindow* root = aw->main_window;
    buildMenuBar(root);
    Columns columns;
    buildColumn1(root, columns.col1Y);
    buildColumn2(root, columns.col2Y);
    buildColumn3(root, columns.col3Y);
    buildColumn4(root, columns.col4Y);
    checkLayout(columns);
    buildStatusBar(root);
}

// Fills a dialog's root and returns its text field to the caller.
GuiTextCtrl* buildTestDialog(GuiWindow* root) {
    // Two menus like the main window's, without a way to quit.
    auto* bar = root->addChild(new GuiMenuBar(nullptr, -1, GUI_COLOR_FACE, "MenuBar", GuiDefaultFont));
    GuiMenu* file = makeMenu("Datei", "file", 220,
                             {{commandId(Command::FileNew), "&New", "file_new"},
                              {commandId(Command::FileOpen), "Ö&ffnen...", "file_open"}});
    file->addItem(new GuiMenuItem(0, "Zu&letzt verwendet", true, buildRecentSubmenu))->setName("file_recent");
    bar->addTopMenu("&Datei", file);
    bar->addTopMenu("&Bearbeiten", makeMenu("Bearbeiten", "edit", 220,
                                            {{2001, "Rückgängig", "edit_undo"},
                                             {2002, "Wiederholen", "edit_redo"},
                                             {0, "Erweitert", "edit_advanced"}}));
    // The ids make "Ok" accept and "Cancel" cancel the dialog.
    root->addChild(
        named(new GuiButton(nullptr, 1, 10, 50, 100, ROW_H, GUI_COLOR_FACE, "Ok", GuiDefaultFont, 0), "ok",
              "Übernehmen und schließen"));
    root->addChild(
        named(new GuiButton(nullptr, 0, 10, 80, 100, ROW_H, GUI_COLOR_FACE, "Cancel", GuiDefaultFont, 0),
              "cancel", "Verwerfen und schließen"));
    // Wider than the dialog on purpose: it sticks out of the window on the right.
    auto* text = new GuiTextCtrl(nullptr, -1, 10, 220, 1004, TEXT_H, GUI_COLOR_WHITE, GuiDefaultFace,
                                 GUI_TEXTCTRL_NONE);
    return root->addChild(named(text, "text", "Textfeld im Testdialog"));
}

// Clearing first makes the filler repeatable: each call leaves exactly items 1100 to 1102.
void buildRecentSubmenu(GuiMenu& submenu) {
    submenu.clearItems();
    submenu.addItem(new GuiMenuItem(1100, "Didel &1"))->setName("recent1");
    submenu.addItem(new GuiMenuItem(1101, "Didel &2"))->setName("recent2");
    submenu.addItem(new GuiMenuItem(1102, "Didel &3"))->setName("recent3");
}

// Defined here, where GuiButtonGroup.h is included: the destructor of a unique_ptr member needs
// the complete type.
Gallery::~Gallery() = default;

// Keeps mLogLines in step with the control's text. Up to 200 lines are appended one at a time. The
// 201st line trims the deque to 150 and rewrites the control: 149 lines through setText, then the
// newest through appendText. The next 50 calls append again.
void Gallery::logEvent(const std::string& line) {
    constexpr size_t LOG_MAX_LINES = 200;
    constexpr size_t LOG_KEEP_LINES = 150;
    std::deque<std::string>& lines = mLogLines;
    // Without a log control nothing is stored, so mLogLines stays empty too.
    if (!eventLog) {
        return;
    }
    // A log emptied through its value text starts with no lines: the first line then needs
    // no line feed, and trimming never brings back lines that were cleared.
    if (eventLog->text().empty()) {
        lines.clear();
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
    // Joins all lines but the newest, with a line feed between neighbours and none at either end.
    for (size_t i = 0; i + 1 < lines.size(); ++i) {
        if (i > 0) {
            kept += '\n';
        }
        kept += lines[i];
    }
    eventLog->setText(kept);
    eventLog->appendText("\n" + lines.back());
}

// Each call adds another handler, so a button passed twice logs every toggle twice. mName is read
// when the toggle happens, not when the handler is added.
void Gallery::logToggles(GuiButton* b) {
    b->onToggled.push_back(
        [this](GuiButton* button, bool pressed) { logEvent(button->mName + (pressed ? ": an" : ": aus")); });
}

// Keeps the counter label's text equal to autoRepeatCounter; without a label, only the number
// grows.
void Gallery::countClick() {
    ++autoRepeatCounter;
    if (autoRepeatCounterLabel) {
        autoRepeatCounterLabel->setValueText(std::to_string(autoRepeatCounter));
    }
}

// Both gauges count 0, 1, ..., 100 and wrap, one step per call.
void Gallery::animateGauges() {
    // Values run 0 through 100, which is 101 steps per cycle. The null checks let the method run
    // before buildGaugeGroup has made the gauges.
    if (mGauge2) {
        mGauge2->setProgress(mGaugeCounter);
    }
    if (mGauge) {
        mGauge->setProgress(mGaugeCounter);
    }
    mGaugeCounter += 1;
    if (mGaugeCounter > 100) {
        mGaugeCounter = 0;
    }
}
