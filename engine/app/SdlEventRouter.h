#pragma once
// Turns SDL events into Input and the World's pause state: mouse buttons (pointer 0) and fingers
// (pointers 1..10) are pointers; Space, Escape / Android's back key and F11 are keys; losing focus,
// minimising or going to the background pauses the application and coming back resumes it.
#include <SDL.h>

#include <array>

#include "engine/core/Math.h"

namespace eng {

class World;

class SdlEventRouter {
  public:
    struct Result {
        bool quit = false;
        bool toggleFullscreen = false;
        bool resized = false;
    };

    // `window` is the window's size in its own coordinates and `drawable` the size drawn in
    // pixels (they differ on high-density screens); pointers are reported in drawable pixels.
    void route(const SDL_Event& e, World& world, Vec2 window, Vec2 drawable, Result& out);

    static constexpr int kMouse = 0;
    static constexpr int kMaxFingers = 10;

  private:
    int fingerSlot(SDL_FingerID id, bool make);
    std::array<SDL_FingerID, kMaxFingers> fingers_{};
    std::array<bool, kMaxFingers> used_{};
    uint32_t mouseButtons_ = 0;
};

}  // namespace eng
