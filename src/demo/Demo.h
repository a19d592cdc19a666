#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/GuiEngine.h"

class GuiButtonGroup;
class GuiGauge;

// The demonstration's engine: animates and draws the gallery every frame, reports what
// the controls do in the event log, keeps dialogs modal and opens them from menus and keys.
class Demo : public GuiEngine {
public:
    Demo();
    ~Demo() override;

    void onFrame(AppWindow* aw) override;
    void onEvent(AppWindow* aw, GuiEvent& ge) override;

    void logCommand(const GuiEvent& ge);
    bool openDemoDialog(AppWindow* aw, int menuId);
    void openTestDialog(AppWindow* aw);
    void openFileDialog(AppWindow* aw, const std::vector<std::string>& extensions);
    void openSaveDialog(AppWindow* aw);
    void openColorDialog(AppWindow* aw);

    GuiButtonGroup* mBG = nullptr;  // owned
    GuiGauge* mGauge = nullptr;
    GuiGauge* mGauge2 = nullptr;
    // The radio buttons' group; it must live as long as the buttons can be clicked.
    std::unique_ptr<GuiButtonGroup> mRadioGroup;

private:
    void handleCommand(AppWindow* aw, GuiEvent& ge);
    void handleModal(AppWindow* aw, GuiEvent& ge);
    bool trackFocus(const SDL_Event& e, bool reportOther);
    void handleShortcut(AppWindow* aw, const SDL_KeyboardEvent& key);
    void drawFrameAnimation(double t);
    void animateGauges();
    void countClick();
    void logMenuChoice(const GuiObject* source, int itemId);
};
