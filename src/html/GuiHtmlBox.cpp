/*
 * Shows a parsed HTML document by laying it out for the box's width and baking the layout into
 * textures: one texture when the box shows the document whole, horizontal strips when it is
 * taller. Each frame, render relays out and rebakes if the width changed, clamps the scroll, bakes
 * the strips entering the view, releases far ones, fills the background only where no opaque strip
 * lands, copies the visible slices, tints the selection and draws the scroll bar. The mouse
 * handlers share the selection ends and the pending link: a press sets both, motion moves the
 * selection's end, and a release close to the press calls the link handler.
 */
#include "html/GuiHtmlBox.h"

#include <algorithm>

#include "controls/GuiPicture.h"
#include "engine/GuiDraw.h"
#include "engine/GuiEngine.h"
#include "engine/GuiTextPainter.h"
#include "html/HtmlParser.h"
#include "zentak/zkDebug.h"

namespace {

// Partly transparent, so the selection is blended over the baked text rather than hiding it.
constexpr SDL_Color SELECTION_COLOR{51, 153, 255, 90};

}  // namespace

// The layout asks for fonts through font(), so fonts open only for the slots and styles a document
// actually uses.
GuiHtmlBox::GuiHtmlBox(GuiObject* parent, int id, int x, int y, int width, int height, SDL_Color bgColor,
                       SDL_Renderer* renderer)
    : GuiObject(parent, id, x, y, width, height, bgColor),
      mLayout([this](FontSlot slot, int style) { return font(slot, style); }),
      mRenderer(renderer),
      mBgColor(bgColor) {
    // If the query fails the limits stay 0, which the baking code treats as no limit.
    SDL_RendererInfo info;
    if (renderer && SDL_GetRendererInfo(renderer, &info) == 0) {
        mMaxTextureHeight = info.max_texture_height;
        mMaxTextureWidth = info.max_texture_width;
    }
}

// The layout is cleared before the fonts it got from font() are closed; the text painter forgets
// each font before it closes.
GuiHtmlBox::~GuiHtmlBox() {
    for (std::size_t i = 0; i < mStrips.size(); ++i) {
        releaseStrip(i);
    }
    mLayout.clear();
    for (auto& styles : mSizedFonts) {
        for (TTF_Font*& f : styles) {
            if (f) {
                GuiTextPainter::forgetFont(f);
                TTF_CloseFont(f);
                f = nullptr;
            }
        }
    }
}

TTF_Font* GuiHtmlBox::font(FontSlot slot, int style) {
    // Masking with 7 keeps the style within the 8 entries per slot. A font is opened once per slot
    // and style; a failed open stays null and is tried again on the next call.
    TTF_Font*& f = mSizedFonts[slot][style & 7];
    if (!f) {
        f = GuiOpenFontAtSize(GuiHtmlLayout::kFontSizes[slot]);
        if (f) {
            TTF_SetFontStyle(f, style & 7);
        }
    }
    return f;
}

// Baking needs the new layout's height, and the scroll bar needs the new content height, so the
// order matters.
void GuiHtmlBox::setHtml(const std::string& html) {
    mDocument = HtmlParser::parse(html);
    relayout();
    bake();
    mScrollY = 0;
    mScrolled = false;
    updateScrollbarLayout();
    invalidate();
}

void GuiHtmlBox::relayout() {
    mLayout.layout(mDocument, mWidth);
    mSelStart = DocPos{};
    mSelEnd = DocPos{};
    mIsSelecting = false;
}

void GuiHtmlBox::refreshLayout() {
    if (mWidth != mLastBakedWidth) {
        relayout();
        bake();
    }
    updateScrollbarLayout();
}

void GuiHtmlBox::setScrollY(int y) {
    const int before = mScrollY;
    mScrollY = y;
    updateScrollbarLayout();
    // Checked after updateScrollbarLayout clamps the value, so a request that clamps back to the
    // same position does not count as a scroll.
    mScrolled = mScrolled || mScrollY != before;
    invalidate();
}

// ---------------------------------------------------------------------------------------
// Baking

void GuiHtmlBox::releaseStrip(std::size_t index) {
    GuiPicture::release(mRenderer, mStrips[index]);
}

void GuiHtmlBox::bake() {
    for (std::size_t i = 0; i < mStrips.size(); ++i) {
        releaseStrip(i);
    }
    const int contentH = mLayout.contentHeight();
    const int view = std::max(1, mHeight);
    auto limited = [](int size, int max) { return max > 0 ? std::min(size, max) : size; };
    // For example, a 300-pixel box with 250 pixels of content and no texture limit gives one
    // 250-pixel strip. With 2000 pixels of content, clamp(300, 128, 512) gives 300-pixel strips. A
    // 1000-pixel box with the same content gives 512-pixel strips.
    mStripHeight = contentH <= limited(view, mMaxTextureHeight)
                       ? contentH
                       : limited(std::clamp(view, kMinStripHeight, kStripHeight), mMaxTextureHeight);
    // Rounds up: 2000 / 300 gives 7 strips, the last one 200 pixels high.
    mStrips.assign(static_cast<std::size_t>((contentH + mStripHeight - 1) / mStripHeight), nullptr);
    mStripWidth = limited(std::max(1, mWidth), mMaxTextureWidth);
    mLastBakedWidth = mWidth;
    // Only a single-strip document is baked here; the strips of a taller one are baked by
    // updateStrips as they come into view.
    if (mStrips.size() == 1) {
        bakeStrip(0);
    }
}

bool GuiHtmlBox::bakeStrip(std::size_t index) {
    const int top = static_cast<int>(index) * mStripHeight;
    // The last strip is cut to the content: with 300-pixel strips and 2000 pixels of content,
    // strip 6 starts at 1800 and is 200 high.
    const int h = std::min(mStripHeight, mLayout.contentHeight() - top);
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, mStripWidth, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) {
        ZK_ERROR("GuiHtmlBox: SDL_CreateRGBSurfaceWithFormat failed: %s", SDL_GetError());
        return false;
    }
    SDL_FillRect(surface, nullptr,
                 SDL_MapRGBA(surface->format, mBgColor.r, mBgColor.g, mBgColor.b, mBgColor.a));
    mLayout.paint(surface, top);
    // If the surface could not be made, the old texture is kept; from here on it is replaced.
    releaseStrip(index);
    if (mRenderer) {
        mStrips[index] = SDL_CreateTextureFromSurface(mRenderer, surface);
        // On an opaque background the strip is opaque: copied without blending it keeps its
        // exact pixels (the software renderer's blending rounds) and costs less.
        if (mStrips[index]) {
            SDL_SetTextureBlendMode(mStrips[index],
                                    mBgColor.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        }
    }
    SDL_FreeSurface(surface);
    // False without a renderer or when texture creation fails; the slot stays null, so
    // updateStrips tries again next frame.
    return mStrips[index] != nullptr;
}

void GuiHtmlBox::updateStrips() {
    if (mStrips.size() <= 1) {
        return;  // baked with the layout, kept until the next one
    }
    const int s = mStripHeight;
    // Clamping to the content maps a view reaching past the document's end to the last strip.
    auto indexAt = [&](int y) {
        return static_cast<std::size_t>(std::clamp(y, 0, mLayout.contentHeight() - 1) / s);
    };
    const int viewTop = mScrollY;
    const int viewBottom = mScrollY + std::max(1, mHeight);
    for (std::size_t i = indexAt(viewTop); i <= indexAt(viewBottom - 1); ++i) {
        if (!mStrips[i]) {
            bakeStrip(i);
        }
    }
    // Once scrolled, one strip ahead per frame, so that scrolling on rarely waits for a whole
    // strip; a box that stays where it is holds only what it shows.
    for (std::size_t i = indexAt(viewTop - s / 2); mScrolled && i <= indexAt(viewBottom + s / 2); ++i) {
        if (!mStrips[i]) {
            bakeStrip(i);
            break;
        }
    }
    for (std::size_t i = 0; i < mStrips.size(); ++i) {
        const int top = static_cast<int>(i) * s;
        // A strip goes only when it lies more than one strip height from the view. With 300-pixel
        // strips and a view from 1200 to 1500, strip 0 (0 to 300) is released, while strip 3 (900
        // to 1200) is kept.
        if (mStrips[i] && (top + s <= viewTop - s || top >= viewBottom + s)) {
            releaseStrip(i);
        }
    }
}

int GuiHtmlBox::bakedStripCount() const {
    return static_cast<int>(std::count_if(mStrips.begin(), mStrips.end(), [](SDL_Texture* t) { return t; }));
}

// ---------------------------------------------------------------------------------------
// Drawing

void GuiHtmlBox::updateScrollbarLayout() {
    const int contentH = mLayout.contentHeight();
    // Content shorter than the box pins the scroll at 0.
    mScrollY = std::clamp(mScrollY, 0, std::max(0, contentH - mHeight));
    // Only a vertical bar is ever shown.
    showBars(GuiScrollArea::Bars{contentH > mHeight, false});
    if (!mVScroll.visible) {
        return;
    }
    mVScroll.layout(mX + mWidth - GuiScrollBar::THICKNESS, mY, GuiScrollBar::THICKNESS, mHeight, contentH,
                    mHeight, mScrollY, -1);
}

// Strips baked on an opaque background replace what lies beneath them, so the background
// is filled only where no strip will be drawn: the same pixels, half the pixels touched.
void GuiHtmlBox::fillBesideStrips(SDL_Renderer* renderer, int visibleBottom) {
    // The fill can be skipped only if the background is opaque and every strip crossing the
    // visible rows is baked.
    bool covered = mBgColor.a == 255 && mStripHeight > 0;
    for (std::size_t i = 0; covered && i < mStrips.size(); ++i) {
        const int top = static_cast<int>(i) * mStripHeight;
        if (!mStrips[i] && top < visibleBottom && top + mStripHeight > mScrollY) {
            covered = false;
        }
    }
    if (!covered) {
        GuiFillRect(renderer, mBgColor, rect());
        return;
    }
    // Strips narrower than the box (because of a texture-width limit) leave a band on the right,
    // and content shorter than the box leaves one below.
    const int w = std::min(mWidth, mStripWidth);
    const int h = visibleBottom - mScrollY;
    if (w < mWidth) {
        GuiFillRect(renderer, mBgColor, SDL_Rect{mX + w, mY, mWidth - w, mHeight});
    }
    if (h < mHeight) {
        GuiFillRect(renderer, mBgColor, SDL_Rect{mX, mY + h, w, mHeight - h});
    }
}

void GuiHtmlBox::render(SDL_Renderer* renderer) {
    if (!renderer) {
        return;
    }
    if (mWidth != mLastBakedWidth) {
        relayout();
        bake();
    }
    updateScrollbarLayout();
    updateStrips();
    // With scroll 0, a 300-pixel box and 200 pixels of content, this is 200, so nothing is copied
    // below the content.
    const int visibleBottom = mScrollY + std::max(0, std::min(mHeight, mLayout.contentHeight() - mScrollY));
    fillBesideStrips(renderer, visibleBottom);
    for (std::size_t i = 0; i < mStrips.size(); ++i) {
        const int top = static_cast<int>(i) * mStripHeight;
        // The part of strip i inside the visible rows. With 300-pixel strips and scroll 450, strip
        // 1 is copied from its row 150 to the box's top.
        const int y0 = std::max(mScrollY, top);
        const int y1 = std::min(visibleBottom, top + mStripHeight);
        if (!mStrips[i] || y1 <= y0) {
            continue;
        }
        const SDL_Rect src{0, y0 - top, std::min(mWidth, mStripWidth), y1 - y0};
        const SDL_Rect dst{mX, mY + y0 - mScrollY, src.w, src.h};
        SDL_RenderCopy(renderer, mStrips[i], &src, &dst);
    }

    if (hasSelection()) {
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
        mLayout.forEachSelectedPiece(mSelStart, mSelEnd, [&](const SDL_Rect& piece) {
            const SDL_Rect shifted{mX + piece.x, mY + piece.y - mScrollY, piece.w, piece.h};
            // Clips each piece to the box's rows, so a piece scrolled out of view does not paint
            // outside the box.
            const SDL_Rect rows{shifted.x, mY, shifted.w, mHeight};
            SDL_Rect cut;
            if (SDL_IntersectRect(&shifted, &rows, &cut)) {
                GuiFillRect(renderer, SELECTION_COLOR, cut);
            }
        });
    }
    renderBars(renderer);
}

// ---------------------------------------------------------------------------------------
// Selection, links and input

bool GuiHtmlBox::hasSelection() const {
    // Both ends must hold a non-negative run, and they must differ; a press alone collapses them
    // to one point.
    return mSelStart.run >= 0 && mSelEnd.run >= 0 &&
           (mSelStart.run != mSelEnd.run || mSelStart.ch != mSelEnd.ch);
}

std::string GuiHtmlBox::getSelectedText() const {
    return hasSelection() ? mLayout.selectedText(mSelStart, mSelEnd) : std::string();
}

bool GuiHtmlBox::hitTestLink(int absX, int absY, std::string& out) const {
    if (!contains(absX, absY)) {
        return false;
    }
    // Window coordinates become content coordinates by removing the box's origin and adding the
    // scroll.
    const GuiHtmlLayout::LinkRegion* link = mLayout.linkAt(absX - mX, absY - mY + mScrollY);
    if (!link) {
        return false;
    }
    out = link->href;
    return true;
}

SDL_Rect GuiHtmlBox::getLayoutRunRect(int i) const {
    const auto& runs = mLayout.runs();
    return i >= 0 && i < static_cast<int>(runs.size()) ? runs[i].rect : SDL_Rect{0, 0, 0, 0};
}

std::string GuiHtmlBox::getLayoutRunText(int i) const {
    const auto& runs = mLayout.runs();
    return i >= 0 && i < static_cast<int>(runs.size()) ? runs[i].text : std::string();
}

GuiHtmlBox::DocPos GuiHtmlBox::docPosAtMouse(int x, int y) const {
    return mLayout.docPosAt(x - mX, y - mY + mScrollY);
}

void GuiHtmlBox::onMouseDown(GuiEvent&, const SDL_MouseButtonEvent& e) {
    // The track pages by the height less 20 pixels.
    if (const auto to =
            pressOnBars(e.x, e.y, SDL_Point{0, mScrollY}, SDL_Point{0, std::max(1, mHeight - 20)})) {
        if (to->y != mScrollY) {
            setScrollY(to->y);
        }
        return;
    }
    mMouseDownX = e.x;
    mMouseDownY = e.y;
    // Cleared first, so a press away from any link leaves no stale target for the release.
    mPendingLinkHref.clear();
    hitTestLink(e.x, e.y, mPendingLinkHref);
    mSelStart = mSelEnd = docPosAtMouse(e.x, e.y);
    mIsSelecting = true;
    invalidate();
}

void GuiHtmlBox::onMouseMotion(GuiEvent&, const SDL_MouseMotionEvent& e) {
    if (const auto to = dragBars(e.x, e.y, SDL_Point{0, mScrollY})) {
        setScrollY(to->y);
    } else if (mIsSelecting) {
        const DocPos end = docPosAtMouse(e.x, e.y);
        if (end.run != mSelEnd.run || end.ch != mSelEnd.ch) {
            mSelEnd = end;
            invalidate();
        }
    }
}

void GuiHtmlBox::onMouseUp(GuiEvent&, const SDL_MouseButtonEvent& e) {
    endBarDrags();
    if (!mIsSelecting) {
        return;
    }
    mIsSelecting = false;
    // The window ends a capture with a release at (-1, -1): no click then.
    const bool cancelled = e.x == -1 && e.y == -1;
    const int dx = e.x - mMouseDownX;
    const int dy = e.y - mMouseDownY;
    if (cancelled || dx * dx + dy * dy > kClickMoveTolerance * kClickMoveTolerance ||
        mPendingLinkHref.empty() || !mOnLinkClicked) {
        return;
    }
    // The handler may replace the document or ask for this box's destruction.
    const std::string href = mPendingLinkHref;
    const auto handler = mOnLinkClicked;
    handler(href);
}

void GuiHtmlBox::onMouseWheel(GuiEvent&, const SDL_MouseWheelEvent& e) {
    setScrollY(wheelTarget(mScrollY, e.y, kWheelStep));
}

void GuiHtmlBox::onKeyDown(GuiEvent&, const SDL_KeyboardEvent& e) {
    // Copies only when the box has focus, so Ctrl+C aimed at another control does nothing here.
    if (mHasFocus && e.keysym.sym == SDLK_c && (e.keysym.mod & KMOD_CTRL) && hasSelection()) {
        SDL_SetClipboardText(getSelectedText().c_str());
    }
}
