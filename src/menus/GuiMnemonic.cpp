/*
 * Strips "&" markers from captions while finding the mnemonic as a byte range, and draws a caption
 * with that range underlined. parse_mnemonic walks the label one UTF-8 sequence at a time so that
 * a marked character's whole byte length is recorded and the underline can cover a character of
 * several bytes. drawMnemonicCaption measures the whole caption to centre it vertically, then
 * measures the text before the mnemonic and the mnemonic itself to place the underline.
 */
#include "menus/GuiMnemonic.h"

#include <algorithm>

#include "engine/GuiDraw.h"
#include "engine/GuiTextPainter.h"

namespace {

// Byte length of the UTF-8 sequence that starts with lead; stray bytes count as one.
int sequenceLength(unsigned char lead) {
    // Lead bytes 110xxxxx start 2-byte sequences, 1110xxxx 3-byte and 11110xxx 4-byte ones;
    // continuation bytes and any other byte fall through to 1.
    if ((lead & 0xE0) == 0xC0) {
        return 2;
    }
    if ((lead & 0xF0) == 0xE0) {
        return 3;
    }
    if ((lead & 0xF8) == 0xF0) {
        return 4;
    }
    return 1;
}

int textWidth(TTF_Font* font, const std::string& text) {
    int w = 0;
    int h = 0;
    // A failed measurement counts as width 0, so the underline then starts at the caption's left
    // edge or has no width.
    return GuiTextPainter::measure(font, text, w, h) ? w : 0;
}

}  // namespace

void parse_mnemonic(const std::string& label, std::string& out, int& index, int& length) {
    // All outputs are reset first, so a caller reusing its variables across labels gets no
    // leftovers.
    out.clear();
    index = -1;
    length = 0;
    bool marked = false;
    size_t i = 0;
    while (i < label.size()) {
        if (label[i] == '&') {
            // "Save && Quit" becomes "Save & Quit" with no mnemonic. In "A&&&B" the first pair
            // gives a literal "&" and the third "&" marks B, giving "A&B" with index 2.
            if (i + 1 < label.size() && label[i + 1] == '&') {
                out += '&';
                i += 2;
            } else {
                // The marker itself is dropped from out; it applies to the next character copied.
                marked = true;
                ++i;
            }
            continue;
        }
        // A sequence cut off by the end of the label is copied as far as it goes.
        const size_t n =
            std::min<size_t>(sequenceLength(static_cast<unsigned char>(label[i])), label.size() - i);
        if (marked) {
            index = static_cast<int>(out.size());
            length = static_cast<int>(n);
            // Cleared after one character, so a marker marks only the next one; a later marker
            // overwrites index and length.
            marked = false;
        }
        out.append(label, i, n);
        i += n;
    }
}

void drawMnemonicCaption(SDL_Renderer* renderer, TTF_Font* font, const std::string& label, SDL_Color color,
                         int x, int top, int height) {
    std::string caption;
    int index = -1;
    int length = 0;
    parse_mnemonic(label, caption, index, length);
    int tw = 0;
    int th = 0;
    // Nothing is drawn, not even the underline, when the caption cannot be measured.
    if (!GuiTextPainter::measure(font, caption, tw, th)) {
        return;
    }
    // A band 25 pixels high and text 15 pixels high put the text 5 pixels below top.
    const int y = top + (height - th) / 2;
    GuiTextPainter::draw(renderer, font, caption, color, x, y);
    if (index >= 0) {
        const int ux = x + textWidth(font, caption.substr(0, index));
        const int uw = textWidth(font, caption.substr(index, length));
        // The underline runs 2 pixels above the bottom of the text box, in black even when the
        // caption is drawn in another colour.
        const int uy = y + th - 2;
        GuiSetDrawColor(renderer, GUI_COLOR_BLACK);
        SDL_RenderDrawLine(renderer, ux, uy, ux + uw - 1, uy);
    }
}
