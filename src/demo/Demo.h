#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/GuiApplication.h"

class Gallery;

// The demonstration's engine: animates and draws the gallery every frame, reports what
// the controls do in the event log, keeps dialogs modal and opens them from menus and keys.
class Demo : public GuiApplication {
public:
    Demo();
    ~Demo() override;

    // Opens the main window "GuiEngine" with the gallery and the focus in its text field.
    void onStart() override;
    void onEvent(AppWindow* aw, GuiEvent& ge) override;
    void onUpdate(AppWindow* aw, Uint32 now) override;
    void onCommand(AppWindow* aw, GuiEvent& ge) override;
    void onDialogClosed(GuiDialog* dialog, ModalResult result) override;
    bool onKey(AppWindow* aw, const SDL_KeyboardEvent& key) override;

    // Builds the gallery into the main window; the demonstration keeps it until it ends.
    Gallery& buildGallery(AppWindow* aw);
    Gallery* gallery() const { return mGallery.get(); }
    // Puts the keyboard focus and the caret into the gallery's first text field, as the
    // program starts.
    void focusStartField(AppWindow* aw);
    // Appends a line to the gallery's event log, if there is a gallery.
    void logEvent(const std::string& line);

    void logCommand(const GuiEvent& ge);
    bool openDemoDialog(AppWindow* aw, int menuId);
    void openTestDialog(AppWindow* aw);
    void openFileDialog(AppWindow* aw, const std::vector<std::string>& extensions);
    void openSaveDialog(AppWindow* aw);
    void openColorDialog(AppWindow* aw);

private:
    void drawFrameAnimation(double t);
    void logMenuChoice(const GuiObject* source, int itemId);
    void logPropertyChange(const GuiObject* source, const std::string& label, int row);
    void logTreeExpansion(const GuiObject* source, int itemId);

    std::unique_ptr<Gallery> mGallery;
    // What the cairo animation last painted: on which canvas, the box of its disc and line,
    // and the debug lines.
    unsigned long mAnimationCanvas = 0;
    SDL_Rect mAnimationBox{0, 0, 0, 0};
    std::string mAnimationLines[2];
};
