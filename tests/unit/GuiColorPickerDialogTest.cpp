// The colour picker: its layout, the hexadecimal form in both directions, sliders, swatches
// and the preview, driven through the demonstration's event handling.

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>

#include "DialogTestSupport.h"
#include "controls/GuiButton.h"
#include "controls/GuiSlider.h"
#include "dialogs/GuiColorPickerDialog.h"
#include "text/GuiTextCtrl.h"

using namespace testing_support;

namespace {

// Compares all four channels, alpha included.
bool sameRgba(SDL_Color a, SDL_Color b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

// Formats through the dialog's own formatter so that failures print readable hex text.
std::string rgba(SDL_Color c) {
    return GuiColorPickerDialog::formatHex(c);
}

TEST(ColorPickerHex, ParsingTable) {
    // Start values that no case produces, so any change made by a failed parse would show.
    const SDL_Color start{1, 2, 3, 4};
    const struct {
        const char* text;
        std::optional<SDL_Color> result;  // nullopt: not a colour, start unchanged
    } cases[] = {
        {"#FF000080", SDL_Color{255, 0, 0, 128}},
        {"ff000080", SDL_Color{255, 0, 0, 128}},
        {"#a0B1c2", SDL_Color{160, 177, 194, 4}},  // six digits keep the alpha
        {"A0B1C2", SDL_Color{160, 177, 194, 4}},
        {"#00000000", SDL_Color{0, 0, 0, 0}},
        {"", std::nullopt},
        {"#", std::nullopt},
        {"#FF00", std::nullopt},
        {"#FF00008", std::nullopt},
        {"#FF0000800", std::nullopt},
        {"##FF0000", std::nullopt},
        {"#GG0000", std::nullopt},
        {" #FF0000", std::nullopt},
        {"#FF0000 ", std::nullopt},
        {"0x FF00", std::nullopt},
        {"#\xC3\xA4\xC3\xA4\xC3\xA4", std::nullopt},
    };
    // Each case parses into a fresh copy of start.
    for (const auto& c : cases) {
        SDL_Color color = start;
        EXPECT_EQ(GuiColorPickerDialog::parseHex(c.text, color), c.result.has_value()) << c.text;
        // On failure the colour must still equal start. With six digits the alpha stays 4.
        EXPECT_EQ(rgba(color), rgba(c.result.value_or(start))) << c.text;
    }
    // The output is upper-case and always has eight digits: 40, 90, 220 and 255 become 28, 5A, DC
    // and FF.
    EXPECT_EQ(rgba(SDL_Color{40, 90, 220, 255}), "#285ADCFF");
}

class ColorPickerTest : public DialogHostTest {
protected:
    void SetUp() override {
        DialogHostTest::SetUp();
        // Records the result and colour of the picker as it closes. Other commands are ignored.
        recorder.onCommand = [this](const GuiEvent& ge) {
            if (ge.cmd.cmd_id == GUI_CMD_MODAL_CLOSED) {
                if (auto* d = dynamic_cast<GuiColorPickerDialog*>(ge.cmd.source)) {
                    closedAccepted = d->wasAccepted();
                    closedColor = d->getSelectedColor();
                }
            }
        };
        // The demonstration's own opener: 320 x 310, starting with (40, 90, 220, 255).
        GuiColorBox("Farbe wählen", SDL_Color{40, 90, 220, 255});
        // Fetches the modal dialog the opener just showed.
        picker = modal<GuiColorPickerDialog>();
        ASSERT_NE(picker, nullptr);
        // The picker has its own window, and all events and frames go to it.
        aw = picker->mAppWindow;
    }
    // One frame of the loop for the dialog's window.
    void frame() { demo->onFrame(aw); }
    void focusHex() { clickNamed(aw, "hex"); }
    void clickSwatch(int i) {
        // Clicks the centre of the swatch rectangle.
        const SDL_Rect r = picker->getPresetRect(i);
        click(aw->id, r.x + r.w / 2, r.y + r.h / 2);
    }
    SDL_Color sliders() const {
        // static_cast to Uint8 drops any fraction of the slider value.
        auto byte = [](GuiSlider* s) { return static_cast<Uint8>(s->getValue()); };
        return SDL_Color{byte(picker->getRedSlider()), byte(picker->getGreenSlider()),
                         byte(picker->getBlueSlider()), byte(picker->getAlphaSlider())};
    }
    // The colour once the field holds this text and a frame has passed.
    std::string afterTyping(const std::string& hexText) {
        // setText replaces the field's contents without key events. The following frame applies
        // the text.
        picker->getHexCtrl()->setText(hexText);
        frame();
        return rgba(picker->getSelectedColor());
    }

    GuiColorPickerDialog* picker = nullptr;
    AppWindow* aw = nullptr;
    std::optional<bool> closedAccepted;
    SDL_Color closedColor{};
};

TEST_F(ColorPickerTest, LayoutOfA320By310Picker) {
    EXPECT_EQ(aw->title, "Farbe wählen");
    EXPECT_EQ(aw->w, 320);
    EXPECT_EQ(aw->h, 310);
    ASSERT_EQ(picker->getPresetCount(), 16);
    for (int i = 0; i < 16; ++i) {
        const SDL_Rect r = picker->getPresetRect(i);
        // Twelve swatches in the first row, 24 pixels apart from x 10, then four more at y 206.
        // Swatch 11 lands at 10 + 24 * 11 = 274.
        const SDL_Rect want =
            i < 12 ? SDL_Rect{10 + 24 * i, 182, 20, 20} : SDL_Rect{10 + 24 * (i - 12), 206, 20, 20};
        EXPECT_TRUE(SDL_RectEquals(&r, &want)) << "swatch " << i << " at " << r.x << "," << r.y;
        EXPECT_TRUE(sameRgba(picker->getPresetColor(i), GuiColorPickerDialog::PresetPalette()[i]));
    }
    EXPECT_EQ(picker->getPresetRect(11).x, 274);
    // Indices past either end throw instead of returning a rectangle.
    EXPECT_THROW(picker->getPresetRect(16), std::out_of_range);
    EXPECT_THROW(picker->getPresetColor(-1), std::out_of_range);
    const struct {
        const char* name;
        SDL_Rect rect;
    } parts[] = {
        {"hex", {122, 10, 188, 22}},     {"red", {30, 62, 242, 22}},    {"green", {30, 92, 242, 22}},
        {"blue", {30, 122, 242, 22}},    {"alpha", {30, 152, 242, 22}}, {"ok", {102, 275, 100, 25}},
        {"cancel", {210, 275, 100, 25}},
    };
    for (const auto& p : parts) {
        // Each named child must exist and sit at exactly the listed rectangle.
        GuiObject* o = picker->findByName(p.name);
        ASSERT_NE(o, nullptr) << p.name;
        const SDL_Rect r = o->rect();
        EXPECT_TRUE(SDL_RectEquals(&r, &p.rect))
            << p.name << " at " << r.x << "," << r.y << " " << r.w << "x" << r.h;
    }
    // The field and the sliders both start from the colour the opener passed in.
    EXPECT_EQ(picker->getHexCtrl()->text(), "#285ADCFF");
    EXPECT_EQ(rgba(sliders()), "#285ADCFF");
    EXPECT_EQ(picker->getOkButton()->mLabel, "OK");
    EXPECT_EQ(picker->getCancelButton()->mLabel, "Cancel");
    EXPECT_EQ(picker->getRedSlider()->mMaxValue, 255);
}

TEST_F(ColorPickerTest, TypingIntoTheFocusedFieldMovesTheSliders) {
    focusHex();
    ASSERT_TRUE(picker->getHexCtrl()->mHasFocus);
    EXPECT_EQ(afterTyping("#FF000080"), "#FF000080");
    EXPECT_EQ(rgba(sliders()), "#FF000080");
    // Six digits leave the alpha of 80 from the previous entry.
    EXPECT_EQ(afterTyping("00FF00"), "#00FF0080") << "six digits keep the alpha slider";
    EXPECT_EQ(afterTyping("#00FF"), "#00FF0080") << "an incomplete entry changes nothing";
    EXPECT_EQ(picker->getHexCtrl()->text(), "#00FF") << "and stays in the field as typed";

    // Typing character by character, the sliders move once the text is a colour.
    picker->getHexCtrl()->setText("");
    frame();
    // Five digits are not yet a colour, so the sliders keep #00FF0080 until the sixth digit
    // arrives.
    for (const char* ch : {"#", "1", "2", "3", "4", "5"}) {
        typeText(aw, ch);
        frame();
    }
    EXPECT_EQ(rgba(sliders()), "#00FF0080");
    typeText(aw, "6");
    frame();
    EXPECT_EQ(rgba(sliders()), "#12345680");

    // Leaving the field shows the canonical form.
    clickNamed(aw, "red");
    frame();
    EXPECT_FALSE(picker->getHexCtrl()->mHasFocus);
    EXPECT_EQ(picker->getHexCtrl()->text(), rgba(picker->getSelectedColor()));
    EXPECT_EQ(picker->getHexCtrl()->text().size(), 9u);
}

TEST_F(ColorPickerTest, SlidersUpdateLabelAndFieldInTheSameFrame) {
    // 17.4 gives green 17, which appears as 11 in the field, in the same frame.
    ASSERT_TRUE(picker->getGreenSlider()->setValueText("17.4"));
    frame();
    EXPECT_EQ(picker->getSelectedColor().g, 17);
    EXPECT_EQ(picker->getHexCtrl()->text(), "#2811DCFF");
    std::string label;
    GuiObject* value = nullptr;
    for (GuiObject* child : picker->mChildren) {
        std::string text;
        // The value label is found by position: x 276 and y 92, on the green slider's row.
        if (child->mX == 320 - 44 && child->mY == 92 && child->getValueText(text)) {
            value = child;
            label = text;
        }
    }
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(label, "17");
    // 17.5 rounds up to 18.
    EXPECT_TRUE(picker->getGreenSlider()->setValueText("17.5"));
    frame();
    EXPECT_EQ(picker->getSelectedColor().g, 18) << "rounded to the nearest";
}

TEST_F(ColorPickerTest, SwatchesOnlySelect) {
    for (int i : {2, 15, 0, 1}) {
        // Each swatch changes the selection while the dialog stays open.
        clickSwatch(i);
        frame();
        EXPECT_EQ(demo->m_modal, picker) << "swatch " << i << " leaves the dialog open";
        EXPECT_EQ(rgba(picker->getSelectedColor()), rgba(picker->getPresetColor(i))) << i;
    }
    // A press that leaves the swatch before the release selects nothing.
    const SDL_Rect r = picker->getPresetRect(3);
    deliver(mouseDown(aw->id, r.x + 5, r.y + 5));
    // The release lands 40 pixels to the right, outside the 20-pixel swatch. The selection stays
    // at swatch 1, the last one clicked.
    deliver(mouseUp(aw->id, r.x + 40, r.y + 5));
    frame();
    EXPECT_EQ(rgba(picker->getSelectedColor()), rgba(picker->getPresetColor(1)));
    EXPECT_TRUE(modalClosed().empty());
}

TEST_F(ColorPickerTest, PreviewShowsTheColourOverACheckerboard) {
    // With alpha 0 the preview shows only the checkerboard behind the colour.
    ASSERT_TRUE(picker->getAlphaSlider()->setValueText("0"));
    frame();
    picker->render(aw->renderer);
    const SDL_Rect& p = picker->getPreviewRect();
    // A frame colour of 80, then alternating cells of 200 and 255 inside it.
    EXPECT_TRUE(sameColor(readPixel(aw->renderer, p.x, p.y), SDL_Color{80, 80, 80, 255})) << "frame";
    EXPECT_TRUE(sameColor(readPixel(aw->renderer, p.x + 2, p.y + 2), SDL_Color{200, 200, 200, 255}));
    EXPECT_TRUE(sameColor(readPixel(aw->renderer, p.x + 10, p.y + 2), SDL_Color{255, 255, 255, 255}));
    EXPECT_TRUE(sameColor(readPixel(aw->renderer, p.x + 10, p.y + 10), SDL_Color{200, 200, 200, 255}));
    // Column 8 and row 5 (odd), cut at the edges to 6 x 4 pixels.
    EXPECT_TRUE(
        sameColor(readPixel(aw->renderer, p.x + p.w - 3, p.y + p.h - 3), SDL_Color{255, 255, 255, 255}));
    EXPECT_TRUE(
        sameColor(readPixel(aw->renderer, p.x + p.w + 1, p.y + p.h - 3), SDL_Color{200, 200, 200, 255}))
        << "nothing beyond the frame";
    ASSERT_TRUE(picker->getAlphaSlider()->setValueText("255"));
    // Alpha is set back to 255 first, so the preview is solid in the swatch's colour.
    clickSwatch(2);
    frame();
    picker->render(aw->renderer);
    EXPECT_TRUE(sameColor(readPixel(aw->renderer, p.x + 10, p.y + 10), picker->getPresetColor(2)));
}

TEST_F(ColorPickerTest, OkAcceptsCancelAndEscapeDoNot) {
    clickSwatch(4);
    frame();
    clickNamed(aw, "ok");
    ASSERT_TRUE(closedAccepted);
    EXPECT_TRUE(*closedAccepted);
    EXPECT_EQ(rgba(closedColor), "#285ADCFF");
    ASSERT_EQ(modalClosed().size(), 1u);
    // source_id carries the ModalResult of the closed dialog.
    EXPECT_EQ(modalClosed()[0].source_id, static_cast<int>(ModalResult::Ok));

    // Each pass opens a new picker and closes it another way. The fixture's recorder catches both.
    for (const char* how : {"cancel", "escape"}) {
        closedAccepted.reset();
        GuiColorBox("Farbe wählen", SDL_Color{40, 90, 220, 255});
        auto* second = modal<GuiColorPickerDialog>();
        ASSERT_NE(second, nullptr);
        if (std::string(how) == "cancel") {
            clickNamed(second->mAppWindow, "cancel");
        } else {
            key(second->mAppWindow, SDLK_ESCAPE);
        }
        ASSERT_TRUE(closedAccepted) << how;
        EXPECT_FALSE(*closedAccepted) << how;
        EXPECT_EQ(modalClosed().back().source_id, static_cast<int>(ModalResult::Cancel)) << how;
    }
}

TEST_F(ColorPickerTest, GermanHexLabelAndButtons) {
    // Closes the fixture's picker before a German one is opened.
    key(aw, SDLK_ESCAPE);
    GuiSetLanguage("de");
    GuiColorBox("Farbe wählen", SDL_Color{40, 90, 220, 255});
    auto* german = modal<GuiColorPickerDialog>();
    ASSERT_NE(german, nullptr);
    EXPECT_EQ(german->getCancelButton()->mLabel, "Abbrechen");
    // OK keeps the same label in German.
    EXPECT_EQ(german->getOkButton()->mLabel, "OK");
}

}  // namespace
