#pragma once
// Swaps the object's own sprite for another on request (bound to an animation or a control).
#include "engine/core/Component.h"
#include "engine/render/Sprite.h"

class SpriteChanger : public eng::Cloneable<SpriteChanger> {
  public:
    eng::Sprite sprite;

    void ChangeSprite();
};
