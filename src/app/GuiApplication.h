#pragma once

#include <string>

#include "dialogs/GuiDialog.h"
#include "engine/GuiDraw.h"
#include "engine/GuiEngine.h"

/// The application object of a program on quorvin. It does what every program needs: draws
/// and presents every window, passes input to the windows' controls, keeps a dialog modal and
/// drives it (Escape cancels, Return accepts, a button with id 1 accepts and one with id 0
/// cancels, other commands go to the dialog's onCommand), destroys a dialog's window once it
/// has closed, and hands the program what its controls report through one override,
/// onCommand. The first window it makes is the main window.
class GuiApplication : public GuiEngine {
public:
    /// Makes the engine with frames on demand, the first window made being the main window.
    GuiApplication();
    ~GuiApplication() override;

    /// Opens the main window, centred, whose root holds the program's controls; throws
    /// std::runtime_error when no window can be made (no display, no renderer).
    AppWindow* createMainWindow(const std::string& title, int w, int h,
                                Uint32 flags = SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE,
                                SDL_Color face = GUI_COLOR_FACE);
    /// The main window's root, or null before there is one.
    GuiWindow* mainRoot() const;

    /// Opens the program's windows (once; run() calls it when nothing did before). False, with
    /// the reason, when a window cannot be made (no display, no renderer).
    bool start(std::string& error);
    /// The main loop, after start() (called here if nothing did before; a failure is
    /// logged and ends the loop at once).
    void run() override;

    /// What a program overrides: opens its windows and makes its controls (here, not in its
    /// constructor, so that a program can check its call and its screenplay first).
    virtual void onStart();
    /// A control of one of its windows reported an action or a
    /// change (GUI_CMD_* with the control as ge.cmd.source); the controls of an open dialog
    /// report to their dialog instead.
    virtual void onCommand(AppWindow* aw, GuiEvent& ge);
    /// A dialog closed with this result; its window is destroyed after the call, so read its
    /// answer here.
    virtual void onDialogClosed(GuiDialog* dialog, ModalResult result);
    /// Once per frame and window, after its controls updated and before it is drawn:
    /// animation.
    virtual void onUpdate(AppWindow* aw, Uint32 now);
    /// A key pressed in a window while no dialog is open, before the focused control sees it;
    /// true keeps it from the control (shortcuts).
    virtual bool onKey(AppWindow* aw, const SDL_KeyboardEvent& key);

    void onFrame(AppWindow* aw) override;
    void onEvent(AppWindow* aw, GuiEvent& ge) override;

private:
    void driveDialog(AppWindow* aw, GuiEvent& ge);
    bool mStarted = false;
    bool trackFocus(const SDL_Event& e, bool reportOther);
};
