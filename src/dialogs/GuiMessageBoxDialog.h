#pragma once

#include "dialogs/GuiDialog.h"

// Root window of a message box: a wrapped message, an optional drawn icon and a row of buttons
// with a default (Enter) and an Escape result. Built by GuiMessageBox; the result reaches the
// application as GUI_CMD_MODAL_CLOSED.
class GuiMessageBoxDialog : public GuiDialog {
public:
    static constexpr int ICON_SIZE = 32;

    GuiMessageBoxDialog(AppWindow* aw, int id, int x, int y, int w, int h, SDL_Color color, long style);
    ~GuiMessageBoxDialog() override;

    const char* className() const override { return "GuiMessageBoxDialog"; }
    void render(SDL_Renderer* renderer) override;
    void handleEvent(GuiEvent& ge) override;
    void onAccept() override;
    void onCancel() override;
    void onCommand(GuiEvent& ge) override;

    ModalResult getResult() const { return mResult; }
    ModalResult getDefaultResult() const { return mDefaultResult; }
    ModalResult getEscapeResult() const { return mEscapeResult; }
    GuiObject* getDefaultButton() const { return mDefaultButton; }
    void setDefaultButton(GuiObject* button, ModalResult result, bool mark);
    void setEscapeResult(ModalResult result) { mEscapeResult = result; }
    void closeWith(ModalResult r);

    long mStyle;
    ModalResult mResult = ModalResult::None;
    ModalResult mDefaultResult = ModalResult::Ok;
    ModalResult mEscapeResult = ModalResult::Cancel;
    GuiObject* mDefaultButton = nullptr;
    bool mMarkDefault = false;
    bool mInHandleEvent = false;
    SDL_Texture* mIconTexture = nullptr;

private:
    void renderDefaultFrame(SDL_Renderer* renderer);
};
