#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <string>
#include <vector>

#include "layout/GuiContainer.h"

class GuiPanel;

/// Shows one of several pages under a row of tabs; a click on a tab switches pages. Each
/// page is a panel that the notebook creates and owns. Only the shown page is drawn,
/// updated and reached by the mouse; names on every page can be found. A page the user (or
/// a setValueText) switches to is reported as GUI_CMD_PAGE_CHANGED with its index;
/// setActiveIndex, the program's, reports nothing. Presses of mouse buttons other than the
/// left one are ignored, on the page too. The pages are the notebook's children, routed as
/// every container routes; only the shown one is reached by the mouse.
class GuiNotebook : public GuiContainer {
public:
    static constexpr int TAB_H = 26;  ///< height of the tab row in pixels

    /// A tab and its page.
    struct Tab {
        std::string label;  ///< shown text
        std::string name;   ///< identifier for lookup and the tab's part name; may be empty
        GuiPanel* page;     ///< owned
        int x;              ///< start in pixels relative to the notebook's left edge
        int w;              ///< width in pixels: the label's and 10 pixels on each side
    };

    /// A notebook without pages; tab labels are drawn in font (none for null), pages are
    /// filled with color.
    GuiNotebook(GuiObject* parent, int id, int x, int y, int width, int height, SDL_Color color,
                TTF_Font* font);
    /// Appends a page for the caller to fill (the notebook must be in its window already);
    /// the first page becomes the shown one. The page fills the notebook below the tab row.
    GuiPanel* addPage(const std::string& label, const std::string& name);
    /// Number of pages.
    int getPageCount() const { return static_cast<int>(mTabs.size()); }
    /// Index of the shown page, -1 without pages.
    int getActiveIndex() const { return mActiveIndex; }
    /// The shown page, null without pages.
    GuiPanel* getActivePage() const { return getPage(mActiveIndex); }
    /// The page at index, null when out of range.
    GuiPanel* getPage(int index) const;
    /// Index of the first tab with that name; -1 for an empty name or none.
    int findTab(const std::string& name) const;
    /// Shows the page and gives the notebook the keyboard focus; an index out of range or
    /// the shown page changes nothing.
    void setActiveIndex(int index);
    /// Window rectangle of the tab, from the last layout; index must be a valid one.
    SDL_Rect tabRect(int index) const;

    bool partRect(const std::string& name, SDL_Rect& rect) const override;
    std::string partAt(int x, int y) const override;
    /// The shown tab's name, or its label when it has none; empty without pages.
    bool getValueText(std::string& out) const override;
    /// Shows the first tab with that name, else the first with that label, as a click on it
    /// would (reported when the page changed). False when no tab matches.
    bool setValueText(const std::string& text) override;
    const char* className() const override { return "GuiNotebook"; }
    /// Tab visits the controls of the page shown.
    void collectFocusable(std::vector<GuiObject*>& out) override;
    bool repaintsOnInvalidate() const override { return true; }
    void update(Uint32 now) override;
    void render(SDL_Renderer* renderer) override;
    /// A left press on a tab shows its page; the rest goes to the shown page.
    void handleEvent(GuiEvent& ge) override;
    /// Places the tabs side by side from the left edge and lets every page fill the notebook
    /// below them.
    void layout() override;

    /// The tabs in the order of adding; their pages are also the notebook's children.
    std::vector<Tab> mTabs;
    /// Index of the shown page, -1 without pages (setActiveIndex).
    int mActiveIndex = -1;
    /// Font of the tab labels, null for none; not owned.
    TTF_Font* mFont;
    /// Background colour of the pages.
    SDL_Color mBaseColor;

protected:
    /// Only the shown page, below the tab row, takes the mouse.
    GuiObject* childAt(int x, int y) const override;

private:
    int tabAt(int x, int y) const;
    // setActiveIndex for the user: reported when the shown page changed.
    void showByUser(int index);
    SDL_Rect pageRect() const;
    void renderTab(SDL_Renderer* renderer, int index);
    void renderPageFrame(SDL_Renderer* renderer, const SDL_Rect& area);
};
