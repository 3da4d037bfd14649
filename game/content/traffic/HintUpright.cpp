/*
 * Each late update overwrites the picture's world rotation, and its position too if it has a
 * parent; alongAxis without one falls back to worldAngle.
 */
#include "game/content/traffic/HintUpright.h"

#include <cmath>

#include "engine/core/GameObject.h"

void HintUpright::lateUpdate() {
    eng::Transform& t = transform();
    eng::Transform* p = t.parent();
    if (p) t.setPosition(p->position().xy() + worldOffset);
    float angle = worldAngle;
    if (alongAxis && p) {
        const eng::Vec2 up = p->up();
        angle = std::fabs(up.x) > std::fabs(up.y) ? -90.0f : 0.0f;
    }
    t.setRotation(angle);
}
