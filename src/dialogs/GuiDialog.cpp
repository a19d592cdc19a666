#include "dialogs/GuiDialog.h"

#include "engine/GuiEngine.h"

GuiDialog::GuiDialog(AppWindow* aw, int id, int x, int y, int w, int h, SDL_Color color)
    : GuiWindow(aw, id, x, y, w, h, color) {}

// The engine's plain dialog is made here, where GuiDialog is known: the engine is built
// below the dialogs and knows its dialog windows only as GuiWindow roots.
AppWindow* GuiEngine::createAppDialog(GuiEngine* ge, const std::string& title, int x, int y, int w, int h,
                                      Uint32 flags, SDL_Color color) {
    resolveDialogPosition(x, y, w, h);
    AppWindow* aw = createBareAppWindow(ge, title, x, y, w, h, flags);
    return finishDialog(aw, new GuiDialog(aw, -1, 0, 0, w, h, color), title, w, h);
}

void GuiDialog::onAccept() {
    if (mEngine) {
        mEngine->closeModal(this, static_cast<int>(ModalResult::Ok));
    }
}

void GuiDialog::onCancel() {
    if (mEngine) {
        mEngine->closeModal(this, static_cast<int>(ModalResult::Cancel));
    }
}

void GuiDialog::onCommand(GuiEvent&) {}

bool GuiDialog::onCloseRequest() {
    onCancel();
    return true;
}
