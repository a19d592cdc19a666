// What controls report: every change a user makes (mouse, keys) or a screenplay's set makes
// arrives as one command with the control as source; the program's own setters report
// nothing. And the keyboard of lists, trees, buttons, check boxes and radio buttons.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "controls/GuiButton.h"
#include "controls/GuiButtonGroup.h"
#include "controls/GuiCheckBox.h"
#include "controls/GuiRadioButton.h"
#include "controls/GuiSlider.h"
#include "controls/GuiSpinBox.h"
#include "layout/GuiNotebook.h"
#include "layout/GuiSplitterWindow.h"
#include "text/GuiSearchCtrl.h"
#include "text/GuiTextCtrl.h"
#include "views/GuiComboBox.h"
#include "views/GuiListCtrl.h"
#include "views/GuiPropertyGrid.h"
#include "views/GuiTreeListCtrl.h"

using namespace testing_support;

namespace {

// Every control is placed with its top-left corner at X, Y, and many clicks aim relative to it.
// For example, X + 5, Y + 5 hits the check box and radio button, and X + 30 to X + 60 drags along
// the slider. Moving these moves all of those hit points together.
constexpr int X = 20, Y = 20;
// Each control built here gets this id. The second list in KeysReachOnlyTheFocusedList takes ID +
// 1. The radio buttons share ID with the check box, which does no harm because reports() compares
// source_id with the control's own mId, not with ID.
constexpr int ID = 31;

// One command as the test expects it: identifier and param (source and source id are always
// the control and its id).
struct Report {
    // The command identifier the control sent, such as GUI_CMD_LIST_SELECTED.
    int cmd;
    // The command's param. Its meaning depends on the command: a list row, a tree item id, a
    // toggle state, a page, a sash position, or -1 where the cases expect no value.
    gui_param param;
    // Equality looks only at cmd and param. The source and source id are checked separately,
    // inside reports().
    bool operator==(const Report& o) const { return cmd == o.cmd && param == o.param; }
};

// Lets gtest print a Report when an EXPECT_EQ on vectors of them fails, in the form {cmd, param}.
std::ostream& operator<<(std::ostream& os, const Report& r) {
    return os << "{" << r.cmd << ", " << r.param << "}";
}

// The helpers are public: the tables below drive the fixture from free functions.
class ControlReports : public WindowTest {
public:
    // Gives the free build and change functions in the tables access to the fixture's root window,
    // so they can add controls to it and set focus.
    GuiWindow* window() { return root; }

    // Every cleanup step sends a motion to 630, 470. That point lies inside this 640x480 window
    // and outside every control the cases build; the largest of them, the splitter and property
    // grid, end at 420, 220.
    void SetUp() override {
        windowW = 640;
        windowH = 480;
        WindowTest::SetUp();
    }

    // The commands sent so far; every one must name the control as its source.
    std::vector<Report> reports(const GuiObject* source) {
        // Walks every command the engine has collected, not only those from the given control. A
        // stray command from any other control therefore fails the EXPECT_EQs on source as well.
        // Order is kept, so the result compares against the cases' expected lists element by
        // element.
        std::vector<Report> out;
        for (const GuiCommandPayload& c : engine->commands) {
            EXPECT_EQ(c.source, source);
            EXPECT_EQ(c.source_id, source->mId);
            out.push_back(Report{c.cmd_id, c.param});
        }
        return out;
    }
    // The clicks count goes on the press. A value of 2 makes this press the second of a double
    // click, which the list uses to decide on activation.
    void press(int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint8 clicks = 1) {
        SDL_Event down = mouseButton(SDL_MOUSEBUTTONDOWN, windowId(), x, y, button);
        down.button.clicks = clicks;
        send(down);
    }
    // Carries the same clicks count as the press, so a click's up event matches its down event.
    void release(int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint8 clicks = 1) {
        SDL_Event up = mouseButton(SDL_MOUSEBUTTONUP, windowId(), x, y, button);
        up.button.clicks = clicks;
        send(up);
    }
    // A press and a release at one point, with the same button and click count, and no motion
    // between them.
    void click(int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint8 clicks = 1) {
        press(x, y, button, clicks);
        release(x, y, button, clicks);
    }
    // Sends only one motion event, straight to the end point. Controls that follow the pointer see
    // a single jump, for example 50 pixels for the sash.
    void drag(int x0, int y0, int x1, int y1) {
        press(x0, y0);
        send(mouseMotion(windowId(), x1, y1));
        release(x1, y1);
    }
    // Key down and key up, as the screenplay's key step sends them.
    void key(SDL_Keycode sym, Uint16 mod = KMOD_NONE) {
        send(keyDown(windowId(), sym, mod));
        SDL_Event up = keyDown(windowId(), sym, mod);
        up.type = SDL_KEYUP;
        up.key.state = SDL_RELEASED;
        send(up);
    }
    // The whole string goes in one text-input event. Typing "ab" is one change, which is why the
    // text field case expects a single TEXT_CHANGED for it.
    void type(const std::string& text) { send(textInput(windowId(), text)); }

    // Item i gets id 100 + i and the text "Zeile i". The list reports row indices rather than
    // these ids, and setValueText picks a row by its text, as in "Zeile 3".
    GuiListCtrl* addList(int items, int height = 100) {
        auto* list = root->addChild(new GuiListCtrl(nullptr, ID, X, Y, 200, height, WHITE, GuiDefaultFont));
        for (int i = 0; i < items; ++i) {
            list->addItem(100 + i, "Zeile " + std::to_string(i));
        }
        return list;
    }
    // The centre of a list row (the list is scrolled to its top).
    SDL_Point listRow(const GuiListCtrl* list, int row) const {
        return SDL_Point{list->mX + 20, list->mY + row * list->getLineHeight() + list->getLineHeight() / 2};
    }

    // Folder A (item 0, id 1) with A1 (item 1, id 11, holding A1a, item 2, id 111) and A2
    // (item 3, id 12); B (item 4, id 2) a leaf at the top.
    GuiTreeListCtrl* addTree() {
        // addItem takes the parent's index (-1 for the top level), the id and the cells, and
        // returns the new item's index. That index serves as the parent of the next level. Items
        // are numbered in the order they are added: A 0, A1 1, A1a 2, A2 3, B 4.
        auto* tree = root->addChild(new GuiTreeListCtrl(nullptr, ID, X, Y, 300, 200, WHITE, GuiDefaultFont));
        tree->addColumn("Name", 200);
        const int a = tree->addItem(-1, 1, {"A"});
        const int a1 = tree->addItem(a, 11, {"A1"});
        tree->addItem(a1, 111, {"A1a"});
        tree->addItem(a, 12, {"A2"});
        tree->addItem(-1, 2, {"B"});
        return tree;
    }
    // The x of 120 lies inside the 200-pixel Name column. The y is 3 pixels below the row's top,
    // counted under the header. For example, row 3 is at mY + header + 3 * lineHeight + 3, which
    // is A2 while everything is unfolded.
    SDL_Point treeRow(const GuiTreeListCtrl* tree, int row) const {
        return SDL_Point{tree->mX + 120,
                         tree->mY + tree->getHeaderHeight() + row * tree->getLineHeight() + 3};
    }
};

// ---------------------------------------------------------------------------------------
// One command per change, from every control the user can change

struct ReportCase {
    // Label shown by SCOPED_TRACE when the case fails.
    const char* what;
    // Builds the control in the window and returns it (the expected source).
    std::function<GuiObject*(ControlReports&)> build;
    // Changes it as the user (or a screenplay's set) would.
    std::function<void(ControlReports&, GuiObject*)> change;
    // The commands the change must send, in order. An empty list means the change must send
    // nothing.
    std::vector<Report> expected;
};

// Unchecked downcast. Each case's change lambda casts to the type that the same case's build
// created, and nothing else guards that pairing.
template <class T>
T* as(GuiObject* o) {
    return static_cast<T*>(o);
}

// Built with the arguments 0, 10, 5, 1. The silent spin case counts on 10 being the top: after
// setValue(10), a click on + is expected to report nothing.
GuiObject* buildSpin(ControlReports& t) {
    return t.window()->addChild(
        new GuiSpinBox(nullptr, ID, X, Y, 90, 24, WHITE, BLACK, BLACK, GuiDefaultFont, 0, 10, 5, 1));
}

// Focus is set here so that typed text and keys reach the field. The flags choose a one-line or
// multi-line field, which decides whether Return reports TEXT_ENTERED or TEXT_CHANGED.
GuiObject* buildText(ControlReports& t, uint32_t flags) {
    auto* field =
        t.window()->addChild(new GuiTextCtrl(nullptr, ID, X, Y, 200, 24, WHITE, GuiDefaultFace, flags));
    t.window()->setFocus(field);
    return field;
}

// Focus goes to the inner editor, but the search control itself is returned as the expected
// source. Typing into the editor must therefore produce commands that name the search control, not
// the editor.
GuiObject* buildSearch(ControlReports& t) {
    auto* search = t.window()->addChild(new GuiSearchCtrl(nullptr, ID, X, Y, 200, 24, WHITE, GuiDefaultFace));
    t.window()->setFocus(search->editor());
    return search;
}

// Each page has a title and a second name. setValueText selects a page by that second name: "one"
// goes back to page 0, and "two" names page 1 in the silent case.
GuiObject* buildNotebook(ControlReports& t) {
    auto* notebook =
        t.window()->addChild(new GuiNotebook(nullptr, ID, X, Y, 300, 200, WHITE, GuiDefaultFont));
    notebook->addPage("Eins", "one");
    notebook->addPage("Zwei", "two");
    return notebook;
}

// A 400-pixel-wide vertical splitter. The cases expect its sash to start at 200, since a 50-pixel
// drag is expected to report 250.
GuiObject* buildSplitter(ControlReports& t) {
    return t.window()->addChild(
        new GuiSplitterWindow(nullptr, ID, X, Y, 400, 200, WINDOW_GREY, GUI_SPLITTER_VERTICAL));
}

// Built once, on the first call, and shared by every later call. The lambdas capture nothing, so
// they work for any fixture instance passed in.
const std::vector<ReportCase>& reportCases() {
    static const std::vector<ReportCase> cases = {
        {"list: a click on another row",
         [](ControlReports& t) { return t.addList(5); },
         [](ControlReports& t, GuiObject* o) {
             // Row 2 is chosen because it is not the current selection, so exactly one report is
             // expected. Its param is the row index 2, not the item id 102.
             const SDL_Point p = t.listRow(as<GuiListCtrl>(o), 2);
             t.click(p.x, p.y);
         },
         {{GUI_CMD_LIST_SELECTED, 2}}},
        {"list: a double click chooses the row twice, then activates it",
         [](ControlReports& t) { return t.addList(5); },
         [](ControlReports& t, GuiObject* o) {
             // The first click (clicks 1) selects row 1. The second (clicks 2) reports SELECTED
             // again even though the row is unchanged, then reports ACTIVATED, which gives three
             // commands in all.
             const SDL_Point p = t.listRow(as<GuiListCtrl>(o), 1);
             t.click(p.x, p.y, SDL_BUTTON_LEFT, 1);
             t.click(p.x, p.y, SDL_BUTTON_LEFT, 2);
         },
         {{GUI_CMD_LIST_SELECTED, 1}, {GUI_CMD_LIST_SELECTED, 1}, {GUI_CMD_LIST_ACTIVATED, 1}}},
        {"list: Down and Return",
         [](ControlReports& t) { return t.addList(5); },
         [](ControlReports& t, GuiObject* o) {
             // The first Down from no selection lands on row 0, as the -1 Down case in
             // ListKeysMoveTheSelectionIntoView also expects. The second Down moves to row 1, and
             // Return activates that row.
             t.window()->setFocus(o);
             t.key(SDLK_DOWN);
             t.key(SDLK_DOWN);
             t.key(SDLK_RETURN);
         },
         {{GUI_CMD_LIST_SELECTED, 0}, {GUI_CMD_LIST_SELECTED, 1}, {GUI_CMD_LIST_ACTIVATED, 1}}},
        {"list: set, then set empty",
         [](ControlReports& t) { return t.addList(5); },
         [](ControlReports&, GuiObject* o) {
             // A set is reported like a user change. The text "Zeile 3" selects row 3, and the
             // empty string clears the selection, reported as -1.
             ASSERT_TRUE(o->setValueText("Zeile 3"));
             ASSERT_TRUE(o->setValueText(""));
         },
         {{GUI_CMD_LIST_SELECTED, 3}, {GUI_CMD_LIST_SELECTED, -1}}},
        {"tree: a click on a row",
         [](ControlReports& t) { return t.addTree(); },
         [](ControlReports& t, GuiObject* o) {
             // Row 3 with everything unfolded is A2, so the param is its id 12. The tree reports
             // ids where the list reports rows.
             const SDL_Point p = t.treeRow(as<GuiTreeListCtrl>(o), 3);
             t.click(p.x, p.y);
         },
         {{GUI_CMD_TREELIST_SELECTED, 12}}},
        {"tree: Down",
         [](ControlReports& t) { return t.addTree(); },
         [](ControlReports& t, GuiObject* o) {
             // From no selection, the first Down selects item 0 (id 1) and the second selects item
             // 1 (id 11). The params are ids, not indices.
             t.window()->setFocus(o);
             t.key(SDLK_DOWN);
             t.key(SDLK_DOWN);
         },
         {{GUI_CMD_TREELIST_SELECTED, 1}, {GUI_CMD_TREELIST_SELECTED, 11}}},
        {"combo box: set",
         [](ControlReports& t) -> GuiObject* {
             // The item ids 7 and 8 are what the combo box reports. Setting "acht" is expected to
             // send 8.
             auto* combo = t.window()->addChild(
                 new GuiComboBox(nullptr, ID, X, Y, 150, 24, WHITE, BLACK, GuiDefaultFont, 100));
             combo->addItem(7, "sieben");
             combo->addItem(8, "acht");
             return combo;
         },
         [](ControlReports&, GuiObject* o) { ASSERT_TRUE(o->setValueText("acht")); },
         {{GUI_CMD_COMBOBOX_CHANGED, 8}}},
        {"spin box: a click on +, a click on -",
         buildSpin,
         [](ControlReports& t, GuiObject* o) {
             // Each click lands 2 pixels inside the + or - rectangle. The value rises from 5 to 6
             // and then falls back. Both reports carry -1 as param, so the value itself is not in
             // the command.
             const auto* spin = as<GuiSpinBox>(o);
             t.click(spin->mUpRect.x + 2, spin->mUpRect.y + 2);
             t.click(spin->mDownRect.x + 2, spin->mDownRect.y + 2);
         },
         {{GUI_CMD_SPINBOX_CHANGED, -1}, {GUI_CMD_SPINBOX_CHANGED, -1}}},
        {"spin box: set",
         buildSpin,
         [](ControlReports&, GuiObject* o) { ASSERT_TRUE(o->setValueText("7")); },
         {{GUI_CMD_SPINBOX_CHANGED, -1}}},
        {"slider: a press and release",
         [](ControlReports& t) -> GuiObject* {
             // A slider from 0 to 100 holding 50. The whole drag (press, one motion and release)
             // is expected to send exactly one report, not one per step.
             return t.window()->addChild(new GuiSlider(nullptr, ID, X, Y, 200, 24, WINDOW_GREY, WHITE, BLACK,
                                                       0, 100, 50, GUI_SLIDER_HORIZONTAL));
         },
         [](ControlReports& t, GuiObject*) { t.drag(X + 30, Y + 10, X + 60, Y + 10); },
         {{GUI_CMD_SLIDER_CHANGED, -1}}},
        {"check box: two clicks",
         [](ControlReports& t) -> GuiObject* {
             // The last argument starts the box cleared, so the first click reports 1 and the
             // second reports 0. The param is the new state.
             return t.window()->addChild(
                 new GuiCheckBox(nullptr, ID, X, Y, 120, 20, WINDOW_GREY, "Option", GuiDefaultFont, 0));
         },
         [](ControlReports& t, GuiObject*) {
             t.click(X + 5, Y + 5);
             t.click(X + 5, Y + 5);
         },
         {{GUI_CMD_TOGGLED, 1}, {GUI_CMD_TOGGLED, 0}}},
        {"radio button: a click",
         [](ControlReports& t) -> GuiObject* {
             // A radio button on its own, starting cleared. A click sets it and reports 1.
             return t.window()->addChild(
                 new GuiRadioButton(nullptr, ID, X, Y, 120, 20, WINDOW_GREY, "Radio", GuiDefaultFont, 0));
         },
         [](ControlReports& t, GuiObject*) { t.click(X + 5, Y + 5); },
         {{GUI_CMD_TOGGLED, 1}}},
        {"toggle button: a click, then set",
         [](ControlReports& t) -> GuiObject* {
             // With the toggle flag, a click at the button's centre sets it and reports 1. The
             // screenplay's set to "0" then clears it and also reports, with 0.
             return t.window()->addChild(new GuiButton(nullptr, ID, X, Y, 100, 25, WINDOW_GREY, "Rast",
                                                       GuiDefaultFont, GUI_BUTTON_FLAG_TOGGLE));
         },
         [](ControlReports& t, GuiObject* o) {
             t.click(X + 50, Y + 12);
             ASSERT_TRUE(o->setValueText("0"));
         },
         {{GUI_CMD_TOGGLED, 1}, {GUI_CMD_TOGGLED, 0}}},
        {"text field: typing, Backspace and a move of the caret",
         [](ControlReports& t) { return buildText(t, GUI_TEXTCTRL_NONE); },
         [](ControlReports& t, GuiObject*) {
             // One TEXT_CHANGED for the single text event "ab" and one for Backspace. The caret
             // move changes no text, so it sends nothing.
             t.type("ab");
             t.key(SDLK_BACKSPACE);
             t.key(SDLK_LEFT);  // moves the caret only
         },
         {{GUI_CMD_TEXT_CHANGED, 0}, {GUI_CMD_TEXT_CHANGED, 0}}},
        {"text field: Return and keypad Enter in a one-line field",
         [](ControlReports& t) { return buildText(t, GUI_TEXTCTRL_NONE); },
         [](ControlReports& t, GuiObject*) {
             // In a one-line field, Return and keypad Enter both report TEXT_ENTERED and change no
             // text.
             t.key(SDLK_RETURN);
             t.key(SDLK_KP_ENTER);
         },
         {{GUI_CMD_TEXT_ENTERED, 0}, {GUI_CMD_TEXT_ENTERED, 0}}},
        {"text field: Return in a multi-line field is a new line",
         [](ControlReports& t) { return buildText(t, GUI_TEXTCTRL_MULTILINE); },
         [](ControlReports& t, GuiObject*) { t.key(SDLK_RETURN); },
         {{GUI_CMD_TEXT_CHANGED, 0}}},
        {"text field: set",
         [](ControlReports& t) { return buildText(t, GUI_TEXTCTRL_NONE); },
         [](ControlReports&, GuiObject* o) { ASSERT_TRUE(o->setValueText("neu")); },
         {{GUI_CMD_TEXT_CHANGED, 0}}},
        {"search field: typing, Return and the cross, as the search field",
         buildSearch,
         [](ControlReports& t, GuiObject* o) {
             // The typed word is one change and Return is one entry. A click on the centre of the
             // clear cross empties the field, which is the second change. All three must name the
             // search control, although focus sits in its editor.
             t.type("kiwi");
             t.key(SDLK_RETURN);
             const SDL_Rect cross = as<GuiSearchCtrl>(o)->clearButtonRect();
             t.click(cross.x + cross.w / 2, cross.y + cross.h / 2);
         },
         {{GUI_CMD_TEXT_CHANGED, 0}, {GUI_CMD_TEXT_ENTERED, 0}, {GUI_CMD_TEXT_CHANGED, 0}}},
        {"search field: set",
         buildSearch,
         [](ControlReports&, GuiObject* o) { ASSERT_TRUE(o->setValueText("apfel")); },
         {{GUI_CMD_TEXT_CHANGED, 0}}},
        {"notebook: a click on the other tab, then set back",
         buildNotebook,
         [](ControlReports& t, GuiObject* o) {
             // A click in the middle of tab 1 reports page 1. The set by the page name "one" then
             // goes back and reports page 0.
             const SDL_Rect tab = as<GuiNotebook>(o)->tabRect(1);
             t.click(tab.x + tab.w / 2, tab.y + tab.h / 2);
             ASSERT_TRUE(o->setValueText("one"));
         },
         {{GUI_CMD_PAGE_CHANGED, 1}, {GUI_CMD_PAGE_CHANGED, 0}}},
        {"splitter: a drag of the sash, then set",
         buildSplitter,
         [](ControlReports& t, GuiObject* o) {
             // The press lands 2 pixels into the sash and 50 pixels down, then moves 50 pixels to
             // the right. The report carries the new position, 250. The set to "100" then reports
             // 100 in the same way.
             const SDL_Rect sash = as<GuiSplitterWindow>(o)->sashRect();
             t.drag(sash.x + 2, sash.y + 50, sash.x + 52, sash.y + 50);
             ASSERT_TRUE(o->setValueText("100"));
         },
         {{GUI_CMD_SASH_MOVED, 250}, {GUI_CMD_SASH_MOVED, 100}}},
        {"property grid: a right click on a truth value",
         [](ControlReports& t) -> GuiObject* {
             // The section "Form" takes the first row, and the truth value "Sichtbar" sits on the
             // row below it.
             auto* grid = t.window()->addChild(
                 new GuiPropertyGrid(nullptr, ID, X, Y, 400, 200, WHITE, GuiDefaultFont, GuiDefaultFace));
             grid->addSection("Form");
             grid->addBool("Sichtbar", true);
             return grid;
         },
         [](ControlReports& t, GuiObject* o) {
             const auto* grid = as<GuiPropertyGrid>(o);
             // Aims 30 pixels into the value column, past the name column, and 5 pixels into the
             // second row, which is the truth value. A right click is used, and the expected
             // report carries 1.
             t.click(X + grid->getNameColumnWidth() + 30, Y + grid->getRowHeight() + 5, SDL_BUTTON_RIGHT);
         },
         {{GUI_CMD_PROPERTYGRID_CHANGED, 1}}},
    };
    // The same vector is returned on every call.
    return cases;
}

// Each case builds its control, then clears the collected commands, so focus changes or anything
// else sent while building is not counted. Only the change is compared.
TEST_F(ControlReports, EveryChangeIsOneCommandFromTheControl) {
    for (const ReportCase& c : reportCases()) {
        SCOPED_TRACE(c.what);
        GuiObject* control = c.build(*this);
        engine->commands.clear();
        c.change(*this, control);
        EXPECT_EQ(reports(control), c.expected);
        // The next case starts in an empty window.
        root->setFocus(nullptr);
        control->requestDestroy();
        send(mouseMotion(windowId(), 630, 470));
    }
}

// The program's own setters, and values set to what they already are, report nothing.
struct SilentCase {
    // Label shown by SCOPED_TRACE when the case fails.
    const char* what;
    // Runs the program's setters, and any user moves, against a freshly built control.
    std::function<void(ControlReports&)> run;
    // Only command ids are compared here, not params or sources.
    std::vector<int> expected;  // the commands that the user's moves among them send
};

const std::vector<SilentCase>& silentCases() {
    static const std::vector<SilentCase> cases = {
        {"list",
         [](ControlReports& t) {
             // The program's setSelectedIndex(2) is silent, and setting the text of the row
             // already selected is silent too.
             GuiListCtrl* list = t.addList(5);
             list->setSelectedIndex(2);
             EXPECT_TRUE(list->setValueText("Zeile 2"));
             t.window()->setFocus(list);
             // Keys with Ctrl or Alt held are left to shortcuts, so the list neither moves nor
             // activates.
             t.key(SDLK_RETURN, KMOD_LCTRL);  // with Ctrl: a shortcut, not the list's
             t.key(SDLK_END, KMOD_LALT);
             // Home moves from row 2 to row 0 and is the only report. The following Up at row 0
             // does not move, so it sends nothing.
             t.key(SDLK_HOME);  // the one move of the user
             t.key(SDLK_UP);    // at the first row: nowhere to go
         },
         {GUI_CMD_LIST_SELECTED}},
        {"spin box",
         [](ControlReports& t) {
             // setValue is silent, setting "9" while the value is 9 is silent, and + at 10 changes
             // nothing. No command is expected at all.
             auto* spin = as<GuiSpinBox>(buildSpin(t));
             spin->setValue(9);
             EXPECT_TRUE(spin->setValueText("9"));
             spin->setValue(10);
             t.click(spin->mUpRect.x + 2, spin->mUpRect.y + 2);  // at the maximum already
         },
         {}},
        {"text field",
         [](ControlReports& t) {
             // setText and appendText are the program's changes. The final set names exactly the
             // text already there, so nothing is expected.
             auto* field = as<GuiTextCtrl>(buildText(t, GUI_TEXTCTRL_NONE));
             field->setText("vom Programm");
             field->appendText(", angehängt");
             EXPECT_TRUE(field->setValueText("vom Programm, angehängt"));
         },
         {}},
        {"search field",
         [](ControlReports& t) {
             // The program's setText, then a set to the same text: both silent.
             auto* search = as<GuiSearchCtrl>(buildSearch(t));
             search->setText("birne");
             EXPECT_TRUE(search->setValueText("birne"));
         },
         {}},
        {"check box",
         [](ControlReports& t) {
             // The box starts cleared, so setting "0" changes nothing and sends nothing.
             auto* box = t.window()->addChild(
                 new GuiCheckBox(nullptr, ID, X, Y, 120, 20, WINDOW_GREY, "Option", GuiDefaultFont, 0));
             EXPECT_TRUE(box->setValueText("0"));
         },
         {}},
        {"notebook",
         [](ControlReports& t) {
             // setActiveIndex is silent, the set by name "two" names the page already shown, and
             // the click on that same tab changes nothing.
             auto* notebook = as<GuiNotebook>(buildNotebook(t));
             notebook->setActiveIndex(1);
             EXPECT_TRUE(notebook->setValueText("two"));
             const SDL_Rect tab = notebook->tabRect(1);
             t.click(tab.x + 5, tab.y + 5);  // the tab shown already
         },
         {}},
        {"splitter",
         [](ControlReports& t) {
             // setSashPosition is silent, setting "120" matches the current position, and a press
             // and release on the sash with no motion leaves it where it was.
             auto* splitter = as<GuiSplitterWindow>(buildSplitter(t));
             splitter->setSashPosition(120);
             EXPECT_TRUE(splitter->setValueText("120"));
             const SDL_Rect sash = splitter->sashRect();
             t.click(sash.x + 2, sash.y + 20);  // a drag that went nowhere
         },
         {}},
        {"tree and combo box without notify",
         [](ControlReports& t) {
             // The false arguments are the no-notify forms of these setters. The combo box sits at
             // y 300, below the tree's bottom at 220, so the two do not overlap.
             GuiTreeListCtrl* tree = t.addTree();
             tree->setSelectedIndex(3, false);
             tree->setExpanded(0, false, false);
             auto* combo = t.window()->addChild(
                 new GuiComboBox(nullptr, ID, X, 300, 150, 24, WHITE, BLACK, GuiDefaultFont, 100));
             combo->addItem(1, "eins");
             combo->addItem(2, "zwei");
             combo->setSelectedIndex(1, false);
         },
         {}},
    };
    return cases;
}

// Collects only the ids. Cleanup destroys every child of the root because one case builds two
// controls, the tree and the combo box.
TEST_F(ControlReports, TheProgramsSettersAndUnchangedValuesReportNothing) {
    for (const SilentCase& c : silentCases()) {
        SCOPED_TRACE(c.what);
        engine->commands.clear();
        c.run(*this);
        std::vector<int> sent;
        for (const GuiCommandPayload& p : engine->commands) {
            sent.push_back(p.cmd_id);
        }
        EXPECT_EQ(sent, c.expected);
        root->setFocus(nullptr);
        for (GuiObject* child : root->mChildren) {
            child->requestDestroy();
        }
        // Same empty-window step as in EveryChangeIsOneCommandFromTheControl.
        send(mouseMotion(windowId(), 630, 470));
    }
}

// ---------------------------------------------------------------------------------------
// Keys of the list: the selection moves, stays in view and is reported when it moved

struct ListKeyCase {
    // Row selected with setSelectedIndex before the key is pressed.
    int start;  // selected before, -1 for none
    // Key pressed once, as a key-down and key-up pair.
    SDL_Keycode key;
    // Row expected to be selected after the key.
    int expected;
};

// Uses a list of 100 rows, numbered 0 to 99.
TEST_F(ControlReports, ListKeysMoveTheSelectionIntoView) {
    GuiListCtrl* list = addList(100);
    const int lh = list->getLineHeight();
    // Whole rows the 100-pixel list shows, at least 1. For example, with a line height of 20 the
    // page is 5, so Page Down from 10 reaches 15.
    const int page = std::max(1, list->mHeight / lh);  // rows the list shows whole
    // At least 3 rows are needed so the clamping cases really clamp: 2 - 3 drops below 0 and lands
    // on 0, and 97 + 3 passes 99 and lands on 99.
    ASSERT_GE(page, 3);
    const ListKeyCase cases[] = {
        {-1, SDLK_DOWN, 0},
        {-1, SDLK_UP, 0},
        {-1, SDLK_PAGEDOWN, 0},
        {-1, SDLK_END, 99},
        {5, SDLK_DOWN, 6},
        {5, SDLK_UP, 4},
        {0, SDLK_UP, 0},
        {99, SDLK_DOWN, 99},
        {10, SDLK_PAGEDOWN, 10 + page},
        {10, SDLK_PAGEUP, 10 - page},
        {2, SDLK_PAGEUP, 0},
        {97, SDLK_PAGEDOWN, 99},
        {50, SDLK_HOME, 0},
        {50, SDLK_END, 99},
        {50, SDLK_LEFT, 50},
        {50, SDLK_a, 50},
    };
    // Focus is set once for all cases, and the selection is then changed only through the silent
    // setSelectedIndex.
    root->setFocus(list);
    for (const ListKeyCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.start) + " " + SDL_GetKeyName(c.key));
        list->setSelectedIndex(c.start);
        // Scrolled far from the selection: the key brings the row into view.
        if (c.start < 50) {
            send(mouseWheel(windowId(), list->mX + 10, list->mY + 10, -500));
        } else {
            list->scrollToTop();
        }
        engine->commands.clear();
        key(c.key);
        EXPECT_EQ(list->getSelectedIndex(), c.expected);
        // Left and a do not move the selection, so the row may stay out of view, and the view
        // check is skipped for them.
        if (c.key != SDLK_LEFT && c.key != SDLK_a) {
            // Rows start at 0 and scrolling is in pixels. The expected row's top and bottom must
            // lie within scrollY to scrollY + mHeight.
            const int top = c.expected * lh;
            EXPECT_GE(top, list->getScrollY());
            EXPECT_LE(top + lh, list->getScrollY() + list->mHeight);
        }
        // A report is expected only when the row changed. For example, Up at 0, Down at 99, Left
        // and a send nothing.
        const std::vector<Report> want = c.expected == c.start
                                             ? std::vector<Report>{}
                                             : std::vector<Report>{{GUI_CMD_LIST_SELECTED, c.expected}};
        EXPECT_EQ(reports(list), want);
    }
    // Return activates the selected row, and nothing without one.
    engine->commands.clear();
    // With no selection, Return must send nothing. After the silent setSelectedIndex(7), Return
    // sends only the activation of row 7.
    list->setSelectedIndex(-1);
    key(SDLK_RETURN);
    EXPECT_TRUE(engine->commands.empty());
    list->setSelectedIndex(7);
    key(SDLK_RETURN);
    EXPECT_EQ(reports(list), (std::vector<Report>{{GUI_CMD_LIST_ACTIVATED, 7}}));
}

// The click on row 1 of the left list both selects it and gives it the key focus. Down then moves
// only that list, to row 2.
TEST_F(ControlReports, KeysReachOnlyTheFocusedList) {
    GuiListCtrl* left = addList(5);
    // A second list beside the first, with its own id and one item. Its selection must stay -1.
    auto* right = root->addChild(new GuiListCtrl(nullptr, ID + 1, 300, Y, 200, 100, WHITE, GuiDefaultFont));
    right->addItem(0, "rechts");
    const SDL_Point p = listRow(left, 1);
    click(p.x, p.y);
    key(SDLK_DOWN);
    EXPECT_EQ(left->getSelectedIndex(), 2);
    EXPECT_EQ(right->getSelectedIndex(), -1);
}

// A double click activates only on the row of the first press, with the left button, and
// not when the press before landed elsewhere.
TEST_F(ControlReports, ListDoubleClicksActivateTheRowPressedTwice) {
    // Only the activations are counted, and every one must carry row 1 as param.
    GuiListCtrl* list = addList(3);
    const SDL_Point row1 = listRow(list, 1);
    const SDL_Point row2 = listRow(list, 2);
    struct {
        const char* what;
        std::function<void()> presses;
        bool activated;
    } cases[] = {
        {"twice on one row",
         [&] {
             click(row1.x, row1.y, SDL_BUTTON_LEFT, 1);
             click(row1.x, row1.y, SDL_BUTTON_LEFT, 2);
         },
         true},
        {"on two rows",
         [&] {
             click(row1.x, row1.y, SDL_BUTTON_LEFT, 1);
             click(row2.x, row2.y, SDL_BUTTON_LEFT, 2);
         },
         false},
        {"right button",
         [&] {
             click(row1.x, row1.y, SDL_BUTTON_RIGHT, 1);
             click(row1.x, row1.y, SDL_BUTTON_RIGHT, 2);
         },
         false},
        {"items changed between",
         [&] {
             click(row1.x, row1.y, SDL_BUTTON_LEFT, 1);
             // After the insert at the top, row 1 holds the item that was in row 0, so the second
             // press is not on the item pressed first.
             list->insertItem(0, 0, "neu");  // row 1 now holds another item
             click(row1.x, row1.y, SDL_BUTTON_LEFT, 2);
         },
         false},
        {"one click counted as the second", [&] { click(row1.x, row1.y, SDL_BUTTON_LEFT, 2); }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A left click near the list's bottom edge, below the rows, ends any pending double click
        // before each case.
        click(list->mX + 20, list->mY + list->mHeight - 2, SDL_BUTTON_LEFT, 1);  // below the rows: forgets
        engine->commands.clear();
        // The last case sends a click counted as the second with no earlier press on that row
        // after the reset click, so nothing may activate.
        c.presses();
        int activations = 0;
        for (const GuiCommandPayload& cmd : engine->commands) {
            if (cmd.cmd_id == GUI_CMD_LIST_ACTIVATED) {
                ++activations;
                EXPECT_EQ(cmd.param, 1);
            }
        }
        EXPECT_EQ(activations, c.activated ? 1 : 0);
    }
}

// ---------------------------------------------------------------------------------------
// Keys of the tree

struct TreeKeyCase {
    // Label shown by SCOPED_TRACE when the case fails.
    const char* what;
    // An item index, not an id. B is 4 and its id is 2.
    int selected;             // item selected before, -1 for none
    // Indices folded with the silent setExpanded before the key.
    std::vector<int> folded;  // items folded before
    SDL_Keycode key;
    // An item index, compared with getSelectedIndex.
    int expected;  // item selected after
    // Expected unfolded state of A (index 0) and of A1 (index 1) after the key.
    bool aExpanded, a1Expanded;
    // Reports carry ids. Folding reports EXPANDED with the folded item's id, and moving reports
    // SELECTED with the new item's id.
    std::vector<Report> sent;
};

// Examples: Left on unfolded A folds it and reports EXPANDED with id 1. Down from folded A skips
// A1, A1a and A2 and lands on B (item 4, id 2). Down from A1a while A1 is folded lands on A2 (item
// 3, id 12).
TEST_F(ControlReports, TreeKeysMoveFoldAndUnfoldAsFileManagersDo) {
    // Items: A 0 (id 1) > A1 1 (id 11) > A1a 2 (id 111); A > A2 3 (id 12); B 4 (id 2).
    const TreeKeyCase cases[] = {
        {"Left folds an unfolded row", 0, {}, SDLK_LEFT, 0, false, true, {{GUI_CMD_TREELIST_EXPANDED, 1}}},
        {"Left on a folded top row stays", 0, {0}, SDLK_LEFT, 0, false, true, {}},
        {"Left on a leaf goes to the parent",
         2,
         {},
         SDLK_LEFT,
         1,
         true,
         true,
         {{GUI_CMD_TREELIST_SELECTED, 11}}},
        {"Left on a folded row goes to the parent",
         1,
         {1},
         SDLK_LEFT,
         0,
         true,
         false,
         {{GUI_CMD_TREELIST_SELECTED, 1}}},
        {"Right unfolds a folded row", 1, {1}, SDLK_RIGHT, 1, true, true, {{GUI_CMD_TREELIST_EXPANDED, 11}}},
        {"Right on an unfolded row goes to the first child",
         1,
         {},
         SDLK_RIGHT,
         2,
         true,
         true,
         {{GUI_CMD_TREELIST_SELECTED, 111}}},
        {"Right on a leaf stays", 4, {}, SDLK_RIGHT, 4, true, true, {}},
        {"Up goes to the row above", 3, {}, SDLK_UP, 2, true, true, {{GUI_CMD_TREELIST_SELECTED, 111}}},
        {"Down skips the rows under a folded one",
         0,
         {0},
         SDLK_DOWN,
         4,
         false,
         true,
         {{GUI_CMD_TREELIST_SELECTED, 2}}},
        {"Down from a hidden selection",
         2,
         {1},
         SDLK_DOWN,
         3,
         true,
         false,
         {{GUI_CMD_TREELIST_SELECTED, 12}}},
        {"Left from a hidden selection shows its folder",
         2,
         {1},
         SDLK_LEFT,
         1,
         true,
         false,
         {{GUI_CMD_TREELIST_SELECTED, 11}}},
        {"End without a selection", -1, {}, SDLK_END, 4, true, true, {{GUI_CMD_TREELIST_SELECTED, 2}}},
        {"Down without a selection", -1, {}, SDLK_DOWN, 0, true, true, {{GUI_CMD_TREELIST_SELECTED, 1}}},
        {"Home", 3, {}, SDLK_HOME, 0, true, true, {{GUI_CMD_TREELIST_SELECTED, 1}}},
        {"Page Down stops at the last row",
         0,
         {},
         SDLK_PAGEDOWN,
         4,
         true,
         true,
         {{GUI_CMD_TREELIST_SELECTED, 2}}},
        {"Down at the last row stays", 4, {}, SDLK_DOWN, 4, true, true, {}},
    };
    // Each case builds a fresh tree, folds and selects silently, clears the commands and presses
    // the key. It then checks the selection, both fold states and the reports before destroying
    // the tree.
    for (const TreeKeyCase& c : cases) {
        SCOPED_TRACE(c.what);
        GuiTreeListCtrl* tree = addTree();
        for (const int item : c.folded) {
            tree->setExpanded(item, false, false);
        }
        tree->setSelectedIndex(c.selected, false);
        root->setFocus(tree);
        engine->commands.clear();
        key(c.key);
        EXPECT_EQ(tree->getSelectedIndex(), c.expected);
        EXPECT_EQ(tree->isExpanded(0), c.aExpanded);
        EXPECT_EQ(tree->isExpanded(1), c.a1Expanded);
        EXPECT_EQ(reports(tree), c.sent);
        root->setFocus(nullptr);
        tree->requestDestroy();
        send(mouseMotion(windowId(), 630, 470));
    }
}

// 40 top-level rows in a tree 120 pixels high. The keys run one after another, each from where the
// last one left the selection. With nothing selected, End goes to row 39.
TEST_F(ControlReports, TreeKeysKeepTheSelectedRowInView) {
    auto* tree = root->addChild(new GuiTreeListCtrl(nullptr, ID, X, Y, 300, 120, WHITE, GuiDefaultFont));
    for (int i = 0; i < 40; ++i) {
        tree->addItem(-1, i, {"Zeile " + std::to_string(i)});
    }
    root->setFocus(tree);
    const int lh = tree->getLineHeight();
    for (const SDL_Keycode k : {SDLK_END, SDLK_PAGEUP, SDLK_HOME, SDLK_PAGEDOWN, SDLK_DOWN}) {
        SCOPED_TRACE(SDL_GetKeyName(k));
        key(k);
        // getRowOfItem maps the selected item to its visible row, so the check uses rows on screen
        // even when items are folded.
        const int top = tree->getRowOfItem(tree->getSelectedIndex()) * lh;
        EXPECT_GE(top, tree->getScrollY());
        EXPECT_LE(top + lh, tree->getScrollY() + tree->mHeight);
    }
}

// ---------------------------------------------------------------------------------------
// Keys of buttons, check boxes and radio buttons

TEST_F(ControlReports, SpaceAndReturnPressAFocusedButtonAsAClickDoes) {
    // onToggled counts only the calls with pressed true. Three keys are expected to give 3.
    auto* button =
        root->addChild(new GuiButton(nullptr, ID, X, Y, 100, 25, WINDOW_GREY, "OK", GuiDefaultFont, 0));
    int pressedReports = 0;
    button->onToggled.push_back([&](GuiButton*, bool pressed) { pressedReports += pressed ? 1 : 0; });
    root->setFocus(button);
    for (const SDL_Keycode k : {SDLK_SPACE, SDLK_RETURN, SDLK_KP_ENTER}) {
        SCOPED_TRACE(SDL_GetKeyName(k));
        engine->commands.clear();
        // The key-down alone sinks the button and sends nothing.
        send(keyDown(windowId(), k));
        EXPECT_TRUE(button->mIsPressed) << "drawn sunken while the key is down";
        // The fourth argument marks the key-down as an auto-repeat. It must neither send a command
        // nor lift the button.
        send(keyDown(windowId(), k, KMOD_NONE, true));  // the key's auto-repeat
        EXPECT_TRUE(engine->commands.empty()) << "the click comes with the key's release";
        SDL_Event up = keyDown(windowId(), k);
        up.type = SDL_KEYUP;
        // The release lifts the button and sends one GUI_CMD_BUTTON with param 0, as a mouse click
        // does.
        send(up);
        EXPECT_FALSE(button->mIsPressed);
        EXPECT_EQ(reports(button), (std::vector<Report>{{GUI_CMD_BUTTON, 0}}));
    }
    EXPECT_EQ(pressedReports, 3) << "onToggled hears every press, as with the mouse";

    // Shortcuts and other keys press nothing.
    engine->commands.clear();
    // Keys with modifiers, and keys other than Space, Return and keypad Enter, leave the button up
    // and silent.
    key(SDLK_SPACE, KMOD_LCTRL);
    key(SDLK_RETURN, KMOD_LALT);
    key(SDLK_a);
    EXPECT_TRUE(engine->commands.empty());
    EXPECT_FALSE(button->mIsPressed);

    // The focus leaving while the key is down: the button comes up without a click.
    auto* other = root->addChild(
        new GuiButton(nullptr, ID + 1, X, 200, 100, 25, WINDOW_GREY, "Nein", GuiDefaultFont, 0));
    // Space goes down on the first button, then focus moves. The release then goes to the other
    // button, which never saw the press, so neither button may send anything.
    send(keyDown(windowId(), SDLK_SPACE));
    root->setFocus(other);
    EXPECT_FALSE(button->mIsPressed);
    SDL_Event up = keyDown(windowId(), SDLK_SPACE);
    up.type = SDL_KEYUP;
    send(up);
    EXPECT_TRUE(engine->commands.empty());
}

TEST_F(ControlReports, SpaceAndReturnToggleAFocusedCheckBoxOrRadioButton) {
    // Space sets the focused box and reports 1. Return clears it again and reports 0.
    auto* box =
        root->addChild(new GuiCheckBox(nullptr, ID, X, Y, 120, 20, WINDOW_GREY, "Option", GuiDefaultFont, 0));
    root->setFocus(box);
    key(SDLK_SPACE);
    EXPECT_TRUE(box->mIsPressed);
    key(SDLK_RETURN);
    EXPECT_FALSE(box->mIsPressed);
    EXPECT_EQ(reports(box), (std::vector<Report>{{GUI_CMD_TOGGLED, 1}, {GUI_CMD_TOGGLED, 0}}));

    // In a group the radio button the key toggles clears the other; only it reports.
    engine->commands.clear();
    auto* radio1 = root->addChild(
        new GuiRadioButton(nullptr, ID, X, 100, 100, 20, WINDOW_GREY, "Eins", GuiDefaultFont, 0));
    auto* radio2 = root->addChild(
        new GuiRadioButton(nullptr, ID, X, 130, 100, 20, WINDOW_GREY, "Zwei", GuiDefaultFont, 0));
    // In the group, setting one radio button clears the others.
    GuiButtonGroup group;
    group.add(radio1);
    group.add(radio2);
    // The set of radio1 sends its own report, so the commands are cleared again before the key.
    radio1->setValueText("1");
    engine->commands.clear();
    root->setFocus(radio2);
    key(SDLK_SPACE);
    EXPECT_TRUE(radio2->mIsPressed);
    EXPECT_FALSE(radio1->mIsPressed);
    // reports(radio2) requires every command to name radio2, so radio1 being cleared by the group
    // must send nothing.
    EXPECT_EQ(reports(radio2), (std::vector<Report>{{GUI_CMD_TOGGLED, 1}}));
    // A key for the focused box only: the check box is not touched.
    EXPECT_FALSE(box->mIsPressed);
}

// ---------------------------------------------------------------------------------------
// A program that reacts inside the report

// As a to-do program does: Return takes the field's text and empties the field. Emptying is
// the program's change; the field reports only the Return.
TEST_F(ControlReports, EmptyingTheFieldOnReturnReportsOnlyTheReturn) {
    // Counts calls of the field's own text callback separately from the engine's commands.
    auto* field = as<GuiTextCtrl>(buildText(*this, GUI_TEXTCTRL_NONE));
    int changes = 0;
    field->mOnTextChanged = [&] { ++changes; };
    std::string taken;
    // The handler runs when a command is sent. On an entry it takes the text and empties the field
    // with the program's setter.
    engine->onCommand = [&](const GuiEvent& ge) {
        if (ge.cmd.cmd_id == GUI_CMD_TEXT_ENTERED) {
            taken = field->text();
            field->setText("");
        }
    };
    // The typing happens before the clear and the reset, so only what Return causes is counted.
    type("Milch");
    engine->commands.clear();
    changes = 0;
    key(SDLK_RETURN);
    EXPECT_EQ(taken, "Milch");
    EXPECT_EQ(field->text(), "");
    // Return in a one-line field changes no text, so the single callback call comes from
    // setText(""). The callback hears the program's change even though no command is sent for it.
    EXPECT_EQ(changes, 1) << "the callback hears the change once";
    EXPECT_EQ(reports(field), (std::vector<Report>{{GUI_CMD_TEXT_ENTERED, 0}}));
}

}  // namespace
