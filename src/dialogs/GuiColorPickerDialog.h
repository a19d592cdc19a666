#pragma once

#include <string>
#include <vector>

#include "dialogs/GuiDialog.h"

class GuiButton;
class GuiColorSwatch;
class GuiLabel;
class GuiSlider;
class GuiTextCtrl;

/// Modal dialog that edits an RGBA colour: a slider and a value label per component, a
/// hexadecimal field, 16 preset swatches and a preview over a checkerboard. The sliders are
/// the source of the colour; the field follows them while it is not being edited and moves
/// them whenever its text becomes a valid colour while it is. Swatches only select. The owner
/// reads wasAccepted() and getSelectedColor() once GUI_CMD_MODAL_CLOSED has arrived.
class GuiColorPickerDialog : public GuiDialog {
public:
    /// Width and height in pixels of the dialog GuiColorBox opens.
    /// @{
    static constexpr int DEFAULT_WIDTH = 320;
    static constexpr int DEFAULT_HEIGHT = 310;
    /// @}

    /// Makes the dialog's root, width by height pixels, showing initialColor.
    GuiColorPickerDialog(AppWindow* aw, int id, int x, int y, int width, int height, SDL_Color color,
                         SDL_Color initialColor);

    /// c as "#RRGGBBAA", upper case.
    static std::string formatHex(SDL_Color c);
    /// Reads text into c: an optional "#" and exactly 6 or 8 hexadecimal digits (either
    /// case); 6 digits keep c's alpha. False and c unchanged for anything else.
    static bool parseHex(const std::string& text, SDL_Color& c);
    /// The 16 opaque preset colours the swatches show, in their order.
    static const std::vector<SDL_Color>& PresetPalette();

    /// True when the dialog was closed by OK; false while open and after a cancel.
    bool wasAccepted() const { return mAccepted; }
    /// The colour the sliders stand at (as of the last update).
    SDL_Color getSelectedColor() const { return mCurrentColor; }
    /// The dialog's controls, children owned by it: a slider (0 to 255) per component,
    /// the hexadecimal field, OK and Cancel.
    /// @{
    GuiSlider* getRedSlider() const { return mRSlider; }
    GuiSlider* getGreenSlider() const { return mGSlider; }
    GuiSlider* getBlueSlider() const { return mBSlider; }
    GuiSlider* getAlphaSlider() const { return mASlider; }
    GuiTextCtrl* getHexCtrl() const { return mHexCtrl; }
    GuiButton* getOkButton() const { return mOkButton; }
    GuiButton* getCancelButton() const { return mCancelButton; }
    /// @}
    /// Number of preset swatches.
    int getPresetCount() const { return static_cast<int>(mSwatches.size()); }
    /// The rectangle of swatch i in the window, in pixels. Throws std::out_of_range for an
    /// index beyond the palette.
    SDL_Rect getPresetRect(int i) const;
    /// The colour of swatch i. Throws std::out_of_range for an index beyond the palette.
    SDL_Color getPresetColor(int i) const;
    /// The rectangle of the preview in the window, in pixels.
    const SDL_Rect& getPreviewRect() const { return mPreviewRect; }

    /// Moves the four sliders to c; the colour, the field and the labels follow at the next
    /// update.
    void applyColorToSliders(SDL_Color c);
    /// Takes a hexadecimal colour given from outside the field's typing (the field's value
    /// text set by a program or screenplay) for good: sliders, colour, field and labels show
    /// it at once. False, nothing changed, for a text that is no colour (see parseHex()).
    bool setHex(const std::string& text);
    /// Shows the current colour's components in the value labels beside the sliders.
    void updateValueLabels();

    const char* className() const override { return "GuiColorPickerDialog"; }
    /// Takes the colour from the sliders, or from the field while it has the focus and its
    /// text is a valid colour; keeps the field and labels in step.
    void update(Uint32 now) override;
    /// Draws the window, then the preview of the colour over a checkerboard.
    void render(SDL_Renderer* renderer) override;
    /// Closes with ModalResult::Ok; wasAccepted() turns true.
    void onAccept() override;
    /// Closes with ModalResult::Cancel; wasAccepted() turns false.
    void onCancel() override;
    /// A click on a swatch moves the sliders to its colour.
    void onCommand(GuiEvent& ge) override;

private:
    GuiSlider* addComponentRow(int y, const char* letter, Uint8 value, GuiLabel*& valueLabel);
    void renderPreview(SDL_Renderer* renderer);

    SDL_Color mCurrentColor;
    bool mAccepted = false;
    std::string mLastSyncedHex;
    GuiSlider* mRSlider = nullptr;
    GuiSlider* mGSlider = nullptr;
    GuiSlider* mBSlider = nullptr;
    GuiSlider* mASlider = nullptr;
    GuiLabel* mRValueLabel = nullptr;
    GuiLabel* mGValueLabel = nullptr;
    GuiLabel* mBValueLabel = nullptr;
    GuiLabel* mAValueLabel = nullptr;
    GuiTextCtrl* mHexCtrl = nullptr;
    GuiButton* mOkButton = nullptr;
    GuiButton* mCancelButton = nullptr;
    SDL_Rect mPreviewRect{10, 10, 70, 44};
    std::vector<GuiColorSwatch*> mSwatches;
};

/// Opens a modal colour dialog over the main window, titled caption, starting at color;
/// returns at once (null without a main window). The answer arrives as GUI_CMD_MODAL_CLOSED;
/// then wasAccepted() and getSelectedColor() tell it.
GuiColorPickerDialog* GuiColorBox(const std::string& caption, SDL_Color color);
