#pragma once

#include <string>
#include <utility>

#include "engine/AppWindow.h"
#include "engine/GuiEngine.h"

/// Makes a dialog of type T, constructed with extra after the usual arguments, in a window of
/// its own, w by h pixels, centred over the main window, titled caption, and opens it
/// modally. Returns at once with the dialog (null without a main window or when its window
/// cannot be made); the answer arrives as GUI_CMD_MODAL_CLOSED.
template <class T, class... Extra>
T* GuiOpenModalDialog(const std::string& caption, int w, int h, Extra&&... extra) {
    if (!MainAppWindow || !MainAppWindow->gui_engine) {
        return nullptr;
    }
    GuiEngine* engine = MainAppWindow->gui_engine;
    AppWindow* aw = engine->createAppDialogAs<T>(engine, caption, SDL_WINDOWPOS_CENTERED,
                                                 SDL_WINDOWPOS_CENTERED, w, h, std::forward<Extra>(extra)...);
    if (!aw) {
        return nullptr;
    }
    auto* dialog = static_cast<T*>(aw->main_window);
    engine->openModal(dialog);
    return dialog;
}
