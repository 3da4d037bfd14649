/*
 * Passes the line's number to its marker and puts a picture on the platform child. IndexNumber
 * must be set before the call, and the marker gets it even when there is no platform.
 */
#include "game/level/PickUpLineControl.h"

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "game/level/IndexControl.h"

void PickUpLineControl::setIndex(const eng::Sprite& sprite) {
    if (IndexControl* marker = IC.get()) marker->IndexNumber = IndexNumber;
    eng::GameObject* platform = gameObject().findChild("Platform (1)");
    if (!platform) return;
    eng::SpriteRenderer* picture = platform->getComponent<eng::SpriteRenderer>();
    if (!picture) picture = platform->addComponent<eng::SpriteRenderer>();
    picture->sprite = sprite;
    picture->sortingOrder = 0;
    platform->transform().setLocalScale(0.7f);
}
