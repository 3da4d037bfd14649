#pragma once
// What a screen element is told about a pointer (a finger or the mouse).
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace eng::ui {

struct PointerEventData {
    int pointerId = 0;
    Vec2 pixel;            // where the pointer is now, window pixels (origin top-left)
    Vec2 pressPixel;       // where it went down
    Vec2 delta;            // window pixels moved since the previous event of this pointer
    double pressTime = 0;  // real seconds since start when it went down
    bool dragging = false;
    GameObject* pressTarget = nullptr;  // the element that took the press, if any
    GameObject* hit = nullptr;          // the topmost raycast target under the pointer now
};

}  // namespace eng::ui
