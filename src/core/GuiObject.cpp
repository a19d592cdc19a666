#include "core/GuiObject.h"

#include <charconv>
#include <locale>
#include <sstream>

#include "engine/AppWindow.h"
#include "engine/GuiEngine.h"
#include "engine/GuiWindow.h"
#include "engine/RetireBins.h"
#include "zentak/zkDebug.h"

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

GuiObject::~GuiObject() {
    // The renderer may still use the texture in the current frame.
    if (mCacheTexture && mOwner && mOwner->mAppWindow) {
        EnqueueTextureForDestruction(mOwner->mAppWindow->renderer, mCacheTexture);
    }
}

GuiObject* GuiObject::tooltipTarget() {
    return this;
}

GuiObject* GuiObject::findByName(const std::string& name) {
    return (!name.empty() && name == mName) ? this : nullptr;
}

bool GuiObject::partRect(const std::string&, SDL_Rect&) const {
    return false;
}

bool GuiObject::findPart(const std::string& name, GuiObject*& owner, SDL_Rect& rect) {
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
bool GuiObject::getValueTextOf(const std::string&, std::string&) const {
    return false;
}
bool GuiObject::setValueTextOf(const std::string&, const std::string&) {
    return false;
}

GuiObject* GuiObject::objectAt(int x, int y) {
    return contains(x, y) ? this : nullptr;
}

bool GuiObject::wantsMouseWheel() const {
    return false;
}

GuiObject* GuiObject::wheelTargetAt(int, int) {
    return wantsMouseWheel() ? this : nullptr;
}

bool GuiObject::wantsRenderCache() const {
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
    SDL_RenderFillRect(renderer, &r);
}

void GuiObject::resize(SDL_Renderer*, int w, int h) {
    mWidth = w;
    mHeight = h;
}

void GuiObject::handleEvent(GuiEvent&) {}

void GuiObject::onMouseEnter(int, int) {
    ZK_INFO("Entering by mouse");
}

void GuiObject::onMouseLeave() {
    ZK_INFO("Leaving by mouse");
}

void GuiObject::loseFocus() {}

void GuiObject::refreshLayout() {}

void GuiObject::followWindowSize(SDL_Renderer*, int, int, int, int) {}

void GuiObject::invalidate() {
    mCacheDirty = true;
    GuiEngine::requestFrame();
}

void GuiObject::requestDestroy() {
    if (mOwner) {
        mOwner->enqueueDestroy(this);
    }
}

std::string GuiObject::formatValue(double value) {
    // to_chars is locale independent and formats like "%.15g" in the classic locale.
    char buf[64];
    auto result = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::general, 15);
    return std::string(buf, result.ptr);
}

bool GuiObject::parseValue(const std::string& text, double& out) {
    std::istringstream in(text);
    in.imbue(std::locale::classic());
    double value = 0;
    in >> value;
    if (in.fail() || in.peek() != std::char_traits<char>::eof()) {
        return false;
    }
    out = value;
    return true;
}

bool GuiObject::parseValue(const std::string& text, bool& out) {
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
