#include "engine/GuiTextPainter.h"

#include <algorithm>
#include <deque>
#include <list>
#include <tuple>
#include <unordered_map>

#include "engine/GuiAtlasShelves.h"
#include "engine/GuiFontFallback.h"
#include "engine/GuiShapedText.h"
#include "engine/GuiTextWidthTable.h"
#include "engine/RetireBins.h"

namespace {

constexpr size_t MAX_TEXTURES_PER_RENDERER = 1024;
// Atlas pages of drawn texts: a megabyte each, and the oldest page goes when a renderer
// would hold more.
constexpr int PAGE_W = 1024;
constexpr int PAGE_H = 256;
constexpr size_t MAX_PAGES = 8;
constexpr size_t MAX_MEASURES = 8192;
// A text longer than this is measured and drawn piece by piece, and only the pieces that can
// be seen are rendered: a texture of the whole line would take its width times the font's
// height in pixels (a megabyte of text, a gigabyte of memory).
constexpr size_t LONG_TEXT_BYTES = 4096;
constexpr size_t PIECE_BYTES = 256;
// The most of a long text drawn at once, for texts whose characters take (almost) no width.
constexpr size_t MAX_VISIBLE_BYTES = 16 * 1024;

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

// A page of text pictures.
struct Page {
    SDL_Texture* texture = nullptr;
    Uint32 format = 0;
    uint64_t serial = 0;
    GuiAtlasShelves shelves{PAGE_W, PAGE_H};
};

struct Placed {
    uint64_t page;
    SDL_Texture* texture;
    SDL_Rect rect;
};

// The texts of one renderer: least recently used textures of their own, and pictures on
// atlas pages (oldest page first).
struct RendererCache {
    std::unordered_map<Key, Entry, KeyHash> entries;
    std::list<Key> ages;  // front = most recently used
    std::deque<Page> pages;
    uint64_t pageSerial = 0;
    std::unordered_map<Key, Placed, KeyHash> placed;
};

struct Size {
    int w;
    int h;
};

std::unordered_map<SDL_Renderer*, RendererCache>& textureCaches() {
    // Never destroyed: an engine kept in a static object reaches it from the exit handlers.
    static auto& caches = *new std::unordered_map<SDL_Renderer*, RendererCache>;
    return caches;
}

std::unordered_map<Key, Size, KeyHash>& measures() {
    // Never destroyed: an engine kept in a static object reaches it from the exit handlers.
    static auto& all = *new std::unordered_map<Key, Size, KeyHash>;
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

bool isContinuationByte(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// The end of the piece that starts at begin: PIECE_BYTES on, moved back to a character's
// start (or on, where a character is longer than that).
size_t pieceEnd(const std::string& text, size_t begin) {
    size_t end = std::min(text.size(), begin + PIECE_BYTES);
    while (end > begin + 1 && end < text.size() && isContinuationByte(text[end])) {
        --end;
    }
    while (end < text.size() && isContinuationByte(text[end])) {
        ++end;
    }
    return end;
}

// A long text's width as the sum of its pieces' widths: what the pieces drawn side by side
// take, found without the whole line's glyph positions.
int longTextWidth(TTF_Font* font, const std::string& text) {
    GuiTextWidthTable& widths = GuiTextWidthTable::forFont(font);
    int w = 0;
    for (size_t begin = 0; begin < text.size();) {
        const size_t end = pieceEnd(text, begin);
        w += widths.width(text.substr(begin, end - begin));
        begin = end;
    }
    return w;
}

// The horizontal extent in which drawing can be seen, with a margin of a whole viewport on
// either side: whatever lies beyond is never on screen.
void visibleRange(SDL_Renderer* renderer, const SDL_Rect* clip, int& left, int& right) {
    if (clip) {
        left = clip->x;
        right = clip->x + clip->w;
        return;
    }
    SDL_Rect viewport{};
    SDL_RenderGetViewport(renderer, &viewport);
    left = -viewport.w;
    right = 2 * viewport.w;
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
    if (text.size() > LONG_TEXT_BYTES) {
        w = longTextWidth(font, text);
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

namespace {

// The surface as a texture of its own, kept as the newest of the renderer's textures.
SDL_Texture* keepTexture(SDL_Renderer* renderer, RendererCache& cache, Key key, SDL_Surface* surface) {
    SDL_Texture* tex = SDL_CreateTextureFromSurface(renderer, surface);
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
    cache.entries.emplace(std::move(key), Entry{tex, surface->w, surface->h, cache.ages.begin()});
    return tex;
}

// A page made the way a texture of the picture alone is made, so SDL picks the same format
// and blend mode for it.
bool addPage(SDL_Renderer* renderer, RendererCache& cache, Uint32 surfaceFormat) {
    if (cache.pages.size() >= MAX_PAGES) {
        // Pictures handed out this frame stay valid: the texture goes after the present.
        const uint64_t oldest = cache.pages.front().serial;
        EnqueueTextureForDestruction(renderer, cache.pages.front().texture);
        cache.pages.pop_front();
        std::erase_if(cache.placed, [oldest](const auto& p) { return p.second.page == oldest; });
    }
    SDL_Texture* texture = GuiAtlasShelves::makePage(renderer, PAGE_W, PAGE_H, surfaceFormat);
    if (!texture) {
        return false;
    }
    Page page;
    page.texture = texture;
    page.serial = ++cache.pageSerial;
    SDL_QueryTexture(texture, &page.format, nullptr, nullptr, nullptr);
    cache.pages.push_back(page);
    return true;
}

// Room for a w x h picture: on the newest page, or on a new one.
Page* room(SDL_Renderer* renderer, RendererCache& cache, Uint32 surfaceFormat, int w, int h, SDL_Rect& rect) {
    if (cache.pages.empty() || !cache.pages.back().shelves.place(w, h, rect)) {
        if (!addPage(renderer, cache, surfaceFormat) || !cache.pages.back().shelves.place(w, h, rect)) {
            return nullptr;
        }
    }
    return &cache.pages.back();
}

}  // namespace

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
    SDL_Texture* tex = keepTexture(renderer, cache, std::move(key), surface);
    w = surface->w;
    h = surface->h;
    SDL_FreeSurface(surface);
    return tex;
}

bool GuiTextPainter::sprite(SDL_Renderer* renderer, TTF_Font* font, const std::string& text, SDL_Color color,
                            Sprite& out) {
    if (!renderer || !font || text.empty()) {
        return false;
    }
    RendererCache& cache = cacheFor(renderer);
    Key key{font, TTF_GetFontStyle(font), packColor(color), text};
    if (auto it = cache.placed.find(key); it != cache.placed.end()) {
        out = Sprite{it->second.texture, it->second.rect};
        return true;
    }
    if (auto it = cache.entries.find(key); it != cache.entries.end()) {
        cache.ages.splice(cache.ages.begin(), cache.ages, it->second.age);
        out = Sprite{it->second.texture, SDL_Rect{0, 0, it->second.w, it->second.h}};
        return true;
    }
    SDL_Surface* surface = GuiShapedText::render(font, text, color);
    if (!surface) {
        return false;
    }
    SDL_Rect rect{0, 0, surface->w, surface->h};
    Page* page = nullptr;
    if (surface->w <= PAGE_W && surface->h <= PAGE_H && SDL_BYTESPERPIXEL(surface->format->format) == 4) {
        page = room(renderer, cache, surface->format->format, surface->w, surface->h, rect);
    }
    if (page && GuiAtlasShelves::upload(page->texture, page->format, rect, surface->format->format,
                                        surface->pixels, surface->pitch)) {
        cache.placed.emplace(std::move(key), Placed{page->serial, page->texture, rect});
        out = Sprite{page->texture, rect};
    } else {
        out = Sprite{keepTexture(renderer, cache, std::move(key), surface),
                     SDL_Rect{0, 0, surface->w, surface->h}};
    }
    SDL_FreeSurface(surface);
    return out.texture != nullptr;
}

bool GuiTextPainter::drawsExactlyUnderClip(const std::string& text) {
    return text.size() <= LONG_TEXT_BYTES;
}

bool GuiTextPainter::draw(SDL_Renderer* renderer, TTF_Font* font, const std::string& text, SDL_Color color,
                          int x, int y, const SDL_Rect* clip) {
    if (text.size() > LONG_TEXT_BYTES && renderer && font) {
        return drawVisiblePart(renderer, font, text, color, x, y, clip);
    }
    Sprite s;
    if (!sprite(renderer, font, text, color, s)) {
        return false;
    }
    SDL_Rect dst{x, y, s.src.w, s.src.h};
    if (!clip) {
        return SDL_RenderCopy(renderer, s.texture, &s.src, &dst) == 0;
    }
    SDL_Rect visible;
    if (!SDL_IntersectRect(&dst, clip, &visible)) {
        return true;
    }
    SDL_Rect src{s.src.x + visible.x - x, s.src.y + visible.y - y, visible.w, visible.h};
    return SDL_RenderCopy(renderer, s.texture, &src, &visible) == 0;
}

// The pieces of a long text that fall into what can be seen, drawn as one text where they
// lie when all pieces are drawn side by side (as measure counts them).
bool GuiTextPainter::drawVisiblePart(SDL_Renderer* renderer, TTF_Font* font, const std::string& text,
                                     SDL_Color color, int x, int y, const SDL_Rect* clip) {
    int left = 0;
    int right = 0;
    visibleRange(renderer, clip, left, right);
    GuiTextWidthTable& widths = GuiTextWidthTable::forFont(font);
    int pen = x;
    size_t first = text.size();
    int firstX = x;
    size_t last = 0;
    for (size_t begin = 0;
         begin < text.size() && pen < right && last - std::min(first, last) < MAX_VISIBLE_BYTES;) {
        const size_t end = pieceEnd(text, begin);
        const int w = widths.width(text.substr(begin, end - begin));
        if (pen + w > left) {
            if (first == text.size()) {
                first = begin;
                firstX = pen;
            }
            last = end;
        }
        pen += w;
        begin = end;
    }
    if (first >= last) {
        return true;
    }
    const std::string part = text.substr(first, last - first);
    int w = 0;
    int h = 0;
    SDL_Texture* tex = texture(renderer, font, part, color, w, h);
    if (!tex) {
        return false;
    }
    SDL_Rect dst{firstX, y, w, h};
    if (!clip) {
        return SDL_RenderCopy(renderer, tex, nullptr, &dst) == 0;
    }
    SDL_Rect visible;
    if (!SDL_IntersectRect(&dst, clip, &visible)) {
        return true;
    }
    SDL_Rect src{visible.x - firstX, visible.y - y, visible.w, visible.h};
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
        // Its pictures' room on the pages stays taken until the page goes.
        std::erase_if(cache.placed, [font](const auto& p) { return p.first.font == font; });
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
    for (Page& page : it->second.pages) {
        SDL_DestroyTexture(page.texture);
    }
    textureCaches().erase(it);
}
