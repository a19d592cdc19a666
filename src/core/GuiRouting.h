#pragma once

#include <vector>

#include "core/GuiObject.h"

// The steps of mouse routing that the root window and the containers share: a container
// routes presses, releases and motion among its children the way the root window does
// among its top-level children.

// Hands the event to target, naming it in ge.mId and ge.mEventObject.
void GuiDeliver(GuiObject* target, GuiEvent& ge);
// The same with ge.x, ge.y set to the window point (px, py) relative to the target.
void GuiDeliverRelative(GuiObject* target, GuiEvent& ge, int px, int py);
// The topmost child containing the window point; later children lie on top.
GuiObject* GuiTopmostChildAt(const std::vector<GuiObject*>& children, int x, int y);
// Moves the hover from hover to next (either may be null): the object left gets
// onMouseLeave, the one entered onMouseEnter with the point relative to it, both redraw.
void GuiMoveHover(GuiObject*& hover, GuiObject* next, int px, int py);
// Tells a container that the pointer has gone: a motion to (-1, -1), which lies in none of
// its children, so it ends the hover inside it.
void GuiDeliverPointerGone(GuiObject* target);
