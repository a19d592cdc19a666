// Arbitrary bytes as a document of the HTML view, laid out with the real font at a width
// taken from the input: no crash, no overflow, positions inside the content, and selections
// and strips of paint that stay in bounds.
#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/GuiEngine.h"
#include "html/GuiHtmlLayout.h"
#include "html/HtmlParser.h"
#include "zentak/zkDebug.h"

using FontSlot = GuiHtmlLayout::FontSlot;
using PositionedRun = GuiHtmlLayout::PositionedRun;
using DocPos = GuiHtmlLayout::DocPos;

static TTF_Font* fontFor(FontSlot slot, int style) {
    static std::array<std::array<TTF_Font*, 8>, GuiHtmlLayout::kFontSlotCount> fonts{};
    if (!fonts[0][0]) {
        zkSetDebugFilter(0);
        SDL_Init(SDL_INIT_VIDEO);
        TTF_Init();
        for (int s = 0; s < GuiHtmlLayout::kFontSlotCount; ++s) {
            for (int st = 0; st < 8; ++st) {
                fonts[s][st] = GuiOpenFontAtSize(GuiHtmlLayout::kFontSizes[s]);
                TTF_SetFontStyle(fonts[s][st], st);
            }
        }
    }
    return fonts[slot][style & 7];
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 3 || size > 4096) {
        return 0;
    }
    const std::string_view html(reinterpret_cast<const char*>(data) + 3, size - 3);
    // Pictures are read from any path the input names; keep away from devices that block.
    if (html.find("dev") != std::string_view::npos || html.find("proc") != std::string_view::npos) {
        return 0;
    }
    static GuiHtmlLayout layout(fontFor);
    const int boxWidth = data[0] * 4;
    layout.layout(HtmlParser::parse(html), boxWidth);
    if (layout.contentHeight() < 1) {
        __builtin_trap();
    }
    for (const PositionedRun& r : layout.runs()) {
        if (r.charX.empty() || r.charX.front() != 0 || r.charX.back() != r.rect.w || r.rect.y < 0) {
            __builtin_trap();
        }
    }
    const DocPos a = layout.docPosAt(data[1] * 3 - 100, data[2] * 7 - 100);
    const DocPos b = layout.docPosAt(data[2] * 3, data[1] * 31);
    if (!layout.runs().empty() && (a.run < 0 || b.run < 0)) {
        __builtin_trap();
    }
    layout.selectedText(a, b);
    layout.forEachSelectedPiece(b, a, [](const SDL_Rect&) {});
    SDL_Surface* strip =
        SDL_CreateRGBSurfaceWithFormat(0, std::max(1, boxWidth), 64, 32, SDL_PIXELFORMAT_ARGB8888);
    layout.paint(strip, data[2] * 4);
    SDL_FreeSurface(strip);
    return 0;
}
