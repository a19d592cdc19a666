#include "engine/GuiTextPainter.h"

#include <list>
#include <tuple>
#include <unordered_map>

#include "engine/GuiFontFallback.h"
#include "engine/GuiShapedText.h"
#include "engine/GuiTextWidthTable.h"
#include "engine/RetireBins.h"

namespace {

constexpr size_t MAX_TEXTURES_PER_RENDERER = 1024;
constexpr size_t MAX_MEASURES = 8192;

struct Key {
    TTF_Font* font;
    int style;
    Uint32 color;
    std::string text;
    bool operator==(const Key& o) const {
        return font == o.font && style == o.style && color == o.color && text == o.text;
    }
};

struct KeyHash {
    size_t operator()(const Key& k) const {
        size_t h = std::hash<std::string>()(k.text);
        h ^= std::hash<const void*>()(k.font) + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2);
        h ^= std::hash<Uint32>()(k.color ^ (static_cast<Uint32>(k.style) << 24)) + (h << 6) + (h >> 2);
        return h;
    }
};

struct Entry {
    SDL_Texture* texture;
    int w;
    int h;
    std::list<Key>::iterator age;
};

// Least recently used texts of one renderer.
struct RendererCache {
    std::unordered_map<Key, Entry, KeyHash> entries;
    std::list<Key> ages;  // front = most recently used
};

struct Size {
    int w;
    int h;
};

std::unordered_map<SDL_Renderer*, RendererCache>& textureCaches() {
    static std::unordered_map<SDL_Renderer*, RendererCache> caches;
    return caches;
}

std::unordered_map<Key, Size, KeyHash>& measures() {
    static std::unordered_map<Key, Size, KeyHash> all;
    return all;
}

Uint32 packColor(SDL_Color c) {
    return (Uint32(c.r) << 24) | (Uint32(c.g) << 16) | (Uint32(c.b) << 8) | c.a;
}

void rendererGone(SDL_Renderer* renderer) {
    GuiTextPainter::forgetRenderer(renderer);
}

RendererCache& cacheFor(SDL_Renderer* renderer) {
    static bool registered = false;
    if (!registered) {
        AddRendererDestroyedListener(rendererGone);
        registered = true;
    }
    return textureCaches()[renderer];
}

}  // namespace

bool GuiTextPainter::measure(TTF_Font* font, const std::string& text, int& w, int& h) {
    if (!font) {
        return false;
    }
    if (text.empty()) {
        w = 0;
        h = TTF_FontHeight(font);
        return true;
    }
    Key key{font, TTF_GetFontStyle(font), 0, text};
    auto& all = measures();
    auto it = all.find(key);
    if (it == all.end()) {
        int mw = 0;
        int mh = 0;
        if (!GuiShapedText::size(font, text, mw, mh)) {
            return false;
        }
        if (all.size() >= MAX_MEASURES) {
            all.clear();
        }
        it = all.emplace(std::move(key), Size{mw, mh}).first;
    }
    w = it->second.w;
    h = it->second.h;
    return true;
}

SDL_Texture* GuiTextPainter::texture(SDL_Renderer* renderer, TTF_Font* font, const std::string& text,
                                     SDL_Color color, int& w, int& h) {
    if (!renderer || !font || text.empty()) {
        return nullptr;
    }
    RendererCache& cache = cacheFor(renderer);
    Key key{font, TTF_GetFontStyle(font), packColor(color), text};
    auto it = cache.entries.find(key);
    if (it != cache.entries.end()) {
        cache.ages.splice(cache.ages.begin(), cache.ages, it->second.age);
        w = it->second.w;
        h = it->second.h;
        return it->second.texture;
    }
    SDL_Surface* surface = GuiShapedText::render(font, text, color);
    if (!surface) {
        return nullptr;
    }
    SDL_Texture* tex = SDL_CreateTextureFromSurface(renderer, surface);
    const int sw = surface->w;
    const int sh = surface->h;
    SDL_FreeSurface(surface);
    if (!tex) {
        return nullptr;
    }
    if (cache.entries.size() >= MAX_TEXTURES_PER_RENDERER) {
        // The oldest text may still be drawn in the frame in flight.
        auto oldest = cache.entries.find(cache.ages.back());
        EnqueueTextureForDestruction(renderer, oldest->second.texture);
        cache.entries.erase(oldest);
        cache.ages.pop_back();
    }
    cache.ages.push_front(key);
    cache.entries.emplace(std::move(key), Entry{tex, sw, sh, cache.ages.begin()});
    w = sw;
    h = sh;
    return tex;
}

bool GuiTextPainter::draw(SDL_Renderer* renderer, TTF_Font* font, const std::string& text, SDL_Color color,
                          int x, int y, const SDL_Rect* clip) {
    int w = 0;
    int h = 0;
    SDL_Texture* tex = texture(renderer, font, text, color, w, h);
    if (!tex) {
        return false;
    }
    SDL_Rect dst{x, y, w, h};
    if (!clip) {
        return SDL_RenderCopy(renderer, tex, nullptr, &dst) == 0;
    }
    SDL_Rect visible;
    if (!SDL_IntersectRect(&dst, clip, &visible)) {
        return true;
    }
    SDL_Rect src{visible.x - x, visible.y - y, visible.w, visible.h};
    return SDL_RenderCopy(renderer, tex, &src, &visible) == 0;
}

void GuiTextPainter::forgetFont(TTF_Font* font) {
    GuiTextWidthTable::forgetFont(font);
    GuiFontFallback::forgetFont(font);
    auto& all = measures();
    for (auto it = all.begin(); it != all.end();) {
        it = it->first.font == font ? all.erase(it) : std::next(it);
    }
    for (auto& [renderer, cache] : textureCaches()) {
        for (auto it = cache.entries.begin(); it != cache.entries.end();) {
            if (it->first.font == font) {
                EnqueueTextureForDestruction(renderer, it->second.texture);
                cache.ages.erase(it->second.age);
                it = cache.entries.erase(it);
            } else {
                ++it;
            }
        }
    }
}

void GuiTextPainter::forgetRenderer(SDL_Renderer* renderer) {
    auto it = textureCaches().find(renderer);
    if (it == textureCaches().end()) {
        return;
    }
    for (auto& [key, entry] : it->second.entries) {
        SDL_DestroyTexture(entry.texture);
    }
    textureCaches().erase(it);
}
