#include "layout/GuiNotebook.h"

#include <algorithm>

#include "engine/GuiDraw.h"
#include "engine/GuiTextPainter.h"
#include "engine/GuiWindow.h"
#include "layout/GuiPanel.h"

namespace {

constexpr SDL_Color EDGE_COLOR{120, 120, 120, 255};
constexpr SDL_Color ACTIVE_TAB{255, 255, 255, 255};  // the shown tab opens into the white page
constexpr SDL_Color INACTIVE_TAB{210, 210, 210, 255};
constexpr int TAB_PADDING = 10;  // on each side of a label

}  // namespace

GuiNotebook::GuiNotebook(GuiObject* parent, int id, int x, int y, int width, int height, SDL_Color color,
                         TTF_Font* font)
    : GuiContainer(parent, id, x, y, width, height, color), mFont(font), mBaseColor(color) {}

SDL_Rect GuiNotebook::pageRect() const {
    return SDL_Rect{mX, mY + TAB_H, mWidth, std::max(1, mHeight - TAB_H)};
}

GuiPanel* GuiNotebook::addPage(const std::string& label, const std::string& name) {
    const SDL_Rect r = pageRect();
    auto* page = new GuiPanel(this, -1, r.x, r.y, r.w, r.h, mBaseColor, "", nullptr);
    page->setOwner(mHost);
    mChildren.push_back(page);
    mTabs.push_back(Tab{label, name, page, 0, 0});
    if (mActiveIndex < 0) {
        mActiveIndex = 0;
    }
    layout();
    return page;
}

GuiPanel* GuiNotebook::getPage(int index) const {
    return index >= 0 && index < getPageCount() ? mTabs[index].page : nullptr;
}

int GuiNotebook::findTab(const std::string& name) const {
    if (name.empty()) {
        return -1;
    }
    for (size_t i = 0; i < mTabs.size(); ++i) {
        if (mTabs[i].name == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

void GuiNotebook::setActiveIndex(int index) {
    if (index < 0 || index >= getPageCount() || index == mActiveIndex) {
        return;
    }
    // The page that goes out of sight must not keep a child hovered.
    leaveHover();
    mActiveIndex = index;
    if (mOwner) {
        mOwner->setFocus(this);
    }
    invalidate();
}

void GuiNotebook::showByUser(int index) {
    const int before = mActiveIndex;
    setActiveIndex(index);
    if (mActiveIndex != before && mOwner) {
        mOwner->dispatchCommand(GUI_CMD_PAGE_CHANGED, mId, mActiveIndex, this);
    }
}

// Tabs sit side by side from the left edge, each as wide as its label and its padding;
// pages fill the rest and keep their children in place within them.
void GuiNotebook::layout() {
    int x = 0;
    for (Tab& tab : mTabs) {
        int tw = 0;
        int th = 0;
        if (!mFont || !GuiTextPainter::measure(mFont, tab.label, tw, th)) {
            tw = 0;
        }
        tab.x = x;
        tab.w = tw + 2 * TAB_PADDING;
        x += tab.w;
    }
    const SDL_Rect r = pageRect();
    for (Tab& tab : mTabs) {
        tab.page->reposition(r.x, r.y, r.w, r.h);
    }
    invalidate();
}

// ---------------------------------------------------------------------------------------
// Lookup and value text

SDL_Rect GuiNotebook::tabRect(int index) const {
    const Tab& tab = mTabs[index];
    return SDL_Rect{mX + tab.x, mY, tab.w, TAB_H};
}

// The tab row reaches from the top edge to y + TAB_H - 1, both included.
int GuiNotebook::tabAt(int x, int y) const {
    if (y < mY || y > mY + TAB_H - 1) {
        return -1;
    }
    for (size_t i = 0; i < mTabs.size(); ++i) {
        const int left = mX + mTabs[i].x;
        if (x >= left && x < left + mTabs[i].w) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

GuiObject* GuiNotebook::childAt(int x, int y) const {
    GuiPanel* page = getActivePage();
    return page && page->contains(x, y) ? page : nullptr;
}

std::string GuiNotebook::partAt(int x, int y) const {
    const int index = tabAt(x, y);
    return index >= 0 ? mTabs[index].name : std::string();
}

bool GuiNotebook::partRect(const std::string& name, SDL_Rect& rect) const {
    const int index = findTab(name);
    if (index < 0) {
        return false;
    }
    rect = tabRect(index);
    return true;
}

bool GuiNotebook::getValueText(std::string& out) const {
    out.clear();
    if (getActivePage()) {
        const Tab& tab = mTabs[mActiveIndex];
        out = tab.name.empty() ? tab.label : tab.name;
    }
    return true;
}

bool GuiNotebook::setValueText(const std::string& text) {
    int index = findTab(text);
    for (size_t i = 0; index < 0 && i < mTabs.size(); ++i) {
        if (mTabs[i].label == text) {
            index = static_cast<int>(i);
        }
    }
    if (index < 0) {
        return false;
    }
    showByUser(index);
    return true;
}

// ---------------------------------------------------------------------------------------
// Frame and drawing

void GuiNotebook::update(Uint32 now) {
    if (GuiPanel* page = getActivePage()) {
        page->update(now);
    }
}

// Edges on the left, top and right; the bottom edge only under tabs that are not shown, so
// the shown tab opens into its page.
void GuiNotebook::renderTab(SDL_Renderer* renderer, int index) {
    const SDL_Rect r = tabRect(index);
    const bool active = index == mActiveIndex;
    GuiFillRect(renderer, active ? ACTIVE_TAB : INACTIVE_TAB, r);
    const int right = r.x + r.w - 1;
    const int bottom = r.y + r.h - 1;
    GuiSetDrawColor(renderer, EDGE_COLOR);
    SDL_RenderDrawLine(renderer, r.x, r.y, r.x, bottom);
    SDL_RenderDrawLine(renderer, r.x, r.y, right, r.y);
    SDL_RenderDrawLine(renderer, right, r.y, right, bottom);
    if (!active) {
        SDL_RenderDrawLine(renderer, r.x, bottom, right, bottom);
    }
    int tw = 0;
    int th = 0;
    if (mFont && GuiTextPainter::measure(mFont, mTabs[index].label, tw, th)) {
        GuiTextPainter::draw(renderer, mFont, mTabs[index].label, GUI_COLOR_BLACK, r.x + (r.w - tw) / 2,
                             r.y + (r.h - th) / 2);
    }
}

// The page's frame is drawn over the page, so children that fill the page do not hide it;
// its top line leaves out the shown tab, which thus opens into the page.
void GuiNotebook::renderPageFrame(SDL_Renderer* renderer, const SDL_Rect& area) {
    if (area.h < 1) {
        return;
    }
    const int right = area.x + area.w - 1;
    const int bottom = area.y + area.h - 1;
    GuiSetDrawColor(renderer, EDGE_COLOR);
    SDL_RenderDrawLine(renderer, area.x, area.y, area.x, bottom);
    SDL_RenderDrawLine(renderer, right, area.y, right, bottom);
    SDL_RenderDrawLine(renderer, area.x, bottom, right, bottom);
    int gapStart = right + 1;
    int gapEnd = right + 1;
    if (getActivePage()) {
        const SDL_Rect tab = tabRect(mActiveIndex);
        gapStart = tab.x + 1;
        gapEnd = tab.x + tab.w - 1;
    }
    if (gapStart > area.x) {
        SDL_RenderDrawLine(renderer, area.x, area.y, std::min(right, gapStart - 1), area.y);
    }
    if (gapEnd <= right) {
        SDL_RenderDrawLine(renderer, std::max(area.x, gapEnd), area.y, right, area.y);
    }
}

void GuiNotebook::render(SDL_Renderer* renderer) {
    // Tabs beyond the right edge are cut there.
    GuiClipScope clip(renderer, rect());
    const SDL_Rect area{mX, mY + TAB_H, mWidth, std::max(0, mHeight - TAB_H)};
    GuiFillRect(renderer, GUI_COLOR_WHITE, area);
    for (int i = 0; i < getPageCount(); ++i) {
        renderTab(renderer, i);
    }
    if (GuiPanel* page = getActivePage()) {
        page->render(renderer);
    }
    renderPageFrame(renderer, area);
}

// ---------------------------------------------------------------------------------------
// Events

void GuiNotebook::handleEvent(GuiEvent& ge) {
    if (ge.type == GE_RawSDL && ge.raw && ge.raw->type == SDL_MOUSEBUTTONDOWN) {
        const SDL_MouseButtonEvent& press = ge.raw->button;
        if (press.button != SDL_BUTTON_LEFT) {
            return;
        }
        if (const int tab = tabAt(press.x, press.y); tab >= 0) {
            showByUser(tab);
            return;
        }
    }
    GuiContainer::handleEvent(ge);
}

void GuiNotebook::collectFocusable(std::vector<GuiObject*>& out) {
    GuiPanel* page = getActivePage();
    if (mEnabled && page) {
        page->collectFocusable(out);
    }
}
