/*
 * Shows named properties as rows of name and value under optional section rows, and reports
 * changes made by toggling, by the inline editor or by setValueTextOf to the window as
 * GUI_CMD_PROPERTYGRID_CHANGED with the row. Every value is kept as text in mRows: the add methods
 * format it, and setValueTextOf parses and checks it by row type. A left click on a writable
 * String, Int or Float value opens a GuiPGTextEditor, a child of the window placed over the value
 * cell. The editor calls back commitInlineEdit or cancelInlineEdit, and mInlineEditor and
 * mEditingRow tie it to the grid; whichever of the two goes first clears the other's pointer.
 * Drawing fills the background around the rows in view, then batches the rows' fills, lines and
 * texts.
 */
#include "views/GuiPropertyGrid.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <tuple>
#include <vector>

#include "engine/GuiDraw.h"
#include "engine/GuiTextPainter.h"
#include "engine/GuiTextWidthTable.h"
#include "engine/GuiWindow.h"
#include "text/GuiTextCtrl.h"

namespace {

constexpr SDL_Color FRAME{80, 80, 80, 255};
constexpr SDL_Color SECTION_BG{210, 210, 210, 255};
constexpr SDL_Color SELECTED_BG{190, 220, 255, 255};
constexpr SDL_Color ROW_BG{255, 255, 255, 255};
constexpr SDL_Color ROW_LINE{200, 200, 200, 255};
constexpr SDL_Color TEXT{20, 20, 20, 255};
constexpr SDL_Color DIVIDER{120, 120, 120, 255};
constexpr SDL_Color BAR_TRACK{230, 230, 230, 255};
constexpr SDL_Color BAR_THUMB{180, 180, 180, 255};
constexpr SDL_Color BAR_FRAME{140, 140, 140, 255};
constexpr SDL_Color EDITOR_BG{240, 240, 240, 255};

constexpr int NAME_X = 6;         // names start this far right of the grid's edge
constexpr int NAME_RESERVE = 16;  // room kept free at the right end of the name column
constexpr int VALUE_X = 5;        // values start this far into their cell
constexpr int VALUE_Y = 2;
constexpr int FALLBACK_FONT_H = 12;  // to place names when there is no font
const char* const ELLIPSIS = "...";

// Only these three spellings count as true. Anything else, "True" or "on" for instance, reads as
// false, so toggling such a value stores "true".
bool isTrueText(const std::string& v) {
    return v == "true" || v == "1" || v == "yes";
}

// Fixed notation with six decimals: 1.5 gives "1.500000". The buffer has room for the largest
// doubles, which take 309 integer digits before the point.
std::string fixedSix(double value) {
    char buf[400];
    const auto result = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, 6);
    return std::string(buf, result.ptr);
}

// Widths come from the font's shared width table rather than from rendering the text.
int textWidth(TTF_Font* font, const std::string& text) {
    return GuiTextWidthTable::forFont(font).width(text);
}

}  // namespace

// ---------------------------------------------------------------------------------------
// The inline editor: a single-line text control over the value cell that commits on Return
// and when it loses the focus, cancels on Escape and hands the wheel to its grid. The grid
// detaches it when it closes it, so a late focus loss of a closed editor changes nothing.

class GuiPGTextEditor : public GuiTextCtrl {
public:
    // cell is already relative to the window that parent is; grid is the grid to call back, and it
    // is set to null once that grid lets go of the editor.
    GuiPGTextEditor(GuiPropertyGrid* grid, GuiObject* parent, int id, const SDL_Rect& cell, FT_Face face)
        : GuiTextCtrl(parent, id, cell.x, cell.y, cell.w, cell.h, EDITOR_BG, face, GUI_TEXTCTRL_NONE),
          mGrid(grid) {
        // The grid reports the committed value; keystrokes in its editor are no commands.
        setCommandSource(nullptr);
    }
    // Tells a grid that still holds the editor that it is gone, so the grid never keeps a pointer
    // to a destroyed editor.
    ~GuiPGTextEditor() override {
        if (mGrid) {
            mGrid->editorDestroyed(this);
        }
    }

    const char* className() const override { return "GuiPGTextEditor"; }
    bool wantsMouseWheel() const override { return true; }
    // The grid scrolls and then closes the editor through commitInlineEdit, because the cell has
    // moved away from under it.
    void onMouseWheel(GuiEvent& ge, const SDL_MouseWheelEvent& e) override {
        if (mGrid) {
            mGrid->onMouseWheel(ge, e);
        }
    }
    void onKeyDown(GuiEvent& ge, const SDL_KeyboardEvent& e) override {
        // The pointer is copied first because both cancel and commit set mGrid to null, and
        // focusGrid still needs the grid afterwards.
        GuiPropertyGrid* grid = mGrid;
        const SDL_Keycode key = e.keysym.sym;
        if (!grid || (key != SDLK_RETURN && key != SDLK_KP_ENTER && key != SDLK_ESCAPE)) {
            GuiTextCtrl::onKeyDown(ge, e);
            return;
        }
        if (key == SDLK_ESCAPE) {
            grid->cancelInlineEdit();
        } else {
            grid->commitInlineEdit();
        }
        // Moving the focus makes this editor lose it. By then mGrid is null, so loseFocus commits
        // nothing a second time.
        grid->focusGrid();
    }
    void loseFocus() override {
        // A focus loss while the editor is still open stores the typed text, just as Return does.
        GuiTextCtrl::loseFocus();
        if (mGrid) {
            mGrid->commitInlineEdit();
        }
    }

    GuiPropertyGrid* mGrid;
};

// ---------------------------------------------------------------------------------------
// Rows

GuiPropertyGrid::GuiPropertyGrid(GuiObject* parent, int id, int x, int y, int width, int height,
                                 SDL_Color color, TTF_Font* font, FT_Face editFace)
    : GuiObject(parent, id, x, y, width, height, color), mFont(font), mEditFace(editFace), mBgColor(color) {
    // Grows the default row height to fit the font before any row is added.
    updateMetrics();
}

GuiPropertyGrid::~GuiPropertyGrid() {
    // The editor lives in the window and may outlast the grid: it must forget it.
    if (mInlineEditor) {
        // The editor is detached before it is asked to go, so its destructor and a late focus loss
        // reach no grid.
        mInlineEditor->mGrid = nullptr;
        mInlineEditor->requestDestroy();
    }
}

// Rows are only ever appended, so the selection and the editing row keep their indices.
int GuiPropertyGrid::addRow(PropertyRow row) {
    mRows.push_back(std::move(row));
    updateMetrics();
    invalidate();
    return getRowCount() - 1;
}

int GuiPropertyGrid::addSection(const std::string& title) {
    // Sections are stored read-only, which isWritable also checks by type.
    return addRow(PropertyRow{RowType::Section, title, "", true, {}, -1});
}

int GuiPropertyGrid::addString(const std::string& name, const std::string& value, bool readOnly) {
    return addRow(PropertyRow{RowType::String, name, value, readOnly, {}, -1});
}

int GuiPropertyGrid::addInt(const std::string& name, int value, bool readOnly) {
    return addRow(PropertyRow{RowType::Int, name, std::to_string(value), readOnly, {}, -1});
}

int GuiPropertyGrid::addFloat(const std::string& name, double value, bool readOnly) {
    return addRow(PropertyRow{RowType::Float, name, fixedSix(value), readOnly, {}, -1});
}

int GuiPropertyGrid::addBool(const std::string& name, bool value, bool readOnly) {
    return addRow(PropertyRow{RowType::Bool, name, value ? "true" : "false", readOnly, {}, -1});
}

int GuiPropertyGrid::addChoice(const std::string& name, const std::vector<std::string>& options, int index,
                               bool readOnly) {
    // A choice without options keeps the value "" and choiceIndex -1. An index out of range is
    // clamped: 7 with three options selects option 2.
    PropertyRow row{RowType::Choice, name, "", readOnly, options, -1};
    if (!options.empty()) {
        row.choiceIndex = std::clamp(index, 0, static_cast<int>(options.size()) - 1);
        row.value = options[static_cast<size_t>(row.choiceIndex)];
    }
    return addRow(std::move(row));
}

void GuiPropertyGrid::clear() {
    // Any open editor is closed first, so that it commits no text into a row that is about to
    // vanish.
    cancelInlineEdit();
    // Swapping with an empty vector gives the memory back, which clear() alone would keep.
    std::vector<PropertyRow>().swap(mRows);
    mScrollY = 0;
    mSelectedRow = -1;
    updateMetrics();
    invalidate();
}

const GuiPropertyGrid::PropertyRow* GuiPropertyGrid::getRow(int index) const {
    return index >= 0 && index < getRowCount() ? &mRows[static_cast<size_t>(index)] : nullptr;
}

GuiPropertyGrid::PropertyRow* GuiPropertyGrid::getRowMutable(int index) {
    return index >= 0 && index < getRowCount() ? &mRows[static_cast<size_t>(index)] : nullptr;
}

// Finds the first row with this name and skips sections, so a section titled like a property is
// never found; with duplicate names only the first can be reached.
int GuiPropertyGrid::findProperty(const std::string& name) const {
    for (size_t i = 0; i < mRows.size(); ++i) {
        if (mRows[i].type != RowType::Section && mRows[i].name == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// Stores the text as given and reports nothing. It does not check the type, the options,
// choiceIndex or readOnly, unlike setValueTextOf.
bool GuiPropertyGrid::setValueByName(const std::string& name, const std::string& value) {
    const int row = findProperty(name);
    if (row < 0) {
        return false;
    }
    mRows[static_cast<size_t>(row)].value = value;
    return true;
}

std::string GuiPropertyGrid::getValueByName(const std::string& name) const {
    const int row = findProperty(name);
    return row < 0 ? std::string() : mRows[static_cast<size_t>(row)].value;
}

bool GuiPropertyGrid::isWritable(int row) const {
    const PropertyRow* r = getRow(row);
    return r && !r->readOnly && r->type != RowType::Section;
}

void GuiPropertyGrid::emitChanged(int row) {
    // The grid is marked for redraw before the command goes out, so a handler that reads the grid
    // finds it already marked.
    invalidate();
    if (mOwner) {
        mOwner->dispatchCommand(GUI_CMD_PROPERTYGRID_CHANGED, mId, row, this);
    }
}

// row must be in range because it is used as an index unchecked. A choice wraps: with three
// options, index 2 goes to 0.
bool GuiPropertyGrid::toggleOrCycle(int row) {
    PropertyRow& r = mRows[static_cast<size_t>(row)];
    if (r.type == RowType::Bool) {
        r.value = isTrueText(r.value) ? "false" : "true";
    } else if (r.type == RowType::Choice && !r.options.empty()) {
        r.choiceIndex = (r.choiceIndex + 1) % static_cast<int>(r.options.size());
        r.value = r.options[static_cast<size_t>(r.choiceIndex)];
    } else {
        return false;
    }
    emitChanged(row);
    return true;
}

// ---------------------------------------------------------------------------------------
// Geometry and scrolling

void GuiPropertyGrid::setNameColumnWidth(int w) {
    // At least 40 pixels. The row height and count are unchanged, so the scroll range needs no
    // update.
    mNameColW = std::max(40, w);
    invalidate();
}

void GuiPropertyGrid::setRowHeight(int h) {
    // At least 16 pixels. updateMetrics may then raise it to fit the font, for example to 21 for a
    // font 15 high.
    mRowH = std::max(16, h);
    updateMetrics();
    invalidate();
}

void GuiPropertyGrid::updateMetrics() {
    // Rows grow to fit the font but never shrink here.
    if (mFont) {
        mRowH = std::max(mRowH, TTF_FontHeight(mFont) + 6);
    }
    // The product is formed in long long and capped at INT32_MAX, so 200 million rows of 20 pixels
    // (4e9) cannot overflow int.
    mContentH =
        static_cast<int>(std::min<long long>(static_cast<long long>(getRowCount()) * mRowH, INT32_MAX));
    clampScroll();
}

int GuiPropertyGrid::getMaxScrollY() const {
    // With content 500 high in a grid 200 high the scroll ends at 300; content that fits gives 0.
    return std::max(0, mContentH - mHeight);
}

void GuiPropertyGrid::clampScroll() {
    mScrollY = std::clamp(mScrollY, 0, getMaxScrollY());
}

// A new height changes the scroll range, so the offset is clamped again.
void GuiPropertyGrid::resize(SDL_Renderer* renderer, int w, int h) {
    GuiObject::resize(renderer, w, h);
    clampScroll();
    invalidate();
}

GuiRowGeometry GuiPropertyGrid::rows() const {
    return GuiRowGeometry::compute(rect(), mRowH, getRowCount(), 0, 0, mScrollY);
}

// ly is measured from the grid's top. With rows 20 high, mScrollY 35 and ly 10, y is 45, which
// gives row 2. A point past the last row gives -1.
int GuiPropertyGrid::rowAtLocal(int ly) const {
    const long long y = static_cast<long long>(ly) + mScrollY;
    if (y < 0) {
        return -1;
    }
    const long long row = y / mRowH;
    return row < getRowCount() ? static_cast<int>(row) : -1;
}

// Window coordinates, which may lie above or below the visible area when the row is scrolled away.
SDL_Rect GuiPropertyGrid::rowRect(int row) const {
    return SDL_Rect{mX, mY + row * mRowH - mScrollY, mWidth, mRowH};
}

// The cell starts 2 pixels right of the name column and is inset 2 pixels top and bottom. With a
// width of 300, a bar of 16 and a name column of 100, it is 180 wide, and it never goes below 0.
SDL_Rect GuiPropertyGrid::valueCellRect(int row) const {
    const SDL_Rect r = rowRect(row);
    return SDL_Rect{r.x + mNameColW + 2, r.y + 2, std::max(0, mWidth - mScrollBarW - mNameColW - 4),
                    mRowH - 4};
}

void GuiPropertyGrid::layOutScrollBar(GuiScrollBar& bar) const {
    // The bar takes the column at the right edge less one pixel on each side, sized from mContentH
    // against the visible height at mScrollY.
    bar.layout(mX + mWidth - mScrollBarW + 1, mY, mScrollBarW - 2, mHeight, mContentH, mHeight, mScrollY, -1);
}

void GuiPropertyGrid::layOutBars() {
    showBars(GuiScrollArea::Bars{isVScrollVisible(), false});
    layOutScrollBar(mVScroll);
}

// Asked of a copy: a getter leaves the bar as it is.
SDL_Rect GuiPropertyGrid::getVScrollThumbRect() const {
    // The bar is laid out on a copy so that a const getter leaves mVScroll untouched.
    GuiScrollBar bar = mVScroll;
    layOutScrollBar(bar);
    return bar.thumbRect();
}

void GuiPropertyGrid::select(int row) {
    if (getRowCount() == 0) {
        return;
    }
    // Clamping makes Up on the first row stay there and Page Down past the end land on the last
    // row.
    mSelectedRow = std::clamp(row, 0, getRowCount() - 1);
    // Scrolls just enough to show the row, and then clamps again to the grid's own range.
    mScrollY = rows().scrollToShow(mSelectedRow);
    clampScroll();
    invalidate();
}

// ---------------------------------------------------------------------------------------
// Drawing

std::string GuiPropertyGrid::ellipsizeToWidth(TTF_Font* font, const std::string& text, int width) {
    // Gives back an empty string for no font, no text or no room, so the caller draws nothing.
    if (!font || text.empty() || width < 1) {
        return std::string();
    }
    if (textWidth(font, text) <= width) {
        return text;
    }
    // When even the ellipsis alone does not fit, nothing is shown.
    if (textWidth(font, ELLIPSIS) >= width) {
        return std::string();
    }
    // The longest prefix that fits with the ellipsis; prefixes only grow wider.
    size_t lo = 0;
    size_t hi = text.size();
    // A binary search over prefix lengths. lo always fits: 0 stands for the ellipsis alone, which
    // fits by the check above. mid rounds up so that lo = mid always moves the search forward.
    while (lo < hi) {
        const size_t mid = (lo + hi + 1) / 2;
        if (textWidth(font, text.substr(0, mid) + ELLIPSIS) <= width) {
            lo = mid;
        } else {
            hi = mid - 1;
        }
    }
    // Never cut a character in two: step back to the start of the one cut.
    while (lo > 0 && lo < text.size() && (static_cast<unsigned char>(text[lo]) & 0xC0) == 0x80) {
        --lo;
    }
    return text.substr(0, lo) + ELLIPSIS;
}

// The rows fill their band with opaque colours, so the background is filled only around it:
// the same pixels, and the rasteriser fills the grid's area once, not twice.
void GuiPropertyGrid::render(SDL_Renderer* renderer) {
    // Blending is switched on for everything drawn after this, so colours with an alpha below 255
    // blend.
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    const GuiRowGeometry g = rows();
    // Inside the one-pixel frame, and without the scroll bar column.
    const SDL_Rect inside{mX + 1, mY + 1, mWidth - mScrollBarW - 2, mHeight - 2};
    int first = 0;
    int last = 0;
    SDL_Rect band{};
    const bool anyRows = g.rowsInView(first, last);
    if (anyRows) {
        const SDL_Rect top = rowRect(first);
        const SDL_Rect rowsBand{top.x, top.y, top.w, (last - first + 1) * mRowH};
        // The band covers the visible rows, clipped to the inside. It stays empty when there are
        // no rows, and then the whole rectangle is filled.
        SDL_IntersectRect(&rowsBand, &inside, &band);
    }
    if (SDL_RectEmpty(&band)) {
        GuiFillRect(renderer, mBgColor, rect());
    } else {
        const int right = mX + mWidth;
        const int bottom = mY + mHeight;
        // The four pieces are above, below, left of and right of the band; a piece with no area is
        // skipped.
        for (const SDL_Rect& part : {SDL_Rect{mX, mY, mWidth, band.y - mY},
                                     SDL_Rect{mX, band.y + band.h, mWidth, bottom - band.y - band.h},
                                     SDL_Rect{mX, band.y, band.x - mX, band.h},
                                     SDL_Rect{band.x + band.w, band.y, right - band.x - band.w, band.h}}) {
            if (!SDL_RectEmpty(&part)) {
                GuiFillRect(renderer, mBgColor, part);
            }
        }
    }
    // The frame goes over the background fill, and the rows are then clipped inside it.
    GuiDrawRect(renderer, FRAME, rect());
    if (anyRows) {
        // Rows cut by the top or bottom edge cannot paint over the frame or the bar.
        GuiClipScope clip(renderer, inside);
        drawRows(renderer, first, last);
    }
    GuiSetDrawColor(renderer, DIVIDER);
    // The divider runs the full height at the name column's edge, over the rows as well.
    SDL_RenderDrawLine(renderer, mX + mNameColW, mY, mX + mNameColW, mY + mHeight - 1);
    drawScrollBar(renderer);
}

// The rows' fills, then their lines, then their texts: a GL rasteriser pays for every switch
// between filling unblended, drawing lines and copying, which a row after row order made
// three times a row. The order changes no pixel as long as every text stays inside its row;
// otherwise the rows are drawn one after the other.
void GuiPropertyGrid::drawRows(SDL_Renderer* renderer, int first, int last) {
    // The font height centres names vertically; it also falls back to a fixed value when there is
    // no font.
    const int fontH = mFont ? TTF_FontHeight(mFont) : FALLBACK_FONT_H;
    struct Text {
        GuiTextPainter::Sprite sprite;
        SDL_Rect dst;
    };
    // Each row contributes two entries, name then value, so a row's texts sit at (row - first) *
    // 2. Without a font the vector stays empty.
    std::vector<Text> texts;  // name and value of each row; an empty sprite where none
    bool inRows = true;
    for (int row = first; row <= last && mFont; ++row) {
        const PropertyRow& r = mRows[static_cast<size_t>(row)];
        const SDL_Rect box = rowRect(row);
        const SDL_Rect cell = valueCellRect(row);
        const std::string name = ellipsizeToWidth(mFont, r.name, mNameColW - NAME_RESERVE);
        const std::string value = ellipsizeToWidth(mFont, r.value, cell.w - VALUE_X);
        for (const auto& [text, x, y] : {std::tuple{&name, box.x + NAME_X, box.y + (mRowH - fontH) / 2},
                                         std::tuple{&value, cell.x + VALUE_X, cell.y + VALUE_Y}}) {
            Text& t = texts.emplace_back();
            // An empty text or a failed sprite leaves an entry with no texture, which drawTexts
            // skips.
            if (!text->empty() && GuiTextPainter::sprite(renderer, mFont, *text, TEXT, t.sprite)) {
                t.dst = SDL_Rect{x, y, t.sprite.src.w, t.sprite.src.h};
                // A text reaching outside its row's rectangle would be covered by the next row's
                // fill in the batched order, so the rows are then drawn one at a time.
                inRows = inRows && t.dst.y >= box.y && t.dst.y + t.dst.h <= box.y + box.h;
            }
        }
    }
    auto drawLine = [&](int row) {
        const SDL_Rect box = rowRect(row);
        GuiSetDrawColor(renderer, ROW_LINE);
        SDL_RenderDrawLine(renderer, box.x, box.y + box.h - 1, box.x + mWidth - mScrollBarW,
                           box.y + box.h - 1);
    };
    auto drawTexts = [&](int row) {
        // The bound on texts.size() covers the case with no font, where no texts were made.
        for (size_t i = static_cast<size_t>(row - first) * 2;
             i < texts.size() && i < static_cast<size_t>(row - first) * 2 + 2; ++i) {
            if (texts[i].sprite.texture) {
                SDL_RenderCopy(renderer, texts[i].sprite.texture, &texts[i].sprite.src, &texts[i].dst);
            }
        }
    };
    // A row's line lies inside its own rectangle, so no other row's fill reaches it.
    for (int row = first; row <= last; ++row) {
        const PropertyRow& r = mRows[static_cast<size_t>(row)];
        // A section keeps its colour even when it is selected.
        const SDL_Color bg = r.type == RowType::Section ? SECTION_BG
                             : row == mSelectedRow      ? SELECTED_BG
                                                        : ROW_BG;
        GuiFillRect(renderer, bg, rowRect(row));
        if (!inRows) {
            drawLine(row);
            drawTexts(row);
        }
    }
    for (int row = first; inRows && row <= last; ++row) {
        drawLine(row);
    }
    for (int row = first; inRows && row <= last; ++row) {
        drawTexts(row);
    }
}

void GuiPropertyGrid::drawScrollBar(SDL_Renderer* renderer) {
    if (!isVScrollVisible()) {
        return;
    }
    // The bar is laid out again before drawing, because the scroll offset or the content may have
    // changed since it was last laid out.
    layOutBars();
    const SDL_Rect area{mX + mWidth - mScrollBarW, mY, mScrollBarW, mHeight};
    GuiFillRect(renderer, BAR_TRACK, area);
    renderBars(renderer, BAR_TRACK, BAR_THUMB);
    GuiDrawRect(renderer, BAR_FRAME, area);
}

// ---------------------------------------------------------------------------------------
// Inline editing

void GuiPropertyGrid::beginInlineEdit(int row, const GuiEvent* press) {
    // Only writable String, Int and Float rows get an editor, and only with a window to host it
    // and a face to draw it.
    const PropertyRow* r = getRow(row);
    if (!mOwner || !mEditFace || !r || r->readOnly ||
        (r->type != RowType::String && r->type != RowType::Int && r->type != RowType::Float)) {
        return;
    }
    // Any editor that is open is closed here without storing its text.
    cancelInlineEdit();
    GuiWindow* window = mOwner;
    SDL_Rect cell = valueCellRect(row);
    // The editor is a child of the window, so the cell is made relative to the window's position.
    cell.x -= window->mX;
    cell.y -= window->mY;
    // The child's id is derived from the grid's id and the row.
    auto* editor = new GuiPGTextEditor(this, window, mId * 1000 + 900 + row, cell, mEditFace);
    // The editor starts with the stored text, whatever the row's type.
    editor->setText(r->value);
    window->addChild(editor);
    mInlineEditor = editor;
    mEditingRow = row;
    window->setFocus(editor);
    if (press) {
        // The press that opened the editor goes on to it, so the caret lands where the user
        // clicked, and the release goes to it as well.
        window->mMouseCapture = editor;
        // The copy of the press is retargeted to the editor, with the raw press position made
        // relative to the editor.
        GuiEvent forward = *press;
        forward.x = press->raw->button.x - editor->mX;
        forward.y = press->raw->button.y - editor->mY;
        forward.mEventObject = editor;
        forward.mId = editor->mId;
        editor->handleEvent(forward);
    }
}

void GuiPropertyGrid::commitInlineEdit() {
    if (!mInlineEditor) {
        return;
    }
    // The row is read first because cancelInlineEdit resets mEditingRow.
    const int row = mEditingRow;
    // A row that is out of range or no longer writable gets nothing; the editor just closes.
    if (!isWritable(row)) {
        cancelInlineEdit();
        return;
    }
    // The text is taken before the editor is detached and asked to go.
    const std::string text = mInlineEditor->text();
    cancelInlineEdit();
    // Typed text is stored as it is: the editor checks nothing, whatever the row's type.
    PropertyRow& r = mRows[static_cast<size_t>(row)];
    // Text that is unchanged is neither stored again nor reported.
    if (text != r.value) {
        r.value = text;
        emitChanged(row);
    }
}

void GuiPropertyGrid::cancelInlineEdit() {
    GuiPGTextEditor* editor = mInlineEditor;
    if (!editor) {
        return;
    }
    // The grid's fields are cleared and the editor detached before it is asked to go, so its focus
    // loss and destructor find no open edit.
    mInlineEditor = nullptr;
    mEditingRow = -1;
    editor->mGrid = nullptr;
    editor->requestDestroy();
    invalidate();
}

void GuiPropertyGrid::focusGrid() {
    if (mOwner) {
        mOwner->setFocus(this);
    }
}

// Only the current editor clears the state; an older one that is destroyed late leaves a newer
// edit alone.
void GuiPropertyGrid::editorDestroyed(GuiPGTextEditor* editor) {
    if (mInlineEditor == editor) {
        mInlineEditor = nullptr;
        mEditingRow = -1;
    }
}

// ---------------------------------------------------------------------------------------
// Input

void GuiPropertyGrid::onMouseDown(GuiEvent& ge, const SDL_MouseButtonEvent& e) {
    const int lx = e.x - mX;
    const int ly = e.y - mY;
    // A press in the scroll bar column never reaches the rows, even when the bar is hidden.
    if (lx >= mWidth - mScrollBarW) {
        if (!isVScrollVisible()) {
            return;
        }
        layOutBars();
        // The track pages by the grid's height; the bar's one-pixel margins page like it.
        const auto to = pressOnBars(e.x, e.y, SDL_Point{0, mScrollY}, SDL_Point{0, mHeight});
        // A press on the thumb or arrows gives a target offset; anywhere else in the column pages
        // toward the press.
        mScrollY = to ? to->y : mVScroll.pageClick(e.y, mScrollY, mHeight);
        clampScroll();
        invalidate();
        return;
    }
    // A press below the last row gives -1 and clears the selection.
    const int row = rowAtLocal(ly);
    if (e.button == SDL_BUTTON_LEFT) {
        if (row < 0) {
            cancelInlineEdit();
            mSelectedRow = -1;
            invalidate();
            return;
        }
        mSelectedRow = row;
        invalidate();
        const RowType type = mRows[static_cast<size_t>(row)].type;
        // Names, sections, Bool and Choice rows close any editor. Bool and Choice values change
        // with the right button or Return instead.
        if (type == RowType::Section || lx < mNameColW || type == RowType::Bool || type == RowType::Choice) {
            cancelInlineEdit();
        } else if (isWritable(row)) {
            // The press is handed on so the editor places the caret at the click.
            beginInlineEdit(row, &ge);
        }
    } else if (e.button == SDL_BUTTON_RIGHT && row >= 0) {
        // A right press selects the row; in the value column it also toggles a Bool or cycles a
        // Choice. toggleOrCycle does nothing for other types.
        mSelectedRow = row;
        invalidate();
        if (lx >= mNameColW && isWritable(row)) {
            toggleOrCycle(row);
        }
    }
}

void GuiPropertyGrid::onMouseMotion(GuiEvent&, const SDL_MouseMotionEvent& e) {
    if (!mVScroll.isDragging()) {
        return;
    }
    layOutBars();  // ends the drag when the rows fit now
    if (const auto to = dragBars(e.x, e.y, SDL_Point{0, mScrollY})) {
        mScrollY = to->y;
        clampScroll();
        invalidate();
    }
}

void GuiPropertyGrid::onMouseUp(GuiEvent&, const SDL_MouseButtonEvent& e) {
    if (e.button == SDL_BUTTON_LEFT) {
        endBarDrags();
    }
}

void GuiPropertyGrid::onMouseWheel(GuiEvent&, const SDL_MouseWheelEvent& e) {
    if (e.y == 0) {
        return;
    }
    // The wheel scrolls in steps of the row height.
    mScrollY = wheelTarget(mScrollY, e.y, mRowH);
    clampScroll();
    invalidate();
    // The editor stays where its cell was: it closes, keeping what was typed.
    if (mInlineEditor) {
        // Focus goes back to the grid so that its keys work again.
        commitInlineEdit();
        focusGrid();
    }
}

void GuiPropertyGrid::onKeyDown(GuiEvent&, const SDL_KeyboardEvent& e) {
    // While an editor is open, keys belong to it.
    if (mInlineEditor || mRows.empty()) {
        return;
    }
    // Whole rows that fit, at least 1: a height of 95 with rows of 20 gives 4.
    const int page = std::max(1, mHeight / mRowH);
    const int current = mSelectedRow;
    switch (e.keysym.sym) {
        case SDLK_UP:
            // Without a selection every move starts at the first row.
            select(current < 0 ? 0 : current - 1);
            break;
        case SDLK_DOWN:
            select(current < 0 ? 0 : current + 1);
            break;
        case SDLK_PAGEUP:
            select(current < 0 ? 0 : current - page);
            break;
        case SDLK_PAGEDOWN:
            select(current < 0 ? 0 : current + page);
            break;
        case SDLK_HOME:
            select(0);
            break;
        case SDLK_END:
            select(getRowCount() - 1);
            break;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            // Return toggles a Bool or cycles a Choice. For other writable rows it opens the
            // editor, with no press to place the caret.
            if (isWritable(current) && !toggleOrCycle(current)) {
                beginInlineEdit(current, nullptr);
            }
            break;
        default:
            break;
    }
}

// ---------------------------------------------------------------------------------------
// Value text

bool GuiPropertyGrid::getValueTextOf(const std::string& name, std::string& out) const {
    const int row = findProperty(name);
    if (row < 0) {
        return GuiObject::getValueTextOf(name, out);
    }
    const PropertyRow& r = mRows[static_cast<size_t>(row)];
    switch (r.type) {
        case RowType::Int:
        case RowType::Float: {
            std::string text = r.value;
            // A decimal comma is turned into a point before parsing, so "1,5" can read as 1.5.
            std::replace(text.begin(), text.end(), ',', '.');
            double number = 0;
            // Text that does not parse is given back as stored.
            out = parseValue(text, number) ? formatValue(number) : r.value;
            break;
        }
        case RowType::Bool:
            // A Bool reads as "1" or "0" whatever spelling is stored.
            out = isTrueText(r.value) ? "1" : "0";
            break;
        default:
            out = r.value;
            break;
    }
    return true;
}

bool GuiPropertyGrid::setValueTextOf(const std::string& name, const std::string& text) {
    const int row = findProperty(name);
    // An unknown name gives row -1, which isWritable refuses together with read-only rows and
    // sections.
    if (!isWritable(row)) {
        return false;
    }
    const PropertyRow& r = mRows[static_cast<size_t>(row)];
    std::string value;
    int choiceIndex = r.choiceIndex;
    switch (r.type) {
        case RowType::Choice: {
            // A choice takes only an exact option text; the index is recorded together with it.
            const auto it = std::find(r.options.begin(), r.options.end(), text);
            if (it == r.options.end()) {
                return false;
            }
            value = text;
            choiceIndex = static_cast<int>(it - r.options.begin());
            break;
        }
        case RowType::Bool: {
            bool truth = false;
            if (!parseValue(text, truth)) {
                return false;
            }
            value = truth ? "true" : "false";
            break;
        }
        case RowType::Int: {
            // The row holds an int: a value beyond it, or with a fraction, is refused, and
            // "-0" is the integer 0.
            double number = 0;
            // "2.5" is refused for its fraction and "3e9" for lying beyond int.
            if (!parseValue(text, number) || std::trunc(number) != number ||
                number < static_cast<double>(std::numeric_limits<int>::min()) ||
                number > static_cast<double>(std::numeric_limits<int>::max())) {
                return false;
            }
            // The cast turns -0.0 into 0, so the stored text is "0".
            value = std::to_string(static_cast<int>(number));
            break;
        }
        case RowType::Float: {
            double number = 0;
            if (!parseValue(text, number)) {
                return false;
            }
            value = formatValue(number);
            break;
        }
        default:
            // String rows store the text unchecked.
            value = text;
            break;
    }
    // An editor open on this row closes without storing, so that its text cannot later overwrite
    // the value set here.
    if (mEditingRow == row) {
        cancelInlineEdit();
    }
    PropertyRow& target = mRows[static_cast<size_t>(row)];
    target.value = std::move(value);
    // choiceIndex changes only for Choice rows; other rows keep their own.
    target.choiceIndex = choiceIndex;
    emitChanged(row);
    return true;
}
