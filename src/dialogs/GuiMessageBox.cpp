/*
 * Opens a message box in a window of its own and makes it modal. The layout is computed from the
 * message and style first, so the window is created at its final size. The requested position is
 * then turned into desktop coordinates. The layout's labels and buttons are added to the window's
 * root before the engine makes it modal. The main window's engine creates the box window, and the
 * root returned is the GuiMessageBoxDialog that later reports the answer.
 */
#include "dialogs/GuiMessageBox.h"

#include "controls/GuiButton.h"
#include "controls/GuiLabel.h"
#include "dialogs/GuiMessageBoxLayout.h"
#include "engine/GuiDraw.h"
#include "engine/GuiEngine.h"
#include "zentak/zkDebug.h"

namespace {

constexpr SDL_Color LABEL_COLOR{80, 180, 80, 255};

// SDL's centring value for a coordinate, or the coordinate on the desktop.
void resolvePosition(long style, int& x, int& y) {
    if (style & GUI_MB_CENTER) {
        x = y = SDL_WINDOWPOS_CENTERED;
        return;
    }
    // The main window's display supplies the usable area; display 0 is used when there is no SDL
    // window or SDL reports an error with a negative index.
    int display = MainAppWindow->window ? SDL_GetWindowDisplayIndex(MainAppWindow->window) : 0;
    if (display < 0) {
        display = 0;
    }
    SDL_Rect usable{};
    const bool haveUsable = SDL_GetDisplayUsableBounds(display, &usable) == 0;
    // Each axis is resolved on its own: x = 40 on a display whose usable area starts at 1920 gives
    // 1960, and x = -1 centres. If the usable bounds cannot be read, the coordinate is used as
    // given.
    x = x < 0 ? SDL_WINDOWPOS_CENTERED : x + (haveUsable ? usable.x : 0);
    y = y < 0 ? SDL_WINDOWPOS_CENTERED : y + (haveUsable ? usable.y : 0);
}

// Gives (0, 0) when the AppWindow has no SDL window.
SDL_Point windowPosition(const AppWindow* aw) {
    SDL_Point p{0, 0};
    if (aw->window) {
        SDL_GetWindowPosition(aw->window, &p.x, &p.y);
    }
    return p;
}

void addControls(GuiMessageBoxDialog* root, const GuiMessageBoxLayout& layout) {
    for (std::size_t i = 0; i < layout.lines.size(); ++i) {
        const SDL_Rect& r = layout.lineRects[i];
        // Label ids start at 1000, one per wrapped line, which keeps them clear of the button ids
        // 0 to 3.
        root->addChild(new GuiLabel(root, 1000 + static_cast<int>(i), r.x, r.y, r.w, r.h, LABEL_COLOR,
                                    layout.lines[i], GuiDefaultFont, 0));
    }
    for (std::size_t i = 0; i < layout.buttons.size(); ++i) {
        const ButtonInfo& info = layout.buttons[i];
        const SDL_Rect& r = layout.buttonRects[i];
        auto* button = root->addChild(
            new GuiButton(root, info.id, r.x, r.y, r.w, r.h, GUI_COLOR_FACE, info.text, GuiDefaultFont, 0));
        button->setName(GuiMessageBoxButtonName(info.id));
        // Only the button at the layout's default index becomes the default, closing with the
        // result its id maps to; it is framed only when the layout asks for marking.
        if (i == layout.defaultIndex) {
            root->setDefaultButton(button, GuiMessageBoxButtonResult(info.id), layout.markDefault);
        }
    }
    root->setEscapeResult(layout.escapeResult);
}

}  // namespace

GuiMessageBoxDialog* GuiMessageBox(const std::string& message, const std::string& caption, long style, int x,
                                   int y) {
    // A missing main window or engine gives null before anything is created.
    if (!MainAppWindow || !MainAppWindow->gui_engine) {
        return nullptr;
    }
    GuiEngine* engine = MainAppWindow->gui_engine;
    const GuiMessageBoxLayout layout = GuiLayoutMessageBox(message, style);
    resolvePosition(style, x, y);
    AppWindow* aw = engine->createAppDialogAs<GuiMessageBoxDialog>(engine, caption, x, y, layout.width,
                                                                   layout.height, style);
    if (!aw) {
        return nullptr;
    }
    if (style & GUI_MB_STAY_ON_TOP) {
        SDL_SetWindowAlwaysOnTop(aw->window, SDL_TRUE);
    }
    SDL_Point real = windowPosition(aw);
    // Where the window manager put the box, for whoever places boxes: an info line.
    if (zkDebugOn(ZK_LEVEL_INFO)) {
        zkPrintLine(stdout, "After create: requested=(%d,%d), real=(%d,%d)", x, y, real.x, real.y);
    }
    // createAppDialogAs made the root a GuiMessageBoxDialog, so the cast matches. The controls go
    // in before openModal, so the box is complete when it becomes modal.
    auto* root = static_cast<GuiMessageBoxDialog*>(aw->main_window);
    addControls(root, layout);
    engine->openModal(root);
    real = windowPosition(aw);
    if (zkDebugOn(ZK_LEVEL_INFO)) {
        zkPrintLine(stdout, "After openModal: real=(%d,%d)", real.x, real.y);
    }
    return root;
}
