#include "dialogs/GuiDialog.h"

#include "engine/GuiEngine.h"

GuiDialog::GuiDialog(AppWindow* aw, int id, int x, int y, int w, int h, SDL_Color color)
    : GuiWindow(aw, id, x, y, w, h, color) {}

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
