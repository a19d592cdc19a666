#include "views/GuiTreeListCtrl.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "engine/GuiDraw.h"
#include "engine/GuiTextPainter.h"
#include "engine/GuiWindow.h"

namespace {

const std::string& labelOf(const GuiTreeItem& item) {
    static const std::string empty;
    return item.columns.empty() ? empty : item.columns.front();
}

// A path's texts, with the escapes taken out; false when a "\" escapes anything but "/" or
// "\" (no path of an item has that).
bool splitPath(const std::string& path, std::vector<std::string>& parts) {
    parts.assign(1, std::string());
    for (size_t i = 0; i < path.size(); ++i) {
        const char c = path[i];
        if (c == '/') {
            parts.emplace_back();
        } else if (c == '\\') {
            if (i + 1 >= path.size() || (path[i + 1] != '/' && path[i + 1] != '\\')) {
                return false;
            }
            parts.back() += path[++i];
        } else {
            parts.back() += c;
        }
    }
    return true;
}

}  // namespace

GuiTreeListCtrl::GuiTreeListCtrl(GuiObject* parent, int id, int x, int y, int width, int height,
                                 SDL_Color color, TTF_Font* font)
    : GuiRowView(parent, id, x, y, width, height, color, font) {
    rows();
}

// ---------------------------------------------------------------------------------------
// Columns

int GuiTreeListCtrl::addColumn(const std::string& title, int width) {
    mColumns.push_back(Column{title, width});
    layoutChanged();
    invalidate();
    return getColumnCount() - 1;
}

void GuiTreeListCtrl::setColumnWidth(int index, int width) {
    if (index < 0 || index >= getColumnCount()) {
        return;
    }
    mColumns[static_cast<size_t>(index)].width = width;
    layoutChanged();
    invalidate();
}

const GuiTreeListCtrl::Column* GuiTreeListCtrl::getColumn(int index) const {
    return index >= 0 && index < getColumnCount() ? &mColumns[static_cast<size_t>(index)] : nullptr;
}

int GuiTreeListCtrl::totalColumnWidth() const {
    int total = 0;
    for (const Column& c : mColumns) {
        total += c.width;
    }
    return total;
}

// ---------------------------------------------------------------------------------------
// Items

int GuiTreeListCtrl::addItem(int parentIndex, int id, std::vector<std::string> columns) {
    const int index = getItemCount();
    Item item;
    item.id = id;
    item.columns = std::move(columns);
    if (parentIndex >= 0 && parentIndex < index) {
        item.parent = parentIndex;
        item.depth = mItems[static_cast<size_t>(parentIndex)].depth + 1;
        mItems[static_cast<size_t>(parentIndex)].children.push_back(index);
    } else {
        mRoots.push_back(index);
    }
    mItems.push_back(std::move(item));
    mRowIndex.added(index);
    layoutChanged();
    invalidate();
    return index;
}

void GuiTreeListCtrl::clear() {
    // The memory goes too: a tree that held many items should not keep their room.
    std::vector<Item>().swap(mItems);
    std::vector<int>().swap(mRoots);
    mRowIndex.clear();
    mSelectedIndex = -1;
    layoutChanged();
    scroller().scrollTo(0, 0);
    invalidate();
}

void GuiTreeListCtrl::reserve(size_t count) {
    mItems.reserve(count);
}

const GuiTreeListCtrl::Item* GuiTreeListCtrl::getItem(int index) const {
    return index >= 0 && index < getItemCount() ? &mItems[static_cast<size_t>(index)] : nullptr;
}

int GuiTreeListCtrl::getSelectedId() const {
    const Item* item = getSelectedItem();
    return item ? item->id : -1;
}

void GuiTreeListCtrl::setSelectedIndex(int index, bool notify) {
    if (index < 0 || index >= getItemCount()) {
        mSelectedIndex = -1;
        invalidate();
        return;
    }
    mSelectedIndex = index;
    ensureSelectionVisible();
    invalidate();
    if (notify) {
        sendCommand(GUI_CMD_TREELIST_SELECTED, index);
    }
}

void GuiTreeListCtrl::setExpanded(int index, bool expanded, bool notify) {
    if (index < 0 || index >= getItemCount() || mItems[static_cast<size_t>(index)].expanded == expanded) {
        return;
    }
    mItems[static_cast<size_t>(index)].expanded = expanded;
    mRowIndex.expandedChanged(index);
    layoutChanged();
    invalidate();
    if (notify) {
        sendCommand(GUI_CMD_TREELIST_EXPANDED, index);
    }
}

bool GuiTreeListCtrl::isExpanded(int index) const {
    const Item* item = getItem(index);
    return item && item->expanded;
}

void GuiTreeListCtrl::sendCommand(int cmd, int index) {
    if (mOwner) {
        mOwner->dispatchCommand(cmd, mId, mItems[static_cast<size_t>(index)].id, this);
    }
}

// ---------------------------------------------------------------------------------------
// Layout and scrolling

SDL_Rect GuiTreeListCtrl::rowArea() const {
    const int header = getHeaderHeight();
    return SDL_Rect{mX, mY + header, mWidth, mHeight - header};
}

void GuiTreeListCtrl::ensureSelectionVisible() {
    // An item hidden under a closed folder has no row (-1) to scroll to.
    scrollRowIntoView(mRowIndex.rowOf(mSelectedIndex));
}

int GuiTreeListCtrl::hitTestRow(int x, int y) const {
    return rows().rowAt(x, y);
}

bool GuiTreeListCtrl::hitTestTwisty(int x, int index) const {
    const Item* item = getItem(index);
    if (!item || item->children.empty() || mColumns.empty()) {
        return false;
    }
    const int tx = mX - rows().scrollX + CELL_PADDING + item->depth * INDENT_PX;
    return x >= tx && x <= tx + TWISTY_SIZE - 1;
}

// ---------------------------------------------------------------------------------------
// Drawing

void GuiTreeListCtrl::render(SDL_Renderer* renderer) {
    const GuiRowGeometry& g = rows();
    GuiFillRect(renderer, mBgColor, rect());
    // The header lies above the rows; drawn after them, its texts no longer come before the
    // rows' new texts are put on the atlas page they share (an upload into a page that
    // drawing already waits for makes the rasteriser finish that drawing first).
    drawRows(renderer, g);
    drawHeader(renderer, g);
    scroller().render(renderer);
}

void GuiTreeListCtrl::drawText(SDL_Renderer* renderer, const std::string& text, SDL_Color color, int x,
                               int top) {
    GuiTextPainter::Sprite s;
    if (GuiTextPainter::sprite(renderer, mFont, text, color, s)) {
        const SDL_Rect dst{x, top + (mLineHeight - s.src.h) / 2, s.src.w, s.src.h};
        SDL_RenderCopy(renderer, s.texture, &s.src, &dst);
    }
}

void GuiTreeListCtrl::drawHeader(SDL_Renderer* renderer, const GuiRowGeometry& g) {
    if (mColumns.empty()) {
        return;
    }
    const SDL_Rect header{mX, mY, mWidth - (g.vertical ? SCROLLBAR_THICKNESS : 0), mLineHeight};
    GuiClipScope clip(renderer, header);
    GuiFillRect(renderer, mHeaderBg, header);
    int cx = mX - g.scrollX;
    const int bottom = header.y + header.h - 1;
    for (const Column& c : mColumns) {
        if (mFont && !c.title.empty()) {
            drawText(renderer, c.title, mHeaderFg, cx + CELL_PADDING, header.y);
        }
        cx += c.width;
        GuiSetDrawColor(renderer, mGridColor);
        SDL_RenderDrawLine(renderer, cx - 1, header.y, cx - 1, bottom);
    }
    SDL_RenderDrawLine(renderer, header.x, bottom, header.x + header.w - 1, bottom);
}

// The rows' fills, then their twisties, then their texts: a GL rasteriser pays for every
// switch between filling unblended, drawing lines and copying (and between clips), which a
// row after row order made several times a row. The order changes no pixel as long as every text stays inside
// its row; otherwise the rows are drawn one after the other. A text is cut to its cell by its source
// rectangle, the same pixels as under a clip of the cell.
void GuiTreeListCtrl::drawRows(SDL_Renderer* renderer, const GuiRowGeometry& g) {
    GuiClipScope clip(renderer, g.client());
    int first = 0;
    int last = 0;
    if (g.rowsInView(first, last)) {
        const SDL_Rect client = g.client();
        const int cells = std::max(1, getColumnCount());
        struct Cell {
            GuiTextPainter::Sprite text;
            SDL_Rect visible;
            int textX;
            int top;
        };
        std::vector<int> items;
        std::vector<Cell> grid;
        bool inRows = true;
        // One search for the first row; the rows below follow in depth-first order.
        int index = mRowIndex.itemAt(first);
        for (int r = first; r <= last && index >= 0; ++r, index = mRowIndex.next(index)) {
            const Item& item = mItems[static_cast<size_t>(index)];
            const SDL_Color fg = index == mSelectedIndex ? mSelFg : mFgColor;
            items.push_back(index);
            int cellX = client.x - g.scrollX;
            for (int c = 0; c < cells; ++c) {
                const int width = mColumns.empty() ? client.w : mColumns[static_cast<size_t>(c)].width;
                const SDL_Rect cell{cellX, g.rowTop(r), width, mLineHeight};
                cellX += width;
                Cell& out = grid.emplace_back(
                    Cell{{}, SDL_Rect{cell.x, cell.y, 0, 0}, cell.x + CELL_PADDING, cell.y});
                // A cell scrolled partly out to the left keeps its text inside its own edges.
                SDL_IntersectRect(&cell, &client, &out.visible);
                if (c == 0) {
                    // Leaves line up with the labels of folders beside them.
                    out.textX += item.depth * INDENT_PX + INDENT_PX;
                }
                if (mFont && c < static_cast<int>(item.columns.size()) &&
                    !item.columns[static_cast<size_t>(c)].empty() && !SDL_RectEmpty(&out.visible) &&
                    GuiTextPainter::sprite(renderer, mFont, item.columns[static_cast<size_t>(c)], fg,
                                           out.text)) {
                    inRows = inRows && out.text.src.h <= mLineHeight;
                }
            }
        }
        auto fill = [&](size_t row) {
            const int index = items[row];
            // The background is filled already; an opaque one needs no second coat.
            if (index == mSelectedIndex || mBgColor.a != 255 || !inRows) {
                GuiFillRect(
                    renderer, index == mSelectedIndex ? mSelBg : mBgColor,
                    SDL_Rect{client.x, grid[row * static_cast<size_t>(cells)].top, client.w, mLineHeight});
            }
        };
        auto twisty = [&](size_t row) {
            const Item& item = mItems[static_cast<size_t>(items[row])];
            const Cell& cell0 = grid[row * static_cast<size_t>(cells)];
            if (!item.children.empty() && !SDL_RectEmpty(&cell0.visible)) {
                drawTwisty(renderer, cell0.textX - INDENT_PX, cell0.top, item.expanded, cell0.visible);
            }
        };
        auto texts = [&](size_t row) {
            for (size_t c = 0; c < static_cast<size_t>(cells); ++c) {
                const Cell& cell = grid[row * static_cast<size_t>(cells) + c];
                const GuiTextPainter::Sprite& t = cell.text;
                const SDL_Rect dst{cell.textX, cell.top + (mLineHeight - t.src.h) / 2, t.src.w, t.src.h};
                SDL_Rect shown{};
                if (t.texture && SDL_IntersectRect(&dst, &cell.visible, &shown)) {
                    const SDL_Rect src{t.src.x + shown.x - dst.x, t.src.y + shown.y - dst.y, shown.w,
                                       shown.h};
                    SDL_RenderCopy(renderer, t.texture, &src, &shown);
                }
            }
        };
        // A twisty lies inside its own row, so no other row's fill reaches it.
        for (size_t row = 0; row < items.size(); ++row) {
            fill(row);
            if (!inRows) {
                twisty(row);
                texts(row);
            }
        }
        for (size_t row = 0; inRows && row < items.size(); ++row) {
            twisty(row);
        }
        for (size_t row = 0; inRows && row < items.size(); ++row) {
            texts(row);
        }
    }
    // Column separators through the rows.
    GuiSetDrawColor(renderer, mGridColor);
    int cx = g.area.x - g.scrollX;
    for (const Column& c : mColumns) {
        cx += c.width;
        SDL_RenderDrawLine(renderer, cx - 1, g.area.y, cx - 1, g.area.y + g.clientH - 1);
    }
}

// Kept inside the visible part of its cell.
void GuiTreeListCtrl::drawTwisty(SDL_Renderer* renderer, int tx, int top, bool expanded,
                                 const SDL_Rect& cell) {
    const int ty = top + (mLineHeight - TWISTY_SIZE) / 2;
    const SDL_Rect box{tx, ty, TWISTY_SIZE, TWISTY_SIZE};
    SDL_Rect inside{};
    std::optional<GuiClipScope> clip;
    if (!SDL_IntersectRect(&box, &cell, &inside) || !SDL_RectEquals(&inside, &box)) {
        clip.emplace(renderer, cell);
    }
    GuiDrawRect(renderer, mTwistyColor, box);
    SDL_RenderDrawLine(renderer, tx + 2, ty + 4, tx + 6, ty + 4);
    if (!expanded) {
        SDL_RenderDrawLine(renderer, tx + 4, ty + 2, tx + 4, ty + 6);
    }
}

// ---------------------------------------------------------------------------------------
// Input

void GuiTreeListCtrl::onMouseDown(GuiEvent&, const SDL_MouseButtonEvent& e) {
    mHasFocus = true;
    if (pressOnBars(e)) {
        return;
    }
    const int index = mRowIndex.itemAt(hitTestRow(e.x, e.y));
    if (index < 0) {
        return;
    }
    if (hitTestTwisty(e.x, index)) {
        toggleExpanded(index, true);
    } else {
        setSelectedIndex(index, true);
    }
}

// The window hands keys to the focused control only.
void GuiTreeListCtrl::onKeyDown(GuiEvent&, const SDL_KeyboardEvent& e) {
    if (mRowIndex.rowCount() == 0 || (e.keysym.mod & (KMOD_CTRL | KMOD_ALT | KMOD_GUI))) {
        return;
    }
    switch (e.keysym.sym) {
        case SDLK_LEFT:
            foldOrGoUp();
            break;
        case SDLK_RIGHT:
            unfoldOrGoDown();
            break;
        default:
            moveByRows(e.keysym.sym);
            break;
    }
}

int GuiTreeListCtrl::shownItem(int index) const {
    while (index >= 0 && mRowIndex.rowOf(index) < 0) {
        index = mItems[static_cast<size_t>(index)].parent;
    }
    return index;
}

void GuiTreeListCtrl::selectByUser(int index) {
    if (index == mSelectedIndex) {
        ensureSelectionVisible();
        return;
    }
    setSelectedIndex(index, true);
}

void GuiTreeListCtrl::moveByRows(SDL_Keycode key) {
    const int last = mRowIndex.rowCount() - 1;
    // A selection hidden under a folded row counts as the row of that folder.
    const int shown = shownItem(mSelectedIndex);
    const int current = shown >= 0 ? mRowIndex.rowOf(shown) : -1;
    const int page = pageRows();
    int target = 0;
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
            target = 0;
            break;
        case SDLK_END:
            target = last;
            break;
        default:
            return;
    }
    // Without a selection every move but End starts at the first row.
    if (current < 0 && key != SDLK_END) {
        target = 0;
    }
    selectByUser(mRowIndex.itemAt(std::clamp(target, 0, last)));
}

void GuiTreeListCtrl::foldOrGoUp() {
    const int item = mSelectedIndex;
    const int shown = shownItem(item);
    if (shown < 0 || shown != item) {
        // Nothing selected, or the selection hidden: first to a row the user sees.
        selectByUser(shown >= 0 ? shown : mRowIndex.itemAt(0));
        return;
    }
    const Item& it = mItems[static_cast<size_t>(item)];
    if (!it.children.empty() && it.expanded) {
        setExpanded(item, false, true);
        ensureSelectionVisible();
    } else if (it.parent >= 0) {
        selectByUser(it.parent);
    }
}

void GuiTreeListCtrl::unfoldOrGoDown() {
    const int item = mSelectedIndex;
    const int shown = shownItem(item);
    if (shown < 0 || shown != item) {
        selectByUser(shown >= 0 ? shown : mRowIndex.itemAt(0));
        return;
    }
    const Item& it = mItems[static_cast<size_t>(item)];
    if (it.children.empty()) {
        return;
    }
    if (!it.expanded) {
        setExpanded(item, true, true);
    } else {
        selectByUser(it.children.front());
    }
}

// ---------------------------------------------------------------------------------------
// Value text

std::string GuiTreeListCtrl::pathOf(int index) const {
    std::vector<int> chain;
    for (int i = index; i >= 0 && i < getItemCount(); i = mItems[static_cast<size_t>(i)].parent) {
        chain.push_back(i);
    }
    std::string path;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        if (it != chain.rbegin()) {
            path += '/';
        }
        for (const char c : labelOf(mItems[static_cast<size_t>(*it)])) {
            if (c == '/' || c == '\\') {
                path += '\\';
            }
            path += c;
        }
    }
    return path;
}

int GuiTreeListCtrl::findPath(const std::string& path) const {
    std::vector<std::string> parts;
    if (!splitPath(path, parts)) {
        return -1;
    }
    // Follow the path's texts down from the top level; where several items bear the same
    // text, every one of them is followed, and the lowest index among the full matches wins.
    std::vector<int> candidates = mRoots;
    for (size_t level = 0; level < parts.size(); ++level) {
        std::vector<int> matches;
        for (const int i : candidates) {
            if (labelOf(mItems[static_cast<size_t>(i)]) == parts[level]) {
                matches.push_back(i);
            }
        }
        if (matches.empty()) {
            return -1;
        }
        if (level + 1 == parts.size()) {
            return *std::min_element(matches.begin(), matches.end());
        }
        candidates.clear();
        for (const int i : matches) {
            const std::vector<int>& children = mItems[static_cast<size_t>(i)].children;
            candidates.insert(candidates.end(), children.begin(), children.end());
        }
    }
    return -1;
}

bool GuiTreeListCtrl::getValueText(std::string& out) const {
    out = mSelectedIndex >= 0 ? pathOf(mSelectedIndex) : std::string();
    return true;
}

bool GuiTreeListCtrl::setValueText(const std::string& text) {
    if (text.empty()) {
        setSelectedIndex(-1, false);
        return true;
    }
    const int index = findPath(text);
    if (index < 0) {
        return false;
    }
    std::vector<int> ancestors;
    for (int p = mItems[static_cast<size_t>(index)].parent; p >= 0;
         p = mItems[static_cast<size_t>(p)].parent) {
        ancestors.push_back(p);
    }
    for (auto it = ancestors.rbegin(); it != ancestors.rend(); ++it) {
        setExpanded(*it, true, true);
    }
    setSelectedIndex(index, true);
    return true;
}

bool GuiTreeListCtrl::getValueTextOf(const std::string& key, std::string& out) const {
    int row = 0;
    int column = 0;
    if (!parseRowKey(key, row, column)) {
        return GuiObject::getValueTextOf(key, out);
    }
    const int index = row < getVisibleRowCount() ? getItemIndexAtRow(row) : -1;
    if (index < 0) {
        return false;
    }
    const std::vector<std::string>& cells = mItems[static_cast<size_t>(index)].columns;
    const size_t cell = column < 0 ? 0 : static_cast<size_t>(column);
    if (cell >= cells.size()) {
        // A row without that cell shows nothing there; a column the tree lacks is refused.
        if (cell >= std::max<size_t>(1, mColumns.size())) {
            return false;
        }
        out.clear();
        return true;
    }
    out = cells[cell];
    return true;
}
