/*
 * Draws a closed selector (the selected label and an arrow button) and opens the items as a
 * GuiComboBoxDropDown list, a popup of the window. Box and list point at each other: the list
 * reports a choice through onDropDownSelected and its own destruction through dropDownGone, and
 * the box clears the list's back pointer in its destructor. mDropDownOpen, mDropDown and
 * mClosedByWindow together tell whether the list is open, and whether the window closed it with a
 * press that will reach the box next. The arrow picture is one texture per renderer, kept in a
 * shared cache and dropped when that renderer is destroyed.
 */
#include "views/GuiComboBox.h"

#include <SDL_image.h>

#include <algorithm>
#include <unordered_map>

#include "engine/GuiDraw.h"
#include "engine/GuiTextPainter.h"
#include "engine/GuiWindow.h"
#include "engine/RetireBins.h"
#include "views/GuiListCtrl.h"

namespace {

// A black downward triangle, 9 pixels wide at its top row.
const char* g_combo_arrow_down_xpm[] = {
    "9 9 2 1",   ". c None",  "# c #000000", ".........", "#########", ".#######.",
    "..#####..", "...###...", "....#....",   ".........", ".........", ".........",
};

// Cache entry; tex stays null with w and h 0 when making the texture failed.
struct ComboArrowTexture {
    SDL_Texture* tex = nullptr;
    int w = 0;
    int h = 0;
};

// Registered as a renderer-destroyed listener, so the cache never keeps a texture of a renderer
// that is gone.
void forgetRenderer(SDL_Renderer* renderer) {
    GuiComboBox::ReleaseArrowTexture(renderer);
}

std::unordered_map<SDL_Renderer*, ComboArrowTexture>& ComboArrowCache() {
    // Never destroyed: an engine kept in a static object reaches it from the exit handlers.
    static auto& cache = *new std::unordered_map<SDL_Renderer*, ComboArrowTexture>;
    // The listener is registered once, on the cache's first use, before any texture can be made.
    static const bool registered = (AddRendererDestroyedListener(forgetRenderer), true);
    (void)registered;
    return cache;
}

// Made once per renderer; a failure is logged and not retried.
const ComboArrowTexture& EnsureComboArrowTexture(SDL_Renderer* renderer) {
    auto& cache = ComboArrowCache();
    auto it = cache.find(renderer);
    if (it != cache.end()) {
        return it->second;
    }
    ComboArrowTexture entry;
    if (SDL_Surface* surface = IMG_ReadXPMFromArray(const_cast<char**>(g_combo_arrow_down_xpm))) {
        entry.tex = SDL_CreateTextureFromSurface(renderer, surface);
        if (entry.tex) {
            entry.w = surface->w;
            entry.h = surface->h;
        } else {
            SDL_Log("SDL_CreateTextureFromSurface failed: %s", SDL_GetError());
        }
        SDL_FreeSurface(surface);
    } else {
        SDL_Log("IMG_ReadXPMFromArray failed: %s", SDL_GetError());
    }
    // Failed entries are stored too, so later calls return them without retrying, and
    // HasArrowTexture reports false for them.
    return cache.emplace(renderer, entry).first->second;
}

// The subtraction is done in int, so it cannot wrap: 200 gives 185, and 10 gives 0.
Uint8 darker(Uint8 c) {
    return static_cast<Uint8>(std::max(0, c - 15));
}

}  // namespace

// ---------------------------------------------------------------------------------------
// The drop-down: a list control shown as a popup of the window, linked to its box until
// one of the two goes.

class GuiComboBoxDropDown : public GuiListCtrl {
public:
    // The list is a sibling of the box (same parent) and starts with no back pointer other than
    // combo.
    GuiComboBoxDropDown(GuiComboBox* combo, int id, int x, int y, int width, int height, SDL_Color color,
                        TTF_Font* font)
        : GuiListCtrl(combo->mParent, id, x, y, width, height, color, font), mCombo(combo) {}
    // Runs whether the box or the window closes the list. mCombo is null when the box was
    // destroyed first, so no call reaches a dead box.
    ~GuiComboBoxDropDown() override {
        if (mCombo) {
            mCombo->dropDownGone(this);
        }
    }
    const char* className() const override { return "GuiComboBoxDropDown"; }

    void onKeyDown(GuiEvent&, const SDL_KeyboardEvent& e) override {
        switch (e.keysym.sym) {
            case SDLK_ESCAPE:
                close();
                break;
            case SDLK_RETURN:
            case SDLK_KP_ENTER:
                // Return with nothing selected in the list only closes it.
                if (getSelectedIndex() >= 0 && mCombo) {
                    mCombo->onDropDownSelected(getSelectedIndex());
                } else {
                    close();
                }
                break;
            default:
                // The list's own keys stay off: the box chooses only on Return or a click.
                break;
        }
    }

    // Only the left button can choose. Other buttons go to the list unchanged.
    void onMouseDown(GuiEvent& ge, const SDL_MouseButtonEvent& e) override {
        if (e.button != SDL_BUTTON_LEFT) {
            GuiListCtrl::onMouseDown(ge, e);
            return;
        }
        const int before = getSelectedIndex();
        GuiListCtrl::onMouseDown(ge, e);
        // A click on the item that is selected already keeps the list open.
        const int after = getSelectedIndex();
        // after >= 0 skips a press that leaves the list without a selection.
        if (after >= 0 && after != before && mCombo) {
            mCombo->onDropDownSelected(after);
        }
    }

    GuiComboBox* mCombo;

protected:
    // The box reports the choice (GUI_CMD_COMBOBOX_CHANGED); the list's own moves are no news.
    void report(int, int) override {}

private:
    // Closes through the box while linked, so the box's state is reset. Otherwise the window's top
    // popup is closed directly.
    void close() {
        if (mCombo) {
            mCombo->closeDropDown(false);
        } else if (mOwner) {
            mOwner->closeTopPopup(false);
        }
    }
};

// ---------------------------------------------------------------------------------------
// Items and selection

GuiComboBox::GuiComboBox(GuiObject* parent, int id, int x, int y, int width, int height, SDL_Color background,
                         SDL_Color text, TTF_Font* font, int dropDownHeight)
    : GuiObject(parent, id, x, y, width, height, background),
      mFont(font),
      mBgColor(background),
      mTextColor(text),
      mDropDownHeight(dropDownHeight) {}

GuiComboBox::~GuiComboBox() {
    if (!mDropDown) {
        return;
    }
    // The open list goes with its box. Only the top popup is closed here: the window may be
    // deleting its children, and closing others could take one out of its list meanwhile.
    mDropDown->mCombo = nullptr;
    if (mOwner && !mOwner->mPopupStack.empty() && mOwner->mPopupStack.back() == mDropDown) {
        mOwner->closeTopPopup(false);
    }
}

// The returned index is the item count minus one. The selection moves to 0 only from -1, so later
// items never change it.
int GuiComboBox::addItem(int id, std::string label) {
    mItems.push_back(Item{id, std::move(label)});
    if (mSelectedIndex < 0) {
        mSelectedIndex = 0;
    }
    invalidate();
    return getItemCount() - 1;
}

void GuiComboBox::clear() {
    mItems.clear();
    mSelectedIndex = -1;
    invalidate();
}

int GuiComboBox::getSelectedId() const {
    return mSelectedIndex >= 0 && mSelectedIndex < getItemCount() ? mItems[size_t(mSelectedIndex)].id : -1;
}

std::string GuiComboBox::getSelectedLabel() const {
    return mSelectedIndex >= 0 && mSelectedIndex < getItemCount() ? mItems[size_t(mSelectedIndex)].label
                                                                  : std::string();
}

void GuiComboBox::setSelectedIndex(int index, bool notify) {
    if (index < 0 || index >= getItemCount()) {
        mSelectedIndex = -1;
        invalidate();
        return;
    }
    mSelectedIndex = index;
    invalidate();
    if (notify && mOwner) {
        mOwner->dispatchCommand(GUI_CMD_COMBOBOX_CHANGED, mId,
                                static_cast<gui_param>(mItems[size_t(index)].id), this);
    }
}

void GuiComboBox::setSelectedId(int id, bool notify) {
    // With duplicate ids, the first item wins.
    const auto it = std::find_if(mItems.begin(), mItems.end(), [id](const Item& i) { return i.id == id; });
    if (it != mItems.end()) {
        setSelectedIndex(static_cast<int>(it - mItems.begin()), notify);
    }
}

// ---------------------------------------------------------------------------------------
// The drop-down

GuiListCtrl* GuiComboBox::getDropDown() const {
    return mDropDown;
}

void GuiComboBox::openDropDown() {
    // Each guard makes the call a no-op: already open, no window to host the popup, or nothing to
    // list.
    if (mDropDownOpen || !mOwner || mItems.empty()) {
        return;
    }
    // Placed right below the box at the box's width. The list holds copies of the items made here.
    auto* dropDown =
        new GuiComboBoxDropDown(this, mId, mX, mY + mHeight, mWidth, mDropDownHeight, mBgColor, mFont);
    dropDown->reserve(mItems.size());
    for (const Item& item : mItems) {
        dropDown->addItem(item.id, item.label);
    }
    dropDown->setSelectedIndex(mSelectedIndex);
    mDropDown = dropDown;
    mDropDownOpen = true;
    // A stale flag from an earlier close would otherwise swallow the next press on the box.
    mClosedByWindow = false;
    mOwner->openPopup(dropDown);
    dropDown->mHasFocus = true;
    invalidate();
}

void GuiComboBox::closeDropDown(bool) {
    // commit is ignored. Not open, or in no window: nothing to do.
    if (!mDropDownOpen || !mOwner) {
        return;
    }
    // Cleared before the popup is closed, so that if the list's destructor calls dropDownGone
    // during the close, it only nulls mDropDown and does not mark the list as closed by the
    // window.
    mDropDownOpen = false;
    auto& popups = mOwner->mPopupStack;
    // The window may already have removed the list. Popups above it are closed first, so
    // closeTopPopup then closes the list itself.
    if (mDropDown && std::find(popups.begin(), popups.end(), mDropDown) != popups.end()) {
        mOwner->closePopupsAfter(mDropDown);
        mOwner->closeTopPopup(true);
    }
    mDropDown = nullptr;
    invalidate();
}

void GuiComboBox::onDropDownSelected(int index) {
    // The selection and its command come first; closing does not touch the selection.
    setSelectedIndex(index, true);
    closeDropDown(true);
}

void GuiComboBox::dropDownGone(GuiComboBoxDropDown* dropDown) {
    // A list other than the current one is ignored.
    if (dropDown != mDropDown) {
        return;
    }
    // Still open means the window closed the list by itself (a press outside it).
    mDropDown = nullptr;
    if (mDropDownOpen) {
        mDropDownOpen = false;
        mClosedByWindow = true;
        invalidate();
    }
}

// ---------------------------------------------------------------------------------------
// Drawing

void GuiComboBox::render(SDL_Renderer* renderer) {
    GuiFillRect(renderer, mBgColor, rect());
    GuiDrawRect(renderer, mBorderColor, rect());
    drawLabel(renderer);
    drawArrowButton(renderer);
}

void GuiComboBox::drawLabel(SDL_Renderer* renderer) {
    const std::string label = getSelectedLabel();
    if (!mFont || label.empty()) {
        return;
    }
    GuiTextPainter::Sprite s;
    if (!GuiTextPainter::sprite(renderer, mFont, label, mTextColor, s)) {
        return;
    }
    // Only the part that fits left of the arrow button, 3 pixels from either side.
    const int room = std::max(0, mWidth - mArrowWidth - 6);
    const int shown = std::min(s.src.w, room);
    const SDL_Rect src{s.src.x, s.src.y, shown, s.src.h};
    // Centred vertically: height 24 with text 16 high puts it 4 pixels below the top.
    const SDL_Rect dst{mX + 3, mY + (mHeight - s.src.h) / 2, shown, s.src.h};
    SDL_RenderCopy(renderer, s.texture, &src, &dst);
}

void GuiComboBox::drawArrowButton(SDL_Renderer* renderer) {
    const int aw = mArrowWidth;
    const SDL_Rect button{mX + mWidth - aw, mY, aw, mHeight};
    GuiFillRect(renderer, SDL_Color{darker(mBgColor.r), darker(mBgColor.g), darker(mBgColor.b), mBgColor.a},
                button);
    GuiSetDrawColor(renderer, mBorderColor);
    SDL_RenderDrawLine(renderer, button.x, mY, button.x, mY + mHeight - 1);

    const ComboArrowTexture& arrow = EnsureComboArrowTexture(renderer);
    // The size checks keep the scale factor positive.
    if (!arrow.tex || arrow.w <= 0 || arrow.h <= 0 || aw - 4 <= 0 || mHeight - 4 <= 0) {
        return;
    }
    // Shrunk to leave 2 pixels around it, never enlarged.
    const float s = std::min({1.0f, float(aw - 4) / float(arrow.w), float(mHeight - 4) / float(arrow.h)});
    const int dw = static_cast<int>(float(arrow.w) * s + 0.5f);
    const int dh = static_cast<int>(float(arrow.h) * s + 0.5f);
    const int cx = button.x + aw / 2;
    const int cy = mY + mHeight / 2;
    const SDL_Rect dst{cx - dw / 2, cy - dh / 2, dw, dh};
    SDL_RenderCopy(renderer, arrow.tex, nullptr, &dst);
}

void GuiComboBox::ReleaseArrowTexture(SDL_Renderer* renderer) {
    auto& cache = ComboArrowCache();
    auto it = cache.find(renderer);
    if (it == cache.end()) {
        return;
    }
    if (it->second.tex) {
        SDL_DestroyTexture(it->second.tex);
    }
    // The entry is erased, so the next drawing with this renderer makes the texture anew.
    cache.erase(it);
}

bool GuiComboBox::HasArrowTexture(SDL_Renderer* renderer) {
    const auto& cache = ComboArrowCache();
    const auto it = cache.find(renderer);
    // False both for a renderer never drawn with and for a failed entry.
    return it != cache.end() && it->second.tex;
}

// ---------------------------------------------------------------------------------------
// Input

void GuiComboBox::onMouseDown(GuiEvent&, const SDL_MouseButtonEvent& e) {
    if (e.button != SDL_BUTTON_LEFT) {
        return;
    }
    const SDL_Point p{e.x, e.y};
    const SDL_Rect r = rect();
    // A press outside the box only drops its focus flag.
    if (!SDL_PointInRect(&p, &r)) {
        mHasFocus = false;
        return;
    }
    mHasFocus = true;
    if (mClosedByWindow) {
        // This press closed the list on its way here.
        mClosedByWindow = false;
        return;
    }
    // A press on the box toggles the list.
    if (mDropDownOpen) {
        closeDropDown(true);
    } else {
        openDropDown();
    }
}

void GuiComboBox::onMouseMotion(GuiEvent&, const SDL_MouseMotionEvent&) {
    // Any input between the outside press and the next press means that next press is a fresh one,
    // which opens the list again.
    mClosedByWindow = false;
}

void GuiComboBox::onKeyDown(GuiEvent&, const SDL_KeyboardEvent& e) {
    mClosedByWindow = false;
    if (!mHasFocus || mDropDownOpen) {
        return;
    }
    switch (e.keysym.sym) {
        case SDLK_UP:
            // Up stops at the first item. Down opens the list instead of moving the selection.
            if (mSelectedIndex > 0) {
                setSelectedIndex(mSelectedIndex - 1, true);
            }
            break;
        case SDLK_DOWN:
        case SDLK_RETURN:
        case SDLK_SPACE:
            openDropDown();
            break;
        default:
            break;
    }
}

void GuiComboBox::loseFocus() {
    mClosedByWindow = false;
    // Losing the focus always closes the list.
    closeDropDown(true);
    GuiObject::loseFocus();
}

// ---------------------------------------------------------------------------------------
// Value text

bool GuiComboBox::getValueText(std::string& out) const {
    out = getSelectedLabel();
    return true;
}

bool GuiComboBox::setValueText(const std::string& text) {
    // The empty text clears the selection without a command; any other text must match a label
    // exactly.
    if (text.empty()) {
        setSelectedIndex(-1, false);
        return true;
    }
    const auto it =
        std::find_if(mItems.begin(), mItems.end(), [&](const Item& i) { return i.label == text; });
    if (it == mItems.end()) {
        return false;
    }
    setSelectedIndex(static_cast<int>(it - mItems.begin()), true);
    return true;
}
