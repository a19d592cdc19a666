/*
 * Base behaviour of every toolkit object: position, size, name, enabled state and colour, with
 * virtual defaults that mostly answer false, nothing or this object. handleEvent splits a raw SDL
 * event into one handler per kind. invalidate marks this object and every ancestor dirty and asks
 * the host for a frame. The calls that reach the host do so only after setOwner has supplied one.
 * The statics format and parse value texts.
 */
#include "core/GuiObject.h"

#include <algorithm>
#include <charconv>
#include <string_view>

#include "core/IGuiHost.h"
#include "zentak/zkDebug.h"
#include "zentak/zkNumber.h"

// The client origin starts at the object's own position.
GuiObject::GuiObject(GuiObject* parent, int id, int x, int y, int width, int height, SDL_Color color)
    : mX(x),
      mY(y),
      mClientX(x),
      mClientY(y),
      mWidth(width),
      mHeight(height),
      mParent(parent),
      mId(id),
      mColor(color) {}

GuiObject::~GuiObject() = default;

GuiObject* GuiObject::tooltipTarget() {
    return this;
}

GuiObject* GuiObject::findByName(const std::string& name) {
    // An empty name never matches, even when the object has no name.
    return (!name.empty() && name == mName) ? this : nullptr;
}

bool GuiObject::partRect(const std::string&, SDL_Rect&) const {
    return false;
}

std::string GuiObject::partAt(int, int) const {
    return {};
}

bool GuiObject::acceptsClickAnywhere() const {
    return false;
}

bool GuiObject::findPart(const std::string& name, GuiObject*& owner, SDL_Rect& rect) {
    // owner is written only when partRect knows the part.
    if (!partRect(name, rect)) {
        return false;
    }
    owner = this;
    return true;
}

bool GuiObject::getValueText(std::string&) const {
    return false;
}
bool GuiObject::setValueText(const std::string&) {
    return false;
}
// Every object answers whether it can be used, as "enabled"; controls with parts of their
// own answer those first.
bool GuiObject::getValueTextOf(const std::string& key, std::string& out) const {
    if (key == "enabled") {
        // A disabled ancestor makes the answer "0" even when this object's own flag is set.
        out = isEnabledInTree() ? "1" : "0";
        return true;
    }
    return false;
}
bool GuiObject::parseRowKey(const std::string& key, int& row, int& column) {
    // Digits only: no sign, no blank.
    const std::string_view text(key);
    const size_t dot = text.find('.');
    // With no dot, substr keeps the whole key as the row. Example: "3" gives row 3 and column -1;
    // "3.2" gives row 3 and column 2.
    if (!zkParseInt(text.substr(0, dot), row, ZK_NUMBER_DIGITS)) {
        return false;
    }
    column = -1;
    return dot == std::string_view::npos || zkParseInt(text.substr(dot + 1), column, ZK_NUMBER_DIGITS);
}

bool GuiObject::setValueTextOf(const std::string&, const std::string&) {
    return false;
}

bool GuiObject::acceptsFocus() const {
    return false;
}

bool GuiObject::usesTabKey() const {
    return false;
}

void GuiObject::collectFocusable(std::vector<GuiObject*>& out) {
    // Only this object's own flag counts here, not its ancestors' flags.
    if (mEnabled && acceptsFocus()) {
        out.push_back(this);
    }
}

void GuiObject::setEnabled(bool enabled) {
    // An unchanged state neither tells the host nor repaints.
    if (enabled == mEnabled) {
        return;
    }
    // The window lets go of it while it still takes part, so that the focus can move on
    // from where it was.
    if (!enabled && mHost) {
        mHost->objectDisabled(this);
    }
    mEnabled = enabled;
    invalidate();
}

bool GuiObject::isEnabledInTree() const {
    // The loop walks from this object up through every parent, and the first disabled one decides.
    for (const GuiObject* o = this; o; o = o->mParent) {
        if (!o->mEnabled) {
            return false;
        }
    }
    return true;
}

GuiObject* GuiObject::objectAt(int x, int y) {
    return contains(x, y) ? this : nullptr;
}

bool GuiObject::wantsMouseWheel() const {
    return false;
}

// The point is ignored: the object takes the wheel everywhere or nowhere.
GuiObject* GuiObject::wheelTargetAt(int, int) {
    return wantsMouseWheel() ? this : nullptr;
}

bool GuiObject::wantsRenderCache() const {
    return false;
}

bool GuiObject::repaintsOnInvalidate() const {
    return false;
}

bool GuiObject::isOpaque() const {
    return false;
}

bool GuiObject::invalidatedParts(std::vector<SDL_Rect>&) const {
    return false;
}

bool GuiObject::prepareChanges(SDL_Renderer*, SDL_Rect&) {
    return false;
}

bool GuiObject::drawsExactlyUnderClip() const {
    return false;
}

std::string GuiObject::commandSourceName(int) const {
    return mName;
}

const char* GuiObject::className() const {
    return "GuiObject";
}

void GuiObject::update(Uint32) {}

void GuiObject::render(SDL_Renderer* renderer) {
    SDL_SetRenderDrawColor(renderer, mColor.r, mColor.g, mColor.b, mColor.a);
    SDL_Rect r = rect();
    // Opaque, the fill covers what lies beneath it either way; unblended, the software
    // renderer fills whole rows at once (as GuiFillRect does for the controls).
    SDL_BlendMode mode = SDL_BLENDMODE_NONE;
    // Blending is switched off only for an opaque colour, only while the renderer blends, and only
    // when the mode could be read.
    const bool unblend =
        mColor.a == 255 && SDL_GetRenderDrawBlendMode(renderer, &mode) == 0 && mode == SDL_BLENDMODE_BLEND;
    if (unblend) {
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    }
    SDL_RenderFillRect(renderer, &r);
    if (unblend) {
        // The renderer's mode is restored, so later drawing blends as before.
        SDL_SetRenderDrawBlendMode(renderer, mode);
    }
}

void GuiObject::resize(SDL_Renderer*, int w, int h) {
    // Only the size is stored; nothing is invalidated.
    mWidth = w;
    mHeight = h;
}

void GuiObject::handleEvent(GuiEvent& ge) {
    // Commands, raw events without their SDL record, and SDL types with no handler below are all
    // dropped.
    if (ge.type != GE_RawSDL || !ge.raw) {
        return;
    }
    const SDL_Event& e = *ge.raw;
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
            onMouseDown(ge, e.button);
            break;
        case SDL_MOUSEBUTTONUP:
            onMouseUp(ge, e.button);
            break;
        case SDL_MOUSEMOTION:
            onMouseMotion(ge, e.motion);
            break;
        case SDL_MOUSEWHEEL:
            onMouseWheel(ge, e.wheel);
            break;
        case SDL_KEYDOWN:
            onKeyDown(ge, e.key);
            break;
        case SDL_KEYUP:
            onKeyUp(ge, e.key);
            break;
        case SDL_TEXTINPUT:
            onTextInput(ge, e.text);
            break;
        case SDL_TEXTEDITING:
            onTextEditing(ge, e.edit);
            break;
        case SDL_WINDOWEVENT:
            onWindowEvent(ge, e.window);
            break;
        default:
            break;
    }
}

void GuiObject::onMouseDown(GuiEvent&, const SDL_MouseButtonEvent&) {}
void GuiObject::onMouseUp(GuiEvent&, const SDL_MouseButtonEvent&) {}
void GuiObject::onMouseMotion(GuiEvent&, const SDL_MouseMotionEvent&) {}
void GuiObject::onMouseWheel(GuiEvent&, const SDL_MouseWheelEvent&) {}
void GuiObject::onKeyDown(GuiEvent&, const SDL_KeyboardEvent&) {}
void GuiObject::onKeyUp(GuiEvent&, const SDL_KeyboardEvent&) {}
void GuiObject::onTextInput(GuiEvent&, const SDL_TextInputEvent&) {}
void GuiObject::onTextEditing(GuiEvent&, const SDL_TextEditingEvent&) {}
void GuiObject::onWindowEvent(GuiEvent&, const SDL_WindowEvent&) {}

// The default enter and leave handlers only log.
void GuiObject::onMouseEnter(int, int) {
    ZK_INFO("Entering by mouse");
}

void GuiObject::onMouseLeave() {
    ZK_INFO("Leaving by mouse");
}

void GuiObject::loseFocus() {}

void GuiObject::refreshLayout() {}

void GuiObject::followWindowSize(SDL_Renderer*, int, int, int, int) {}

void GuiObject::setOwner(IGuiHost* host) {
    mHost = host;
    // A null host clears both the host and the owner window.
    mOwner = host ? host->hostWindow() : nullptr;
}

void GuiObject::invalidate() {
    mCacheDirty = true;
    // A container shows what its children show: it has changed with them.
    for (GuiObject* p = mParent; p; p = p->mParent) {
        p->mCacheDirty = true;
    }
    // Without a host, the object is only marked dirty.
    if (mHost) {
        mHost->requestFrame();
    }
}

void GuiObject::requestFrameAt(Uint32 due) {
    if (mHost) {
        mHost->requestFrameAt(due);
    }
}

void GuiObject::requestDestroy() {
    if (mHost) {
        mHost->enqueueDestroy(this);
    }
}

std::string GuiObject::formatValue(double value) {
    // to_chars is locale independent and formats like "%.15g" in the classic locale.
    char buf[64];
    // Precision 15 in general format: 0.1 gives "0.1" and 1e20 gives "1e+20".
    auto result = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::general, 15);
    return std::string(buf, result.ptr);
}

bool GuiObject::parseValue(const std::string& text, double& out) {
    // Leading blanks are read over, as value texts always were; trailing ones are not.
    const size_t start = std::min(text.find_first_not_of(" \t\n\v\f\r"), text.size());
    return zkParseNumber(std::string_view(text).substr(start), out);
}

bool GuiObject::parseValue(const std::string& text, bool& out) {
    // Only these four exact spellings are accepted. "True" or " 1" fail and leave out untouched.
    if (text == "1" || text == "true") {
        out = true;
        return true;
    }
    if (text == "0" || text == "false") {
        out = false;
        return true;
    }
    return false;
}
