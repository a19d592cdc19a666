// The property grid in a headless window: rows and their geometry, hit testing of names,
// value cells and sections, the value-text rules per type, read-only refusals, toggling and
// cycling by mouse and keys, the inline editor's commit and cancel paths (one editor at
// most, ever), scrolling, text fitting and the pixels of rows and bar.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestSupport.h"
#include "engine/GuiDraw.h"
#include "text/GuiTextCtrl.h"
#include "views/GuiPropertyGrid.h"

using namespace testing_support;

namespace {

using RowType = GuiPropertyGrid::RowType;

class PropertyGridTest : public WindowTest {
protected:
    PropertyGridTest() {
        windowW = 700;
        windowH = 400;
    }
    // The gallery's grid: a section, four typed rows and 100 string rows.
    GuiPropertyGrid* galleryGrid() {
        grid = root->addChild(
            new GuiPropertyGrid(nullptr, 7, X, Y, 640, 300, GUI_COLOR_WHITE, GuiDefaultFont, GuiDefaultFace));
        grid->addSection("Shape");
        grid->addString("Name", "PMASTER");
        grid->addInt("Width", 120);
        grid->addBool("Show Position", true);
        grid->addChoice("Flow Type", {"None", "Constant", "Pulse"}, 1);
        for (int i = 0; i < 100; ++i) {
            grid->addString("Eintrag " + std::to_string(i), "Dummy");
        }
        return grid;
    }
    std::string read(const std::string& name) {
        std::string out = "<none>";
        EXPECT_TRUE(grid->getValueTextOf(name, out)) << name;
        return out;
    }
    // The rows named in the commands sent since the last call.
    std::vector<int> takeChangedRows() {
        std::vector<int> rows;
        for (const GuiCommandPayload& c : engine->commands) {
            EXPECT_EQ(c.cmd_id, GUI_CMD_PROPERTYGRID_CHANGED);
            EXPECT_EQ(c.source, grid);
            rows.push_back(static_cast<int>(c.param));
        }
        engine->commands.clear();
        return rows;
    }
    std::vector<GuiObject*> editors() const {
        std::vector<GuiObject*> out;
        for (GuiObject* child : root->mChildren) {
            if (std::string(child->className()) == "GuiPGTextEditor") {
                out.push_back(child);
            }
        }
        return out;
    }
    GuiTextCtrl* editor() const {
        const std::vector<GuiObject*> all = editors();
        return all.size() == 1 ? dynamic_cast<GuiTextCtrl*>(all[0]) : nullptr;
    }
    void click(int x, int y, Uint8 button = SDL_BUTTON_LEFT) {
        send(mouseButton(SDL_MOUSEBUTTONDOWN, windowId(), x, y, button));
        send(mouseButton(SDL_MOUSEBUTTONUP, windowId(), x, y, button));
    }
    // A point in the value cell of a row.
    SDL_Point valuePoint(int row) const {
        const SDL_Rect cell = grid->valueCellRect(row);
        return SDL_Point{cell.x + cell.w - 20, cell.y + cell.h / 2};
    }
    void clickValue(int row, Uint8 button = SDL_BUTTON_LEFT) {
        const SDL_Point p = valuePoint(row);
        click(p.x, p.y, button);
    }
    void key(SDL_Keycode sym, Uint16 mod = KMOD_NONE) { send(keyDown(windowId(), sym, mod)); }
    // Replaces the editor's text as a user would: select all, type.
    void retype(const std::string& text) {
        key(SDLK_a, KMOD_LCTRL);
        send(textInput(windowId(), text));
    }

    static constexpr int X = 20, Y = 10;
    GuiPropertyGrid* grid = nullptr;
};

TEST_F(PropertyGridTest, RowsAndCellsFollowRowHeightNameColumnAndScrolling) {
    galleryGrid();
    const int rh = grid->getRowHeight();
    EXPECT_EQ(rh, std::max(22, TTF_FontHeight(GuiDefaultFont) + 6));
    EXPECT_EQ(grid->getRowCount(), 105);
    EXPECT_EQ(grid->getRow(0)->type, RowType::Section);
    EXPECT_TRUE(grid->getRow(0)->readOnly);
    EXPECT_EQ(grid->getRow(105), nullptr);
    const SDL_Rect cell = grid->valueCellRect(1);
    EXPECT_EQ(cell.x, X + 160 + 2);
    EXPECT_EQ(cell.y, Y + rh + 2);
    EXPECT_EQ(cell.w, 640 - 14 - 160 - 4);
    EXPECT_EQ(cell.h, rh - 4);
    EXPECT_EQ(grid->rowAtLocal(-1), -1);
    EXPECT_EQ(grid->rowAtLocal(0), 0);
    EXPECT_EQ(grid->rowAtLocal(rh - 1), 0);
    EXPECT_EQ(grid->rowAtLocal(rh), 1);
    // Scrolled by three rows, the top of the grid shows row 3.
    send(mouseWheel(windowId(), X + 50, Y + 50, -3));
    EXPECT_EQ(grid->getScrollY(), 3 * rh);
    EXPECT_EQ(grid->rowAtLocal(0), 3);
    EXPECT_EQ(grid->rowRect(3).y, Y);
    send(mouseWheel(windowId(), X + 50, Y + 50, -1000));
    EXPECT_EQ(grid->getScrollY(), 105 * rh - 300);
    EXPECT_EQ(grid->getMaxScrollY(), 105 * rh - 300);
    EXPECT_EQ(grid->rowAtLocal(299), 104);
    EXPECT_EQ(grid->rowAtLocal(300), -1);
    // Limits of the setters; without a font nothing raises the row height again.
    GuiPropertyGrid plain(nullptr, -1, 0, 0, 200, 100, GUI_COLOR_WHITE, nullptr, nullptr);
    plain.setRowHeight(10);
    EXPECT_EQ(plain.getRowHeight(), 16);
    plain.setNameColumnWidth(20);
    EXPECT_EQ(plain.getNameColumnWidth(), 40);
    EXPECT_TRUE(takeChangedRows().empty());
}

TEST_F(PropertyGridTest, ClicksSelectAndOnlyWritableTextRowsOpenTheEditor) {
    galleryGrid();
    const int rh = grid->getRowHeight();
    click(X + 50, Y + rh + 5);  // the name column of "Name"
    EXPECT_EQ(grid->getSelectedRow(), 1);
    EXPECT_TRUE(editors().empty());
    click(X + 300, Y + 5);  // the section's value column
    EXPECT_EQ(grid->getSelectedRow(), 0);
    EXPECT_TRUE(editors().empty());
    // A left click on a truth value or a choice only selects; a right click changes it.
    clickValue(3);
    clickValue(4);
    EXPECT_EQ(grid->getValueByName("Show Position"), "true");
    EXPECT_EQ(grid->getValueByName("Flow Type"), "Constant");
    EXPECT_TRUE(takeChangedRows().empty());
    clickValue(3, SDL_BUTTON_RIGHT);
    clickValue(4, SDL_BUTTON_RIGHT);
    clickValue(4, SDL_BUTTON_RIGHT);
    EXPECT_EQ(grid->getValueByName("Show Position"), "false");
    EXPECT_EQ(grid->getValueByName("Flow Type"), "None");
    EXPECT_EQ(grid->getRow(4)->choiceIndex, 0);
    EXPECT_EQ(takeChangedRows(), (std::vector<int>{3, 4, 4}));
    // A right click on a name or on a text value changes nothing.
    click(X + 50, Y + 3 * rh + 5, SDL_BUTTON_RIGHT);
    clickValue(1, SDL_BUTTON_RIGHT);
    EXPECT_EQ(grid->getSelectedRow(), 1);
    EXPECT_TRUE(takeChangedRows().empty());
    EXPECT_TRUE(editors().empty());
    // A left click on a text value opens the editor there.
    clickValue(2);
    ASSERT_NE(editor(), nullptr);
    EXPECT_EQ(grid->getEditingRow(), 2);
    EXPECT_EQ(editor()->text(), "120");
    const SDL_Rect cell = grid->valueCellRect(2);
    EXPECT_EQ(editor()->rect().x, cell.x);
    EXPECT_EQ(editor()->rect().w, cell.w);
    EXPECT_TRUE(editor()->mHasFocus);
    EXPECT_EQ(root->mMouseCapture, nullptr);  // the release went to the editor
    // Read-only rows only select; the click on them committed the open editor unchanged.
    grid->getRowMutable(5)->readOnly = true;
    clickValue(5);
    EXPECT_EQ(grid->getSelectedRow(), 5);
    EXPECT_TRUE(editors().empty());
    EXPECT_TRUE(takeChangedRows().empty());
}

TEST_F(PropertyGridTest, ValueTextsFollowTheRulesOfEachType) {
    galleryGrid();
    const int factor = grid->addFloat("Faktor", 3.14);
    const int fixed = grid->addString("Fest", "bleibt", true);
    EXPECT_EQ(grid->getRow(factor)->value, "3.140000");
    struct Case {
        const char* name;
        const char* text;
        bool accepted;
        const char* stored;  // the row's value afterwards
        const char* reads;   // getValueTextOf afterwards
    };
    const Case cases[] = {
        {"Width", "2.5", false, "120", "120"},
        {"Width", "7", true, "7", "7"},
        {"Width", "8.0", true, "8", "8"},
        {"Width", "1e3", true, "1000", "1000"},
        {"Width", "abc", false, "1000", "1000"},
        {"Width", "", false, "1000", "1000"},
        {"Width", " 5", true, "5", "5"},
        {"Width", "5 ", false, "5", "5"},
        {"Faktor", "2,5", false, "3.140000", "3.14"},
        {"Faktor", "0.1", true, "0.1", "0.1"},
        {"Faktor", "-2.50", true, "-2.5", "-2.5"},
        {"Show Position", "yes", false, "true", "1"},
        {"Show Position", "True", false, "true", "1"},
        {"Show Position", "0", true, "false", "0"},
        {"Show Position", "true", true, "true", "1"},
        {"Flow Type", "pulse", false, "Constant", "Constant"},
        {"Flow Type", "Pulse", true, "Pulse", "Pulse"},
        {"Name", "", true, "", ""},
        {"Name", "Zwei Wörter", true, "Zwei Wörter", "Zwei Wörter"},
        {"Fest", "neu", false, "bleibt", "bleibt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " <- \"" + c.text + "\"");
        const int row = [&] {
            for (int i = 0; i < grid->getRowCount(); ++i) {
                if (grid->getRow(i)->name == c.name) {
                    return i;
                }
            }
            return -1;
        }();
        EXPECT_EQ(grid->setValueTextOf(c.name, c.text), c.accepted);
        EXPECT_EQ(grid->getRow(row)->value, c.stored);
        EXPECT_EQ(read(c.name), c.reads);
        // One command for each accepted value, naming its row; none for a refused one.
        EXPECT_EQ(takeChangedRows(), c.accepted ? std::vector<int>{row} : std::vector<int>{});
    }
    EXPECT_EQ(grid->getRow(4)->choiceIndex, 2);
    EXPECT_EQ(fixed, grid->getRowCount() - 1);
    // Stored values are read back normalised, and left alone when they are no number.
    grid->setValueByName("Show Position", "yes");
    EXPECT_EQ(read("Show Position"), "1");
    grid->setValueByName("Width", "3,5");
    EXPECT_EQ(read("Width"), "3.5");
    grid->setValueByName("Width", "viel");
    EXPECT_EQ(read("Width"), "viel");
    EXPECT_TRUE(takeChangedRows().empty());
    // Section titles and unknown names are no properties.
    std::string out;
    EXPECT_FALSE(grid->getValueTextOf("Shape", out));
    EXPECT_FALSE(grid->setValueTextOf("Shape", "x"));
    EXPECT_FALSE(grid->setValueTextOf("Höhe", "1"));
    EXPECT_FALSE(grid->setValueByName("Shape", "x"));
    EXPECT_EQ(grid->getValueByName("Höhe"), "");
}

// An integer row holds an int: what lies beyond it is refused like any other invalid value,
// and what is accepted reads back as the integer it is.
TEST_F(PropertyGridTest, IntegerRowsRefuseWhatAnIntCannotHold) {
    galleryGrid();
    const struct {
        const char* text;
        bool accepted;
        const char* reads;
    } cases[] = {
        {"12", true, "12"},
        {"99999999999999999999", false, "12"},
        {"1e308", false, "12"},
        {"1e10", false, "12"},
        {"-1e308", false, "12"},
        {"0.5", false, "12"},
        {"-0", true, "0"},
        {"2147483647", true, "2147483647"},
        {"2147483648", false, "2147483647"},
        {"-2147483648", true, "-2147483648"},
        {"-2147483649", false, "-2147483648"},
        {"1e3", true, "1000"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(grid->setValueTextOf("Width", c.text), c.accepted) << c.text;
        EXPECT_EQ(read("Width"), c.reads) << c.text;
        EXPECT_EQ(grid->getValueByName("Width"), c.reads) << "stored as the integer: " << c.text;
        EXPECT_EQ(takeChangedRows().size(), c.accepted ? 1u : 0u) << c.text;
    }
}

TEST_F(PropertyGridTest, TheEditorCommitsOnReturnAndCancelsOnEscape) {
    galleryGrid();
    clickValue(1);
    ASSERT_NE(editor(), nullptr);
    retype("Neu");
    EXPECT_TRUE(takeChangedRows().empty());
    key(SDLK_RETURN);
    EXPECT_EQ(grid->getValueByName("Name"), "Neu");
    EXPECT_EQ(takeChangedRows(), (std::vector<int>{1}));
    EXPECT_TRUE(editors().empty());
    EXPECT_FALSE(grid->isEditing());
    EXPECT_EQ(root->mFocused, grid);
    // Typed text is not checked against the row's type.
    clickValue(2);
    retype("abc");
    key(SDLK_KP_ENTER);
    EXPECT_EQ(grid->getValueByName("Width"), "abc");
    EXPECT_EQ(takeChangedRows(), (std::vector<int>{2}));
    // Escape keeps the old value and sends nothing.
    clickValue(2);
    retype("999");
    key(SDLK_ESCAPE);
    EXPECT_EQ(grid->getValueByName("Width"), "abc");
    EXPECT_TRUE(takeChangedRows().empty());
    EXPECT_TRUE(editors().empty());
    EXPECT_EQ(root->mFocused, grid);
    // Return on an unchanged text closes without a command.
    clickValue(1);
    key(SDLK_RETURN);
    EXPECT_TRUE(takeChangedRows().empty());
    EXPECT_TRUE(editors().empty());
}

TEST_F(PropertyGridTest, TheEditorCommitsWhenItLosesTheFocusOrTheGridScrolls) {
    galleryGrid();
    auto* other = root->addChild(
        new GuiTextCtrl(nullptr, -1, X, 330, 200, 30, GUI_COLOR_WHITE, GuiDefaultFace, GUI_TEXTCTRL_NONE));
    clickValue(1);
    retype("Weg");
    click(X + 10, 340);
    EXPECT_EQ(grid->getValueByName("Name"), "Weg");
    EXPECT_EQ(takeChangedRows(), (std::vector<int>{1}));
    EXPECT_TRUE(editors().empty());
    EXPECT_EQ(root->mFocused, other);
    // The wheel over the editor goes to the grid, which commits first and then scrolls.
    clickValue(5);
    retype("Gerollt");
    const SDL_Point p = valuePoint(5);
    send(mouseWheel(windowId(), p.x, p.y, -1));
    EXPECT_EQ(grid->getValueByName("Eintrag 0"), "Gerollt");
    EXPECT_EQ(takeChangedRows(), (std::vector<int>{5}));
    EXPECT_EQ(grid->getScrollY(), grid->getRowHeight());
    EXPECT_TRUE(editors().empty());
    EXPECT_EQ(root->mFocused, grid);
    // A script's value for the row being edited closes the editor without its text.
    clickValue(6);
    retype("getippt");
    EXPECT_TRUE(grid->setValueTextOf("Eintrag 1", "gesetzt"));
    EXPECT_EQ(takeChangedRows(), (std::vector<int>{6}));
    EXPECT_FALSE(grid->isEditing());
    send(mouseMotion(windowId(), 5, 5));  // the next event ends the editor
    EXPECT_TRUE(editors().empty());
    EXPECT_EQ(grid->getValueByName("Eintrag 1"), "gesetzt");
}

TEST_F(PropertyGridTest, OnlyOneEditorEverExists) {
    galleryGrid();
    // From row to row by clicks, each one committing the last: never two editors.
    const int rows[] = {1, 2, 5, 6, 1, 7, 2};
    for (const int row : rows) {
        const SDL_Point p = valuePoint(row);
        send(mouseButton(SDL_MOUSEBUTTONDOWN, windowId(), p.x, p.y));
        EXPECT_EQ(editors().size(), 1u) << "row " << row;
        send(textInput(windowId(), "+"));
        send(mouseButton(SDL_MOUSEBUTTONUP, windowId(), p.x, p.y));
        EXPECT_EQ(editors().size(), 1u) << "row " << row;
        EXPECT_EQ(grid->getEditingRow(), row);
    }
    // Each visit typed one "+" where the click put the caret: at the end of the text.
    EXPECT_EQ(grid->getValueByName("Name"), "PMASTER++");
    EXPECT_EQ(grid->getValueByName("Width"), "120+");
    EXPECT_EQ(takeChangedRows(), (std::vector<int>{1, 2, 5, 6, 1, 7}));
    // Keys go to the editor while it is open; the grid's own keys wait.
    key(SDLK_DOWN);
    EXPECT_EQ(grid->getSelectedRow(), 2);
    // A click on a section closes it; the focus moving to the grid committed it first.
    click(X + 20, Y + 3);
    EXPECT_TRUE(editors().empty());
    EXPECT_EQ(grid->getValueByName("Width"), "120++");
    EXPECT_EQ(takeChangedRows(), (std::vector<int>{2}));
    // So does a click below the last row, which also clears the selection.
    grid->clear();
    grid->addString("Eins", "1");
    clickValue(0);
    EXPECT_EQ(editors().size(), 1u);
    click(X + 300, Y + 200);
    EXPECT_TRUE(editors().empty());
    EXPECT_EQ(grid->getSelectedRow(), -1);
}

TEST_F(PropertyGridTest, KeysMoveTheSelectionAndReturnActsOnTheRow) {
    galleryGrid();
    root->setFocus(grid);
    key(SDLK_DOWN);
    EXPECT_EQ(grid->getSelectedRow(), 0);
    key(SDLK_RETURN);  // a section: nothing
    key(SDLK_DOWN);
    key(SDLK_DOWN);
    key(SDLK_DOWN);
    key(SDLK_RETURN);  // Show Position toggles
    key(SDLK_DOWN);
    key(SDLK_RETURN);  // Flow Type cycles
    key(SDLK_RETURN);
    EXPECT_EQ(grid->getValueByName("Show Position"), "false");
    EXPECT_EQ(grid->getValueByName("Flow Type"), "None");
    EXPECT_EQ(takeChangedRows(), (std::vector<int>{3, 4, 4}));
    const int page = 300 / grid->getRowHeight();
    key(SDLK_PAGEDOWN);
    EXPECT_EQ(grid->getSelectedRow(), 4 + page);
    // The new row is scrolled into view: it is the last one shown.
    EXPECT_EQ(grid->getScrollY(), (5 + page) * grid->getRowHeight() - 300);
    key(SDLK_END);
    EXPECT_EQ(grid->getSelectedRow(), 104);
    EXPECT_EQ(grid->getScrollY(), grid->getMaxScrollY());
    key(SDLK_HOME);
    EXPECT_EQ(grid->getSelectedRow(), 0);
    EXPECT_EQ(grid->getScrollY(), 0);
    key(SDLK_UP);
    EXPECT_EQ(grid->getSelectedRow(), 0);
    // Return on a text row opens the editor without a click; Escape gives the keys back.
    key(SDLK_DOWN);
    key(SDLK_RETURN);
    ASSERT_NE(editor(), nullptr);
    EXPECT_EQ(grid->getEditingRow(), 1);
    key(SDLK_ESCAPE);
    key(SDLK_DOWN);
    EXPECT_EQ(grid->getSelectedRow(), 2);
    // A read-only row is not edited, and a row that became read-only while edited keeps
    // its value.
    grid->getRowMutable(2)->readOnly = true;
    key(SDLK_RETURN);
    EXPECT_TRUE(editors().empty());
    grid->getRowMutable(2)->readOnly = false;
    key(SDLK_RETURN);
    retype("5");
    grid->getRowMutable(2)->readOnly = true;
    key(SDLK_RETURN);
    EXPECT_EQ(grid->getValueByName("Width"), "120");
    EXPECT_TRUE(editors().empty());
    EXPECT_TRUE(takeChangedRows().empty());
}

TEST_F(PropertyGridTest, TheScrollBarPagesAndDrags) {
    galleryGrid();
    const int rh = grid->getRowHeight();
    ASSERT_TRUE(grid->isVScrollVisible());
    const SDL_Rect thumb = grid->getVScrollThumbRect();
    EXPECT_EQ(thumb.x, X + 640 - 14 + 1);
    EXPECT_EQ(thumb.w, 12);
    click(thumb.x + 5, Y + 290);  // below the thumb: a page of the control's height
    EXPECT_EQ(grid->getScrollY(), 300);
    click(thumb.x + 5, Y + 1);
    EXPECT_EQ(grid->getScrollY(), 0);
    send(mouseDown(windowId(), thumb.x + 5, thumb.y + 5));
    send(mouseMotion(windowId(), thumb.x + 5, thumb.y + 5000));
    send(mouseUp(windowId(), thumb.x + 5, thumb.y + 5000));
    EXPECT_EQ(grid->getScrollY(), 105 * rh - 300);
    send(mouseMotion(windowId(), thumb.x + 5, thumb.y));
    EXPECT_EQ(grid->getScrollY(), 105 * rh - 300);  // the drag ended with the release
    EXPECT_EQ(grid->getSelectedRow(), -1);
}

TEST_F(PropertyGridTest, TextsTooWideForTheirCellsEndInAnEllipsis) {
    TTF_Font* font = GuiDefaultFont;
    EXPECT_EQ(GuiPropertyGrid::ellipsizeToWidth(font, "kurz", 200), "kurz");
    EXPECT_EQ(GuiPropertyGrid::ellipsizeToWidth(font, "kurz", 0), "");
    EXPECT_EQ(GuiPropertyGrid::ellipsizeToWidth(nullptr, "kurz", 200), "");
    int dots = 0;
    int h = 0;
    TTF_SizeUTF8(font, "...", &dots, &h);
    EXPECT_EQ(GuiPropertyGrid::ellipsizeToWidth(font, "Donaudampfschiff", dots), "");
    // Every width gets the longest prefix that fits, never half a character.
    const std::string text = "Größenänderungsüberprüfung";
    for (int width = dots + 1; width < 260; ++width) {
        const std::string fitted = GuiPropertyGrid::ellipsizeToWidth(font, text, width);
        int w = 0;
        TTF_SizeUTF8(font, fitted.c_str(), &w, &h);
        ASSERT_LE(w, width) << fitted;
        if (fitted == text) {
            continue;
        }
        ASSERT_EQ(fitted.substr(fitted.size() - 3), "...");
        const std::string prefix = fitted.substr(0, fitted.size() - 3);
        ASSERT_EQ(text.compare(0, prefix.size(), prefix), 0);
        ASSERT_TRUE(prefix.size() == text.size() ||
                    (static_cast<unsigned char>(text[prefix.size()]) & 0xC0) != 0x80)
            << "cut inside a character at width " << width;
        // One more character would not have fitted.
        size_t next = prefix.size() + 1;
        while (next < text.size() && (static_cast<unsigned char>(text[next]) & 0xC0) == 0x80) {
            ++next;
        }
        TTF_SizeUTF8(font, (text.substr(0, next) + "...").c_str(), &w, &h);
        ASSERT_GT(w, width) << fitted;
    }
}

TEST_F(PropertyGridTest, DrawsSectionsSelectionDividerAndBar) {
    galleryGrid();
    grid->setValueByName("Name", std::string(200, 'M'));
    clickValue(3);  // selects Show Position
    drawFrame();
    const int rh = grid->getRowHeight();
    SDL_Renderer* r = aw->renderer;
    EXPECT_TRUE(sameColor(readPixel(r, X, Y + 50), SDL_Color{80, 80, 80, 255}));                   // frame
    EXPECT_TRUE(sameColor(readPixel(r, X + 400, Y + 2), SDL_Color{210, 210, 210, 255}));           // section
    EXPECT_TRUE(sameColor(readPixel(r, X + 600, Y + 3 * rh + 2), SDL_Color{190, 220, 255, 255}));  // selected
    EXPECT_TRUE(sameColor(readPixel(r, X + 600, Y + 2 * rh + 2), GUI_COLOR_WHITE));
    EXPECT_TRUE(sameColor(readPixel(r, X + 400, Y + rh - 1), SDL_Color{200, 200, 200, 255}));      // row line
    EXPECT_TRUE(sameColor(readPixel(r, X + 160, Y + 2 * rh + 5), SDL_Color{120, 120, 120, 255}));  // divider
    const SDL_Rect thumb = grid->getVScrollThumbRect();
    EXPECT_TRUE(sameColor(readPixel(r, thumb.x + 4, thumb.y + 4), SDL_Color{180, 180, 180, 255}));
    EXPECT_TRUE(sameColor(readPixel(r, X + 640 - 14, Y + 200), SDL_Color{140, 140, 140, 255}));
    // The long name value stops before the bar: nothing drawn over its cell's right end.
    const SDL_Rect cell = grid->valueCellRect(1);
    bool inkNearEnd = false;
    for (int x = cell.x + cell.w - 30; x < cell.x + cell.w; ++x) {
        for (int y = cell.y; y < cell.y + cell.h; ++y) {
            inkNearEnd = inkNearEnd || !sameColor(readPixel(r, x, y), GUI_COLOR_WHITE);
        }
    }
    EXPECT_TRUE(inkNearEnd);  // the dots
    for (int y = cell.y; y < cell.y + cell.h; ++y) {
        EXPECT_TRUE(sameColor(readPixel(r, cell.x + cell.w + 1, y), GUI_COLOR_WHITE)) << y;
    }
}

// The background shows only where no row lies: below rows that leave room, never between
// the frame and a top row that is scrolled partly away.
TEST_F(PropertyGridTest, TheBackgroundShowsOnlyWhereNoRowLies) {
    const SDL_Color bg{250, 240, 200, 255};
    grid =
        root->addChild(new GuiPropertyGrid(nullptr, 7, X, Y, 640, 300, bg, GuiDefaultFont, GuiDefaultFace));
    grid->addString("Name", "PMASTER");
    grid->addInt("Width", 120);
    drawFrame();
    const int rh = grid->getRowHeight();
    SDL_Renderer* r = aw->renderer;
    EXPECT_TRUE(sameColor(readPixel(r, X + 600, Y + 1), GUI_COLOR_WHITE));
    EXPECT_TRUE(sameColor(readPixel(r, X + 600, Y + 2 * rh - 2), GUI_COLOR_WHITE));
    EXPECT_TRUE(sameColor(readPixel(r, X + 600, Y + 2 * rh), bg));
    EXPECT_TRUE(sameColor(readPixel(r, X + 1, Y + 2 * rh + 5), bg));
    EXPECT_TRUE(sameColor(readPixel(r, X + 600, Y + 298), bg));

    for (int i = 0; i < 100; ++i) {
        grid->addString("Eintrag " + std::to_string(i), "Dummy");
    }
    const SDL_Rect thumb = grid->getVScrollThumbRect();
    send(mouseDown(windowId(), thumb.x + 5, thumb.y + 5));
    send(mouseMotion(windowId(), thumb.x + 5, thumb.y + 5000));
    send(mouseUp(windowId(), thumb.x + 5, thumb.y + 5000));
    drawFrame();
    ASSERT_NE(grid->getScrollY() % rh, 0) << "the top row partly scrolled away";
    for (int y = Y + 1; y < Y + 299; ++y) {
        EXPECT_FALSE(sameColor(readPixel(r, X + 600, y), bg)) << y;
    }
}

TEST_F(PropertyGridTest, AGridDeletedWhileEditingLeavesNoDanglingEditor) {
    galleryGrid();
    clickValue(1);
    ASSERT_NE(editor(), nullptr);
    root->mChildren.erase(std::find(root->mChildren.begin(), root->mChildren.end(), grid));
    root->setFocus(nullptr);
    delete grid;
    grid = nullptr;
    // The editor lost its grid and goes with the next event; typing into it is harmless.
    send(textInput(windowId(), "x"));
    EXPECT_TRUE(editors().empty());
    EXPECT_TRUE(engine->commands.empty());
}

}  // namespace
