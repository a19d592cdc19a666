#pragma once

#include <cstdint>
#include <string>

#include "dialogs/GuiDialog.h"

class GuiButton;
class GuiTextCtrl;

/// Styles of the input dialog.
enum : std::int64_t {
    GUI_INPUT_NONE = 0,       ///< One line: Enter accepts.
    GUI_INPUT_MULTILINE = 1,  ///< A block: Enter starts a new line, only OK accepts.
};

/// Modal dialog that asks for one line or a block of text under a message. The owner reads
/// wasAccepted() and getValue() once GUI_CMD_MODAL_CLOSED has arrived.
class GuiInputDialog : public GuiDialog {
public:
    /// Layout in pixels: margin, message height, gap, field heights, button size.
    /// @{
    static constexpr int PADDING = 12;
    static constexpr int LABEL_HEIGHT = 20;
    static constexpr int GAP = 8;
    static constexpr int LINE_HEIGHT = 24;
    static constexpr int MULTILINE_HEIGHT = 120;
    static constexpr int BUTTON_WIDTH = 100;
    static constexpr int BUTTON_HEIGHT = 25;
    /// @}

    /// Makes the dialog's root, width by height pixels: message on a line above a field
    /// holding value (one line or a block after style), then OK and Cancel at the bottom
    /// right. GuiInputBox makes it at defaultWidth() by defaultHeight(style).
    GuiInputDialog(AppWindow* aw, int id, int x, int y, int width, int height, SDL_Color color,
                   const std::string& message, const std::string& value, std::int64_t style);

    /// Width of the dialog GuiInputBox opens, in pixels (420).
    static int defaultWidth() { return 420; }
    /// Height of the dialog GuiInputBox opens for style, in pixels: enough for the message,
    /// the field and the buttons.
    static int defaultHeight(std::int64_t style);

    /// True when the dialog was closed by OK (or Enter on one line); false while open and
    /// after a cancel.
    bool wasAccepted() const { return mAccepted; }
    /// The text of the field, UTF-8, as it stands now.
    std::string getValue() const;
    /// The field and the buttons, children owned by the dialog.
    /// @{
    GuiTextCtrl* getTextCtrl() const { return mTextCtrl; }
    GuiButton* getOkButton() const { return mOkButton; }
    GuiButton* getCancelButton() const { return mCancelButton; }
    /// @}

    const char* className() const override { return "GuiInputDialog"; }
    void handleEvent(GuiEvent& ge) override;
    /// Accepts and closes with ModalResult::Ok; but Enter in a block whose field has the
    /// focus starts a new line there instead.
    void onAccept() override;
    /// Closes with ModalResult::Cancel; wasAccepted() turns false.
    void onCancel() override;

private:
    std::int64_t mStyle;
    bool mAccepted = false;
    bool mInHandleEvent = false;
    GuiTextCtrl* mTextCtrl = nullptr;
    GuiButton* mOkButton = nullptr;
    GuiButton* mCancelButton = nullptr;
};

/// Opens a modal input dialog of its own window over the main window, titled caption, with
/// the field focused and the caret at the end of value; returns at once (null without a main
/// window). The answer arrives as GUI_CMD_MODAL_CLOSED.
GuiInputDialog* GuiInputBox(const std::string& message, const std::string& caption, const std::string& value,
                            std::int64_t style);
