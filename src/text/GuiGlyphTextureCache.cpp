#include "text/GuiGlyphTextureCache.h"

#include <algorithm>
#include <map>
#include <unordered_map>
#include <vector>

#include "engine/GuiAtlasShelves.h"
#include "engine/RetireBins.h"
#include "text/GuiGlyphCache.h"
#include "text/GuiPagedArray.h"

namespace {

// Pages are this wide. The first is kFirstPageHeight high and each further one twice as high
// as the one before, up to kPageSize: a window with a few short texts needs a few dozen
// glyphs, and a page made is a page of memory written at once.
constexpr int kPageSize = 512;
constexpr int kFirstPageHeight = 64;

Uint32 packColor(SDL_Color c) {
    return (Uint32(c.r) << 24) | (Uint32(c.g) << 16) | (Uint32(c.b) << 8) | Uint32(c.a);
}

// The glyph as an RGBA surface: the colour with the grey value as alpha.
SDL_Surface* glyphSurface(const GuiGlyphInfo& g, SDL_Color color) {
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, g.bitmapWidth, g.bitmapRows, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        return nullptr;
    }
    for (int y = 0; y < g.bitmapRows; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) + y * surface->pitch);
        for (int x = 0; x < g.bitmapWidth; ++x) {
            row[x] = SDL_MapRGBA(surface->format, color.r, color.g, color.b,
                                 g.pixels[static_cast<size_t>(y) * g.bitmapWidth + x]);
        }
    }
    return surface;
}

struct Page {
    SDL_Texture* texture = nullptr;
    Uint32 format = 0;
    int width = 0, height = 0;
    GuiAtlasShelves shelves{0, 0};
};

struct Slot {
    int page = -1;  // -1 unknown, -2 nothing to draw
    SDL_Rect rect{0, 0, 0, 0};
};

// Where each glyph of one colour lies, by glyph index.
using Slots = GuiPagedArray<Slot>;

// The pictures of one glyph cache state.
struct Face {
    uint64_t generation = 0;
    std::map<Uint32, Slots> slots;  // by colour
};

// The atlas of one renderer: every face's glyphs share its pages, so a page is filled before
// another is made (a face that shows a few glyphs costs no page of its own), and a line that
// mixes scripts draws from one texture.
struct Atlas {
    std::vector<Page> pages;
    std::unordered_map<const GuiGlyphCache*, Face> faces;
    // Pixels of pages held by pictures no face knows any more (their cache started afresh).
    size_t orphaned = 0;
    // The height of the next page; it grows up to kPageSize and stays there.
    int pageHeight = kFirstPageHeight;
};

std::unordered_map<SDL_Renderer*, Atlas>& allAtlases() {
    // Never destroyed: an engine kept in a static object reaches it from the exit handlers.
    static auto& all = *new std::unordered_map<SDL_Renderer*, Atlas>;
    return all;
}

// The slots of the face and colour asked for last: a text view asks for hundreds of glyphs
// of one face in one colour a frame, and finds them without a lookup. Forgotten whenever
// slots or atlases go.
struct Recent {
    SDL_Renderer* renderer = nullptr;
    const GuiGlyphCache* glyphs = nullptr;
    uint64_t generation = 0;
    Uint32 color = 0;
    Atlas* atlas = nullptr;
    Slots* slots = nullptr;
};
Recent recent;

void onRendererDestroyed(SDL_Renderer* renderer) {
    GuiGlyphTextureCache::forgetRenderer(renderer);
}

void retireAll(SDL_Renderer* renderer, Atlas& atlas) {
    recent = Recent{};
    for (Page& p : atlas.pages) {
        EnqueueTextureForDestruction(renderer, p.texture);
    }
    atlas.pages.clear();
    atlas.faces.clear();
    atlas.orphaned = 0;
}

size_t area(const SDL_Rect& r) {
    return static_cast<size_t>(r.w) * static_cast<size_t>(r.h);
}

size_t pixelsOf(const Atlas& atlas) {
    size_t n = 0;
    for (const Page& p : atlas.pages) {
        n += area(SDL_Rect{0, 0, p.width, p.height});
    }
    return n;
}

// A glyph cache that started afresh leaves its pictures behind; once they hold half of the
// pages, every face starts afresh on new pages.
void forgetFace(SDL_Renderer* renderer, Atlas& atlas, Face& face) {
    recent = Recent{};
    for (const auto& [color, slots] : face.slots) {
        slots.forEach([&](const Slot& slot) {
            if (slot.page >= 0) {
                atlas.orphaned += area(slot.rect);
            }
        });
    }
    face.slots.clear();
    if (atlas.orphaned * 2 > pixelsOf(atlas)) {
        retireAll(renderer, atlas);
    }
}

// A page made the way a one-off glyph texture is made, so SDL picks the same format.
bool addPage(SDL_Renderer* renderer, Atlas& atlas, int w, int h) {
    SDL_Texture* texture = GuiAtlasShelves::makePage(renderer, w, h, SDL_PIXELFORMAT_RGBA32);
    if (!texture) {
        return false;
    }
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);
    Page page;
    page.texture = texture;
    SDL_QueryTexture(texture, &page.format, nullptr, &page.width, &page.height);
    page.shelves = GuiAtlasShelves(page.width, page.height);
    atlas.pages.push_back(page);
    return true;
}

// Finds room for a w x h picture: on the newest page, or on a new one. A page smaller than a
// full one is not joined by a second: every face starts afresh on one twice as high, so that
// the glyphs stay on one texture and the small page's memory goes.
bool place(SDL_Renderer* renderer, Atlas& atlas, int w, int h, int& pageIndex, SDL_Rect& rect) {
    if (atlas.pages.empty() || !atlas.pages.back().shelves.place(w, h, rect)) {
        if (!atlas.pages.empty() && atlas.pageHeight < kPageSize) {
            atlas.pageHeight = std::min(kPageSize, 2 * atlas.pageHeight);
            retireAll(renderer, atlas);
        }
        if (!addPage(renderer, atlas, std::max(kPageSize, w), std::max(atlas.pageHeight, h)) ||
            !atlas.pages.back().shelves.place(w, h, rect)) {
            return false;
        }
    }
    pageIndex = static_cast<int>(atlas.pages.size()) - 1;
    return true;
}

bool upload(Page& page, const SDL_Rect& rect, const GuiGlyphInfo& g, SDL_Color color) {
    SDL_Surface* picture = glyphSurface(g, color);
    if (!picture) {
        return false;
    }
    const bool ok = GuiAtlasShelves::upload(page.texture, page.format, rect, SDL_PIXELFORMAT_RGBA32,
                                            picture->pixels, picture->pitch);
    SDL_FreeSurface(picture);
    return ok;
}

}  // namespace

SDL_Texture* GuiGlyphTextureCache::createTexture(SDL_Renderer* renderer, GuiGlyphCache& glyphs,
                                                 unsigned glyphIndex, SDL_Color color) {
    const GuiGlyphInfo& g = glyphs.glyph(glyphIndex);
    if (!g.gray) {
        return nullptr;
    }
    SDL_Surface* surface = glyphSurface(g, color);
    if (!surface) {
        return nullptr;
    }
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface);
    SDL_FreeSurface(surface);
    return texture;
}

bool GuiGlyphTextureCache::sprite(SDL_Renderer* renderer, GuiGlyphCache& glyphs, unsigned glyphIndex,
                                  SDL_Color color, GuiGlyphSprite& out) {
    if (!renderer) {
        return false;
    }
    const Uint32 packed = packColor(color);
    auto findSlots = [&] {
        if (recent.renderer == renderer && recent.glyphs == &glyphs &&
            recent.generation == glyphs.generation() && recent.color == packed) {
            return;
        }
        AddRendererDestroyedListener(&onRendererDestroyed);
        Atlas& atlas = allAtlases()[renderer];
        if (atlas.faces[&glyphs].generation != glyphs.generation()) {
            // This may start every face afresh, this one's record included.
            forgetFace(renderer, atlas, atlas.faces[&glyphs]);
            atlas.faces[&glyphs].generation = glyphs.generation();
        }
        recent = Recent{renderer, &glyphs, glyphs.generation(),
                        packed,   &atlas,  &atlas.faces[&glyphs].slots[packed]};
    };
    findSlots();
    Atlas& atlas = *recent.atlas;
    const Slot* slot = &(*recent.slots)[glyphIndex];
    if (slot->page == -1) {
        const GuiGlyphInfo& g = glyphs.glyph(glyphIndex);
        int pageIndex = -2;
        SDL_Rect rect{0, 0, 0, 0};
        if (!g.gray || !place(renderer, atlas, g.bitmapWidth, g.bitmapRows, pageIndex, rect) ||
            !upload(atlas.pages[static_cast<size_t>(pageIndex)], rect, g, color)) {
            pageIndex = -2;
        }
        findSlots();  // placing may have started every face afresh
        Slot& placed = (*recent.slots)[glyphIndex];
        placed = Slot{pageIndex, rect};
        slot = &placed;
    }
    if (slot->page < 0) {
        return false;
    }
    out.texture = atlas.pages[static_cast<size_t>(slot->page)].texture;
    out.src = slot->rect;
    return true;
}

void GuiGlyphTextureCache::forgetRenderer(SDL_Renderer* renderer) {
    auto it = allAtlases().find(renderer);
    if (it == allAtlases().end()) {
        return;
    }
    recent = Recent{};
    // The renderer still exists here; its pages go now.
    for (Page& p : it->second.pages) {
        SDL_DestroyTexture(p.texture);
    }
    allAtlases().erase(it);
}

size_t GuiGlyphTextureCache::spriteCount(SDL_Renderer* renderer) {
    size_t n = 0;
    auto it = allAtlases().find(renderer);
    if (it != allAtlases().end()) {
        for (auto& [cache, face] : it->second.faces) {
            for (auto& [color, slots] : face.slots) {
                slots.forEach([&](const Slot& s) { n += s.page >= 0 ? 1 : 0; });
            }
        }
    }
    return n;
}

size_t GuiGlyphTextureCache::pageCount(SDL_Renderer* renderer) {
    auto it = allAtlases().find(renderer);
    return it == allAtlases().end() ? 0 : it->second.pages.size();
}

size_t GuiGlyphTextureCache::pagePixels(SDL_Renderer* renderer) {
    auto it = allAtlases().find(renderer);
    return it == allAtlases().end() ? 0 : pixelsOf(it->second);
}
