#include "text/GuiGlyphTextureCache.h"

#include <map>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "engine/RetireBins.h"
#include "text/GuiGlyphCache.h"

namespace {

Uint32 packColor(SDL_Color c) {
    return (Uint32(c.r) << 24) | (Uint32(c.g) << 16) | (Uint32(c.b) << 8) | Uint32(c.a);
}

// Textures of one glyph cache state on one renderer, by colour and glyph index.
struct FaceTextures {
    uint64_t generation = 0;
    std::map<Uint32, std::vector<SDL_Texture*>> byColor;
};

using RendererTextures = std::unordered_map<const GuiGlyphCache*, FaceTextures>;

std::unordered_map<SDL_Renderer*, RendererTextures>& allTextures() {
    static std::unordered_map<SDL_Renderer*, RendererTextures> all;
    return all;
}

void onRendererDestroyed(SDL_Renderer* renderer) {
    GuiGlyphTextureCache::forgetRenderer(renderer);
}

void retireAll(SDL_Renderer* renderer, FaceTextures& textures) {
    for (auto& [color, list] : textures.byColor) {
        for (SDL_Texture* t : list) {
            EnqueueTextureForDestruction(renderer, t);
        }
    }
    textures.byColor.clear();
}

}  // namespace

SDL_Texture* GuiGlyphTextureCache::createTexture(SDL_Renderer* renderer, GuiGlyphCache& glyphs,
                                                 unsigned glyphIndex, SDL_Color color) {
    const GuiGlyphInfo& g = glyphs.glyph(glyphIndex);
    if (!g.gray) {
        return nullptr;
    }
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
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface);
    SDL_FreeSurface(surface);
    return texture;
}

SDL_Texture* GuiGlyphTextureCache::texture(SDL_Renderer* renderer, GuiGlyphCache& glyphs, unsigned glyphIndex,
                                           SDL_Color color) {
    if (!renderer) {
        return nullptr;
    }
    AddRendererDestroyedListener(&onRendererDestroyed);
    FaceTextures& face = allTextures()[renderer][&glyphs];
    if (face.generation != glyphs.generation()) {
        retireAll(renderer, face);
        face.generation = glyphs.generation();
    }
    std::vector<SDL_Texture*>& list = face.byColor[packColor(color)];
    if (glyphIndex >= list.size()) {
        list.resize(glyphIndex + 1, nullptr);
    }
    if (!list[glyphIndex]) {
        list[glyphIndex] = createTexture(renderer, glyphs, glyphIndex, color);
    }
    return list[glyphIndex];
}

void GuiGlyphTextureCache::forgetRenderer(SDL_Renderer* renderer) {
    auto it = allTextures().find(renderer);
    if (it == allTextures().end()) {
        return;
    }
    // The renderer still exists here; its textures go now.
    for (auto& [cache, face] : it->second) {
        for (auto& [color, list] : face.byColor) {
            for (SDL_Texture* t : list) {
                if (t) {
                    SDL_DestroyTexture(t);
                }
            }
        }
    }
    allTextures().erase(it);
}

size_t GuiGlyphTextureCache::textureCount(SDL_Renderer* renderer) {
    size_t n = 0;
    auto it = allTextures().find(renderer);
    if (it == allTextures().end()) {
        return 0;
    }
    for (auto& [cache, face] : it->second) {
        for (auto& [color, list] : face.byColor) {
            for (SDL_Texture* t : list) {
                n += t ? 1 : 0;
            }
        }
    }
    return n;
}
