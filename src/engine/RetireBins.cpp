#include "engine/RetireBins.h"

#include <algorithm>
#include <unordered_map>

// The registries are made on first use and never destroyed: a program may keep its engine in a
// static or global object, which the exit handlers destroy after every function-local static,
// and the engine's windows still retire their textures here and tell the listeners.
static std::unordered_map<SDL_Renderer*, RetireBins>& _retireMap() {
    static auto& map = *new std::unordered_map<SDL_Renderer*, RetireBins>;
    return map;
}

static std::vector<RendererDestroyedListener>& listeners() {
    static auto& all = *new std::vector<RendererDestroyedListener>;
    return all;
}

static void destroyBin(std::vector<SDL_Texture*>& bin) {
    for (SDL_Texture* t : bin) {
        SDL_DestroyTexture(t);
    }
    bin.clear();
}

void EnqueueTextureForDestruction(SDL_Renderer* renderer, SDL_Texture* texture) {
    if (!renderer || !texture) {
        return;
    }
    RetireBins& rb = _retireMap()[renderer];
    rb.bins[rb.idx].push_back(texture);
}

void AfterPresentDestroyOld(SDL_Renderer* renderer) {
    if (!renderer) {
        return;
    }
    auto it = _retireMap().find(renderer);
    if (it == _retireMap().end()) {
        return;
    }
    RetireBins& rb = it->second;
    rb.idx = (rb.idx + 1) % rb.delay;
    destroyBin(rb.bins[rb.idx]);
}

void OnRendererDestroyed(SDL_Renderer* renderer) {
    for (RendererDestroyedListener l : listeners()) {
        l(renderer);
    }
    auto it = _retireMap().find(renderer);
    if (it == _retireMap().end()) {
        return;
    }
    for (auto& bin : it->second.bins) {
        destroyBin(bin);
    }
    _retireMap().erase(it);
}

void DestroyAllRetired() {
    for (auto& [renderer, rb] : _retireMap()) {
        for (auto& bin : rb.bins) {
            destroyBin(bin);
        }
    }
    _retireMap().clear();
}

void AddRendererDestroyedListener(RendererDestroyedListener listener) {
    auto& all = listeners();
    if (std::find(all.begin(), all.end(), listener) == all.end()) {
        all.push_back(listener);
    }
}
