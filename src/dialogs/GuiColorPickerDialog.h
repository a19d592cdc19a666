#pragma once

#include <string>
#include <vector>

#include "dialogs/GuiDialog.h"

class GuiButton;
class GuiColorSwatch;
class GuiLabel;
class GuiSlider;
class GuiTextCtrl;

// Modal dialog that edits an RGBA colour: a slider and a value label per component, a
// hexadecimal field, 16 preset swatches and a preview over a checkerboard. The sliders are
// the source of the colour; the field follows them while it is not being edited and moves
// them whenever its text becomes a valid colour while it is. Swatches only select.
class GuiColorPickerDialog : public GuiDialog {
public:
    static constexpr int DEFAULT_WIDTH = 320;
    static constexpr int DEFAULT_HEIGHT = 310;

    GuiColorPickerDialog(AppWindow* aw, int id, int x, int y, int width, int height, SDL_Color color,
                         SDL_Color initialColor);

    // "#RRGGBBAA", upper case.
    static std::string formatHex(SDL_Color c);
    // An optional "#" and exactly 6 or 8 hexadecimal digits; 6 digits keep c's alpha. False
    // and c unchanged for anything else.
    static bool parseHex(const std::string& text, SDL_Color& c);
    static const std::vector<SDL_Color>& PresetPalette();

    bool wasAccepted() const { return mAccepted; }
    SDL_Color getSelectedColor() const { return mCurrentColor; }
    GuiSlider* getRedSlider() const { return mRSlider; }
    GuiSlider* getGreenSlider() const { return mGSlider; }
    GuiSlider* getBlueSlider() const { return mBSlider; }
    GuiSlider* getAlphaSlider() const { return mASlider; }
    GuiTextCtrl* getHexCtrl() const { return mHexCtrl; }
    GuiButton* getOkButton() const { return mOkButton; }
    GuiButton* getCancelButton() const { return mCancelButton; }
    int getPresetCount() const { return static_cast<int>(mSwatches.size()); }
    // Throw std::out_of_range for an index beyond the palette.
    SDL_Rect getPresetRect(int i) const;
    SDL_Color getPresetColor(int i) const;
    const SDL_Rect& getPreviewRect() const { return mPreviewRect; }

    void applyColorToSliders(SDL_Color c);
    // A hexadecimal colour from outside the field's typing (the field's value text): taken
    // for good; false, nothing changed, for a text that is no colour.
    bool setHex(const std::string& text);
    void updateValueLabels();

    const char* className() const override { return "GuiColorPickerDialog"; }
    void update(Uint32 now) override;
    void render(SDL_Renderer* renderer) override;
    void onAccept() override;
    void onCancel() override;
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

// Opens a modal colour dialog over the main window, titled caption, starting at color;
// returns at once (null without a main window). The answer arrives as GUI_CMD_MODAL_CLOSED;
// then wasAccepted() and getSelectedColor() tell it.
GuiColorPickerDialog* GuiColorBox(const std::string& caption, SDL_Color color);
