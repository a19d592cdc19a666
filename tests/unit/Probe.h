/*
 * Probe records every event that reaches it in seen and counts mouse enters, leaves and renders,
 * while its public flags answer the GuiObject queries, so a test chooses wheel, cache, repaint,
 * opacity and exact-clip behaviour before routing or drawing. On each event it can also destroy
 * itself or dispatch a button command to its owner. EditorProbe adds the IEditable interface, and
 * PopupProbe counts destructions in one static counter shared by all its instances.
 */
#pragma once
// A minimal control for routing and drawing tests: records what reaches it.

#include <SDL.h>

#include <vector>

#include "core/GuiObject.h"
#include "core/IEditable.h"
#include "engine/GuiWindow.h"

namespace testing_support {

class Probe : public GuiObject {
public:
    struct Seen {
        Uint32 type;
        int x;
        int y;
        int rawX;
    };

    Probe(int x, int y, int w, int h, SDL_Color color = SDL_Color{255, 0, 0, 255}, int id = 1)
        : GuiObject(nullptr, id, x, y, w, h, color) {}

    void handleEvent(GuiEvent& ge) override {
        // Only button events carry a raw x; other events record 0, so a test can compare the
        // routed x with the raw one for clicks.
        int rawX =
            ge.raw->type == SDL_MOUSEBUTTONUP || ge.raw->type == SDL_MOUSEBUTTONDOWN ? ge.raw->button.x : 0;
        seen.push_back(Seen{ge.raw->type, ge.x, ge.y, rawX});
        if (destroySelfOnEvent) {
            // The destroy request comes before the command dispatch, so the owner sees the command
            // from an object already marked for destruction.
            requestDestroy();
        }
        if (commandOnEvent && mOwner) {
            // Skipped when no owner is set.
            mOwner->dispatchCommand(GUI_CMD_BUTTON, mId, 0, this);
        }
    }
    void onMouseEnter(int, int) override { ++enters; }
    void onMouseLeave() override { ++leaves; }
    bool wantsMouseWheel() const override { return takesWheel; }
    bool wantsRenderCache() const override { return cached; }
    bool repaintsOnInvalidate() const override { return repaints; }
    bool isOpaque() const override { return opaque; }
    bool drawsExactlyUnderClip() const override { return exact; }
    void render(SDL_Renderer* renderer) override {
        ++renders;
        // The clip is read before the base drawing, so it is the clip the caller set for this
        // object.
        SDL_RenderGetClipRect(renderer, &clip);
        GuiObject::render(renderer);
    }
    int count(Uint32 type) const {
        int n = 0;
        for (const Seen& s : seen) {
            // The comparison adds 1 for each match and 0 otherwise.
            n += s.type == type;
        }
        return n;
    }

    std::vector<Seen> seen;
    int enters = 0;
    int leaves = 0;
    int renders = 0;
    SDL_Rect clip{0, 0, 0, 0};  // the clip rectangle of the last drawing, empty for none
    bool takesWheel = false;
    bool cached = false;
    bool repaints = false;
    bool opaque = false;
    bool exact = false;
    bool destroySelfOnEvent = false;
    bool commandOnEvent = false;
};

class EditorProbe : public Probe, public IEditable {
public:
    using Probe::Probe;
};

// A popup that is a plain probe: destroyed when closed.
class PopupProbe : public Probe {
public:
    using Probe::Probe;
    ~PopupProbe() override { ++destroyed; }
    // Never reset here, so tests see totals across every earlier PopupProbe and must compare
    // before and after.
    static inline int destroyed = 0;
};

}  // namespace testing_support
