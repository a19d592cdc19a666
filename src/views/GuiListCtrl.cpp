#include "views/GuiListCtrl.h"

#include <algorithm>
#include <vector>

#include "engine/GuiDraw.h"
#include "engine/GuiEngine.h"
#include "engine/GuiTextPainter.h"
#include "engine/GuiTextWidthTable.h"
#include "engine/GuiWindow.h"

namespace {

// Labels start this far right of the client area's left edge.
constexpr int LABEL_INSET = 4;

}  // namespace

GuiListCtrl::GuiListCtrl(SDL_Rect rect)
    : GuiListCtrl(nullptr, -1, rect.x, rect.y, rect.w, rect.h, GUI_COLOR_WHITE, GuiDefaultFont) {}

GuiListCtrl::GuiListCtrl(GuiObject* parent, int id, int x, int y, int width, int height, SDL_Color color,
                         TTF_Font* font)
    : GuiRowView(parent, id, x, y, width, height, color, font) {
    rows();
}

// ---------------------------------------------------------------------------------------
// Items

int GuiListCtrl::measure(const std::string& label) const {
    return mFont ? GuiTextWidthTable::forFont(mFont).width(label) : 0;
}

int GuiListCtrl::addItem(int id, std::string label) {
    mWidths.append(measure(label));
    mIds.push_back(id);
    mLabels.push_back(label);
    layoutChanged();
    invalidate();
    return getItemCount() - 1;
}

int GuiListCtrl::insertItem(int index, int id, std::string label) {
    index = std::clamp(index, 0, getItemCount());
    mWidths.insert(static_cast<size_t>(index), measure(label));
    mIds.insert(static_cast<size_t>(index), id);
    mLabels.insert(static_cast<size_t>(index), label);
    mItemCopies.clear();
    if (mSelectedIndex >= index) {
        ++mSelectedIndex;
    }
    mLastPressRow = -1;
    layoutChanged();
    invalidate();
    return index;
}

void GuiListCtrl::removeItem(int index) {
    if (index < 0 || index >= getItemCount()) {
        return;
    }
    mWidths.erase(static_cast<size_t>(index));
    mIds.erase(static_cast<size_t>(index));
    mLabels.erase(static_cast<size_t>(index));
    mItemCopies.clear();
    if (mSelectedIndex == index) {
        mSelectedIndex = -1;
    } else if (mSelectedIndex > index) {
        --mSelectedIndex;
    }
    mLastPressRow = -1;
    layoutChanged();
    invalidate();
}

void GuiListCtrl::clear() {
    // The memory goes too: a list that held a million items should not keep their room.
    mIds.clear();
    mLabels.clear();
    mItemCopies = {};
    mWidths.clear();
    mSelectedIndex = -1;
    mLastPressRow = -1;
    layoutChanged();
    scroller().scrollTo(0, 0);
    invalidate();
}

void GuiListCtrl::reserve(size_t count) {
    mWidths.reserve(count);
    mIds.reserve(count);
    mLabels.reserve(count, 0);
}

const GuiListCtrl::Item* GuiListCtrl::getItem(int index) const {
    if (index < 0 || index >= getItemCount()) {
        return nullptr;
    }
    auto [it, made] = mItemCopies.try_emplace(index);
    if (made) {
        it->second = Item{mIds[static_cast<size_t>(index)], std::string(mLabels[static_cast<size_t>(index)])};
    }
    return &it->second;
}

int GuiListCtrl::getSelectedId() const {
    return mSelectedIndex >= 0 ? mIds[static_cast<size_t>(mSelectedIndex)] : -1;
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

// ---------------------------------------------------------------------------------------
// Layout and scrolling

void GuiListCtrl::ensureSelectionVisible() {
    scrollRowIntoView(mSelectedIndex);
}

int GuiListCtrl::hitTestItemIndex(int x, int y) const {
    return rows().rowAt(x, y);
}

// ---------------------------------------------------------------------------------------
// Drawing

void GuiListCtrl::render(SDL_Renderer* renderer) {
    const GuiRowGeometry& g = rows();
    GuiFillRect(renderer, mBgColor, rect());
    drawRows(renderer, g);
    scroller().render(renderer);
}

// The rows' fills first, then their labels: a GL rasteriser pays for every switch between
// filling and copying (and between textures), which a row after row order made twice a row.
// The order changes no pixel as long as every label stays inside its row; one that does not
// has the rows drawn one after the other.
void GuiListCtrl::drawRows(SDL_Renderer* renderer, const GuiRowGeometry& g) {
    int first = 0;
    int last = 0;
    if (!mFont || !g.rowsInView(first, last)) {
        return;
    }
    GuiClipScope clip(renderer, g.client());
    std::vector<GuiTextPainter::Sprite> labels(static_cast<size_t>(last - first + 1));
    bool inRows = true;
    for (int r = first; r <= last; ++r) {
        GuiTextPainter::Sprite& label = labels[static_cast<size_t>(r - first)];
        if (GuiTextPainter::sprite(renderer, mFont, std::string(mLabels[static_cast<size_t>(r)]),
                                   r == mSelectedIndex ? mSelFg : mFgColor, label)) {
            inRows = inRows && label.src.h <= mLineHeight;
        }
    }
    auto drawLabel = [&](int r) {
        const GuiTextPainter::Sprite& label = labels[static_cast<size_t>(r - first)];
        if (label.texture) {
            const SDL_Rect dst{g.area.x + LABEL_INSET - g.scrollX,
                               g.rowTop(r) + (mLineHeight - label.src.h) / 2, label.src.w, label.src.h};
            SDL_RenderCopy(renderer, label.texture, &label.src, &dst);
        }
    };
    for (int r = first; r <= last; ++r) {
        const bool selected = r == mSelectedIndex;
        // The background is filled already; an opaque one needs no second coat.
        if (selected || mBgColor.a != 255 || !inRows) {
            GuiFillRect(renderer, selected ? mSelBg : mBgColor,
                        SDL_Rect{g.area.x, g.rowTop(r), g.clientW, mLineHeight});
        }
        if (!inRows) {
            drawLabel(r);
        }
    }
    for (int r = first; inRows && r <= last; ++r) {
        drawLabel(r);
    }
}

// ---------------------------------------------------------------------------------------
// Input

void GuiListCtrl::report(int cmd, int row) {
    if (mOwner) {
        mOwner->dispatchCommand(cmd, mId, row, this);
    }
}

void GuiListCtrl::selectByUser(int index) {
    const int before = mSelectedIndex;
    setSelectedIndex(index);
    if (mSelectedIndex != before) {
        report(GUI_CMD_LIST_SELECTED, mSelectedIndex);
    }
}

// Any button selects; a double click of the left one on the row of the previous left press
// activates it (as SDL counts clicks: quick and close together).
void GuiListCtrl::onMouseDown(GuiEvent&, const SDL_MouseButtonEvent& e) {
    mHasFocus = true;
    if (pressOnBars(e)) {
        mLastPressRow = -1;
        return;
    }
    // A click below the last item keeps the selection.
    const int index = hitTestItemIndex(e.x, e.y);
    const bool left = e.button == SDL_BUTTON_LEFT;
    const bool doubleClick = left && index >= 0 && e.clicks >= 2 && index == mLastPressRow;
    mLastPressRow = left ? index : -1;
    if (index < 0) {
        return;
    }
    // A click chooses its row, also the one selected already, as a click in the tree does:
    // the file dialog takes a file's name anew that way.
    setSelectedIndex(index);
    report(GUI_CMD_LIST_SELECTED, index);
    // What the program did on the selection may have changed the items (which forgets the
    // press); then there is no row to activate.
    if (doubleClick && mLastPressRow == index) {
        report(GUI_CMD_LIST_ACTIVATED, index);
    }
}

int GuiListCtrl::keyTarget(SDL_Keycode key) const {
    const int last = getItemCount() - 1;
    const int current = mSelectedIndex;
    const int page = pageRows();
    int target = -1;
    switch (key) {
        case SDLK_UP:
            target = current - 1;
            break;
        case SDLK_DOWN:
            target = current + 1;
            break;
        case SDLK_PAGEUP:
            target = current - page;
            break;
        case SDLK_PAGEDOWN:
            target = current + page;
            break;
        case SDLK_HOME:
            return 0;
        case SDLK_END:
            return last;
        default:
            return -1;
    }
    // Without a selection every move starts at the first row.
    return current < 0 ? 0 : std::clamp(target, 0, last);
}

// The window hands keys to the focused control only.
void GuiListCtrl::onKeyDown(GuiEvent&, const SDL_KeyboardEvent& e) {
    if (getItemCount() == 0 || (e.keysym.mod & (KMOD_CTRL | KMOD_ALT | KMOD_GUI))) {
        return;
    }
    const SDL_Keycode key = e.keysym.sym;
    if (key == SDLK_RETURN || key == SDLK_KP_ENTER) {
        if (mSelectedIndex >= 0) {
            report(GUI_CMD_LIST_ACTIVATED, mSelectedIndex);
        }
        return;
    }
    const int target = keyTarget(key);
    if (target >= 0) {
        selectByUser(target);
    }
}

// ---------------------------------------------------------------------------------------
// Value text

bool GuiListCtrl::getValueText(std::string& out) const {
    out = mSelectedIndex >= 0 ? std::string(mLabels[static_cast<size_t>(mSelectedIndex)]) : std::string();
    return true;
}

bool GuiListCtrl::setValueText(const std::string& text) {
    if (text.empty()) {
        selectByUser(-1);
        return true;
    }
    for (size_t i = 0; i < mLabels.size(); ++i) {
        if (mLabels[i] == text) {
            selectByUser(static_cast<int>(i));
            return true;
        }
    }
    return false;
}

bool GuiListCtrl::getValueTextOf(const std::string& key, std::string& out) const {
    int row = 0;
    int column = 0;
    if (!parseRowKey(key, row, column)) {
        return GuiObject::getValueTextOf(key, out);
    }
    if (column >= 0 || row < 0 || row >= getItemCount()) {
        return false;
    }
    out = mLabels[static_cast<size_t>(row)];
    return true;
}
