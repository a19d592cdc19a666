// What a run shows and records: the painted pointer, the click ring, the fading scene
// title, hit descriptions, trace lines, the scene list and the window id file.

#include "runner/GuiDemoRunner.h"

#include <SDL_syswm.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

#include "core/GuiObject.h"
#include "engine/AppWindow.h"
#include "engine/GuiEngine.h"
#include "engine/GuiTextPainter.h"
#include "engine/GuiWindow.h"
#include "runner/RunRecordFile.h"
#include "runner/ScreenplaySyntax.h"

namespace {

constexpr Uint32 TITLE_MS = 2500;      // life of a scene title
constexpr Uint32 TITLE_FADE_MS = 300;  // its fade in and fade out

// 'X' outline, 'O' fill, '.' transparent; the top left cell is the hot spot.
const char* const POINTER[] = {
    "X.........", "XX........", "XOX.......", "XOOX......", "XOOOX.....",
    "XOOOOX....", "XOOOOOX...", "XOOOOOOX..", "XOOOOOOOX.", "XOOOOXXXXX",
    "XOOXOOX...", "XOX.XOOX..", "XX..XOOX..", "X....XOOX.", "......XX..",
};
constexpr int POINTER_CELL = 2;

// The object a point of the window shows; a child reaching past the window's edge is not
// seen there, so a point outside the window shows nothing.
GuiObject* visibleObjectAt(AppWindow* window, int x, int y) {
    GuiWindow* root = window->main_window;
    return root->contains(x, y) ? root->objectAt(x, y) : nullptr;
}

std::string objectText(const GuiObject* object) {
    std::string text = object->className();
    if (!object->mName.empty()) {
        text += " \"" + object->mName + "\"";
    }
    return text;
}

}  // namespace

// ---------------------------------------------------------------------------------------
// Overlay

// Where the painted pointer's hot spot stands in the window.
SDL_Point GuiDemoRunner::pointerInWindow(AppWindow* window) const {
    int wx = 0;
    int wy = 0;
    SDL_GetWindowPosition(window->window, &wx, &wy);
    return SDL_Point{screenplay::roundCoordinate(mCursorX) - wx, screenplay::roundCoordinate(mCursorY) - wy};
}

bool GuiDemoRunner::overlayRects(AppWindow* window, std::vector<SDL_Rect>& out) {
    if (mState != State::Running || !window) {
        return true;
    }
    const SDL_Point p = pointerInWindow(window);
    // A pixel of margin all round: GL's rasteriser may touch a pixel beside an outline.
    const int kPointerW = POINTER_CELL * static_cast<int>(std::strlen(POINTER[0]));
    constexpr int kPointerH = POINTER_CELL * static_cast<int>(std::size(POINTER));
    out.push_back(SDL_Rect{p.x - 1, p.y - 1, kPointerW + 2, kPointerH + 2});
    if (mClickPulse > 0) {
        const int r = clickRingRadius();
        out.push_back(SDL_Rect{p.x - r - 1, p.y - r - 1, 2 * r + 2, 2 * r + 2});
    }
    SDL_Texture* text = nullptr;
    SDL_Rect textRect{};
    SDL_Rect box{};
    if (window->id == mWindowId && placeSceneTitle(window, window->renderer, text, textRect, box)) {
        out.push_back(box);
    }
    return true;
}

void GuiDemoRunner::drawOverlay(AppWindow* window, SDL_Renderer* renderer) {
    if (mState != State::Running || !window || !renderer) {
        return;
    }
    // The picture is the program's own: taken before pointer, ring and title are painted.
    if (mShotWindow != 0 && window->id == mShotWindow) {
        capturePicture(window, renderer);
    }
    const SDL_Point p = pointerInWindow(window);
    if (window->id == mWindowId) {
        drawSceneTitle(window, renderer);
    }
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    drawClickRing(renderer, p.x, p.y);
    drawPointer(renderer, p.x, p.y);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
}

// Grows from 12 to 21 pixels while it fades out.
int GuiDemoRunner::clickRingRadius() const {
    return static_cast<int>(28 * (kClickPulse - mClickPulse)) + 12;
}

void GuiDemoRunner::drawClickRing(SDL_Renderer* renderer, int x, int y) {
    if (mClickPulse <= 0) {
        return;
    }
    const int r = clickRingRadius();
    const auto alpha = static_cast<Uint8>(255 * mClickPulse / kClickPulse);
    SDL_SetRenderDrawColor(renderer, 240, 208, 91, alpha);
    SDL_Rect ring{x - r, y - r, 2 * r, 2 * r};
    SDL_RenderDrawRect(renderer, &ring);
}

void GuiDemoRunner::drawPointer(SDL_Renderer* renderer, int x, int y) {
    std::vector<SDL_Rect> outline;
    std::vector<SDL_Rect> fill;
    for (int row = 0; row < static_cast<int>(std::size(POINTER)); ++row) {
        for (int col = 0; POINTER[row][col] != '\0'; ++col) {
            SDL_Rect cell{x + POINTER_CELL * col, y + POINTER_CELL * row, POINTER_CELL, POINTER_CELL};
            if (POINTER[row][col] == 'X') {
                outline.push_back(cell);
            } else if (POINTER[row][col] == 'O') {
                fill.push_back(cell);
            }
        }
    }
    SDL_SetRenderDrawColor(renderer, 7, 12, 15, 255);
    SDL_RenderFillRects(renderer, outline.data(), static_cast<int>(outline.size()));
    SDL_SetRenderDrawColor(renderer, 245, 250, 243, 255);
    SDL_RenderFillRects(renderer, fill.data(), static_cast<int>(fill.size()));
}

// The scene title's text and where it and its box stand; false when none shows (a title
// whose time is over is dropped here).
bool GuiDemoRunner::placeSceneTitle(AppWindow* window, SDL_Renderer* renderer, SDL_Texture*& text,
                                    SDL_Rect& textRect, SDL_Rect& box) {
    if (mSceneTitle.empty() || !renderer) {
        return false;
    }
    const Uint32 age = mLastTicks - mSceneTicks;
    if (age >= TITLE_MS) {
        mSceneTitle.clear();
        releaseFonts();
        return false;
    }
    const int size =
        std::max(16, static_cast<int>(std::lround(std::min(window->w / 18.0, window->h / 22.0))));
    if (size != mTitleFontSize) {
        releaseFonts();
        mTitleFont = GuiOpenFontAtSize(size);
        mTitleFontSize = mTitleFont ? size : 0;
    }
    if (!mTitleFont) {
        return false;
    }
    int tw = 0;
    int th = 0;
    text = GuiTextPainter::texture(renderer, mTitleFont, mSceneTitle, SDL_Color{255, 255, 255, 255}, tw, th);
    if (!text) {
        return false;
    }
    textRect = SDL_Rect{(window->w - tw) / 2, static_cast<int>(0.85 * window->h) - th, tw, th};
    const int pad = size / 2;
    box = SDL_Rect{textRect.x - pad, textRect.y - pad, textRect.w + 2 * pad, textRect.h + 2 * pad};
    return true;
}

void GuiDemoRunner::drawSceneTitle(AppWindow* window, SDL_Renderer* renderer) {
    SDL_Texture* text = nullptr;
    SDL_Rect textRect{};
    SDL_Rect box{};
    if (!placeSceneTitle(window, renderer, text, textRect, box)) {
        return;
    }
    const Uint32 age = mLastTicks - mSceneTicks;
    const double a = std::min({1.0, age / double(TITLE_FADE_MS), (TITLE_MS - age) / double(TITLE_FADE_MS)});
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, static_cast<Uint8>(std::lround(153 * a)));
    SDL_RenderFillRect(renderer, &box);
    // The texture lives in the shared text cache: restore its alpha after use.
    SDL_SetTextureAlphaMod(text, static_cast<Uint8>(std::lround(255 * a)));
    SDL_RenderCopy(renderer, text, nullptr, &textRect);
    SDL_SetTextureAlphaMod(text, 255);
}

void GuiDemoRunner::releaseFonts() {
    if (mTitleFont) {
        GuiTextPainter::forgetFont(mTitleFont);
        TTF_CloseFont(mTitleFont);
        mTitleFont = nullptr;
    }
    mTitleFontSize = 0;
}

// ---------------------------------------------------------------------------------------
// Descriptions

bool GuiDemoRunner::isPopup(AppWindow* window, const GuiObject* object) const {
    if (!window || !window->main_window) {
        return false;
    }
    const auto& popups = window->main_window->mPopupStack;
    return std::find(popups.begin(), popups.end(), object) != popups.end();
}

std::string GuiDemoRunner::whatIsHit(AppWindow* window, const SDL_Rect& rect) {
    const int cx = rect.x + rect.w / 2;
    const int cy = rect.y + rect.h / 2;
    std::string text = " (Mitte " + std::to_string(cx) + "," + std::to_string(cy) + " ";
    GuiObject* hit = visibleObjectAt(window, cx, cy);
    if (!hit) {
        return text + "liegt außerhalb des Fensters)";
    }
    text += "trifft " + objectText(hit);
    if (isPopup(window, hit)) {
        text += ", offenes Popup";
    }
    return text + ")";
}

// The outermost disabled object at the point (the control itself or a container it lies in),
// or null when what lies there can be used.
GuiObject* GuiDemoRunner::disabledObjectAt(AppWindow* window, int x, int y) {
    GuiObject* disabled = nullptr;
    for (GuiObject* o = visibleObjectAt(window, x, y); o; o = o->mParent) {
        if (!o->isEnabled()) {
            disabled = o;
        }
    }
    return disabled;
}

std::string GuiDemoRunner::describeObjectAt(AppWindow* window, int x, int y) {
    GuiObject* hit = visibleObjectAt(window, x, y);
    if (!hit) {
        return "-";
    }
    return objectText(hit) + (isPopup(window, hit) ? ", offenes Popup" : "");
}

// ---------------------------------------------------------------------------------------
// Records

void GuiDemoRunner::trace(const Step& step) {
    std::string text = screenplay::keywordOf(step.command);
    for (const std::string& arg : step.args) {
        text += " " + arg;
    }
    AppWindow* aw = window();
    if (!aw) {
        SDL_Log("Demo-Trace Zeile %d: %s | kein Fenster", step.line, text.c_str());
        return;
    }
    int wx = 0, wy = 0, ww = 0, wh = 0;
    SDL_GetWindowPosition(aw->window, &wx, &wy);
    SDL_GetWindowSize(aw->window, &ww, &wh);
    int cx = 0;
    int cy = 0;
    toWindow(cx, cy);
    SDL_Log("Demo-Trace Zeile %d: %s | Frame %u, %u ms | Fenster %d,%d %dx%d | Cursor %d,%d auf %s",
            step.line, text.c_str(), mFrames, mLastTicks, wx, wy, ww, wh, cx, cy,
            describeObjectAt(aw, cx, cy).c_str());
}

// The list starts empty with the run; every scene puts the whole list in place anew, so a
// reader never sees half of it and a full disk keeps the list as it was before that scene.
void GuiDemoRunner::openSceneList() {
    mScenesText.clear();
    mScenesWritable = writeSceneList();
}

bool GuiDemoRunner::writeSceneList() {
    // Without waiting for the disk: a scene can follow the last one within a frame.
    std::string error;
    const int fd = runrecord::replaceFile(mScenesPath, mScenesText, error);
    if (fd < 0) {
        SDL_Log("Demo: Szenendatei %s nicht schreibbar: %s", mScenesPath.c_str(), error.c_str());
        return false;
    }
    close(fd);
    return true;
}

void GuiDemoRunner::logScene(const std::string& title) {
    if (!mScenesWritable) {
        SDL_Log("Demo: Szenendatei %s nicht schreibbar", mScenesPath.c_str());
        return;
    }
    mScenesText += std::to_string(mLastTicks - mStartTicks) + "\t" + title + "\n";
    writeSceneList();
}

void GuiDemoRunner::writeWindowId() {
    AppWindow* aw = MainAppWindow ? MainAppWindow : mEngine->activeAppWindow();
    if (!aw) {
        return;
    }
    mWindowIdWritten = true;
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    bool ok = SDL_GetWindowWMInfo(aw->window, &info) == SDL_TRUE;
#if defined(SDL_VIDEO_DRIVER_X11)
    ok = ok && info.subsystem == SDL_SYSWM_X11;
    if (ok) {
        std::string error;
        ok = runrecord::writeFile(
            mWindowIdPath, std::to_string(static_cast<unsigned long>(info.info.x11.window)) + "\n", error);
    }
#else
    ok = false;
#endif
    if (!ok) {
        SDL_Log("Demo: X11-Fenster-ID nicht verfügbar (%s)", mWindowIdPath.c_str());
    }
}
