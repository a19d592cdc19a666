#pragma once

#include <cstdint>
#include <string>

#include "dialogs/GuiDialog.h"

class GuiButton;
class GuiTextCtrl;

// Styles of the input dialog.
enum : std::int64_t {
    GUI_INPUT_NONE = 0,       // one line: Enter accepts
    GUI_INPUT_MULTILINE = 1,  // a block: Enter starts a new line, only OK accepts
};

// Modal dialog that asks for one line or a block of text under a message. The owner reads
// wasAccepted() and getValue() once GUI_CMD_MODAL_CLOSED has arrived.
class GuiInputDialog : public GuiDialog {
public:
    static constexpr int PADDING = 12;
    static constexpr int LABEL_HEIGHT = 20;
    static constexpr int GAP = 8;
    static constexpr int LINE_HEIGHT = 24;
    static constexpr int MULTILINE_HEIGHT = 120;
    static constexpr int BUTTON_WIDTH = 100;
    static constexpr int BUTTON_HEIGHT = 25;

    GuiInputDialog(AppWindow* aw, int id, int x, int y, int width, int height, SDL_Color color,
                   const std::string& message, const std::string& value, std::int64_t style);

    static int defaultWidth() { return 420; }
    static int defaultHeight(std::int64_t style);

    bool wasAccepted() const { return mAccepted; }
    std::string getValue() const;
    GuiTextCtrl* getTextCtrl() const { return mTextCtrl; }
    GuiButton* getOkButton() const { return mOkButton; }
    GuiButton* getCancelButton() const { return mCancelButton; }

    const char* className() const override { return "GuiInputDialog"; }
    void handleEvent(GuiEvent& ge) override;
    void onAccept() override;
    void onCancel() override;

private:
    std::int64_t mStyle;
    bool mAccepted = false;
    bool mInHandleEvent = false;
    GuiTextCtrl* mTextCtrl = nullptr;
    GuiButton* mOkButton = nullptr;
    GuiButton* mCancelButton = nullptr;
};

// Opens a modal input dialog of its own window over the main window, titled caption, with
// the field focused and the caret at the end of value; returns at once (null without a main
// window). The answer arrives as GUI_CMD_MODAL_CLOSED.
GuiInputDialog* GuiInputBox(const std::string& message, const std::string& caption, const std::string& value,
                            std::int64_t style);
