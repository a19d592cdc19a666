#pragma once

#include <SDL.h>
#include <SDL_ttf.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdint>
#include <string>
#include <vector>

#include "controls/GuiScrollBar.h"
#include "core/GuiObject.h"
#include "views/GuiRowGeometry.h"

class GuiPGTextEditor;

// A two-column table of named properties, the name on the left and the value on the right,
// grouped under section rows. A property holds a text, an integer, a floating-point number,
// a truth value or a choice among options, and may be read-only. Texts and numbers are edited
// in place by a text control laid over the value cell (a left click, or Return on the
// selected row); truth values toggle and choices cycle on a right click or Return. Every
// change by the user or by a script sends GUI_CMD_PROPERTYGRID_CHANGED with the row's index.
// Scripts read and write single properties by name (getValueTextOf, setValueTextOf), with
// numbers and truth values normalised.
//
// It stays fast with many rows: events and drawing look only at the rows in view, whose
// texts come from the shared texture cache of GuiTextPainter and are fitted to their cells
// with the font's width table.
class GuiPropertyGrid : public GuiObject {
public:
    enum class RowType : uint8_t { Section = 0, String = 1, Int = 2, Float = 3, Bool = 4, Choice = 5 };

    // Every value is kept as text: numbers as written, truth values as "true" or "false",
    // choices as the chosen option.
    struct PropertyRow {
        RowType type = RowType::String;
        std::string name;  // property name, or the section's title
        std::string value;
        bool readOnly = false;
        std::vector<std::string> options;  // the choices of a Choice row
        int choiceIndex = -1;
    };

    GuiPropertyGrid(GuiObject* parent, int id, int x, int y, int width, int height, SDL_Color color,
                    TTF_Font* font, FT_Face editFace);
    ~GuiPropertyGrid() override;

    // Rows; each returns the new row's index.
    int addSection(const std::string& title);
    int addString(const std::string& name, const std::string& value, bool readOnly = false);
    int addInt(const std::string& name, int value, bool readOnly = false);
    // Stored in fixed notation with six decimals: 3.14 becomes "3.140000".
    int addFloat(const std::string& name, double value, bool readOnly = false);
    int addBool(const std::string& name, bool value, bool readOnly = false);
    // The index is limited to the options; without options the value is empty.
    int addChoice(const std::string& name, const std::vector<std::string>& options, int index,
                  bool readOnly = false);
    void clear();
    int getRowCount() const { return static_cast<int>(mRows.size()); }
    const PropertyRow* getRow(int index) const;
    PropertyRow* getRowMutable(int index);
    // The first property of that name gets the value text as given: no check, no command.
    bool setValueByName(const std::string& name, const std::string& value);
    // That property's value, or empty.
    std::string getValueByName(const std::string& name) const;

    // Geometry.
    void setNameColumnWidth(int w);
    void setRowHeight(int h);
    int getNameColumnWidth() const { return mNameColW; }
    int getRowHeight() const { return mRowH; }
    int getScrollY() const { return mScrollY; }
    int getMaxScrollY() const;
    bool isVScrollVisible() const { return mContentH > mHeight; }
    SDL_Rect getVScrollThumbRect() const;
    int getSelectedRow() const { return mSelectedRow; }
    // The row at a point relative to the control, or -1.
    int rowAtLocal(int ly) const;
    // The rectangle of a row in window coordinates, and of its value cell.
    SDL_Rect rowRect(int row) const;
    SDL_Rect valueCellRect(int row) const;

    // The inline editor: commit stores the typed text (when it differs) and sends the
    // command; cancel closes it without a change. Both close the editor.
    void commitInlineEdit();
    void cancelInlineEdit();
    bool isEditing() const { return mInlineEditor != nullptr; }
    int getEditingRow() const { return mEditingRow; }

    // The text fitted to width in font: whole when it fits, else the longest prefix (cut
    // between characters) followed by "..." that fits; empty when not even "..." fits.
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
    // Numbers read back through formatValue ("3.140000" as "3.14", a decimal comma as a
    // point), truth values as "1" or "0", texts and choices as stored.
    bool getValueTextOf(const std::string& name, std::string& out) const override;
    // Refused for an unknown or read-only property and for a text that does not suit its
    // type; otherwise stored (numbers through formatValue, truth values as "true"/"false")
    // and the command sent.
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
    void drawRow(SDL_Renderer* renderer, int row, int fontH);
    void drawScrollBar(SDL_Renderer* renderer);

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
    mutable GuiScrollBar mVScroll{GuiScrollBar::Vertical, GuiScrollBar::DEFAULT_MIN_THUMB};
};
