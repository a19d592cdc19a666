/*
 * Lays out a strip of fields at the bottom of its parent and draws their texts. refreshLayout pins
 * the bar to the parent's width and bottom edge, gives fixed fields their width and splits what is
 * left evenly among the stretching ones, storing x and w in each Field for render to use.
 * setFieldWidths and setFieldCount rebuild the layout through refreshLayout, while setText only
 * asks for a redraw. Screenplays read the texts through getValueText for the first field and
 * getValueTextOf for a field given by a row key.
 */
#include "menus/GuiStatusBar.h"

#include <algorithm>

#include "engine/GuiDraw.h"
#include "engine/GuiTextPainter.h"
#include "zentak/zkDebug.h"

namespace {
const SDL_Color SEPARATOR{160, 160, 160, 255};
constexpr int SEPARATOR_INSET = 3;  // the separators stop short of the top and bottom edges
}  // namespace

GuiStatusBar::GuiStatusBar(GuiObject* parent, int id, SDL_Color color, TTF_Font* font)
    : GuiObject(parent, id, 0, 0, 100, STATUSBAR_H, color), mFields(1), mFont(font), mBaseColor(color) {}

void GuiStatusBar::setFieldWidths(const std::vector<int>& widths) {
    // Old texts go with the old fields; the new ones start empty.
    mFields.clear();
    for (int width : widths) {
        Field f;
        f.width = width;
        mFields.push_back(f);
    }
    refreshLayout();
}

void GuiStatusBar::setFieldCount(std::size_t n) {
    // Growing adds default fields with width -1 that stretch; shrinking drops the trailing fields
    // and their texts. n of 0 leaves no fields at all.
    mFields.resize(n);
    refreshLayout();
}

void GuiStatusBar::setText(const std::string& text, std::size_t index) {
    if (index >= mFields.size()) {
        ZK_ERROR("GuiStatusBar::setText: field index %zu out of range (count=%zu)", index, mFields.size());
        return;
    }
    mFields[index].text = text;
    invalidate();
}

const std::string& GuiStatusBar::getText(std::size_t index) const {
    // Static, so the returned reference stays valid after the call.
    static const std::string empty;
    if (index >= mFields.size()) {
        ZK_ERROR("GuiStatusBar::getText: field index %zu out of range (count=%zu)", index, mFields.size());
        return empty;
    }
    return mFields[index].text;
}

// As wide as its parent and at its bottom from the start: the window moves it on when its
// size changes.
void GuiStatusBar::refreshLayout() {
    if (mParent) {
        mWidth = mParent->mWidth;
        // A parent at y 0, 400 pixels high, puts the bar at y 400 - 22 = 378; mClientY is the same
        // offset taken relative to the parent.
        mY = mParent->mY + mParent->mHeight - mHeight;
        mClientY = mY - mParent->mY;
    }
    int fixed = 0;
    int stretching = 0;
    for (const Field& f : mFields) {
        if (f.width >= 0) {
            fixed += f.width;
        } else {
            ++stretching;
        }
    }
    // When the fixed fields are wider than the bar, the stretching fields get 0 rather than a
    // negative width.
    const int available = std::max(0, mWidth - fixed);
    int stretchLeft = stretching;
    int x = 0;
    for (Field& f : mFields) {
        if (f.width >= 0) {
            f.w = f.width;
        } else {
            // The last stretching field also takes the remainder of the division.
            f.w = available / stretching + (--stretchLeft == 0 ? available % stretching : 0);
        }
        // Fields sit back to back from the bar's left edge; fixed fields wider than the bar run
        // past its right edge.
        f.x = x;
        x += f.w;
    }
    invalidate();
}

void GuiStatusBar::followWindowSize(SDL_Renderer*, int, int, int, int h) {
    // Uses the new window height at once; refreshLayout then recomputes the position from the
    // parent when there is one.
    mY = mClientY = h - mHeight;
    refreshLayout();
}

void GuiStatusBar::render(SDL_Renderer* renderer) {
    const SDL_Rect r = rect();
    GuiFillRect(renderer, mColor, r);
    GuiSetDrawColor(renderer, GUI_COLOR_BLACK);
    // A black line along the top row separates the bar from the content above it.
    SDL_RenderDrawLine(renderer, mX, mY, mX + mWidth - 1, mY);
    GuiSetDrawColor(renderer, SEPARATOR);
    // A separator on the last column of every field but the last; it runs from 3 pixels below the
    // top to 3 pixels above the bottom.
    for (size_t i = 0; i + 1 < mFields.size(); ++i) {
        const int col = mX + mFields[i].x + mFields[i].w - 1;
        SDL_RenderDrawLine(renderer, col, mY + SEPARATOR_INSET, col, mY + mHeight - SEPARATOR_INSET);
    }
    for (const Field& f : mFields) {
        int tw = 0;
        int th = 0;
        // Fields with empty text, or text that cannot be measured, draw nothing.
        if (f.text.empty() || !GuiTextPainter::measure(mFont, f.text, tw, th)) {
            continue;
        }
        // The clip rectangle is the field itself, so long text is cut at the field's right edge
        // rather than running into the next field.
        const SDL_Rect clip{mX + f.x, mY, f.w, mHeight};
        GuiTextPainter::draw(renderer, mFont, f.text, GUI_COLOR_BLACK, clip.x + PADDING,
                             mY + (mHeight - th) / 2, &clip);
    }
}

bool GuiStatusBar::getValueText(std::string& out) const {
    // Always succeeds; a bar without fields reports an empty text.
    out = mFields.empty() ? std::string() : mFields.front().text;
    return true;
}

bool GuiStatusBar::getValueTextOf(const std::string& key, std::string& out) const {
    int field = 0;
    int column = 0;
    // Keys that are not row keys go to the base class's handling.
    if (!parseRowKey(key, field, column)) {
        return GuiObject::getValueTextOf(key, out);
    }
    // A key with a column (column >= 0) is refused, as a field has no columns; a negative field
    // turns into a huge size_t and is refused as out of range too.
    if (column >= 0 || static_cast<std::size_t>(field) >= mFields.size()) {
        return false;
    }
    out = mFields[static_cast<std::size_t>(field)].text;
    return true;
}
