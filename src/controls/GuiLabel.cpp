#include "controls/GuiLabel.h"

#include <algorithm>
#include <vector>

#include "engine/GuiDraw.h"
#include "engine/GuiEngine.h"
#include "engine/GuiShapedText.h"
#include "engine/GuiTextPainter.h"

namespace {

const char* const ELLIPSIS = "\xE2\x80\xA6";  // U+2026

bool isContinuationByte(unsigned char c) {
    return (c & 0xC0) == 0x80;
}

}  // namespace

GuiLabel::GuiLabel(const std::string& text, SDL_Rect rect, int flags)
    : GuiLabel(nullptr, -1, rect.x, rect.y, rect.w, rect.h, GUI_COLOR_FACE, text, GuiDefaultFont, flags) {}

GuiLabel::GuiLabel(GuiObject* parent, int id, int x, int y, int width, int height, SDL_Color color,
                   const std::string& text, TTF_Font* font, int flags)
    : GuiObject(parent, id, x, y, width, height, color),
      mLabel(text),
      mFont(font),
      mBaseColor(color),
      mFlags(flags) {}

bool GuiLabel::fits(const std::string& text) const {
    // Measured directly: the trial tails are throw-away texts that must not crowd out the
    // shared measure cache.
    int w = 0;
    int h = 0;
    return GuiShapedText::size(mFont, text, w, h) && w <= mWidth;
}

std::string GuiLabel::shortenAtStart() const {
    // Only a tail of the text can be shown, and no character is narrower than a pixel nor
    // longer than four bytes: a long text is not measured whole.
    const size_t longest = 4 * static_cast<size_t>(std::max(mWidth, 1)) + 4;
    if (mLabel.size() <= longest && fits(mLabel)) {
        return mLabel;
    }
    const size_t tail = mLabel.size() > longest ? mLabel.size() - longest : 1;
    // Start positions of the characters of the tail (after the first); a cut never splits a
    // character.
    std::vector<size_t> starts;
    for (size_t i = tail; i < mLabel.size(); ++i) {
        if (!isContinuationByte(static_cast<unsigned char>(mLabel[i]))) {
            starts.push_back(i);
        }
    }
    // A shorter tail is never wider, so the first fitting start is found by bisection
    // instead of measuring every tail of a long text.
    size_t lo = 0;
    size_t hi = starts.size();
    while (lo < hi) {
        const size_t mid = lo + (hi - lo) / 2;
        if (fits(ELLIPSIS + mLabel.substr(starts[mid]))) {
            hi = mid;
        } else {
            lo = mid + 1;
        }
    }
    if (lo == starts.size()) {
        return ELLIPSIS;
    }
    size_t from = starts[lo];
    // Keep whole path components where the fitting tail still holds a separator.
    const size_t separator = mLabel.find_first_of("/\\", from);
    if (separator != std::string::npos && separator + 1 < mLabel.size()) {
        from = separator;
    }
    return ELLIPSIS + mLabel.substr(from);
}

const std::string& GuiLabel::displayText() {
    if (!(mFlags & GUI_LABEL_TRUNCATE_START) || !mFont) {
        return mLabel;
    }
    if (mDisplayWidth != mWidth || mDisplaySource != mLabel) {
        mDisplaySource = mLabel;
        mDisplayWidth = mWidth;
        mDisplayText = shortenAtStart();
    }
    return mDisplayText;
}

void GuiLabel::render(SDL_Renderer* renderer) {
    const std::string& text = displayText();
    int tw = 0;
    int th = 0;
    if (text.empty() || !GuiTextPainter::measure(mFont, text, tw, th)) {
        return;
    }
    const int x = (mFlags & GUI_LABEL_ALIGN_LEFT) ? mX : mX + (mWidth - tw) / 2;
    const int y = mY + (mHeight - th) / 2;
    GuiTextPainter::draw(renderer, mFont, text, GUI_COLOR_BLACK, x, y);
}

bool GuiLabel::drawsExactlyUnderClip() const {
    return GuiTextPainter::drawsExactlyUnderClip(mLabel);
}

bool GuiLabel::getValueText(std::string& out) const {
    out = mLabel;
    return true;
}

bool GuiLabel::setValueText(const std::string& text) {
    mLabel = text;
    // A changed text must reach the screen even when frames are drawn only on demand.
    invalidate();
    return true;
}
