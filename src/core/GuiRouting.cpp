#include "core/GuiRouting.h"

void GuiDeliver(GuiObject* target, GuiEvent& ge) {
    // A disabled object takes neither mouse nor keys; it still hears of its window's changes.
    if (!target->isEnabled() && ge.raw && ge.raw->type != SDL_WINDOWEVENT) {
        return;
    }
    ge.mId = target->mId;
    ge.mEventObject = target;
    target->handleEvent(ge);
}

void GuiDeliverRelative(GuiObject* target, GuiEvent& ge, int px, int py) {
    ge.x = px - target->mX;
    ge.y = py - target->mY;
    GuiDeliver(target, ge);
}

GuiObject* GuiTopmostChildAt(const std::vector<GuiObject*>& children, int x, int y) {
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        if ((*it)->contains(x, y)) {
            return *it;
        }
    }
    return nullptr;
}

void GuiMoveHover(GuiObject*& hover, GuiObject* next, int px, int py) {
    if (next == hover) {
        return;
    }
    if (hover) {
        hover->onMouseLeave();
        hover->invalidate();
    }
    hover = next;
    // A disabled object is hovered only for its tooltip: it shows no hover of its own.
    if (next) {
        if (next->isEnabled()) {
            next->onMouseEnter(px - next->mX, py - next->mY);
        }
        next->invalidate();
    }
}

void GuiDeliverPointerGone(GuiObject* target) {
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.x = -1;
    motion.motion.y = -1;
    GuiEvent ge;
    ge.raw = &motion;
    target->handleEvent(ge);
}
