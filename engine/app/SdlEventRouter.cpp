/*
 * Translates one SDL event at a time into Input calls, pause changes and flags for the caller.
 * Between events it remembers which mouse buttons are down and which finger holds which slot, so
 * that presses and releases stay paired. Pausing clears this record together with Input's state.
 */
#include "engine/app/SdlEventRouter.h"

#include "engine/core/World.h"
#include "engine/input/Input.h"

namespace eng {
namespace {

// Both Enter keys give the same Key, and keys not listed all arrive as Key::Other.
Key keyOf(SDL_Keycode k) {
    switch (k) {
        case SDLK_SPACE:
            return Key::Space;
        case SDLK_ESCAPE:
            return Key::Escape;
        case SDLK_AC_BACK:
            return Key::Back;
        case SDLK_F11:
            return Key::F11;
        case SDLK_LEFT:
            return Key::Left;
        case SDLK_RIGHT:
            return Key::Right;
        case SDLK_UP:
            return Key::Up;
        case SDLK_DOWN:
            return Key::Down;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return Key::Enter;
        default:
            return Key::Other;
    }
}

void pause(World& world, bool paused) {
    if (paused) Input::reset();  // nothing stays held across a pause
    world.setApplicationPaused(paused);
}

}  // namespace

// Looks for the finger's existing slot first, then takes the lowest free one if make is set.
// Returns -1 for an unknown finger or when all slots are taken.
int SdlEventRouter::fingerSlot(SDL_FingerID id, bool make) {
    for (int i = 0; i < kMaxFingers; ++i)
        if (used_[static_cast<size_t>(i)] && fingers_[static_cast<size_t>(i)] == id) return i;
    if (!make) return -1;
    for (int i = 0; i < kMaxFingers; ++i)
        if (!used_[static_cast<size_t>(i)]) {
            used_[static_cast<size_t>(i)] = true;
            fingers_[static_cast<size_t>(i)] = id;
            return i;
        }
    return -1;
}

// Flags in out are raised but never cleared here, so the caller passes a fresh Result when it
// wants the outcome of a single event.
void SdlEventRouter::route(const SDL_Event& e, World& world, Vec2 window, Vec2 drawable,
                           Result& out) {
    // Mouse positions come in window coordinates: with a window 540 wide and a drawable 1080 wide,
    // k.x is 2 and x = 100 becomes 200. A window size of zero falls back to 1 instead of dividing
    // by it.
    Vec2 k{window.x > 0 ? drawable.x / window.x : 1.0f,
           window.y > 0 ? drawable.y / window.y : 1.0f};
    auto mouse = [&](int x, int y) {
        return Vec2{static_cast<float>(x) * k.x, static_cast<float>(y) * k.y};
    };
    switch (e.type) {
        case SDL_QUIT:
            out.quit = true;
            break;
        case SDL_MOUSEBUTTONDOWN: {
            if (e.button.which == SDL_TOUCH_MOUSEID) break;  // a finger, reported as such
            uint32_t bit = 1u << (e.button.button & 31);
            // All buttons share one pointer, which goes down with the first and up with the last.
            // Pressing button 1 and then 3 makes the mask 2, then 10; releasing 1 leaves 8, and
            // only releasing 3 sends the pointer up.
            if (mouseButtons_ == 0) Input::pointerDown(kMouse, mouse(e.button.x, e.button.y));
            mouseButtons_ |= bit;
            break;
        }
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID) break;
            uint32_t bit = 1u << (e.button.button & 31);
            // Ignores a release whose press is not on record, for example because a pause cleared
            // it.
            if (!(mouseButtons_ & bit)) break;
            mouseButtons_ &= ~bit;
            if (mouseButtons_ == 0) Input::pointerUp(kMouse, mouse(e.button.x, e.button.y));
            break;
        }
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID || mouseButtons_ == 0) break;
            Input::pointerMove(kMouse, mouse(e.motion.x, e.motion.y));
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // Only a finger going down may claim a slot, so movements and releases of fingers
            // without one are dropped.
            int slot = fingerSlot(e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
            if (slot < 0) break;
            // SDL gives touch positions as fractions of the window, so they scale by the drawable
            // size directly, without k.
            Vec2 p{e.tfinger.x * drawable.x, e.tfinger.y * drawable.y};
            int id = slot + 1;
            if (e.type == SDL_FINGERDOWN) {
                Input::pointerDown(id, p);
            } else if (e.type == SDL_FINGERMOTION) {
                Input::pointerMove(id, p);
            } else {
                Input::pointerUp(id, p);
                // Freed only after the release is reported; the next new finger may then reuse
                // this pointer number.
                used_[static_cast<size_t>(slot)] = false;
            }
            break;
        }
        case SDL_KEYDOWN: {
            if (e.key.repeat) break;
            Key key = keyOf(e.key.keysym.sym);
            if (key == Key::F11) out.toggleFullscreen = true;
            Input::keyDown(key);
            // Escape also counts as Back, so its release must let go of both keys.
            if (key == Key::Escape) Input::keyDown(Key::Back);
            break;
        }
        case SDL_KEYUP: {
            Key key = keyOf(e.key.keysym.sym);
            Input::keyUp(key);
            if (key == Key::Escape) Input::keyUp(Key::Back);
            break;
        }
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_FOCUS_LOST:
                case SDL_WINDOWEVENT_MINIMIZED:
                case SDL_WINDOWEVENT_HIDDEN:
                    // A button released while the window is away may never be reported here. Left
                    // in the mask, it would keep the next press from sending a pointer down.
                    mouseButtons_ = 0;
                    used_.fill(false);
                    pause(world, true);
                    break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_SHOWN:
                    pause(world, false);
                    break;
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    out.resized = true;
                    break;
                default:
                    break;
            }
            break;
        case SDL_APP_WILLENTERBACKGROUND:
        case SDL_APP_DIDENTERBACKGROUND:
            mouseButtons_ = 0;
            used_.fill(false);
            pause(world, true);
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            pause(world, false);
            break;
        default:
            break;
    }
}

}  // namespace eng
