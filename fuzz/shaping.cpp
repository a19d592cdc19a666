// Arbitrary bytes as text in other scripts: shaped and ordered by the text control (word wrap
// at a width from the input) and by the drawing helper's runs. No crash; every caret position
// the keys and the pointer reach stays inside the text; the runs cover the text's bytes and
// follow each other without gaps.
#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/GuiEngine.h"
#include "engine/GuiShapedText.h"
#include "text/GuiTextCtrl.h"
#include "zentak/zkDebug.h"

// Fontconfig, which finds the fallback fonts, leaks a little of its configuration, parsed
// once for the process; the unit tests leave it out the same way (tests/lsan.supp).
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n";
}

static FT_Face openFace() {
    static FT_Library lib = nullptr;
    static FT_Face face = nullptr;
    if (!lib) {
        zkSetDebugFilter(0);
        SDL_Init(SDL_INIT_VIDEO);
        TTF_Init();
        FT_Init_FreeType(&lib);
        if (FT_New_Face(lib, "data/fonts/Vera.ttf", 0, &face) == 0) {
            FT_Set_Pixel_Sizes(face, 0, 14);
        }
    }
    return face;
}

static void send(GuiTextCtrl& t, SDL_Keycode key) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = key;
    GuiEvent ge;
    ge.raw = &e;
    t.handleEvent(ge);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1 || size > 4096) {
        return 0;
    }
    FT_Face face = openFace();
    const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
    GuiTextCtrl t(nullptr, -1, 0, 0, 30 + data[0], 300, SDL_Color{255, 255, 255, 255}, face,
                  GUI_TEXTCTRL_MULTILINE | GUI_TEXTCTRL_WORDWRAP);
    t.mHasFocus = true;
    t.setText(text);
    if (t.text() != text) {
        __builtin_trap();  // the value is kept byte for byte
    }
    const long long n = t.codepointCount();
    for (SDL_Keycode key : {SDLK_LEFT, SDLK_END, SDLK_LEFT, SDLK_DOWN, SDLK_RIGHT, SDLK_HOME, SDLK_UP}) {
        send(t, key);
        if (t.mCursorIndex < 0 || t.mCursorIndex > n) {
            __builtin_trap();
        }
    }
    for (int y = 0; y < 300; y += 13) {
        for (int x = -3; x < t.mWidth + 3; x += 11) {
            const long long i = t.getCharIndexAtMouse(x, y);
            if (i < 0 || i > n) {
                __builtin_trap();
            }
        }
    }

    static TTF_Font* font = GuiOpenFontAtSize(14);
    if (font && text.find('\0') == std::string::npos) {
        int x = 0;
        size_t covered = 0;
        for (const GuiShapedText::Run& r : GuiShapedText::runs(font, text)) {
            if (r.begin >= r.end || r.end > text.size() || r.x != x || r.w < 0) {
                __builtin_trap();
            }
            x += r.w;
            covered += r.end - r.begin;
        }
        if (covered != 0 && covered != text.size()) {
            __builtin_trap();
        }
    }
    return 0;
}
