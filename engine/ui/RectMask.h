#pragma once
// Clips the drawing and the pointer hits of everything below this element to its rectangle (its
// axis-aligned bounds on screen). Scroll views put one on their viewport.
#include "engine/core/Component.h"
#include "engine/ui/RectTransform.h"

namespace eng::ui {

class RectMask : public Cloneable<RectMask> {
  public:
    void awake() override { RectTransform::of(&gameObject()); }
    void onEnable() override {
        if (auto* rt = gameObject().getComponent<RectTransform>()) ++rt->masks_;
    }
    void onDisable() override {
        if (auto* rt = gameObject().getComponent<RectTransform>(); rt && rt->masks_ > 0)
            --rt->masks_;
    }
};

}  // namespace eng::ui
