#pragma once
// Clips the drawing and the pointer hits of everything below this element to its rectangle (its
// axis-aligned bounds on screen). Scroll views put one on their viewport.
#include "engine/core/Component.h"

namespace eng::ui {

class RectMask : public Cloneable<RectMask> {};

}  // namespace eng::ui
