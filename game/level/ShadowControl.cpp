/*
 * Offsets a car's shadow along the edges of a diamond as the car turns. The slope is worked out
 * once in start, which must run before the first placement; each update then feeds in the body's
 * rotation, or the transform's where there is no body.
 */
#include "game/level/ShadowControl.h"

#include <cmath>

#include "engine/physics/Rigidbody2D.h"

void ShadowControl::start() {
    Slope = shadowMagnitude / 90.0f;
    mulitplier = 1;
}

void ShadowControl::update() {
    auto* body = gameObject().getComponent<eng::Rigidbody2D>();
    placeFor(body ? body->rotation() : transform().rotation());
}

void ShadowControl::placeFor(float degrees) {
    float a = degrees;
    const float M = shadowMagnitude;
    if (a > 0) {
        // Fold into [-180, 180) by quarter turns; the remainder keeps its fraction.
        const int q = (static_cast<int>(a) / 90) % 4;
        // Indexed by quarter turn: 270.5 gives q = 3 and a remainder of 0.5, so -89.5.
        static constexpr float kFold[4] = {0, 90, -180, -90};
        a = std::fmod(a, 90.0f) + kFold[q];
    }
    CarRotation = a;
    mulitplier = a < 0 ? -1.0f : 1.0f;
    CarRotationAbs = std::fabs(a);
    // With M = 0.25, 0 degrees gives (0, -0.25) and 90 gives (-0.25, 0), where both branches
    // agree.
    if (CarRotationAbs <= 90) {
        ShadowXPosition = -Slope * a;
        shadowYPosition = mulitplier * Slope * a - M;
    } else if (CarRotationAbs <= 180) {
        ShadowXPosition = Slope * a - 2 * mulitplier * M;
        shadowYPosition = mulitplier * Slope * a - M;
    }
    if (eng::GameObject* shadow = CarShadow.get())
        shadow->transform().setLocalPosition(eng::Vec3{ShadowXPosition, shadowYPosition, 0});
}
