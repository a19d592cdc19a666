#pragma once

#include <SDL.h>
#include <SDL_ttf.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdint>
#include <string>
#include <vector>

#include "controls/GuiScrollArea.h"
#include "core/GuiObject.h"
#include "views/GuiRowGeometry.h"

class GuiPGTextEditor;

/// A two-column table of named properties, the name on the left and the value on the right,
/// grouped under section rows. A property holds a text, an integer, a floating-point number,
/// a truth value or a choice among options, and may be read-only. Texts and numbers are edited
/// in place by a text control laid over the value cell (a left click, or Return on the
/// selected row); truth values toggle and choices cycle on a right click or Return. Every
/// change by the user or by a script sends GUI_CMD_PROPERTYGRID_CHANGED with the row's index
/// (as the command's param). Scripts read and write single properties by name
/// (getValueTextOf, setValueTextOf), with numbers and truth values normalised. While it has
/// the focus, Up, Down, Page Up, Page Down, Home and End move the selected row.
///
/// It stays fast with many rows: events and drawing look only at the rows in view.
// The texts in view come from the shared texture cache of GuiTextPainter and are fitted to
// their cells with the font's width table.
class GuiPropertyGrid : public GuiObject, public GuiScrollArea {
public:
    /// What a row holds.
    enum class RowType : uint8_t {
        Section = 0,  ///< A section title over the properties that follow; no value.
        String = 1,   ///< A text.
        Int = 2,      ///< An integer.
        Float = 3,    ///< A floating-point number.
        Bool = 4,     ///< A truth value.
        Choice = 5    ///< One of a list of options.
    };

    /// One row. Every value is kept as text: numbers as written, truth values as "true" or
    /// "false", choices as the chosen option.
    struct PropertyRow {
        RowType type = RowType::String;    ///< What the row holds.
        std::string name;                  ///< Property name, or the section's title.
        std::string value;                 ///< The value as text, UTF-8.
        bool readOnly = false;             ///< Not changed by the user or scripts (sections are).
        std::vector<std::string> options;  ///< The choices of a Choice row.
        int choiceIndex = -1;              ///< Index of the chosen option, -1 without options.
    };

    /// An empty grid at x, y (pixels in the window), width by height, filled with color.
    /// Texts are drawn in font (without it, none); the inline editor types in editFace
    /// (without it, nothing is edited in place). Neither is owned; both must outlive the grid.
    GuiPropertyGrid(GuiObject* parent, int id, int x, int y, int width, int height, SDL_Color color,
                    TTF_Font* font, FT_Face editFace);
    /// Closes an open inline editor.
    ~GuiPropertyGrid() override;

    // Rows; each returns the new row's index.
    /// Appends a section row titled title; returns its index.
    int addSection(const std::string& title);
    /// Appends a text property; returns its index.
    int addString(const std::string& name, const std::string& value, bool readOnly = false);
    /// Appends an integer property; returns its index.
    int addInt(const std::string& name, int value, bool readOnly = false);
    /// Appends a floating-point property, stored in fixed notation with six decimals: 3.14
    /// becomes "3.140000". Returns its index.
    int addFloat(const std::string& name, double value, bool readOnly = false);
    /// Appends a truth value; returns its index.
    int addBool(const std::string& name, bool value, bool readOnly = false);
    /// Appends a choice among options with option index chosen; returns its index. The index
    /// is limited to the options; without options the value is empty.
    int addChoice(const std::string& name, const std::vector<std::string>& options, int index,
                  bool readOnly = false);
    /// Removes every row, the selection and an open editor; scrolls back to the top.
    void clear();
    /// Number of rows, sections included.
    int getRowCount() const { return static_cast<int>(mRows.size()); }
    /// The row at index, null out of range; valid until rows are added or removed.
    const PropertyRow* getRow(int index) const;
    /// The row at index for the program to change in place, null out of range. Such a change
    /// sends no command and does not invalidate the grid.
    PropertyRow* getRowMutable(int index);
    /// The first property of that name gets the value text as given: no check, no command.
    /// False when no property has the name.
    bool setValueByName(const std::string& name, const std::string& value);
    /// That property's value as stored, or empty.
    std::string getValueByName(const std::string& name) const;

    // Geometry, in pixels.
    /// Sets the width of the name column, at least 40.
    void setNameColumnWidth(int w);
    /// Sets the row height, at least 16 and never less than the font's height and 6 pixels.
    void setRowHeight(int h);
    /// Width of the name column.
    int getNameColumnWidth() const { return mNameColW; }
    /// Height of a row.
    int getRowHeight() const { return mRowH; }
    /// Vertical offset of the rows.
    int getScrollY() const { return mScrollY; }
    /// Largest vertical offset: how far the rows are taller than the grid, or 0.
    int getMaxScrollY() const;
    /// Whether the vertical bar shows (the rows are taller than the grid).
    bool isVScrollVisible() const { return mContentH > mHeight; }
    /// The vertical bar's thumb in window coordinates, meaningful while the bar shows.
    SDL_Rect getVScrollThumbRect() const;
    /// Index of the selected row, -1 without selection.
    int getSelectedRow() const { return mSelectedRow; }
    /// The row at ly pixels below the grid's top edge, scrolling counted, or -1.
    int rowAtLocal(int ly) const;
    /// The rectangle of a row in window coordinates.
    SDL_Rect rowRect(int row) const;
    /// The rectangle of a row's value cell in window coordinates, where the editor goes.
    SDL_Rect valueCellRect(int row) const;

    /// The inline editor: commit stores the typed text (when it differs) and sends the
    /// command; cancel closes it without a change. Both close the editor; nothing when none
    /// is open. The typed text is stored unchecked, whatever the row's type.
    void commitInlineEdit();
    /// See commitInlineEdit().
    void cancelInlineEdit();
    /// Whether the inline editor is open.
    bool isEditing() const { return mInlineEditor != nullptr; }
    /// The row being edited in place, -1 when none is.
    int getEditingRow() const { return mEditingRow; }

    /// The text fitted to width in font: whole when it fits, else the longest prefix (cut
    /// between characters) followed by "..." that fits; empty when not even "..." fits (and
    /// without a font).
    static std::string ellipsizeToWidth(TTF_Font* font, const std::string& text, int width);

    // GuiObject.
    const char* className() const override { return "GuiPropertyGrid"; }
    bool acceptsFocus() const override { return true; }
    bool repaintsOnInvalidate() const override { return true; }
    bool wantsMouseWheel() const override { return true; }
    void render(SDL_Renderer* renderer) override;
    void resize(SDL_Renderer* renderer, int w, int h) override;
    void onMouseDown(GuiEvent& ge, const SDL_MouseButtonEvent& e) override;
    void onMouseMotion(GuiEvent& ge, const SDL_MouseMotionEvent& e) override;
    void onMouseUp(GuiEvent& ge, const SDL_MouseButtonEvent& e) override;
    void onMouseWheel(GuiEvent& ge, const SDL_MouseWheelEvent& e) override;
    void onKeyDown(GuiEvent& ge, const SDL_KeyboardEvent& e) override;
    void refreshLayout() override { updateMetrics(); }
    void loseFocus() override {}
    /// The value of the property name: numbers read back through formatValue ("3.140000" as
    /// "3.14", a decimal comma as a point), truth values as "1" or "0", texts and choices as
    /// stored.
    bool getValueTextOf(const std::string& name, std::string& out) const override;
    /// Refused for an unknown or read-only property and for a text that does not suit its
    /// type (an integer out of range or with a fraction, an option not offered); otherwise
    /// stored (numbers through formatValue, truth values as "true"/"false") and the command
    /// sent. An editor open on the row is closed first.
    bool setValueTextOf(const std::string& name, const std::string& text) override;

private:
    friend class GuiPGTextEditor;

    int addRow(PropertyRow row);
    void updateMetrics();
    void clampScroll();
    GuiRowGeometry rows() const;
    int findProperty(const std::string& name) const;
    void select(int row);
    bool isWritable(int row) const;
    // Toggles a truth value or moves a choice on, and sends the command; false for other rows.
    bool toggleOrCycle(int row);
    void beginInlineEdit(int row, const GuiEvent* press);
    void focusGrid();
    void editorDestroyed(GuiPGTextEditor* editor);
    void emitChanged(int row);
    void drawRows(SDL_Renderer* renderer, int first, int last);
    void drawScrollBar(SDL_Renderer* renderer);
    /// Lays bar out over the grid's right edge for its size and scroll position.
    void layOutScrollBar(GuiScrollBar& bar) const;
    /// Shows the vertical bar while the rows do not fit and lays it out.
    void layOutBars();

    std::vector<PropertyRow> mRows;
    TTF_Font* mFont;    // not owned
    FT_Face mEditFace;  // for the inline editor; without it nothing is edited in place
    SDL_Color mBgColor;
    int mRowH = 22;
    int mNameColW = 160;
    int mScrollY = 0;
    int mContentH = 0;
    int mSelectedRow = -1;
    GuiPGTextEditor* mInlineEditor = nullptr;
    int mEditingRow = -1;
    int mScrollBarW = 14;
};
