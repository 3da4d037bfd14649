/*
 * Sets up one drop line: a random shade and platform side on waking, then its number and building
 * picture through setIndex. SpawnLastPosition strips the line down for the final stop.
 */
#include "game/level/DropLineControl.h"

#include "engine/core/Random.h"
#include "engine/render/SpriteRenderer.h"
#include "game/level/IndexControl.h"

namespace {

eng::SpriteRenderer& pictureOf(eng::GameObject& o) {
    if (auto* r = o.getComponent<eng::SpriteRenderer>()) return *r;
    return *o.addComponent<eng::SpriteRenderer>();
}

}  // namespace

void DropLineControl::awake() {
    if (eng::GameObject* shade = Shade.get(); shade && !shadeSprites.empty())
        pictureOf(*shade).sprite =
            shadeSprites[static_cast<size_t>(eng::rand(0, static_cast<int>(shadeSprites.size())))];
    const int r = eng::rand(0, 2);
    if (eng::GameObject* platform = Platfrom.get()) {
        eng::Transform& t = platform->transform();
        // A draw of 1 puts the platform at y -0.65, a draw of 0 at 0.65; x is kept.
        t.setLocalPosition(eng::Vec3{t.localPosition().x, r != 0 ? -0.65f : 0.65f, 0});
    }
}

void DropLineControl::setIndex(const eng::Sprite& sprite) {
    // IndexNumber must be set before this call, since the marker gets its value here.
    if (IndexControl* marker = IG.get()) marker->IndexNumber = IndexNumber;
    eng::GameObject* shade = gameObject().findChild("Shade");
    if (!shade) return;
    eng::SpriteRenderer& picture = pictureOf(*shade);
    picture.sprite = sprite;
    picture.sortingOrder = 0;
    shade->transform().setLocalScale(0.7f);
}

void DropLineControl::SpawnLastPosition() {
    // DropPoint is left alone, so its position can still be read.
    if (eng::GameObject* o = Shade.get()) o->setActive(false);
    if (eng::GameObject* o = Platfrom.get()) o->setActive(false);
    if (eng::GameObject* o = joiningPath.get()) o->setActive(false);
}
