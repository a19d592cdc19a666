#include "demo/Demo.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "controls/GuiButton.h"
#include "controls/GuiButtonGroup.h"
#include "controls/GuiCairoPanel.h"
#include "controls/GuiImagePanel.h"
#include "controls/GuiSlider.h"
#include "demo/DemoMenuId.h"
#include "demo/Gallery.h"
#include "dialogs/GuiColorPickerDialog.h"
#include "dialogs/GuiDialog.h"
#include "dialogs/GuiFileDialog.h"
#include "dialogs/GuiInputDialog.h"
#include "dialogs/GuiMessageBox.h"
#include "dialogs/GuiOpenFileDialog.h"
#include "dialogs/GuiSaveFileDialog.h"
#include "engine/GuiClock.h"
#include "engine/GuiWindow.h"
#include "menus/GuiMenu.h"
#include "menus/GuiMenuBar.h"
#include "menus/GuiMenuItem.h"
#include "text/GuiTextCtrl.h"
#include "views/GuiPropertyGrid.h"
#include "views/GuiTreeListCtrl.h"
#include "views/GuiComboBox.h"
#include "zentak/zkDebug.h"

static const char* modalResultText(int result) {
    switch (static_cast<ModalResult>(result)) {
        case ModalResult::Ok:
            return "OK";
        case ModalResult::Yes:
            return "Ja";
        case ModalResult::No:
            return "Nein";
        default:
            return "Abbrechen";
    }
}

namespace {

struct DemoMessageBox {
    int menuId;
    const char* message;
    const char* caption;
    long style;
};

const DemoMessageBox DEMO_MESSAGE_BOXES[] = {
    {MENU_DLG_MSG_OK, "Eine Meldung mit nur einem Button.", "Meldung", GUI_MB_ICON_INFO | GUI_MB_CENTER},
    {MENU_DLG_MSG_OK_CANCEL, "Mit OK bestätigen oder abbrechen. Enter bricht hier ab.", "Bestätigung",
     GUI_MB_OK_CANCEL | GUI_MB_ICON_WARNING | GUI_MB_CENTER | GUI_MB_DEFAULT_BUTTON_2},
    {MENU_DLG_MSG_YES_NO, "Soll die Demo wirklich weiterlaufen?", "Frage",
     GUI_MB_YES_NO | GUI_MB_ICON_QUESTION | GUI_MB_CENTER},
    {MENU_DLG_MSG_YES_NO_CANCEL, "Soll die Demo wirklich weiterlaufen?", "Frage",
     GUI_MB_CANCEL | GUI_MB_YES_NO | GUI_MB_ICON_ERROR | GUI_MB_CENTER | GUI_MB_DEFAULT_BUTTON_3},
    {MENU_DLG_MSG_ON_TOP,
     "Diese Meldung bleibt über allen Fenstern, wenn der Fenstermanager das unterstützt.", "Im Vordergrund",
     GUI_MB_ICON_INFO | GUI_MB_CENTER | GUI_MB_STAY_ON_TOP},
};

// The F4 box: its style centres it, so the position it names has no effect.
void openF4MessageBox() {
    GuiMessageBox(
        "Das ist nur eine simple MessageBox mit einem sehr langen Text um zu sehen ob die Zeilentrennung gut "
        "funktioniert!\n\nHier geht es weiter!",
        "Caption", GUI_MB_CENTER, 200, 800);
}

}  // namespace

// The gallery animates, so it draws every pass; every control of it announces its changes,
// so its window draws only those.
Demo::Demo() {
    setFramesOnDemand(false);
    setDrawOnlyChanges(true);
}

// The gallery's controls call back into it (the search field, the HTML view's links, the
// toggles): they go first, the gallery after them.
Demo::~Demo() {
    destroyAllWindows();
}

void Demo::onStart() {
    AppWindow* aw = createMainWindow("GuiEngine", WINDOW_W, WINDOW_H, SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE,
                                     SDL_Color{200, 200, 200, 255});
    if (aw) {
        buildGallery(aw);
        focusStartField(aw);
    }
}

Gallery& Demo::buildGallery(AppWindow* aw) {
    mGallery = std::make_unique<Gallery>(aw);
    return *mGallery;
}

void Demo::focusStartField(AppWindow* aw) {
    if (mGallery && mGallery->text2) {
        aw->main_window->setFocus(mGallery->text2);
        getCaretManager().activate(mGallery->text2);
    }
}

void Demo::logEvent(const std::string& line) {
    if (mGallery) {
        mGallery->logEvent(line);
    }
}

// ---------------------------------------------------------------------------------------
// Frames

void Demo::onUpdate(AppWindow*, Uint32 now) {
    const double t = static_cast<double>(now - GuiGlobalStartTime) / 300.0;
    if (mGallery) {
        mGallery->animateGauges();
    }
    drawFrameAnimation(t);
}

namespace {

// The animation's disc and the end of the line drawn from its centre.
constexpr double kDiscRadius = 40;
constexpr double kLineEndX = 300;
constexpr double kLineEndY = 30;

// The whole pixels a shape within (x1, y1)-(x2, y2) can touch, with one to spare around it.
SDL_Rect pixelBox(double x1, double y1, double x2, double y2) {
    const int left = static_cast<int>(std::floor(x1)) - 1;
    const int top = static_cast<int>(std::floor(y1)) - 1;
    return SDL_Rect{left, top, static_cast<int>(std::ceil(x2)) + 1 - left,
                    static_cast<int>(std::ceil(y2)) + 1 - top};
}

// The pixels the animation's disc and line cover with the disc's centre at (cx, cy).
SDL_Rect movingBox(cairo_t* cr, double cx, double cy) {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, kDiscRadius, 0, 2 * M_PI);
    cairo_fill_extents(cr, &x1, &y1, &x2, &y2);
    SDL_Rect box = pixelBox(x1, y1, x2, y2);
    cairo_new_path(cr);
    cairo_move_to(cr, cx, cy);
    cairo_line_to(cr, kLineEndX, kLineEndY);
    cairo_stroke_extents(cr, &x1, &y1, &x2, &y2);
    cairo_new_path(cr);
    const SDL_Rect line = pixelBox(x1, y1, x2, y2);
    SDL_UnionRect(&box, &line, &box);
    return box;
}

}  // namespace

// The swinging picture and the cairo drawing; t counts 300 ms steps since the loop began.
// The drawing is painted again only where it moved (the disc and line, where they were and
// where they are now), clipped to there, which gives the very pixels of painting it all; all
// of it on a new canvas or when the debug lines changed.
void Demo::drawFrameAnimation(double t) {
    if (!mGallery) {
        return;
    }
    Gallery& g = *mGallery;
    const double x = 200 + 100 * std::sin(t);
    const double y = 200 - 30 * std::sin(t) * std::sin(t);
    if (g.image_panel) {
        g.image_panel->mX = static_cast<int>(std::lround(-std::sin(t) * g.image_swing)) + g.image_center_x;
    }
    if (!g.cairo_panel || !g.cairo_panel->needsRedraw()) {
        return;
    }
    cairo_t* cr = g.cairo_panel->mCr;
    // The multiline field's caret and selection, as its two debug lines.
    const char* const* lines = g.text2 ? g.text2->debugString() : nullptr;
    const bool newLines = lines && (mAnimationLines[0] != lines[0] || mAnimationLines[1] != lines[1]);
    const bool whole = newLines || mAnimationCanvas != g.cairo_panel->canvasSerial();
    const SDL_Rect moving = movingBox(cr, x + 100, y);
    SDL_Rect area{0, 0, 0, 0};
    SDL_UnionRect(&moving, &mAnimationBox, &area);
    mAnimationCanvas = g.cairo_panel->canvasSerial();
    mAnimationBox = moving;
    if (newLines) {
        mAnimationLines[0] = lines[0];
        mAnimationLines[1] = lines[1];
    }

    // Clipped are only the white ground and the text, which the disc and line cross: a
    // clipped fill of the disc is cut as a polygon and comes out a level apart at its edge.
    cairo_save(cr);
    if (!whole) {
        cairo_rectangle(cr, area.x, area.y, area.w, area.h);
        cairo_clip(cr);
    }
    cairo_save(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    cairo_restore(cr);

    cairo_set_source_rgba(cr, 1, 0, 0, 1);
    cairo_rectangle(cr, 0, 0, 50, 50);
    cairo_fill(cr);

    if (lines) {
        cairo_set_source_rgb(cr, 0, 0, 0);
        cairo_select_font_face(cr, "Monospace", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
        cairo_set_font_size(cr, 15);
        cairo_move_to(cr, 0, 210);
        cairo_show_text(cr, lines[0]);
        cairo_move_to(cr, 0, 230);
        cairo_show_text(cr, lines[1]);
    }
    cairo_restore(cr);

    // Both lie inside the area painted afresh.
    cairo_set_source_rgba(cr, 0, 1, 0, 0.5);
    cairo_arc(cr, x + 100, y, kDiscRadius, 0, 2 * M_PI);
    cairo_fill(cr);

    cairo_set_source_rgb(cr, 0, 0, 1);
    cairo_move_to(cr, x + 100, y);
    cairo_line_to(cr, kLineEndX, kLineEndY);
    cairo_stroke(cr);
    if (whole) {
        g.cairo_panel->contentChanged();
    } else {
        g.cairo_panel->contentChanged(area);
    }
}

// ---------------------------------------------------------------------------------------
// Events

void Demo::logCommand(const GuiEvent& ge) {
    const GuiObject* source = ge.cmd.source;
    if (m_modal || !source) {
        return;
    }
    const std::string label = source->mName.empty() ? std::string(source->className()) : source->mName;
    switch (ge.cmd.cmd_id) {
        case GUI_CMD_BUTTON:
            logEvent("Button: " + label);
            break;
        case GUI_CMD_MENU:
            logMenuChoice(source, ge.cmd.source_id);
            break;
        case GUI_CMD_COMBOBOX_CHANGED:
        case GUI_CMD_SLIDER_CHANGED:
        case GUI_CMD_TREELIST_SELECTED: {
            std::string value;
            source->getValueText(value);
            logEvent(label + " = " + value);
            break;
        }
        case GUI_CMD_PROPERTYGRID_CHANGED:
            logPropertyChange(source, label, static_cast<int>(ge.cmd.param));
            break;
        case GUI_CMD_TREELIST_EXPANDED:
            logTreeExpansion(source, static_cast<int>(ge.cmd.param));
            break;
        default:
            break;
    }
}

// The grid's name, the row's name and its new value: "properties.Name = PMASTER".
void Demo::logPropertyChange(const GuiObject* source, const std::string& label, int row) {
    const auto* grid = dynamic_cast<const GuiPropertyGrid*>(source);
    const GuiPropertyGrid::PropertyRow* changed = grid ? grid->getRow(row) : nullptr;
    if (changed) {
        logEvent(label + "." + changed->name + " = " + changed->value);
    }
}

// The item's label and its new state: "Dokumente: aufgeklappt".
void Demo::logTreeExpansion(const GuiObject* source, int itemId) {
    const auto* tree = dynamic_cast<const GuiTreeListCtrl*>(source);
    if (!tree) {
        return;
    }
    for (int i = 0; i < tree->getItemCount(); ++i) {
        const GuiTreeListCtrl::Item* item = tree->getItem(i);
        if (item->id == itemId) {
            const std::string label = item->columns.empty() ? std::string() : item->columns.front();
            logEvent(label + (item->expanded ? ": aufgeklappt" : ": eingeklappt"));
            return;
        }
    }
}

// "Menü: " and the caption of the chosen item, without its mnemonic markers.
void Demo::logMenuChoice(const GuiObject* source, int itemId) {
    const auto* menu = dynamic_cast<const GuiMenu*>(source);
    if (!menu) {
        return;
    }
    for (const GuiMenuItem* item : menu->mMenuItems) {
        if (item && item->mId == itemId) {
            std::string caption = item->mLabel;
            caption.erase(std::remove(caption.begin(), caption.end(), '&'), caption.end());
            logEvent("Menü: " + caption);
            return;
        }
    }
}

// What the gallery logs and counts of every command; the application does the rest.
void Demo::onEvent(AppWindow* aw, GuiEvent& ge) {
    if (ge.type == GE_Command && ge.cmd.cmd_id != GUI_CMD_MODAL_CLOSED) {
        logCommand(ge);
        if (ge.cmd.cmd_id == GUI_CMD_COMBOBOX_CHANGED && dynamic_cast<GuiComboBox*>(ge.cmd.source)) {
            ZK_INFO("ComboBox %d changed -> id=%d", ge.cmd.source->mId, static_cast<int>(ge.cmd.param));
        }
        if (ge.cmd.cmd_id == GUI_CMD_SLIDER_CHANGED) {
            if (auto* slider = dynamic_cast<GuiSlider*>(ge.cmd.source)) {
                ZK_INFO("Slider %d changed -> value=%.2f", slider->mId, slider->getValue());
            }
        }
        // The counter button counts every click and every repeated command.
        if (ge.cmd.cmd_id == GUI_CMD_BUTTON && ge.cmd.source_id == 5001 && mGallery) {
            mGallery->countClick();
        }
    }
    GuiApplication::onEvent(aw, ge);
}

void Demo::onCommand(AppWindow* aw, GuiEvent& ge) {
    if (ge.cmd.source) {
        ZK_INFO("EVENT FROM %s [%d] window-id:%d", ge.cmd.source->className(), ge.cmd.source->mId,
                static_cast<int>(ge.window_id));
        const bool isAppQuit = (ge.cmd.source_id & 0xFFFF) == static_cast<int>(Command::AppQuit);
        if (MainAppWindow && aw == MainAppWindow) {
            if (ge.cmd.cmd_id == GUI_CMD_MENU && openDemoDialog(aw, ge.cmd.source_id)) {
                return;
            }
            if (isAppQuit) {
                ZK_INFO("Demo-app shutdown");
                shutdown();
            }
        } else if (isAppQuit) {
            ZK_INFO("Closing window");
            requestDestroy(ge.window_id);
        }
    } else {
        ZK_INFO("EVENT FROM *NULL* !");
    }
    ZK_INFO("cmd-id:%d   source_id:%d   param: %d", ge.cmd.cmd_id, ge.cmd.source_id,
            static_cast<int>(ge.cmd.param));
}

bool Demo::onKey(AppWindow* aw, const SDL_KeyboardEvent& key) {
    switch (key.keysym.sym) {
        case SDLK_F3:
            openTestDialog(aw);
            break;
        case SDLK_F4:
            openF4MessageBox();
            break;
        case SDLK_F6:
            if (GuiButton* pressed = mGallery && mGallery->mBG ? mGallery->mBG->getSelected() : nullptr) {
                ZK_INFO("BUTTON %d", pressed->mId);
            }
            break;
        case SDLK_F7:
            openFileDialog(aw, {});
            break;
        case SDLK_F8:
            openSaveDialog(aw);
            break;
        case SDLK_F9:
            openColorDialog(aw);
            break;
        case SDLK_f:
            ZK_INFO("KEY PRESSED");
            break;
        default:
            break;
    }
    return false;  // the focused control still sees the key
}

// ---------------------------------------------------------------------------------------
// Dialogs

bool Demo::openDemoDialog(AppWindow* aw, int menuId) {
    for (const DemoMessageBox& box : DEMO_MESSAGE_BOXES) {
        if (box.menuId == menuId) {
            GuiMessageBox(box.message, box.caption, box.style, -1, -1);
            return true;
        }
    }
    switch (menuId) {
        case static_cast<int>(Command::FileOpen):
        case MENU_DLG_OPEN:
            openFileDialog(aw, {});
            return true;
        case MENU_DLG_OPEN_PNG:
            openFileDialog(aw, {".png"});
            return true;
        case static_cast<int>(Command::FileSave):
        case MENU_DLG_SAVE:
            openSaveDialog(aw);
            return true;
        case MENU_DLG_COLOR:
            openColorDialog(aw);
            return true;
        case MENU_DLG_TEST:
            openTestDialog(aw);
            return true;
        case MENU_DLG_INPUT:
            GuiInputBox("Neuer Name:", "Eingabe", "Rechteck", GUI_INPUT_NONE);
            return true;
        case MENU_DLG_INPUT_MULTI:
            GuiInputBox("Beschriftung (Enter beginnt eine neue Zeile):", "Eingabe, mehrzeilig", "Erste Zeile",
                        GUI_INPUT_MULTILINE);
            return true;
        default:
            return false;
    }
}

void Demo::openTestDialog(AppWindow*) {
    AppWindow* dialog =
        createAppDialog(this, "GuiEngine 2", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 640, 480,
                        SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE, SDL_Color{200, 200, 200, 255});
    if (!dialog) {
        return;
    }
    GuiWindow* root = dialog->main_window;
    GuiTextCtrl* text = buildTestDialog(root);
    openModal(root);
    root->setFocus(text);
    getCaretManager().activate(text);
}

void Demo::openFileDialog(AppWindow*, const std::vector<std::string>& extensions) {
    GuiFileOpenBox("Datei öffnen", "", extensions);
}

void Demo::openSaveDialog(AppWindow*) {
    GuiFileSaveBox("Datei speichern", "", {}, "unbenannt.txt");
}

void Demo::openColorDialog(AppWindow*) {
    GuiColorBox("Farbe wählen", SDL_Color{40, 90, 220, 255});
}

// One event-log line for a closed dialog: the standard dialogs name their class and their
// answer, every other dialog its result.
void Demo::onDialogClosed(GuiDialog* source, ModalResult modalResult) {
    const int result = static_cast<int>(modalResult);
    const bool ok = modalResult == ModalResult::Ok;
    if (const auto* files = dynamic_cast<const GuiFileDialog*>(source)) {
        const std::string name = files->className();
        if (ok && files->wasAccepted()) {
            ZK_INFO("%s: %s", name.c_str(), files->getSelectedPath().c_str());
            logEvent(name + ": " + files->getSelectedPath());
        } else {
            ZK_INFO("%s: abgebrochen", name.c_str());
            logEvent(name + ": abgebrochen");
        }
    } else if (const auto* picker = dynamic_cast<const GuiColorPickerDialog*>(source)) {
        const std::string name = picker->className();
        if (ok && picker->wasAccepted()) {
            const SDL_Color c = picker->getSelectedColor();
            ZK_INFO("%s: #%02X%02X%02X%02X", name.c_str(), c.r, c.g, c.b, c.a);
            logEvent(name + ": " + GuiColorPickerDialog::formatHex(c));
        } else {
            ZK_INFO("%s: abgebrochen", name.c_str());
            logEvent(name + ": abgebrochen");
        }
    } else if (const auto* input = dynamic_cast<const GuiInputDialog*>(source)) {
        const std::string name = input->className();
        if (ok && input->wasAccepted()) {
            std::string value = input->getValue();
            std::replace(value.begin(), value.end(), '\n', '|');
            logEvent(name + ": " + value);
        } else {
            logEvent(name + ": abgebrochen");
        }
    } else {
        logEvent(std::string("Dialog: ") + modalResultText(result));
    }
}
