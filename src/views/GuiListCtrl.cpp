#include "views/GuiListCtrl.h"

#include <algorithm>

#include "engine/GuiDraw.h"

namespace {

constexpr SDL_Color TRACK{230, 230, 230, 255};
constexpr SDL_Color THUMB{160, 160, 160, 255};

int measure(TTF_Font* font, const std::string& text) {
    int w = 0;
    int h = 0;
    if (!font || TTF_SizeUTF8(font, text.c_str(), &w, &h) != 0) {
        return 0;
    }
    return w;
}

}  // namespace

GuiListCtrl::GuiListCtrl(GuiObject* parent, int id, int x, int y, int width, int height, SDL_Color color,
                         TTF_Font* font)
    : GuiObject(parent, id, x, y, width, height, color), mBgColor(color), mFont(font) {
    updateRowHeight();
    updateScrollbarsLayout();
}

void GuiListCtrl::updateRowHeight() {
    int h = 20;
    if (mFont) {
        h = TTF_FontLineSkip(mFont);
        if (h < 1) {
            h = TTF_FontHeight(mFont);
        }
        if (h < 1) {
            h = 20;
        }
    }
    mLineHeight = h + 4;
}

int GuiListCtrl::addItem(int id, const std::string& label) {
    mItems.push_back(Item{id, label});
    mContentHeight = getItemCount() * mLineHeight;
    mContentWidth = std::max(mContentWidth, measure(mFont, label));
    mLayoutDirty = true;
    invalidate();
    return getItemCount() - 1;
}

void GuiListCtrl::clear() {
    mItems.clear();
    mSelectedIndex = -1;
    mScrollX = 0;
    mScrollY = 0;
    mContentWidth = 0;
    mContentHeight = 0;
    mLayoutDirty = true;
    updateScrollbarsLayout();
    invalidate();
}

const GuiListCtrl::Item* GuiListCtrl::getItem(int index) const {
    return index >= 0 && index < getItemCount() ? &mItems[static_cast<size_t>(index)] : nullptr;
}

int GuiListCtrl::getSelectedId() const {
    const Item* item = getSelectedItem();
    return item ? item->id : -1;
}

void GuiListCtrl::setSelectedIndex(int index) {
    if (index < 0 || index >= getItemCount()) {
        mSelectedIndex = -1;
    } else {
        mSelectedIndex = index;
        ensureSelectionVisible();
    }
    invalidate();
}

void GuiListCtrl::scrollToTop() {
    mScrollY = 0;
    updateScrollbarsLayout();
    invalidate();
}

void GuiListCtrl::ensureSelectionVisible() {
    if (mSelectedIndex < 0 || mSelectedIndex >= getItemCount()) {
        return;
    }
    const int viewH = mHeight - (mHScroll.visible ? SCROLLBAR_THICKNESS : 0);
    if (viewH <= 0) {
        return;
    }
    const int top = mSelectedIndex * mLineHeight;
    const int bottom = top + mLineHeight;
    if (top < mScrollY) {
        mScrollY = top;
    } else if (bottom > mScrollY + viewH) {
        mScrollY = bottom - viewH;
    }
    updateScrollbarsLayout();
    invalidate();
}

void GuiListCtrl::updateScrollbarsLayout() {
    const int T = SCROLLBAR_THICKNESS;
    updateRowHeight();
    mContentHeight = getItemCount() * mLineHeight;
    mContentWidth = 0;
    for (const Item& item : mItems) {
        mContentWidth = std::max(mContentWidth, measure(mFont, item.label));
    }
    const bool needV = mContentHeight > mHeight - (mContentWidth > mWidth ? T : 0);
    const bool needH = mContentWidth > mWidth - (mContentHeight > mHeight ? T : 0);
    mVScroll.visible = needV;
    mHScroll.visible = needH;
    if (!needV) {
        mVScroll.endDrag();
    }
    if (!needH) {
        mHScroll.endDrag();
    }
    const int cw = clientWidth();
    const int ch = clientHeight();
    mScrollY = std::clamp(mScrollY, 0, std::max(0, mContentHeight - ch));
    mScrollX = std::clamp(mScrollX, 0, std::max(0, mContentWidth - cw));
    mVScroll.layout(mX + cw, mY, T, ch, mContentHeight, ch, mScrollY, -1);
    mHScroll.layout(mX, mY + ch, cw, T, mContentWidth, cw, mScrollX, -1);
}

void GuiListCtrl::refreshLayout() {
    updateRowHeight();
    updateScrollbarsLayout();
}

int GuiListCtrl::hitTestItemIndex(int x, int y) const {
    const SDL_Point p{x, y};
    const SDL_Rect client{mX, mY, clientWidth(), clientHeight()};
    if (!SDL_PointInRect(&p, &client) || mLineHeight < 1) {
        return -1;
    }
    const int index = (mScrollY + (y - mY)) / mLineHeight;
    return index < getItemCount() ? index : -1;
}

void GuiListCtrl::render(SDL_Renderer* renderer) {
    GuiFillRect(renderer, mBgColor, rect());
    if (mLayoutDirty) {
        updateScrollbarsLayout();
        mLayoutDirty = false;
    }
    const int cw = clientWidth();
    const int ch = clientHeight();
    const SDL_Rect clip{mX, mY, cw, ch};
    SDL_RenderSetClipRect(renderer, &clip);
    if (mFont && !mItems.empty() && mLineHeight > 0) {
        const int first = mScrollY / mLineHeight;
        const int last = std::min((mScrollY + ch) / mLineHeight, getItemCount() - 1);
        for (int r = first; r <= last; ++r) {
            const int rowY = mY - (mScrollY % mLineHeight) + (r - first) * mLineHeight;
            const bool selected = r == mSelectedIndex;
            GuiFillRect(renderer, selected ? mSelBg : mBgColor, SDL_Rect{mX, rowY, cw, mLineHeight});
            const std::string& label = mItems[static_cast<size_t>(r)].label;
            if (label.empty()) {
                continue;
            }
            SDL_Surface* s = TTF_RenderUTF8_Blended(mFont, label.c_str(), selected ? mSelFg : mFgColor);
            if (!s) {
                continue;
            }
            SDL_Texture* t = SDL_CreateTextureFromSurface(renderer, s);
            SDL_Rect dst{mX + 4 - mScrollX, rowY + (mLineHeight - s->h) / 2, s->w, s->h};
            SDL_FreeSurface(s);
            if (t) {
                SDL_RenderCopy(renderer, t, nullptr, &dst);
                SDL_DestroyTexture(t);
            }
        }
    }
    SDL_RenderSetClipRect(renderer, nullptr);
    if (mVScroll.visible) {
        mVScroll.render(renderer, TRACK, THUMB);
    }
    if (mHScroll.visible) {
        mHScroll.render(renderer, TRACK, THUMB);
    }
    if (mVScroll.visible && mHScroll.visible) {
        GuiFillRect(renderer, TRACK,
                    SDL_Rect{mVScroll.trackRect().x, mHScroll.trackRect().y, SCROLLBAR_THICKNESS,
                             SCROLLBAR_THICKNESS});
    }
}

void GuiListCtrl::onMouseDown(GuiEvent&, const SDL_MouseButtonEvent& e) {
    mHasFocus = true;
    if (mVScroll.visible && mVScroll.hitTestThumb(e.x, e.y)) {
        mVScroll.beginDrag(e.y);
    } else if (mVScroll.visible && mVScroll.hitTestTrack(e.x, e.y)) {
        mScrollY = mVScroll.pageClick(e.y, mScrollY, std::max(1, mVScroll.trackRect().h - mLineHeight));
        updateScrollbarsLayout();
        invalidate();
    } else if (mHScroll.visible && mHScroll.hitTestThumb(e.x, e.y)) {
        mHScroll.beginDrag(e.x);
    } else if (mHScroll.visible && mHScroll.hitTestTrack(e.x, e.y)) {
        mScrollX = mHScroll.pageClick(e.x, mScrollX, std::max(1, mHScroll.trackRect().w - 40));
        updateScrollbarsLayout();
        invalidate();
    } else {
        const int index = hitTestItemIndex(e.x, e.y);
        if (index >= 0) {
            mSelectedIndex = index;
            invalidate();
        }
    }
}

void GuiListCtrl::onMouseMotion(GuiEvent&, const SDL_MouseMotionEvent& e) {
    if (mVScroll.isDragging()) {
        mScrollY = mVScroll.dragTo(e.y, getItemCount() * mLineHeight, mVScroll.trackRect().h, -1);
    } else if (mHScroll.isDragging()) {
        int widest = 0;
        for (const Item& item : mItems) {
            widest = std::max(widest, measure(mFont, item.label));
        }
        mScrollX = mHScroll.dragTo(e.x, widest, mHScroll.trackRect().w, -1);
    } else {
        return;
    }
    updateScrollbarsLayout();
    invalidate();
}

void GuiListCtrl::onMouseUp(GuiEvent&, const SDL_MouseButtonEvent&) {
    mVScroll.endDrag();
    mHScroll.endDrag();
}

void GuiListCtrl::onMouseWheel(GuiEvent&, const SDL_MouseWheelEvent& e) {
    const int step = mLineHeight >= 1 ? mLineHeight : 16;
    if (e.y != 0) {
        mScrollY -= e.y * step;
    }
    const bool shift = (SDL_GetModState() & KMOD_SHIFT) != 0;
    if (e.x != 0 || shift) {
        const int amount = e.x != 0 ? e.x : e.y;
        mScrollX -= amount * 40;
    }
    updateScrollbarsLayout();
    invalidate();
}

bool GuiListCtrl::getValueText(std::string& out) const {
    const Item* item = getSelectedItem();
    out = item ? item->label : std::string();
    return true;
}

bool GuiListCtrl::setValueText(const std::string& text) {
    if (text.empty()) {
        setSelectedIndex(-1);
        return true;
    }
    for (size_t i = 0; i < mItems.size(); ++i) {
        if (mItems[i].label == text) {
            setSelectedIndex(static_cast<int>(i));
            return true;
        }
    }
    return false;
}
