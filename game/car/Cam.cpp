#include "game/car/Cam.h"

#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"
#include "game/car/TargetWalker.h"

void Cam::awake() {
    Instance = this;
    thisCam = &transform();
    if (Car) thisCar = &Car->transform();
    if (map) {
        if (auto* sr = map->getComponent<eng::SpriteRenderer>()) sr->sortingOrder = -10;
        map->transform().translate(eng::Vec2{0, eng::rand(-10.0f, 10.0f)});
        map->setActive(true);
    }
}

void Cam::onDestroy() {
    if (Instance == this) Instance = nullptr;
}

eng::Transform* Cam::carTransform() {
    // The car may be handed over after the camera was made; take its placement then.
    if (!thisCar && Car) thisCar = &Car->transform();
    if (!Car) thisCar = nullptr;
    return thisCar;
}

void Cam::StartFollowCamera() {
    eng::Transform* car = carTransform();
    if (!car) return;
    eng::Vec3 carPos = car->position();
    eng::Vec3 camPos = thisCam->position();
    xoff = carPos.x - camPos.x;
    yoff = carPos.y - camPos.y;
    offset = {-xoff, -yoff, -10};
    followCamera = true;
}

void Cam::lateUpdate() {
    if (!followCamera) return;
    eng::Transform* car = carTransform();
    if (!car) return;
    thisCam->setPosition(car->position() + offset);
}
