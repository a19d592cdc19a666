/*
 * Runs a program's windows on top of GuiEngine: start() calls the program's onStart once, and
 * run() then enters the engine loop, which calls onFrame and onEvent for each window. onEvent
 * routes in a fixed order: first the notice that a dialog closed, then all input to the modal
 * dialog while one is open, then commands to onCommand, and last raw input through trackFocus and
 * onKey to the window's controls. driveDialog and trackFocus share the engine's m_modal,
 * m_activeId and mEngineFocus.
 */
#include "app/GuiApplication.h"

#include <stdexcept>

#include "controls/GuiButton.h"
#include "engine/GuiClock.h"
#include "engine/GuiWindow.h"
#include "zentak/zkDebug.h"

// A program draws when something changed and otherwise sleeps until the next event or the
// next time a control asked for.
GuiApplication::GuiApplication() {
    setFirstWindowIsMain(true);
    setFramesOnDemand(true);
}

GuiApplication::~GuiApplication() = default;

AppWindow* GuiApplication::createMainWindow(const std::string& title, int w, int h, Uint32 flags,
                                            SDL_Color face) {
    return createAppWindow(this, title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags, face);
}

GuiWindow* GuiApplication::mainRoot() const {
    return MainAppWindow ? MainAppWindow->main_window : nullptr;
}

bool GuiApplication::start(std::string& error) {
    // mStarted is set before onStart runs, so a second call returns true even if the first one
    // failed or threw.
    if (mStarted) {
        return true;
    }
    mStarted = true;
    try {
        // Only std::runtime_error is caught, and its text becomes the error; any other exception
        // propagates out of start.
        onStart();
    } catch (const std::runtime_error& e) {
        error = e.what();
        return false;
    }
    // An onStart that returns without making a main window counts as a failure, with SDL's last
    // error as the reason.
    if (!MainAppWindow) {
        error = SDL_GetError();
        return false;
    }
    return true;
}

void GuiApplication::run() {
    std::string error;
    if (!start(error)) {
        SDL_Log("Fenster konnte nicht angelegt werden: %s", error.c_str());
        return;
    }
    GuiEngine::run();
}

void GuiApplication::onStart() {}

void GuiApplication::onCommand(AppWindow*, GuiEvent&) {}

void GuiApplication::onDialogClosed(GuiDialog*, ModalResult) {}

void GuiApplication::onUpdate(AppWindow*, Uint32) {}

bool GuiApplication::onKey(AppWindow*, const SDL_KeyboardEvent&) {
    return false;
}

void GuiApplication::onFrame(AppWindow* aw) {
    // One timestamp serves both the controls' update and onUpdate, so both see the same time.
    const Uint32 now = GuiClock::now();
    aw->main_window->update(now);
    onUpdate(aw, now);
    aw->main_window->render(aw->renderer);
    SDL_RenderPresent(aw->renderer);
}

void GuiApplication::onEvent(AppWindow* aw, GuiEvent& ge) {
    // This is tested before the modal check, so the result is reported even while a dialog is
    // modal. source_id carries the ModalResult, and the window is destroyed only after
    // onDialogClosed returns.
    if (ge.type == GE_Command && ge.cmd.cmd_id == GUI_CMD_MODAL_CLOSED) {
        onDialogClosed(dynamic_cast<GuiDialog*>(ge.cmd.source), static_cast<ModalResult>(ge.cmd.source_id));
        requestDestroy(ge.window_id);
        return;
    }
    if (m_modal) {
        driveDialog(aw, ge);
        return;
    }
    if (ge.type == GE_Command) {
        onCommand(aw, ge);
        return;
    }
    const SDL_Event& e = *ge.raw;
    // False means a window close request, which goes no further.
    if (!trackFocus(e, true)) {
        return;
    }
    // A true result from onKey keeps the key press from the window's controls.
    if (e.type == SDL_KEYDOWN && onKey(aw, e.key)) {
        return;
    }
    aw->main_window->handleEvent(ge);
}

// A button of a dialog accepts or cancels it by its id; other controls' commands do not.
// Every GuiButton counts, picture buttons included; toggle-like ones never send commands.
static bool isPushButton(const GuiObject* source) {
    return dynamic_cast<const GuiButton*>(source) != nullptr;
}

// Input reaches only the modal dialog, where Escape and Return cancel and accept it.
void GuiApplication::driveDialog(AppWindow* aw, GuiEvent& ge) {
    // While a dialog is modal, close requests for any window are dropped.
    if (ge.type == GE_RawSDL) {
        const SDL_Event& e = *ge.raw;
        if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_CLOSE) {
            return;
        }
        trackFocus(e, false);
    }
    auto* dialog = dynamic_cast<GuiDialog*>(aw->main_window);
    if (!dialog) {
        return;
    }
    if (ge.type == GE_RawSDL) {
        // Raw input for any window other than the modal dialog's is ignored, after its focus has
        // been tracked.
        if (dialog != m_modal) {
            return;
        }
        const SDL_Event& e = *ge.raw;
        if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_ESCAPE) {
            dialog->onCancel();
            return;
        }
        if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_RETURN) {
            dialog->onAccept();
            return;
        }
        ZK_INFO("onEvent: window-id:%d", static_cast<int>(ge.window_id));
        dialog->handleEvent(ge);
        return;
    }
    // A button with id 1 accepts and one with id 0 cancels. Any other command, including a button
    // with another id, goes to the dialog's onCommand.
    if (ge.cmd.cmd_id == GUI_CMD_BUTTON && isPushButton(ge.cmd.source) && ge.cmd.source_id == 1) {
        dialog->onAccept();
    } else if (ge.cmd.cmd_id == GUI_CMD_BUTTON && isPushButton(ge.cmd.source) && ge.cmd.source_id == 0) {
        dialog->onCancel();
    } else {
        dialog->onCommand(ge);
    }
}

// Which of the program's windows has the keyboard: the caret shows only while one has.
// False for a close request, which the engine has answered already.
bool GuiApplication::trackFocus(const SDL_Event& e, bool reportOther) {
    if (e.type == SDL_WINDOWEVENT) {
        switch (e.window.event) {
            case SDL_WINDOWEVENT_CLOSE:
                return false;
            case SDL_WINDOWEVENT_FOCUS_GAINED:
                m_activeId = e.window.windowID;
                mEngineFocus = true;
                ZK_INFO("Gained focus");
                break;
            case SDL_WINDOWEVENT_FOCUS_LOST:
                // A focus loss from a window other than the active one changes nothing, so a late
                // loss does not clear focus that another window has already gained.
                if (e.window.windowID == m_activeId) {
                    m_activeId = 0;
                    mEngineFocus = false;
                    ZK_INFO("Lost focus");
                }
                break;
            default:
                if (reportOther) {
                    ZK_INFO("SDL_WINDOWEVENT");
                }
                break;
        }
    } else if (e.type == SDL_MOUSEBUTTONDOWN) {
        // A click makes its window the active one but leaves mEngineFocus unchanged.
        m_activeId = e.button.windowID;
    }
    return true;
}
