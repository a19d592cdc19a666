/*
 * Implements the message box root. It draws a vector icon chosen by the style bits into a cached
 * texture and frames the default button. Accepts, cancels and Yes/No button commands become a
 * ModalResult that closeWith passes to the engine. The default button, its result and the Escape
 * result are set from outside after construction; until then Return gives Ok and Escape gives
 * Cancel.
 */
#include "dialogs/GuiMessageBoxDialog.h"

#include <cairo.h>

#include <cmath>
#include <memory>

#include "dialogs/GuiMessageBoxLayout.h"
#include "engine/AppWindow.h"
#include "engine/GuiDraw.h"
#include "engine/GuiEngine.h"
#include "engine/RetireBins.h"

namespace {

constexpr SDL_Color DEFAULT_FRAME_COLOR{32, 96, 208, 255};

// The helpers draw in the 32 by 32 icon space centred at (16, 16). dot fills a small circle on the
// vertical centre line at height y, stem strokes that line from a to b, and disc fills the round
// background in the given colour.
void dot(cairo_t* cr, double y) {
    cairo_arc(cr, 16, y, 2.2, 0, 2 * M_PI);
    cairo_fill(cr);
}

void stem(cairo_t* cr, double a, double b) {
    cairo_move_to(cr, 16, a);
    cairo_line_to(cr, 16, b);
    cairo_stroke(cr);
}

void disc(cairo_t* cr, double r, double g, double b) {
    cairo_set_source_rgb(cr, r, g, b);
    cairo_arc(cr, 16, 16, 15, 0, 2 * M_PI);
    cairo_fill(cr);
}

// The icon flag with the highest precedence decides: error, warning, question, information.
void drawIcon(cairo_t* cr, long style) {
    // Line width and round caps apply to every glyph below. The final branch is reached only with
    // GUI_MB_ICON_INFO, since createMessageBoxIcon draws nothing without a mask bit.
    cairo_set_line_width(cr, 3.5);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    if (style & GUI_MB_ICON_ERROR) {
        disc(cr, 0.8, 0.12, 0.12);
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_move_to(cr, 10, 10);
        cairo_line_to(cr, 22, 22);
        cairo_move_to(cr, 22, 10);
        cairo_line_to(cr, 10, 22);
        cairo_stroke(cr);
    } else if (style & GUI_MB_ICON_WARNING) {
        cairo_set_source_rgb(cr, 0.95, 0.7, 0.1);
        // A triangle with its apex at the top centre and its base along y = 30, then a black stem
        // and dot for the exclamation mark.
        cairo_move_to(cr, 16, 1);
        cairo_line_to(cr, 31, 30);
        cairo_line_to(cr, 1, 30);
        cairo_close_path(cr);
        cairo_fill(cr);
        cairo_set_source_rgb(cr, 0, 0, 0);
        stem(cr, 11, 20);
        dot(cr, 25);
    } else if (style & GUI_MB_ICON_QUESTION) {
        disc(cr, 0.15, 0.4, 0.8);
        cairo_set_source_rgb(cr, 1, 1, 1);
        // The hook of the question mark is an arc of radius 5 around (16, 12.5), running from the
        // left over the top to the lower right, then a line down to y = 20.
        cairo_arc(cr, 16, 12.5, 5, -M_PI, M_PI / 3);
        cairo_line_to(cr, 16, 20);
        cairo_stroke(cr);
        dot(cr, 25);
    } else {
        disc(cr, 0.15, 0.4, 0.8);
        cairo_set_source_rgb(cr, 1, 1, 1);
        dot(cr, 9);
        stem(cr, 15, 24);
    }
}

SDL_Texture* createMessageBoxIcon(SDL_Renderer* renderer, long style) {
    // Returns null without a renderer, without an icon bit, or on any failure below; render() then
    // tries again on the next frame.
    if (!renderer || !(style & GUI_MB_ICON_MASK)) {
        return nullptr;
    }
    const int size = GuiMessageBoxDialog::ICON_SIZE;
    std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> surface(
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size, size), cairo_surface_destroy);
    if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) {
        return nullptr;
    }
    std::unique_ptr<cairo_t, decltype(&cairo_destroy)> cr(cairo_create(surface.get()), cairo_destroy);
    drawIcon(cr.get(), style);
    cairo_surface_flush(surface.get());
    // The SDL surface wraps cairo's pixel buffer with cairo's stride and does not copy it. The
    // texture is made while both are alive, and the unique_ptrs free them in reverse order, the
    // SDL surface first.
    std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> pixels(
        SDL_CreateRGBSurfaceWithFormatFrom(cairo_image_surface_get_data(surface.get()), size, size, 32,
                                           cairo_image_surface_get_stride(surface.get()),
                                           SDL_PIXELFORMAT_ARGB8888),
        SDL_FreeSurface);
    if (!pixels) {
        return nullptr;
    }
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, pixels.get());
    if (texture) {
        // Blending keeps the transparent corners of the icon from covering the window behind it.
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    }
    return texture;
}

}  // namespace

GuiMessageBoxDialog::GuiMessageBoxDialog(AppWindow* aw, int id, int x, int y, int w, int h, SDL_Color color,
                                         long style)
    : GuiDialog(aw, id, x, y, w, h, color), mStyle(style) {}

GuiMessageBoxDialog::~GuiMessageBoxDialog() {
    // The texture is queued with the window's renderer rather than destroyed directly here.
    if (mIconTexture && mAppWindow) {
        EnqueueTextureForDestruction(mAppWindow->renderer, mIconTexture);
    }
}

void GuiMessageBoxDialog::setDefaultButton(GuiObject* button, ModalResult result, bool mark) {
    mDefaultButton = button;
    mDefaultResult = result;
    mMarkDefault = mark;
}

void GuiMessageBoxDialog::closeWith(ModalResult r) {
    // The result is recorded even without an engine; in that case nothing is closed.
    mResult = r;
    if (mEngine) {
        mEngine->closeModal(this, static_cast<int>(r));
    }
}

void GuiMessageBoxDialog::handleEvent(GuiEvent& ge) {
    mInHandleEvent = true;
    GuiWindow::handleEvent(ge);
    mInHandleEvent = false;
}

// Inside handleEvent the accept comes from a click on the OK button; otherwise it is Enter,
// which answers with the default button's result.
void GuiMessageBoxDialog::onAccept() {
    closeWith(mInHandleEvent ? ModalResult::Ok : mDefaultResult);
}

void GuiMessageBoxDialog::onCancel() {
    closeWith(mEscapeResult);
}

void GuiMessageBoxDialog::onCommand(GuiEvent& ge) {
    // Only button commands are handled here, and only the Yes and No ids act; any other source id
    // is ignored.
    if (ge.type != GE_Command || ge.cmd.cmd_id != GUI_CMD_BUTTON) {
        return;
    }
    if (ge.cmd.source_id == GUI_MB_BUTTON_YES) {
        closeWith(ModalResult::Yes);
    } else if (ge.cmd.source_id == GUI_MB_BUTTON_NO) {
        closeWith(ModalResult::No);
    }
}

void GuiMessageBoxDialog::render(SDL_Renderer* renderer) {
    GuiWindow::render(renderer);
    if (!mIconTexture) {
        // A failed creation is tried again at the next frame.
        mIconTexture = createMessageBoxIcon(renderer, mStyle);
    }
    if (mIconTexture) {
        // The icon is drawn after the window so it lies above the background, in the 16-pixel
        // inset that the layout's icon space leaves free of labels.
        const SDL_Rect dst{16, 16, ICON_SIZE, ICON_SIZE};
        SDL_RenderCopy(renderer, mIconTexture, nullptr, &dst);
    }
    renderDefaultFrame(renderer);
}

void GuiMessageBoxDialog::renderDefaultFrame(SDL_Renderer* renderer) {
    if (!mDefaultButton || !mMarkDefault) {
        return;
    }
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    GuiSetDrawColor(renderer, DEFAULT_FRAME_COLOR);
    // Two outlines, 2 and 3 pixels outside the button, make a frame two pixels thick: a button at
    // (110, 80, 100, 25) gives (108, 78, 104, 29) and (107, 77, 106, 31).
    for (int grow : {2, 3}) {
        const SDL_Rect r{mDefaultButton->mX - grow, mDefaultButton->mY - grow,
                         mDefaultButton->mWidth + 2 * grow, mDefaultButton->mHeight + 2 * grow};
        SDL_RenderDrawRect(renderer, &r);
    }
}
