/*
 * Implements a modal dialog for picking an RGBA colour with four 0 to 255 sliders, a hexadecimal
 * field and a palette of preset swatches, and shows a preview over a checkerboard. The sliders
 * hold the colour. Each update reads them into mCurrentColor, then either applies the focused
 * field's edited text to the sliders or rewrites the unfocused field in canonical #RRGGBBAA form.
 * mLastSyncedHex remembers the last text exchanged between field and colour, so a typed text is
 * applied only when it changes. Swatches and set calls from outside move the sliders directly, and
 * OK and Cancel record mAccepted before the base dialog handles the close.
 */
#include "dialogs/GuiColorPickerDialog.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <stdexcept>

#include "controls/GuiButton.h"
#include "controls/GuiLabel.h"
#include "controls/GuiSlider.h"
#include "dialogs/GuiColorHexField.h"
#include "dialogs/GuiColorSwatch.h"
#include "dialogs/GuiOpenModalDialog.h"
#include "engine/GuiDraw.h"
#include "engine/GuiEngine.h"
#include "i18n/GuiTranslation.h"
#include "text/GuiTextCtrl.h"

namespace {

constexpr SDL_Color SLIDER_BACKGROUND{220, 220, 220, 255};
constexpr SDL_Color SLIDER_FILL{100, 150, 220, 255};
constexpr SDL_Color SLIDER_KNOB{60, 60, 60, 255};
constexpr int FIRST_ROW_Y = 62;
constexpr int ROW_STEP = 30;
constexpr int SWATCH_SIZE = 20;
constexpr int SWATCH_STEP = 24;
constexpr int SWATCHES_Y = 182;
constexpr int CHECKER_CELL = 8;

// Gives the value of one hexadecimal digit in either case, or -1 for any other character, which
// parseHex treats as failure.
int hexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

// Rounds to the nearest integer; the sliders are built with the range 0 to 255, so the result fits
// a byte.
Uint8 sliderByte(const GuiSlider* slider) {
    return static_cast<Uint8>(std::lround(slider->getValue()));
}

}  // namespace

// ---------------------------------------------------------------------------------------
// Hexadecimal form and palette

std::string GuiColorPickerDialog::formatHex(SDL_Color c) {
    // A '#', eight hex digits and the terminator need ten bytes; {255, 128, 0, 255} gives
    // #FF8000FF.
    char text[10];
    std::snprintf(text, sizeof text, "#%02X%02X%02X%02X", c.r, c.g, c.b, c.a);
    return text;
}

bool GuiColorPickerDialog::parseHex(const std::string& text, SDL_Color& c) {
    // The leading '#' is optional and digits counts what follows it: "#ff8000" gives 6, and "" or
    // "#" gives 0, which fails.
    const std::size_t start = !text.empty() && text[0] == '#' ? 1 : 0;
    const std::size_t digits = text.size() - start;
    if (digits != 6 && digits != 8) {
        return false;
    }
    // Six digits leave alpha at the caller's value, so "#102030" read into a colour with alpha 77
    // gives {16, 32, 48, 77}.
    Uint8 bytes[4] = {0, 0, 0, c.a};
    // i steps over digit pairs; because the count is even, start + i + 1 stays inside the text.
    for (std::size_t i = 0; i < digits; i += 2) {
        const int high = hexDigit(text[start + i]);
        const int low = hexDigit(text[start + i + 1]);
        if (high < 0 || low < 0) {
            return false;
        }
        bytes[i / 2] = static_cast<Uint8>(high * 16 + low);
    }
    // c is written only after every pair has parsed, so a bad digit leaves the caller's colour
    // untouched.
    c = SDL_Color{bytes[0], bytes[1], bytes[2], bytes[3]};
    return true;
}

const std::vector<SDL_Color>& GuiColorPickerDialog::PresetPalette() {
    // Sixteen opaque colours, built once on first use; swatch i shows entry i.
    static const std::vector<SDL_Color> palette = {
        {0, 0, 0, 255},       {255, 255, 255, 255}, {220, 40, 40, 255},  {40, 180, 60, 255},
        {40, 90, 220, 255},   {230, 210, 40, 255},  {40, 200, 200, 255}, {200, 50, 180, 255},
        {128, 128, 128, 255}, {230, 140, 30, 255},  {130, 60, 170, 255}, {120, 80, 40, 255},
        {235, 160, 190, 255}, {200, 200, 200, 255}, {70, 70, 70, 255},   {30, 40, 90, 255},
    };
    return palette;
}

// ---------------------------------------------------------------------------------------
// Layout

GuiColorPickerDialog::GuiColorPickerDialog(AppWindow* aw, int id, int x, int y, int width, int height,
                                           SDL_Color color, SDL_Color initialColor)
    : GuiDialog(aw, id, x, y, width, height, color), mCurrentColor(initialColor) {
    addChild(new GuiLabel(this, -1, 88, 10, 30, 22, GUI_COLOR_BLACK, GuiTr("Hex:"), GuiDefaultFont, 0));
    auto* hexField = addChild(new GuiColorHexField(this, -1, 122, 10, width - 132, 22, GUI_COLOR_WHITE,
                                                   GuiDefaultFace, GUI_TEXTCTRL_NONE));
    // Value text set from outside goes through setHex, so it either becomes the colour or is
    // refused with false.
    hexField->mOnSetValue = [this](const std::string& text) { return setHex(text); };
    mHexCtrl = hexField;

    // rowY is advanced before each later call, so the rows land at 62, 92, 122 and 152, above the
    // swatches at 182.
    int rowY = FIRST_ROW_Y;
    mRSlider = addComponentRow(rowY, "R", initialColor.r, mRValueLabel);
    mGSlider = addComponentRow(rowY += ROW_STEP, "G", initialColor.g, mGValueLabel);
    mBSlider = addComponentRow(rowY += ROW_STEP, "B", initialColor.b, mBValueLabel);
    mASlider = addComponentRow(rowY += ROW_STEP, "A", initialColor.a, mAValueLabel);

    int sx = 10;
    int sy = SWATCHES_Y;
    const std::vector<SDL_Color>& palette = PresetPalette();
    for (std::size_t i = 0; i < palette.size(); ++i) {
        // Wraps when the swatch's right edge would reach the 10-pixel right margin; for a width of
        // 200, x runs 10, 34, ... 154, and the eighth swatch at 178 wraps, giving seven per row.
        if (sx + SWATCH_SIZE - 1 >= width - 10) {
            sx = 10;
            sy += SWATCH_STEP;
        }
        // The swatch id is its palette index, and the name gives each swatch a distinct one such
        // as swatch3.
        mSwatches.push_back(addChild(
            new GuiColorSwatch(this, static_cast<int>(i), sx, sy, SWATCH_SIZE, SWATCH_SIZE, palette[i])));
        mSwatches.back()->setName("swatch" + std::to_string(i));
        sx += SWATCH_STEP;
    }

    mOkButton = addChild(new GuiButton(this, 1, width - 218, height - 35, 100, 25, GUI_COLOR_FACE,
                                       GuiTr("OK"), GuiDefaultFont, 0));
    mCancelButton = addChild(new GuiButton(this, 0, width - 110, height - 35, 100, 25, GUI_COLOR_FACE,
                                           GuiTr("Cancel"), GuiDefaultFont, 0));

    mHexCtrl->setName("hex");
    mRSlider->setName("red");
    mGSlider->setName("green");
    mBSlider->setName("blue");
    mASlider->setName("alpha");
    mOkButton->setName("ok");
    mCancelButton->setName("cancel");

    // The field starts in canonical form and mLastSyncedHex matches it, so the first update finds
    // no edit to apply.
    mLastSyncedHex = formatHex(initialColor);
    mHexCtrl->setText(mLastSyncedHex);
    updateValueLabels();
}

GuiSlider* GuiColorPickerDialog::addComponentRow(int y, const char* letter, Uint8 value,
                                                 GuiLabel*& valueLabel) {
    addChild(new GuiLabel(this, -1, 10, y, 16, 22, GUI_COLOR_BLACK, letter, GuiDefaultFont, 0));
    // The slider fills the space between the letter at x 10 and the value label at mWidth - 44,
    // ending at mWidth - 48.
    auto* slider = addChild(new GuiSlider(this, -1, 30, y, mWidth - 78, 22, SLIDER_BACKGROUND, SLIDER_FILL,
                                          SLIDER_KNOB, 0, 255, value, GUI_SLIDER_HORIZONTAL));
    valueLabel = addChild(new GuiLabel(this, -1, mWidth - 44, y, 34, 22, GUI_COLOR_BLACK,
                                       std::to_string(value), GuiDefaultFont, 0));
    return slider;
}

SDL_Rect GuiColorPickerDialog::getPresetRect(int i) const {
    // at() throws std::out_of_range for an index outside the palette, as getPresetColor does.
    return mSwatches.at(static_cast<std::size_t>(i))->rect();
}

SDL_Color GuiColorPickerDialog::getPresetColor(int i) const {
    return PresetPalette().at(static_cast<std::size_t>(i));
}

// ---------------------------------------------------------------------------------------
// Keeping sliders, field and labels in step

void GuiColorPickerDialog::applyColorToSliders(SDL_Color c) {
    // Only the sliders change here; mCurrentColor follows at the next update unless the caller
    // sets it itself, as setHex does.
    mRSlider->setValue(c.r);
    mGSlider->setValue(c.g);
    mBSlider->setValue(c.b);
    mASlider->setValue(c.a);
}

bool GuiColorPickerDialog::setHex(const std::string& text) {
    // Starting from the current colour lets six-digit text keep the current alpha.
    SDL_Color parsed = mCurrentColor;
    if (!parseHex(text, parsed)) {
        return false;
    }
    // The sliders are where the colour lives; the field shows its canonical form at once, so
    // the next update finds nothing to take back.
    applyColorToSliders(parsed);
    mCurrentColor = parsed;
    mLastSyncedHex = formatHex(parsed);
    mHexCtrl->setText(mLastSyncedHex);
    updateValueLabels();
    invalidate();
    return true;
}

void GuiColorPickerDialog::updateValueLabels() {
    const struct {
        GuiLabel* label;
        Uint8 value;
    } rows[] = {{mRValueLabel, mCurrentColor.r},
                {mGValueLabel, mCurrentColor.g},
                {mBValueLabel, mCurrentColor.b},
                {mAValueLabel, mCurrentColor.a}};
    for (const auto& row : rows) {
        const std::string text = std::to_string(row.value);
        // A label is written only when its text changes, so an unchanged colour rewrites nothing
        // each frame.
        if (row.label->mLabel != text) {
            row.label->setValueText(text);
        }
    }
}

void GuiColorPickerDialog::update(Uint32 now) {
    // The base update runs first, then the colour is read back from the sliders, so drags, swatch
    // clicks and applyColorToSliders all take effect here.
    GuiDialog::update(now);
    const SDL_Color before = mCurrentColor;
    mCurrentColor =
        SDL_Color{sliderByte(mRSlider), sliderByte(mGSlider), sliderByte(mBSlider), sliderByte(mASlider)};
    const std::string& text = mHexCtrl->text();
    // While the user edits, each changed text that parses moves the sliders; text that doesn't
    // parse leaves the colour as it is but is still remembered, so it is not tried again until it
    // changes.
    if (mHexCtrl->mHasFocus) {
        if (text != mLastSyncedHex) {
            SDL_Color parsed = mCurrentColor;
            if (parseHex(text, parsed)) {
                applyColorToSliders(parsed);
                mCurrentColor = parsed;
            }
            mLastSyncedHex = text;
        }
    } else {
        // Without focus the field always shows the canonical form; a typed "ff0000" with alpha 255
        // becomes #FF0000FF once focus leaves.
        const std::string hex = formatHex(mCurrentColor);
        if (text != hex) {
            mHexCtrl->setText(hex);
        }
        mLastSyncedHex = hex;
    }
    updateValueLabels();
    // Redraws only when a component changed, so an idle dialog invalidates nothing.
    if (before.r != mCurrentColor.r || before.g != mCurrentColor.g || before.b != mCurrentColor.b ||
        before.a != mCurrentColor.a) {
        invalidate();
    }
}

// ---------------------------------------------------------------------------------------
// Drawing

void GuiColorPickerDialog::render(SDL_Renderer* renderer) {
    GuiDialog::render(renderer);
    // Drawn after the base dialog, so the preview lies over its background.
    renderPreview(renderer);
}

// The colour over a checkerboard of 8-pixel cells, so that its transparency shows.
void GuiColorPickerDialog::renderPreview(SDL_Renderer* renderer) {
    const SDL_Rect& p = mPreviewRect;
    // Blending is off for the opaque checker cells and on for the colour, and the renderer's
    // previous mode is restored afterwards.
    SDL_BlendMode saved = SDL_BLENDMODE_NONE;
    SDL_GetRenderDrawBlendMode(renderer, &saved);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    for (int row = 0; row * CHECKER_CELL < p.h; ++row) {
        for (int col = 0; col * CHECKER_CELL < p.w; ++col) {
            // Neighbouring cells alternate between grey 200 and white 255.
            const Uint8 grey = (col + row) % 2 == 0 ? 200 : 255;
            // The last column and row are clipped to the rect: with p.w 50, the seventh cell is 2
            // pixels wide.
            const SDL_Rect cell{p.x + col * CHECKER_CELL, p.y + row * CHECKER_CELL,
                                std::min(CHECKER_CELL, p.w - col * CHECKER_CELL),
                                std::min(CHECKER_CELL, p.h - row * CHECKER_CELL)};
            GuiFillRect(renderer, SDL_Color{grey, grey, grey, 255}, cell);
        }
    }
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    GuiFillRect(renderer, mCurrentColor, p);
    SDL_SetRenderDrawBlendMode(renderer, saved);
    GuiDrawRect(renderer, GuiColorSwatch::FRAME_COLOR, p);
}

// ---------------------------------------------------------------------------------------
// Closing and swatches

void GuiColorPickerDialog::onAccept() {
    // mAccepted is set before the base handles the close, so the result is already recorded when
    // it runs.
    mAccepted = true;
    GuiDialog::onAccept();
}

void GuiColorPickerDialog::onCancel() {
    mAccepted = false;
    GuiDialog::onCancel();
}

// A swatch moves the sliders; the colour follows at the next update.
void GuiColorPickerDialog::onCommand(GuiEvent& ge) {
    // Only button commands are looked at; commands from OK, Cancel or other children match no
    // swatch and are ignored.
    if (ge.type != GE_Command || ge.cmd.cmd_id != GUI_CMD_BUTTON) {
        return;
    }
    for (GuiColorSwatch* swatch : mSwatches) {
        if (ge.cmd.source == swatch) {
            applyColorToSliders(swatch->mColor);
            return;
        }
    }
}

// Opens the picker modally at its default size, handing on the caption and colour.
GuiColorPickerDialog* GuiColorBox(const std::string& caption, SDL_Color color) {
    return GuiOpenModalDialog<GuiColorPickerDialog>(caption, GuiColorPickerDialog::DEFAULT_WIDTH,
                                                    GuiColorPickerDialog::DEFAULT_HEIGHT, color);
}
