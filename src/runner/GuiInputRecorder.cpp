#include "runner/GuiInputRecorder.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "core/GuiObject.h"
#include "core/IEditable.h"
#include "engine/AppWindow.h"
#include "engine/GuiClock.h"
#include "engine/GuiEngine.h"
#include "engine/GuiWindow.h"
#include "runner/RunRecordFile.h"

using Spot = GuiScreenplayRecorder::Spot;
using Reach = GuiScreenplayRecorder::Reach;

namespace {

// The object a screenplay's move_to reaches under this name, found the way the runner
// finds it: a control of that name first, else a part; and its click point must reach it.
GuiObject* reachedByName(GuiWindow* root, const std::string& name, SDL_Rect& rect, GuiLocation& loc) {
    GuiObject* target = root->findByName(name);
    if (target) {
        rect = target->rect();
    } else if (!root->findPart(name, target, rect)) {
        return nullptr;
    }
    return root->locate(target, rect, loc) ? target : nullptr;
}

// The nearest object from hit upwards whose name finds it.
GuiObject* nearestNamed(GuiWindow* root, GuiObject* hit) {
    for (GuiObject* o = hit; o; o = o->mParent) {
        if (!o->mName.empty() && root->findByName(o->mName) == o) {
            return o;
        }
    }
    return nullptr;
}

// Where the root window sends a wheel turn at (x, y).
GuiObject* wheelTarget(GuiWindow* root, int x, int y) {
    if (root->mInputGrab) {
        return root->mInputGrab;
    }
    GuiWindow::HitInfo hi;
    GuiObject* target = root->hitTestLocal(x, y, hi) ? hi.obj->wheelTargetAt(x, y) : nullptr;
    return target ? target : root->mFocused;
}

bool isModifierKey(SDL_Keycode key) {
    switch (key) {
        case SDLK_LCTRL:
        case SDLK_RCTRL:
        case SDLK_LSHIFT:
        case SDLK_RSHIFT:
        case SDLK_LALT:
        case SDLK_RALT:
        case SDLK_LGUI:
        case SDLK_RGUI:
        case SDLK_MODE:
        case SDLK_CAPSLOCK:
        case SDLK_NUMLOCKCLEAR:
        case SDLK_SCROLLLOCK:
            return true;
        default:
            return false;
    }
}

// Ctrl+Shift+E: the recorder's own key, which adds an expectation.
bool isExpectKey(const SDL_KeyboardEvent& key) {
    const Uint16 mod = key.keysym.mod;
    return key.keysym.sym == SDLK_e && (mod & KMOD_CTRL) && (mod & KMOD_SHIFT) && !(mod & KMOD_ALT);
}

// The popups open in a window, by object and place: a submenu made anew may take the
// memory of the one it replaced, but not its place.
std::vector<SDL_Rect> popupPlaces(const GuiWindow* root) {
    std::vector<SDL_Rect> places;
    for (const GuiObject* popup : root->mPopupStack) {
        places.push_back(popup->rect());
    }
    return places;
}

bool samePlaces(const std::vector<SDL_Rect>& a, const std::vector<SDL_Rect>& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const SDL_Rect& r, const SDL_Rect& s) {
        return r.x == s.x && r.y == s.y && r.w == s.w && r.h == s.h;
    });
}

}  // namespace

GuiInputRecorder::GuiInputRecorder() = default;

GuiInputRecorder::~GuiInputRecorder() {
    if (mFile) {
        fclose(mFile);
    }
}

bool GuiInputRecorder::open(const std::string& path, const std::string& program) {
    mPath = path;
    // Made anew beside its name and renamed into place, then written line by line.
    const int fd = runrecord::replaceFile(path, "", mError);
    if (fd < 0) {
        return false;
    }
    mFile = fdopen(fd, "a");
    if (!mFile) {
        mError = strerror(errno);
        close(fd);
        return false;
    }
    char date[32] = "";
    const time_t now = time(nullptr);
    tm local{};
    if (localtime_r(&now, &local)) {
        strftime(date, sizeof date, "%Y-%m-%d %H:%M", &local);
    }
    writeLine("# Aufgenommen mit " + program + " am " + date);
    if (mWriteFailed) {
        mError = strerror(errno);
        return false;
    }
    return true;
}

void GuiInputRecorder::attach(GuiEngine* engine) {
    mEngine = engine;
    engine->setInputRecorder(this);
    mStart = GuiClock::now();
    AppWindow* first = MainAppWindow ? MainAppWindow : engine->active();
    mRecorder = std::make_unique<GuiScreenplayRecorder>(first ? first->title : std::string(),
                                                        [this](const std::string& line) { writeLine(line); });
    for (AppWindow* aw : GuiGlobalWindowList) {
        mWindows.push_back(KnownWindow{aw->id, aw->title});
    }
}

void GuiInputRecorder::finish() {
    if (!mRecorder || mFinished) {
        return;
    }
    if (!quitting()) {
        writeHeldKey();
    }
    mRecorder->finish();
    mFinished = true;
    mEngine->setInputRecorder(nullptr);
    if (mFile) {
        fclose(mFile);
        mFile = nullptr;
    }
}

// ---------------------------------------------------------------------------------------
// Events

bool GuiInputRecorder::beforeEvent(const SDL_Event& event) {
    if (!mRecorder || mFinished) {
        return true;
    }
    mHeld = Held::None;
    if (event.type != SDL_TEXTINPUT) {
        writeHeldKey();
    }
    trackPointer(event);
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
            if (AppWindow* aw = windowOf(event.button.windowID)) {
                mRecorder->press(elapsed(), spotAt(aw, event.button.x, event.button.y), event.button.button);
            }
            break;
        case SDL_MOUSEBUTTONUP:
            if (AppWindow* aw = windowOf(event.button.windowID)) {
                mHeld = Held::Release;
                mHeldSpot = spotAt(aw, event.button.x, event.button.y);
                mHeldButton = event.button.button;
            }
            break;
        case SDL_MOUSEMOTION:
            // Only while something is open does the way of the pointer matter.
            if (AppWindow* aw = windowOf(event.motion.windowID);
                aw && event.motion.state == 0 && !aw->main_window->mPopupStack.empty()) {
                mHeld = Held::Hover;
                mHeldSpot = spotAt(aw, event.motion.x, event.motion.y);
                mPopupsBefore = popupPlaces(aw->main_window);
            }
            break;
        case SDL_MOUSEWHEEL:
            if (AppWindow* aw = windowOf(event.wheel.windowID); aw && event.wheel.y != 0) {
                const int steps =
                    event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -event.wheel.y : event.wheel.y;
                mRecorder->wheel(elapsed(), wheelSpotAt(aw, event.wheel.mouseX, event.wheel.mouseY), steps);
            }
            break;
        case SDL_KEYDOWN:
            if (isExpectKey(event.key)) {
                if (!event.key.repeat) {
                    recordExpectation();
                }
                return false;
            }
            takeKey(event);
            break;
        case SDL_TEXTINPUT:
            takeText(event);
            break;
        case SDL_TEXTEDITING:
            if (AppWindow* aw = windowOf(event.edit.windowID); aw && textReceiverEdits(aw)) {
                mRecorder->composition(elapsed(), aw->title, event.edit.text);
            }
            break;
        default:
            break;
    }
    return true;
}

void GuiInputRecorder::afterEvent(const SDL_Event&) {
    if (!mRecorder || mFinished) {
        return;
    }
    if (quitting()) {
        // What ended the program is not replayed: the screenplay ends with finish instead.
        mHeld = Held::None;
        mKeyPending = false;
        return;
    }
    switch (mHeld) {
        case Held::Release:
            mRecorder->release(elapsed(), mHeldSpot, mHeldButton);
            break;
        case Held::Hover:
            // Each part entered is written (the recorder skips the one the pointer is on), so
            // the replay takes the user's way through a menu and not a straight line across
            // other items; and so is a point where resting opened or closed something.
            if (AppWindow* aw = windowOf(mPointerWindow);
                aw && (mHeldSpot.reach == Reach::Part ||
                       !samePlaces(popupPlaces(aw->main_window), mPopupsBefore))) {
                mRecorder->hover(elapsed(), mHeldSpot);
            }
            break;
        case Held::Key:
            // The text a key produces is queued with it; without any the key stands alone.
            if (!SDL_HasEvent(SDL_TEXTINPUT)) {
                writeHeldKey();
            }
            break;
        case Held::None:
            break;
    }
    mHeld = Held::None;
    checkWindows();
}

void GuiInputRecorder::update(Uint32) {
    if (!mRecorder || mFinished || quitting()) {
        return;
    }
    if (!SDL_HasEvent(SDL_TEXTINPUT)) {
        writeHeldKey();
    }
    mRecorder->idle(elapsed());
    checkWindows();
}

void GuiInputRecorder::trackPointer(const SDL_Event& event) {
    switch (event.type) {
        case SDL_MOUSEMOTION:
            mPointerWindow = event.motion.windowID;
            mPointerX = event.motion.x;
            mPointerY = event.motion.y;
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            mPointerWindow = event.button.windowID;
            mPointerX = event.button.x;
            mPointerY = event.button.y;
            break;
        default:
            break;
    }
}

void GuiInputRecorder::takeKey(const SDL_Event& event) {
    const SDL_Keycode sym = event.key.keysym.sym;
    AppWindow* aw = windowOf(event.key.windowID);
    if (!aw || isModifierKey(sym)) {
        return;
    }
    mHeld = Held::Key;
    mKeyPending = true;
    mKeyMs = elapsed();
    mKeyTitle = aw->title;
    mKeySym = sym;
    mKeyMod = event.key.keysym.mod;
}

void GuiInputRecorder::takeText(const SDL_Event& event) {
    AppWindow* aw = windowOf(event.text.windowID);
    const bool edits = aw && textReceiverEdits(aw);
    if (mKeyPending) {
        // A plain key typed into a text field is replayed by its text alone; a key with Ctrl
        // or Alt may do something besides, and where no field takes text only the key acts.
        const bool plain = !(mKeyMod & (KMOD_CTRL | KMOD_ALT | KMOD_GUI));
        if (edits && plain) {
            mKeyPending = false;
        } else {
            writeHeldKey();
        }
    }
    if (edits) {
        mRecorder->text(elapsed(), aw->title, event.text.text);
    }
}

void GuiInputRecorder::writeHeldKey() {
    if (!mKeyPending) {
        return;
    }
    mKeyPending = false;
    mRecorder->key(mKeyMs, mKeyTitle, mKeySym, mKeyMod);
}

// Text goes where keys go: the open popup, else the focused object.
bool GuiInputRecorder::textReceiverEdits(AppWindow* aw) const {
    GuiWindow* root = aw->main_window;
    GuiObject* receiver = root->mInputGrab ? root->mInputGrab : root->mFocused;
    return dynamic_cast<IEditable*>(receiver) != nullptr;
}

void GuiInputRecorder::recordExpectation() {
    AppWindow* aw = windowOf(mPointerWindow);
    if (!aw && mEngine) {
        aw = mEngine->active();
    }
    if (!aw) {
        return;
    }
    GuiWindow* root = aw->main_window;
    for (GuiObject* o = root->objectAt(mPointerX, mPointerY); o; o = o->mParent) {
        if (o->mName.empty() || root->findByName(o->mName) != o) {
            continue;
        }
        std::string ref = o->mName;
        std::string value;
        const std::string part = o->partAt(mPointerX, mPointerY);
        if (!part.empty() && o->getValueTextOf(part, value)) {
            ref += "." + part;
        } else if (!o->getValueText(value)) {
            continue;
        }
        mRecorder->expect(aw->title, ref, value);
        SDL_Log("Aufnahme: expect %s \"%s\"", ref.c_str(), value.c_str());
        return;
    }
    SDL_Log("Aufnahme: unter dem Mauszeiger ist kein Control mit Wert");
}

void GuiInputRecorder::checkWindows() {
    std::vector<KnownWindow> now;
    for (AppWindow* aw : GuiGlobalWindowList) {
        now.push_back(KnownWindow{aw->id, aw->title});
    }
    auto known = [](const std::vector<KnownWindow>& list, Uint32 id) {
        return std::any_of(list.begin(), list.end(), [id](const KnownWindow& w) { return w.id == id; });
    };
    for (const KnownWindow& w : mWindows) {
        if (!known(now, w.id)) {
            mRecorder->windowClosed(w.title);
        }
    }
    for (const KnownWindow& w : now) {
        if (!known(mWindows, w.id)) {
            mRecorder->windowOpened(w.title);
        }
    }
    mWindows = std::move(now);
}

// ---------------------------------------------------------------------------------------
// Names for points

Spot GuiInputRecorder::spotAt(AppWindow* aw, int x, int y) {
    Spot spot{aw->title, x, y, {}, Reach::Point};
    GuiWindow* root = aw->main_window;
    GuiObject* hit = root->objectAt(x, y);
    const SDL_Point point{x, y};
    for (GuiObject* o = hit; o; o = o->mParent) {
        const std::string part = o->partAt(x, y);
        if (part.empty()) {
            continue;
        }
        SDL_Rect rect{};
        GuiLocation loc;
        if (reachedByName(root, part, rect, loc) == o && SDL_PointInRect(&point, &rect)) {
            spot.name = part;
            spot.reach = Reach::Part;
            return spot;
        }
        break;
    }
    GuiObject* named = nearestNamed(root, hit);
    if (!named) {
        return spot;
    }
    spot.name = named->mName;
    SDL_Rect rect{};
    GuiLocation loc;
    if (reachedByName(root, named->mName, rect, loc) == named) {
        // Where the point matters, the name serves only for a press on the click point itself.
        const bool onClickPoint = std::abs(loc.click.x - x) <= 1 && std::abs(loc.click.y - y) <= 1;
        if (named->acceptsClickAnywhere() || onClickPoint) {
            spot.reach = Reach::Control;
        }
    }
    return spot;
}

Spot GuiInputRecorder::wheelSpotAt(AppWindow* aw, int x, int y) {
    Spot spot{aw->title, x, y, {}, Reach::Point};
    GuiWindow* root = aw->main_window;
    GuiObject* target = wheelTarget(root, x, y);
    // The control the wheel turns is the better name: what lies under the pointer changes
    // as it scrolls (the rows of a scrolled panel), and turns in a row then make one step.
    for (GuiObject* named : {nearestNamed(root, target), nearestNamed(root, root->objectAt(x, y))}) {
        if (!named) {
            continue;
        }
        SDL_Rect rect{};
        GuiLocation loc;
        if (reachedByName(root, named->mName, rect, loc) == named &&
            wheelTarget(root, loc.click.x, loc.click.y) == target) {
            spot.name = named->mName;
            spot.reach = Reach::Control;
            return spot;
        }
        if (spot.name.empty()) {
            spot.name = named->mName;
        }
    }
    return spot;
}

// ---------------------------------------------------------------------------------------
// Helpers

void GuiInputRecorder::writeLine(const std::string& line) {
    if (!mFile || mWriteFailed) {
        return;
    }
    // Flushed per line: a session that ends abruptly keeps everything up to then.
    if (fputs(line.c_str(), mFile) < 0 || fputc('\n', mFile) == EOF || fflush(mFile) != 0) {
        mWriteFailed = true;
        SDL_Log("Aufnahme: %s nicht schreibbar: %s", mPath.c_str(), strerror(errno));
    }
}

Uint32 GuiInputRecorder::elapsed() const {
    return GuiClock::now() - mStart;
}

AppWindow* GuiInputRecorder::windowOf(Uint32 windowId) const {
    return mEngine ? mEngine->byId(windowId) : nullptr;
}

bool GuiInputRecorder::quitting() const {
    return mEngine && mEngine->mQuitRequest;
}
