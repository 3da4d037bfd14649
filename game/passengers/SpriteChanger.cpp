/*
 * Puts the configured sprite on the object's renderer; without a renderer nothing happens.
 */
#include "game/passengers/SpriteChanger.h"

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"

void SpriteChanger::ChangeSprite() {
    if (auto* r = gameObject().getComponent<eng::SpriteRenderer>()) r->sprite = sprite;
}
