#pragma once

#include <deque>
#include <memory>
#include <string>

struct AppWindow;
class GuiButton;
class GuiButtonGroup;
class GuiCairoPanel;
class GuiGauge;
class GuiImagePanel;
class GuiLabel;
class GuiListCtrl;
class GuiMenu;
class GuiMenuBar;
class GuiSearchCtrl;
class GuiStatusBar;
class GuiTextCtrl;
class GuiWindow;

// Size of the main window and of the status bar.
constexpr int WINDOW_W = 1900;
constexpr int WINDOW_H = 960;
constexpr int STATUSBAR_H = 22;

// The main window's content: every control of the toolkit with German captions, menu bar,
// status bar and the event log that reports what the controls do. The constructor builds
// it into the window, which owns the controls; the gallery points at those the
// demonstration talks to and owns the button groups. It must not outlive its window.
class Gallery {
public:
    explicit Gallery(AppWindow* aw);
    ~Gallery();
    Gallery(const Gallery&) = delete;
    Gallery& operator=(const Gallery&) = delete;

    // Appends a line to the event log, which keeps between 150 and 200 lines.
    void logEvent(const std::string& line);
    // Reports every change of a toggle-like button in the event log.
    void logToggles(GuiButton* b);
    // The counter button was clicked or repeated: count it and show the count.
    void countClick();
    // Both gauges count 0, 1, ..., 100 and wrap, one step per call (once per frame).
    void animateGauges();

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
    int autoRepeatCounter = 0;
    GuiGauge* mGauge = nullptr;
    GuiGauge* mGauge2 = nullptr;
    // The latching pair of column 1 and the radio pair; they must live as long as their
    // buttons can be clicked.
    std::unique_ptr<GuiButtonGroup> mBG;
    std::unique_ptr<GuiButtonGroup> mRadioGroup;

private:
    void buildMenuBar(GuiWindow* root);
    void buildColumn1(GuiWindow* root, int& y);
    int buildButtonGroup(GuiWindow* root, int buttonsTop);
    void buildCheckGroup(GuiWindow* root, int checksTop);
    void buildGaugeGroup(GuiWindow* root, int gaugeTop);
    void buildComboGroup(GuiWindow* root, int y, int height);
    void buildColumn2(GuiWindow* root, int& y);
    void buildListGroup(GuiWindow* root, int y, int height);
    void buildSearchGroup(GuiWindow* root, int y, int searchRow, int resultsHeight);
    void filterFruits();
    void buildColumn3(GuiWindow* root, int& y);
    void buildCairoGroup(GuiWindow* root, int y, int height);
    void buildColumn4(GuiWindow* root, int& y);
    void buildNotebook(GuiWindow* root, int y);
    void buildTree(GuiWindow* root, int y, int height);
    void buildPropertyGrid(GuiWindow* root, int y, int height);
    void buildStatusBar(GuiWindow* root);

    GuiSearchCtrl* mSearch = nullptr;
    GuiListCtrl* mSearchResults = nullptr;
    std::deque<std::string> mLogLines;
    double mGaugeCounter = 0;
};

// Fills the root of the test dialog; returns its text field.
GuiTextCtrl* buildTestDialog(GuiWindow* root);
// Fills the "Zuletzt verwendet" submenu; runs each time the submenu opens.
void buildRecentSubmenu(GuiMenu& submenu);
