// The input dialog: its sizes, the field's start, Enter in one line and in a block, OK,
// Cancel and Escape, driven through an application's event handling.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "DialogTestSupport.h"
#include "controls/GuiButton.h"
#include "dialogs/GuiInputDialog.h"
#include "text/GuiTextCtrl.h"

using namespace testing_support;

namespace {

// Fixture that opens input dialogs and keeps the result each one reports as it closes, so tests
// can check acceptance and value after the dialog is gone.
class InputDialogTest : public DialogHostTest {
protected:
    void SetUp() override {
        DialogHostTest::SetUp();
        // Only the modal-closed command from a GuiInputDialog counts; other commands pass through.
        // Acceptance and value are read from the dialog at the moment that command arrives.
        recorder.onCommand = [this](const GuiEvent& ge) {
            if (ge.cmd.cmd_id == GUI_CMD_MODAL_CLOSED) {
                if (auto* d = dynamic_cast<GuiInputDialog*>(ge.cmd.source)) {
                    closed = std::make_pair(d->wasAccepted(), d->getValue());
                }
            }
        };
    }
    // Opens the dialog through GuiInputBox and checks it became the current modal dialog. The
    // default value "Rechteck" is what the caret and appended-text checks count on.
    GuiInputDialog* open(std::int64_t style, const std::string& value = "Rechteck") {
        GuiInputDialog* d = GuiInputBox("Neuer Name:", "Eingabe", value, style);
        EXPECT_EQ(modal<GuiInputDialog>(), d);
        return d;
    }

    // Stays empty until a dialog closes; loops reset it so a result from an earlier round cannot
    // satisfy a later check.
    std::optional<std::pair<bool, std::string>> closed;
};

// The two styles differ only in the field's height: 120 against 24 is 96 more, the same as 213 −
// 117, so the dialog grows by exactly the field's extra height.
TEST_F(InputDialogTest, SizesAndTheFieldAtTheStart) {
    EXPECT_EQ(GuiInputDialog::defaultWidth(), 420);
    EXPECT_EQ(GuiInputDialog::defaultHeight(GUI_INPUT_NONE), 117);
    EXPECT_EQ(GuiInputDialog::defaultHeight(GUI_INPUT_MULTILINE), 213);
    const struct {
        std::int64_t style;
        int height;
        SDL_Rect field;
    } cases[] = {{GUI_INPUT_NONE, 117, {12, 40, 396, 24}}, {GUI_INPUT_MULTILINE, 213, {12, 40, 396, 120}}};
    for (const auto& c : cases) {
        GuiInputDialog* d = open(c.style);
        ASSERT_NE(d, nullptr);
        AppWindow* aw = d->mAppWindow;
        EXPECT_EQ(aw->title, "Eingabe");
        EXPECT_EQ(aw->w, 420);
        EXPECT_EQ(aw->h, c.height);
        GuiTextCtrl* field = d->getTextCtrl();
        EXPECT_EQ(d->findByName("input"), field);
        const SDL_Rect r = field->rect();
        EXPECT_TRUE(SDL_RectEquals(&r, &c.field)) << r.x << "," << r.y << " " << r.w << "x" << r.h;
        EXPECT_EQ(field->mMultiLine, c.style == GUI_INPUT_MULTILINE);
        EXPECT_EQ(field->text(), "Rechteck");
        // "Rechteck" has 8 characters, so a caret at the end of the text sits at 8.
        EXPECT_EQ(field->getCursor(), 8) << "caret at the end";
        const auto sel = field->getSelection();
        EXPECT_EQ(sel.first, sel.second) << "nothing selected";
        EXPECT_TRUE(field->mHasFocus);
        EXPECT_EQ(demo->getCaretManager().getOwner(), static_cast<IEditable*>(field));
        // The buttons hang from the bottom right: OK starts at 420 − 220 = 200 and Cancel at 308,
        // both 100 wide, so there are 8 pixels between them. Cancel ends at 408, leaving the same
        // 12-pixel margin as the field (12 + 396). y is height − 37, which leaves 12 pixels below
        // a 25-pixel button.
        const SDL_Rect ok{420 - 220, c.height - 37, 100, 25};
        const SDL_Rect cancel{420 - 112, c.height - 37, 100, 25};
        const SDL_Rect okRect = d->getOkButton()->rect();
        const SDL_Rect cancelRect = d->getCancelButton()->rect();
        EXPECT_TRUE(SDL_RectEquals(&okRect, &ok));
        EXPECT_TRUE(SDL_RectEquals(&cancelRect, &cancel));
        EXPECT_EQ(d->findByName("ok"), d->getOkButton());
        EXPECT_EQ(d->findByName("cancel"), d->getCancelButton());
        // Escape closes each dialog before the next round, so modal<> finds only the newly opened
        // one.
        key(aw, SDLK_ESCAPE);
    }
}

TEST_F(InputDialogTest, EnterAcceptsOneLine) {
    GuiInputDialog* d = open(GUI_INPUT_NONE);
    // The caret starts at the end, so the typed text is appended: "Rechteck" becomes "Rechteck 2".
    typeText(d->mAppWindow, " 2");
    key(d->mAppWindow, SDLK_RETURN);
    ASSERT_TRUE(closed);
    EXPECT_TRUE(closed->first);
    EXPECT_EQ(closed->second, "Rechteck 2");
    ASSERT_EQ(modalClosed().size(), 1u);
    // The dialog reports its outcome as a ModalResult carried in source_id.
    EXPECT_EQ(modalClosed()[0].source_id, static_cast<int>(ModalResult::Ok));
}

TEST_F(InputDialogTest, EnterAddsALineToABlockAndOkAcceptsIt) {
    GuiInputDialog* d = open(GUI_INPUT_MULTILINE, "Erste Zeile");
    // A multi-line field that has focus takes Enter as a new line, so the dialog stays open.
    key(d->mAppWindow, SDLK_RETURN);
    typeText(d->mAppWindow, "Zweite");
    EXPECT_EQ(modal<GuiInputDialog>(), d) << "still open";
    EXPECT_EQ(d->getValue(), "Erste Zeile\nZweite");
    clickNamed(d->mAppWindow, "ok");
    ASSERT_TRUE(closed);
    EXPECT_TRUE(closed->first);
    EXPECT_EQ(closed->second, "Erste Zeile\nZweite");
}

TEST_F(InputDialogTest, EnterAcceptsABlockWhenTheFieldHasNoFocus) {
    GuiInputDialog* d = open(GUI_INPUT_MULTILINE, "Erste Zeile");
    // The field starts at y = 40, so (20, 20) hits the message above it, and the field loses
    // focus.
    click(d->mAppWindow->id, 20, 20);  // the message above the field
    ASSERT_FALSE(d->getTextCtrl()->mHasFocus);
    // With focus outside the field, Enter accepts the dialog, and the value is left unchanged.
    key(d->mAppWindow, SDLK_RETURN);
    ASSERT_TRUE(closed);
    EXPECT_TRUE(closed->first);
    EXPECT_EQ(closed->second, "Erste Zeile");
}

TEST_F(InputDialogTest, CancelAndEscapeCloseWithoutAccepting) {
    for (std::int64_t style : {GUI_INPUT_NONE, GUI_INPUT_MULTILINE}) {
        for (const char* how : {"cancel", "escape"}) {
            closed.reset();
            GuiInputDialog* d = open(style);
            // Text is typed first, so both ways of closing are tested with an edited field.
            typeText(d->mAppWindow, "x");
            if (std::string(how) == "cancel") {
                clickNamed(d->mAppWindow, "cancel");
            } else {
                key(d->mAppWindow, SDLK_ESCAPE);
            }
            ASSERT_TRUE(closed) << how;
            EXPECT_FALSE(closed->first) << how;
            // modalClosed() collects all four rounds, so only its last entry belongs to this one.
            EXPECT_EQ(modalClosed().back().source_id, static_cast<int>(ModalResult::Cancel)) << how;
        }
    }
}

TEST_F(InputDialogTest, ButtonsAreGermanWithTheBuiltInCatalog) {
    GuiSetLanguage("de");
    GuiInputDialog* d = open(GUI_INPUT_NONE);
    // With German selected, the OK label stays "OK" and only Cancel is translated.
    EXPECT_EQ(d->getOkButton()->mLabel, "OK");
    EXPECT_EQ(d->getCancelButton()->mLabel, "Abbrechen");
}

TEST_F(InputDialogTest, NoMainWindowNoDialog) {
    // GuiInputBox needs a main window. The fixture's window is put back afterwards for later
    // steps.
    MainAppWindow = nullptr;
    EXPECT_EQ(GuiInputBox("a", "b", "c", GUI_INPUT_NONE), nullptr);
    MainAppWindow = mainWindow;
}

}  // namespace
