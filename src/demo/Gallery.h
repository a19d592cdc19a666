#pragma once

#include <string>

struct AppWindow;
class Demo;
class GuiButton;
class GuiCairoPanel;
class GuiImagePanel;
class GuiLabel;
class GuiMenu;
class GuiMenuBar;
class GuiStatusBar;
class GuiTextCtrl;
class GuiWindow;

// Size of the main window and of the status bar.
constexpr int WINDOW_W = 1900;
constexpr int WINDOW_H = 960;
constexpr int STATUSBAR_H = 22;

// Globals of the gallery, set while it is built.
extern GuiMenuBar* menubar1;
extern GuiStatusBar* statusbar1;
extern GuiTextCtrl* eventLog;
extern GuiTextCtrl* text1;
extern GuiTextCtrl* text2;
extern GuiCairoPanel* cairo_panel;
extern GuiImagePanel* image_panel;
extern int image_center_x;
extern int image_swing;
extern GuiLabel* autoRepeatCounterLabel;
extern int g_autoRepeatCounter;

// Fills the main window with every control of the toolkit.
void buildGallery(Demo& demo, AppWindow* aw);
// Fills the root of the test dialog; returns its text field.
GuiTextCtrl* buildTestDialog(GuiWindow* root);
// Fills the "Zuletzt verwendet" submenu; runs each time the submenu opens.
void buildRecentSubmenu(GuiMenu& submenu);
// Appends a line to the event log, which keeps between 150 and 200 lines.
void logEvent(const std::string& line);
// Reports every change of a toggle-like button in the event log.
void logToggles(GuiButton* b);
