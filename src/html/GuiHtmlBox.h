#pragma once

#include <SDL_ttf.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "controls/GuiScrollArea.h"
#include "core/GuiObject.h"
#include "html/GuiHtmlLayout.h"
#include "html/HtmlDocument.h"

/// A read-only viewer for a small subset of HTML: the document is laid out once into words,
/// list markers, pictures and table grid lines and baked into textures, and a frame copies the
/// visible rows. A vertical scroll bar, a mouse selection copied with Ctrl+C, and links that
/// call the owner's handler on a click (not on a drag).
///
/// A document that the box shows whole is baked into one texture with its layout. A taller one
/// is baked in strips as high as the box (from kMinStripHeight to kStripHeight, or the renderer's
/// largest texture), made when they come into view and released when far from it: a box that
/// is never scrolled holds only what it shows, texture memory stays bounded however long the
/// document, a document taller than the largest texture still shows, and no frame bakes more
/// than a strip or two. Once the box has been scrolled, the strip beside the view is baked
/// ahead, so that scrolling on rarely waits for one.
class GuiHtmlBox : public GuiObject, public GuiScrollArea {
public:
    /// A press and release on a link farther apart than this many pixels is a drag, not a click.
    static constexpr int kClickMoveTolerance = 3;
    static constexpr int kWheelStep = 40;  ///< Pixels scrolled per wheel notch.
    /// The height up to which a document used to be one texture; a document is one texture now
    /// when the box shows it whole.
    [[deprecated("a document is one texture when the box shows it whole")]] static constexpr int
        kMaxSingleTextureHeight = 4096;
    static constexpr int kMinStripHeight = 128;  ///< Lowest strip of a document taller than the box.
    static constexpr int kStripHeight = 512;     ///< Highest strip of a document taller than the box.

    /// An empty viewer at (x, y) in window pixels with background bgColor. renderer (not owned)
    /// is the one the box bakes its textures for; null bakes nothing.
    GuiHtmlBox(GuiObject* parent, int id, int x, int y, int width, int height, SDL_Color bgColor,
               SDL_Renderer* renderer);
    /// Releases the textures and closes the fonts the box opened.
    ~GuiHtmlBox() override;

    /// Parses and lays out a new document, bakes it and scrolls to the top; the selection is
    /// dropped. Understood: p, h1 to h3, ul, ol, li, br, img src (a file or a base64 data
    /// address), table border cellpadding, tr, td, th, b, strong, i, em, u, font color and a
    /// href; other tags are skipped, and any input gives a document.
    void setHtml(const std::string& html);
    /// The function called with a link's href when the user clicks it (press and release
    /// within kClickMoveTolerance pixels); it may replace the document or destroy the box.
    void setLinkHandler(std::function<void(const std::string&)> handler) {
        mOnLinkClicked = std::move(handler);
    }
    /// True while the mouse selection covers at least one character.
    bool hasSelection() const;
    /// The selected text: pieces of words, newlines between blocks and cells, spaces between
    /// wrapped lines; empty without a selection.
    std::string getSelectedText() const;
    /// The link target under a window point inside the box: true and out set, or false.
    bool hitTestLink(int absX, int absY, std::string& out) const;
    /// Content rectangle and text of word i; empty for an index outside the words.
    /// @{
    SDL_Rect getLayoutRunRect(int i) const;
    std::string getLayoutRunText(int i) const;
    /// @}
    /// The current layout: words, pictures and links in content coordinates.
    const GuiHtmlLayout& layout() const { return mLayout; }
    /// The document last given to setHtml, parsed.
    const HtmlDocument& document() const { return mDocument; }
    /// Height of the laid-out document in pixels; at least 1.
    int contentHeight() const { return mLayout.contentHeight(); }
    /// How far the document is scrolled up, in pixels.
    int scrollY() const { return mScrollY; }
    /// Scrolls to y pixels from the document's top, limited to 0 to contentHeight() less the
    /// box's height.
    void setScrollY(int y);
    /// Strips currently held as textures, and their height (the content height for one texture).
    /// @{
    int bakedStripCount() const;
    int stripHeight() const { return mStripHeight; }
    /// @}

    bool wantsMouseWheel() const override { return true; }
    bool wantsRenderCache() const override { return false; }
    const char* className() const override { return "GuiHtmlBox"; }
    bool acceptsFocus() const override { return true; }
    bool repaintsOnInvalidate() const override { return true; }
    void render(SDL_Renderer* renderer) override;
    void refreshLayout() override;
    void onMouseDown(GuiEvent& ge, const SDL_MouseButtonEvent& e) override;
    void onMouseUp(GuiEvent& ge, const SDL_MouseButtonEvent& e) override;
    void onMouseMotion(GuiEvent& ge, const SDL_MouseMotionEvent& e) override;
    void onMouseWheel(GuiEvent& ge, const SDL_MouseWheelEvent& e) override;
    void onKeyDown(GuiEvent& ge, const SDL_KeyboardEvent& e) override;

private:
    using FontSlot = GuiHtmlLayout::FontSlot;
    using DocPos = GuiHtmlLayout::DocPos;

    TTF_Font* font(FontSlot slot, int style);
    void relayout();
    // Drops every strip and, for a document of one strip, bakes it at once.
    void bake();
    bool bakeStrip(std::size_t index);
    void releaseStrip(std::size_t index);
    // Bakes the strips that the view needs and, once scrolled, at most one beside it;
    // releases the far ones.
    void updateStrips();
    void fillBesideStrips(SDL_Renderer* renderer, int visibleBottom);
    void updateScrollbarLayout();
    DocPos docPosAtMouse(int x, int y) const;

    HtmlDocument mDocument;
    GuiHtmlLayout mLayout;
    std::vector<SDL_Texture*> mStrips;  // null: not baked
    int mStripHeight = kStripHeight;
    int mMaxTextureHeight = 0;  // of the renderer; 0: no limit
    int mMaxTextureWidth = 0;
    int mStripWidth = 1;
    int mScrollY = 0;
    bool mScrolled = false;  // since the document was set: strips beside the view are baked ahead
    int mLastBakedWidth = -1;
    std::array<std::array<TTF_Font*, 8>, GuiHtmlLayout::kFontSlotCount> mSizedFonts{};
    SDL_Renderer* mRenderer;
    SDL_Color mBgColor;
    std::function<void(const std::string&)> mOnLinkClicked;
    DocPos mSelStart;
    DocPos mSelEnd;
    bool mIsSelecting = false;
    int mMouseDownX = 0;
    int mMouseDownY = 0;
    std::string mPendingLinkHref;
};
