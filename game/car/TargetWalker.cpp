#include "game/car/TargetWalker.h"

#include <cmath>

#include "engine/core/Remapper.h"
#include "engine/core/World.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/TrailRenderer.h"
#include "game/control/GameStateManager.h"
#include "game/level/FollowPath.h"
#include "game/level/PathPoints.h"
#include "game/sound/AudioManager.h"
#include "game/ui/level/GameCanvasControl.h"

namespace {

// Unsigned angle in degrees between two directions; 0 when either is zero.
float unsignedAngle(eng::Vec2 a, eng::Vec2 b) {
    float d = std::sqrt(a.sqrLength() * b.sqrLength());
    if (d < 1e-15f) return 0;
    float c = std::clamp(eng::Vec2::dot(a, b) / d, -1.0f, 1.0f);
    return std::acos(c) * eng::kRad2Deg;
}

// Normalised linear blend of two rotations about z (the shorter way round), as an angle.
float blendRotation(float fromDeg, float toDeg, float t) {
    float ha = fromDeg * 0.5f * eng::kDeg2Rad, hb = toDeg * 0.5f * eng::kDeg2Rad;
    float aw = std::cos(ha), az = std::sin(ha);
    float bw = std::cos(hb), bz = std::sin(hb);
    if (aw * bw + az * bz < 0) {
        bw = -bw;
        bz = -bz;
    }
    float w = aw + (bw - aw) * t, z = az + (bz - az) * t;
    return 2.0f * std::atan2(z, w) * eng::kRad2Deg;
}

}  // namespace

void TargetWalker::awake() {
    eng::world().clock().targetFrameRate = 60;
    thisCar = &transform();
}

void TargetWalker::start() {
    physicBody = gameObject().getComponent<eng::Rigidbody2D>();
    if (Character) {
        turnOfflight();
        TakeNextRoad();
    } else {
        previousPosition = carPosition();
        if (m_pathController) loadSamples();
    }
}

eng::Vec3 TargetWalker::carPosition() const {
    return thisCar ? thisCar->position() : transform().position();
}

void TargetWalker::requestMove(eng::Vec2 p) {
    if (physicBody)
        physicBody->movePosition(p);
    else
        transform().setPosition(p);
}

// --- Lights ---

void TargetWalker::turnONlight() {
    if (LevelComplete) return;
    if (SR) SR->sprite = LightOnSprite;
    if (CarLightShadow) CarLightShadow->setActive(true);
}

void TargetWalker::turnOfflight() {
    if (SR) SR->sprite = LightOffSprite;
    if (CarLightShadow) CarLightShadow->setActive(false);
}

void TargetWalker::SetCarLight(bool active) {
    if (!carLight) return;
    carLight->setActive(active);
    if (!active) return;
    for (size_t i = 0; i < 2 && i < carLight->childCount(); ++i)
        if (auto* r = carLight->child(i)->getComponent<eng::Renderer>()) r->sortingOrder = 10;
}

// --- Driving ---

void TargetWalker::fixedUpdate() {
    const float dt = eng::world().clock().deltaTime;
    if (!Character) {
        m_speed = EnemyCarSpeed;
        moveAlongPath(dt);
        return;
    }

    if (!DontShowLocation && m_running && DistanceTraveled >= 3) {
        DontShowLocation = true;
        if (GameCanvasControl::Instance) GameCanvasControl::Instance->showPickUpPanel(0);
    }

    if (AudioManager::Instance) {
        if (TouchDetected && !stopAction && !pickUpAction && m_speed > m_MinSpeed && !GameOver &&
            !LevelComplete)
            AudioManager::Instance->OnCarSpeedUp();
        else
            AudioManager::Instance->OnCarSpeedDown();
    }

    if (LevelComplete) {
        if (m_speed >= 3) m_speed = 3;
    } else if (TouchDetected && !stopAction) {
        // Holding before play begins (city panel up) neither moves the car nor counts distance.
        if (GameStateManager::Instance()->eGameSate != GAMEING) return;
        turnOfflight();
        m_speed += accelarateRate * dt;
        if (m_speed >= m_MaxSpeed) m_speed = m_MaxSpeed;
        DetachSkidMarks();
        skidSpwned = false;
        if (!pickUpAction) skidForPickUp = false;
    } else if (m_speed != 0) {
        turnONlight();
        m_speed -= dt * (decclerateRate * m_speed + 20);
        if (!skidSpwned && m_speed >= 5) SpawnSkidMarks();
        if (m_speed <= m_MinSpeed) {
            DetachSkidMarks();
            skidSpwned = false;
            m_speed = m_MinSpeed;
        }
    }
    moveAlongPath(dt);
}

void TargetWalker::moveAlongPath(float dt) {
    eng::Vec3 pos = carPosition();
    DistanceTraveled += eng::Vec2::distance(pos.xy(), previousPosition.xy());
    previousPosition = pos;
    if (!m_running || m_list.empty()) return;

    // A leg of no length is already done; dividing by it would poison the position.
    if (m_currentDistance > 1e-6f)
        m_time = eng::clamp01(m_time + dt * m_speed / m_currentDistance);
    else
        m_time = 1;

    FollowPath* path = m_pathController.get();
    if (m_time == 1) {
        m_time = 0;
        m_lastStartPoint = pos;
        m_lastStartRotation = transform().rotation();
        const int32_t segments = path ? path->segmentsForCurve : 0;
        if (segments > 0 && m_currentNode % segments == 0)
            actualRealNode = m_currentNode / segments;
        const int32_t last = static_cast<int32_t>(m_list.size()) - 1;
        if (path && m_currentNode == last && path->loop()) actualRealNode = 0;
        if (path && actualRealNode != tmpRealNode && actualRealNode >= 0 &&
            actualRealNode < static_cast<int32_t>(path->points.size()) &&
            path->points[static_cast<size_t>(actualRealNode)]) {
            eng::GameObject* node = path->points[static_cast<size_t>(actualRealNode)].get();
            for (auto& fn : OnChangeNode)
                if (fn) fn(actualRealNode, node);
            tmpRealNode = actualRealNode;
            requestMove(node->transform().position().xy());
        }
        ++m_currentNode;
        if (m_currentNode > last) {
            if (Character)
                TakeNextRoad();
            else
                m_running = false;
            return;
        }
        if (m_constantGlobalSpeed)
            m_currentDistance = eng::Vec2::distance(
                m_lastStartPoint.xy(), m_list[static_cast<size_t>(m_currentNode)].xy());
    }

    const eng::Vec3 target = m_list[static_cast<size_t>(m_currentNode)];
    if (!m_keepRotation) {
        eng::Vec2 d = (target.xy() - pos.xy()).normalized();
        float a = unsignedAngle(d, eng::Vec2{0, 1});
        if (pos.x < target.x) a = -a;
        transform().setRotation(blendRotation(m_lastStartRotation, a, m_time));
    }
    requestMove(eng::Vec2::lerp(m_lastStartPoint.xy(), target.xy(), m_time));
}

int32_t TargetWalker::RoadCount() const {
    return Roads ? static_cast<int32_t>(Roads->childCount()) : 0;
}

void TargetWalker::TakeNextRoad() {
    // A piece without a path would leave the car with nothing to follow for good, so such a
    // piece is passed over and the next one taken.
    for (;;) {
        if (nextRoad >= RoadCount()) {
            m_running = false;
            return;
        }
        previousPosition = carPosition();
        eng::GameObject* piece = Roads->child(static_cast<size_t>(nextRoad));
        auto* points = piece->getComponent<PathPoints>();
        m_pathController = points ? points->m_pathController.get() : nullptr;
        if (nextRoad > 0) {
            eng::GameObject* before = Roads->child(static_cast<size_t>(nextRoad - 1));
            if (auto* pp = before->getComponent<PathPoints>()) pp->DestroyTheFollowPath();
        }
        ++nextRoad;
        m_list.clear();
        if (m_pathController) {
            loadSamples();
            if (!m_list.empty()) return;
        }
    }
}

void TargetWalker::loadSamples() {
    m_list = m_pathController->GetBerzierPoints(m_pathController->segmentsForCurve);
    m_time = 0;
    eng::Vec3 pos = carPosition();
    m_lastStartPoint = pos;
    m_lastStartRotation = transform().rotation();
    m_currentDistance = m_list.empty() ? 1 : eng::Vec2::distance(pos.xy(), m_list[0].xy());
    m_currentNode = 0;
}

// --- Skid marks ---

void TargetWalker::SpawnSkidMarks() {
    if (SkidMark) {
        eng::World& w = gameObject().world();
        auto lay = [&](eng::Vec3 local) {
            eng::GameObject* mark = w.instantiate(*SkidMark, &gameObject());
            mark->transform().setLocalPosition(local);
            if (auto* trail = mark->getComponent<eng::TrailRenderer>())
                trail->colorGradient = SkidMarkColor;
            mark->setActive(true);
            return mark;
        };
        leftSkidMark = lay({-0.3f, -0.9f, 0});
        RightSkidMark = lay({0.3f, -0.9f, 0});
    }
    skidSpwned = true;
}

void TargetWalker::DetachSkidMarks() {
    for (eng::Ref<eng::GameObject>* mark : {&leftSkidMark, &RightSkidMark}) {
        if (!*mark) continue;
        if (auto* trail = (*mark)->getComponent<eng::TrailRenderer>())
            trail->release();
        else
            (*mark)->setParent(nullptr, true);
        *mark = nullptr;
    }
}

// --- Stops, payment, crash (contact handlers) ---

void TargetWalker::PickUpActivity() {}
void TargetWalker::StopActivity() {}
void TargetWalker::GiveMoney(eng::Vec3, int32_t) {}
void TargetWalker::Dead(eng::Vec3) {}
void TargetWalker::onFinish() {}
void TargetWalker::onMarkerLine(const eng::TriggerContact&, bool) {}
void TargetWalker::onStopLine(const eng::TriggerContact&) {}
void TargetWalker::onTriggerEnter(const eng::TriggerContact&) {}
void TargetWalker::onCollisionEnter(const eng::CollisionContact&) {}

void TargetWalker::remapRefs(eng::Remapper& r) {
    r(Roads);
    r(m_pathController);
    r(physicBody);
    r(SR);
    r(CarLightShadow);
    r(CarShadow);
    r(SkidMark);
    r(leftSkidMark);
    r(RightSkidMark);
    r(MoneyParticle);
    r(CashText);
    r(lastLocationPopUp);
    r(CarSmoke);
    r(carLight);
}
