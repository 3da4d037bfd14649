/*
 * Turns the object by its rate times the frame time, so the speed does not depend on the frame
 * rate.
 */
#include "game/car/RotateUtil.h"

#include "engine/core/World.h"

void RotateUtil::update() {
    transform().rotate(-static_cast<float>(rotateAngle) * eng::world().clock().deltaTime);
}
