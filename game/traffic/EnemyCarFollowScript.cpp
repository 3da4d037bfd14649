/*
 * Moves a car from sample to sample of a curve, turning it on the way. start fetches the samples
 * and measures the first leg from where the car stands; each physics step then advances time, the
 * fraction of the current leg already covered, and interpolates between the leg's ends. Restart
 * measures from the current position too, so a reused car has to be put back at its start before
 * the call.
 */
#include "game/traffic/EnemyCarFollowScript.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/level/FollowPath.h"

namespace {

// Interpolates between two angles the short way round; t is clamped to [0, 1].
float lerpAngle(float from, float to, float t) {
    // From 170 to -170 at t = 0.5 this gives 170 + 20 * 0.5 = 180, where plain interpolation would
    // give 0.
    return from + eng::deltaAngle(from, to) * eng::clamp01(t);
}

}  // namespace

void EnemyCarFollowScript::start() {
    rb = gameObject().getComponent<eng::Rigidbody2D>();
    if (pathController)
        PointList = pathController->GetBerzierPoints(pathController->segmentsForCurve);
    lastStartPoint = transform().position();
    if (!PointList.empty())
        currentDistance = eng::Vec2::distance(lastStartPoint.xy(), PointList[0].xy());
}

void EnemyCarFollowScript::Restart() {
    currentNode = 0;
    time = 0;
    running = true;
    currentDistance = 1;
    lastStartPoint = transform().position();
    if (!PointList.empty())
        currentDistance = eng::Vec2::distance(lastStartPoint.xy(), PointList[0].xy());
}

void EnemyCarFollowScript::fixedUpdate() {
    if (!running) return;
    if (PointList.empty() || currentNode >= static_cast<int32_t>(PointList.size())) {
        running = false;
        return;
    }
    const float dt = gameObject().world().clock().fixedDeltaTime;
    const eng::Vec2 here = transform().position().xy();
    // A leg of no length is over at once.
    time = currentDistance > 1e-6f ? eng::clamp01(time + dt * speed / currentDistance) : 1.0f;
    // The clamp caps time at exactly 1, so the equality test is reliable.
    if (time == 1.0f) {
        time = 0;
        lastStartPoint = transform().position();
        if (rb) rb->movePosition(PointList[currentNode].xy());
        ++currentNode;
        if (currentNode >= static_cast<int32_t>(PointList.size())) {
            running = false;
            return;
        }
        currentDistance = eng::Vec2::distance(lastStartPoint.xy(), PointList[currentNode].xy());
    }
    const eng::Vec2 target = PointList[currentNode].xy();
    const eng::Vec2 to = target - here;
    if (to.sqrLength() > 1e-12f) {
        const eng::Vec2 dir = to.normalized();
        // The arc cosine gives the unsigned angle from straight up, and a target to the right
        // makes it negative: straight right has dir.y = 0, so 90 becomes -90. The clamp keeps a
        // dir.y rounded to just above 1 from giving NaN.
        float a = std::acos(std::fmax(-1.0f, std::fmin(1.0f, dir.y))) * eng::kRad2Deg;
        if (here.x < target.x) a = -a;
        const float current = rb ? rb->rotation() : transform().rotation();
        // The factor is a share of the turn still left: with a rotationSpeed of 25 and a step of
        // 0.02 s it is 0.5, so the remaining angle halves each step.
        const float turned = lerpAngle(current, a, dt * rotationSpeed);
        if (rb)
            rb->moveRotation(turned);
        else
            transform().setRotation(turned);
    }
    const eng::Vec2 p = eng::Vec2::lerp(lastStartPoint.xy(), target, time);
    if (rb)
        rb->movePosition(p);
    else
        transform().setPosition(p);
}
