#pragma once
// One call per common screen element, for scene builders and tests. Positions and sizes are in
// canvas units; `anchor` is both anchors (a point of the parent's rectangle: {0.5, 1} is the
// middle of its top edge) and the pivot is the element's centre.
//
//   auto* root = eng::ui::makeCanvas(world, "HUD");
//   auto* play = eng::ui::makeButton(root, "Play", "ui/button_pill", {0, 300}, {420, 140});
//   play->onClick.add([] { ... });
#include <string>

#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"

namespace eng::ui {

inline constexpr Vec2 kCentre{0.5f, 0.5f};

GameObject* makeCanvas(World& w, std::string name, int sortOrder = 0);
// A plain element (a group or a panel without a picture).
RectTransform* makeElement(GameObject* parent, std::string name, Vec2 position, Vec2 size,
                           Vec2 anchor = kCentre);
// An element filling its parent.
RectTransform* makeStretched(GameObject* parent, std::string name);
Image* makeImage(GameObject* parent, std::string name, std::string sprite, Vec2 position, Vec2 size,
                 Vec2 anchor = kCentre);
Label* makeLabel(GameObject* parent, std::string name, std::string text, float fontSize,
                 Vec2 position, Vec2 size, Vec2 anchor = kCentre);
// An Image with a Button; the button tints the image.
Button* makeButton(GameObject* parent, std::string name, std::string sprite, Vec2 position,
                   Vec2 size, Vec2 anchor = kCentre);
// An invisible element filling its parent that takes every pointer nothing above it takes; make
// it the first child so that it lies at the bottom.
PointerEvents* makeTouchArea(GameObject* parent, std::string name);
// A scroll view (an invisible raycast target, so drags over gaps between cells still scroll)
// with a clipping "Viewport" filling it and a "Content" inside that; scrolls along one axis.
ScrollView* makeScrollView(GameObject* parent, std::string name, Vec2 position, Vec2 size,
                           bool horizontal, Vec2 anchor = kCentre);

}  // namespace eng::ui
