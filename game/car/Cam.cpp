#include "game/car/Cam.h"

#include <algorithm>
#include <cmath>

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

void Cam::Shake(float duration, float amplitude) {
    shakeDuration_ = shakeLeft_ = duration;
    shakeAmplitude_ = amplitude;
    shakeTime_ = 0;
}

void Cam::lateUpdate() {
    // The last frame's shake comes off first, so the follow and the shake never add up.
    thisCam->setPosition(thisCam->position() - shakeApplied_);
    shakeApplied_ = {0, 0, 0};
    if (followCamera)
        if (eng::Transform* car = carTransform()) thisCam->setPosition(car->position() + offset);
    if (shakeLeft_ <= 0) return;
    const float dt = eng::world().clock().deltaTime;
    shakeTime_ += dt;
    shakeLeft_ -= dt;
    // Two unrelated wobbles (no random draws: a run replays the same), dying away linearly.
    const float k = shakeAmplitude_ * std::max(shakeLeft_, 0.0f) / shakeDuration_;
    shakeApplied_ = {k * std::sin(shakeTime_ * 71.0f), k * std::cos(shakeTime_ * 53.0f), 0};
    thisCam->setPosition(thisCam->position() + shakeApplied_);
}
