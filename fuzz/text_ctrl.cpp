// Arbitrary bytes as a text control's text and as typed text, keys and clipboard contents.
// The layout after the edits must still equal a full uncached run.
#include <SDL.h>

#include <cstdint>
#include <string>

#include "text/GuiTextCtrl.h"
#include "support/GuiTextLayoutReference.h"
#include "zentak/zkDebug.h"

// The face is loaded once per process and the same face is returned on every later call; it stays
// null if loading failed.
static FT_Face openFace() {
    static FT_Library lib = nullptr;
    static FT_Face face = nullptr;
    if (!lib) {
        zkSetDebugFilter(0);
        SDL_Init(SDL_INIT_VIDEO);
        FT_Init_FreeType(&lib);
        if (FT_New_Face(lib, "data/fonts/Vera.ttf", 0, &face) == 0) {
            FT_Set_Pixel_Sizes(face, 0, 14);
        }
    }
    return face;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2 || size > 65536) {
        return 0;
    }
    // The low four bits of the first byte choose the control's flags, 0 to 15.
    const uint32_t flags = data[0] & 0x0F;
    // The split lies in 2..size. For example, with size 10 and data[1] = 20, 20 % 9 = 2 gives
    // split 4: bytes 2 and 3 are the initial text and the events start at byte 4.
    const size_t split = 2 + data[1] % (size - 1);
    GuiTextCtrl t(nullptr, -1, 0, 0, 40 + data[1], 100, SDL_Color{255, 255, 255, 255}, openFace(), flags);
    t.mHasFocus = true;
    t.setText(
        std::string(reinterpret_cast<const char*>(data + 2), split - 2 < size - 2 ? split - 2 : size - 2));
    static const SDL_Keycode keys[] = {
        SDLK_BACKSPACE, SDLK_DELETE,   SDLK_LEFT,   SDLK_RIGHT, SDLK_HOME, SDLK_END, SDLK_UP, SDLK_DOWN,
        SDLK_PAGEUP,    SDLK_PAGEDOWN, SDLK_RETURN, SDLK_TAB,   SDLK_a,    SDLK_c,   SDLK_v,  SDLK_x};
    // Each event takes two bytes, an op byte and an argument byte; a trailing single byte is
    // ignored.
    for (size_t i = split; i + 1 < size; i += 2) {
        SDL_Event e{};
        const uint8_t op = data[i];
        // An odd op types 1 to 8 bytes, clipped at the end of the data. SDL_strlcpy stops at an
        // embedded NUL and at the size of the event's buffer.
        if (op & 1) {
            e.type = SDL_TEXTINPUT;
            const size_t n = std::min<size_t>(size - i - 1, (op >> 1) % 8 + 1);
            std::string bytes(reinterpret_cast<const char*>(data + i + 1), n);
            SDL_strlcpy(e.text.text, bytes.c_str(), sizeof e.text.text);
        } else {
            // An even op presses one of the 16 keys: with Shift if bit 0 of the argument is set,
            // else with Ctrl if bit 1 is set, else with no modifier.
            e.type = SDL_KEYDOWN;
            e.key.keysym.sym = keys[(op >> 1) % 16];
            e.key.keysym.mod = data[i + 1] & 1 ? KMOD_LSHIFT : data[i + 1] & 2 ? KMOD_LCTRL : KMOD_NONE;
        }
        GuiEvent ge;
        ge.raw = &e;
        t.handleEvent(ge);
    }
    // The reference lays out the final text from scratch with the control's geometry and options.
    // Every cached character metric must match it in count, position, width and codepoint.
    const auto expected =
        GuiTextLayoutReference::run(t.mFace, t.text(), t.mX, t.mY, t.mWidth, t.mPassword, t.mWordWrap);
    if (expected.size() != t.charMetricsCount()) {
        __builtin_trap();
    }
    for (size_t i = 0; i < expected.size(); ++i) {
        const GuiTextLayout::CharMetrics m = t.charMetrics(i);
        if (m.x != expected[i].x || m.y != expected[i].y || m.width != expected[i].width ||
            m.codepoint != expected[i].codepoint) {
            __builtin_trap();
        }
    }
    return 0;
}
