#include "game/car/Rotate.h"

#include <cmath>

#include "engine/core/World.h"

void Rotate::start() {
    angles = {0, 0, transform().localRotation()};
    baseScale_ = transform().localScale();
}

void Rotate::update() {
    angles.y = std::fmod(angles.y + kDegreesPerSecond * eng::world().clock().deltaTime, 360.0f);
    apply();
}

void Rotate::apply() {
    // Seen from above, a turn about y foreshortens the width; x stays as it is.
    float c = std::cos(angles.y * eng::kDeg2Rad);
    float sx = baseScale_.x * c;
    float sy = baseScale_.y * std::cos(angles.x * eng::kDeg2Rad);
    transform().setLocalScale(eng::Vec2{sx, sy});
    transform().setLocalRotation(angles.z);
}
