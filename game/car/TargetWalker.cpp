/*
 * Drives a car along sampled path points: the player's car when Character is set, otherwise a
 * traffic car at constant speed on a single path. Each physics step fixedUpdate settles the speed
 * and moveAlongPath turns it into progress on the current leg; at the end of a piece TakeNextRoad
 * refills m_list for the player. Marker lines reach onTriggerEnter, which sets pickUpAction,
 * dropAction and stopAction, and fixedUpdate obeys the stop on its next run. Red lights,
 * pedestrians and enemy cars lead to Dead, the finish line to onFinish. Skid marks and payment
 * pop-ups come from pools filled in start, so these must exist before the car first brakes or is
 * paid.
 */
#include "game/car/TargetWalker.h"

#include <cmath>

#include <cstdio>

#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CollisionContact.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/TriggerContact.h"
#include "engine/render/TextRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/store/Store.h"
#include "engine/tween/Tween.h"
#include "game/car/Cam.h"
#include "game/car/CrashCauses.h"
#include "game/car/DestroyAfterTime.h"
#include "game/car/Rider.h"
#include "game/control/GameSounds.h"
#include "game/control/GameStateManager.h"
#include "game/control/LevelHud.h"
#include "game/control/PassengerBar.h"
#include "game/control/TimerManager.h"
#include "game/data/GameDataManager.h"
#include "game/data/StoreKey.h"
#include "game/data/VehicleKind.h"
#include "game/level/FollowPath.h"
#include "game/level/GenerateRoad.h"
#include "game/level/LastDestinationControl.h"
#include "game/level/PathPoints.h"

namespace {

// Unsigned angle in degrees between two directions; 0 when either is zero.
float unsignedAngle(eng::Vec2 a, eng::Vec2 b) {
    // One root over both squared lengths gives the product of the lengths, so neither vector needs
    // to be normalised first.
    float d = std::sqrt(a.sqrLength() * b.sqrLength());
    if (d < 1e-15f) return 0;
    // Rounding can push the cosine slightly past 1, for which acos returns NaN.
    float c = std::clamp(eng::Vec2::dot(a, b) / d, -1.0f, 1.0f);
    return std::acos(c) * eng::kRad2Deg;
}

// Normalised linear blend of two rotations about z (the shorter way round), as an angle.
float blendRotation(float fromDeg, float toDeg, float t) {
    // A turn about z is held as the cosine and sine of half its angle, the two quaternion parts
    // that are not zero.
    float ha = fromDeg * 0.5f * eng::kDeg2Rad, hb = toDeg * 0.5f * eng::kDeg2Rad;
    float aw = std::cos(ha), az = std::sin(ha);
    float bw = std::cos(hb), bz = std::sin(hb);
    // Both signs stand for the same rotation; a negative product means the long way round, so one
    // is flipped. From 170 to -170 degrees the halfway blend is then 180, not 0.
    if (aw * bw + az * bz < 0) {
        bw = -bw;
        bz = -bz;
    }
    float w = aw + (bw - aw) * t, z = az + (bz - az) * t;
    // atan2 depends only on the ratio of the two parts, so the blend needs no scaling back to unit
    // length.
    return 2.0f * std::atan2(z, w) * eng::kRad2Deg;
}

constexpr float kShakeTime = 0.35f;
constexpr float kShakeAmplitude = 0.22f;  // world units
constexpr float kFlashTime = 0.22f;

}  // namespace

void TargetWalker::awake() {
    eng::world().clock().targetFrameRate = 60;
    thisCar = &transform();
}

void TargetWalker::start() {
    physicBody = gameObject().getComponent<eng::Rigidbody2D>();
    if (Character) {
        makeSkidMarkPool();
        makePaymentPopUps();
        // Room for the samples up front, so that later pieces refill the list without allocating
        // as long as they fit in it.
        m_list.reserve(kPathRoom);
        turnOfflight();
        TakeNextRoad();
    } else {
        // Without this the first step would count the way from the initial previousPosition to the
        // car as distance travelled. For the player TakeNextRoad does the same.
        previousPosition = carPosition();
        if (m_pathController) loadSamples();
    }
}

// Falls back to the component's own transform for a call made before awake has cached thisCar.
eng::Vec3 TargetWalker::carPosition() const {
    return thisCar ? thisCar->position() : transform().position();
}

// The single way moveAlongPath changes the position, so cars with and without a rigid body share
// the same path code.
void TargetWalker::requestMove(eng::Vec2 p) {
    if (physicBody)
        physicBody->movePosition(p);
    else
        transform().setPosition(p);
}

// --- Lights ---

void TargetWalker::turnONlight() {
    // After the finish the brake lights stay as they are, while turnOfflight still works.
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
    // At most the first two children are raised, and a lamp with fewer children, or children
    // without a renderer, is accepted.
    for (size_t i = 0; i < 2 && i < carLight->childCount(); ++i)
        if (auto* r = carLight->child(i)->getComponent<eng::Renderer>()) r->sortingOrder = 10;
}

// --- Driving ---

void TargetWalker::fixedUpdate() {
    const float dt = eng::world().clock().deltaTime;
    // The speed is set again each step, so a change to EnemyCarSpeed takes effect on the next one.
    if (!Character) {
        m_speed = EnemyCarSpeed;
        moveAlongPath(dt);
        return;
    }

    if (waitingAtStart) {
        // Returning here, before any speed or movement code, is what holds the car at the line.
        if (GameStateManager::Instance()->eGameSate != GAMEING) return;
        // Play has begun: the car stands at the line until the screen is held.
        waitingAtStart = false;
        // Does the work that onTriggerEnter put off when the car reached the line too early.
        passStartLine();
    }

    // Shown once, after the first 3 units driven; the flag is set even if there is no HUD to show
    // it.
    if (!DontShowLocation && m_running && DistanceTraveled >= 3) {
        DontShowLocation = true;
        if (LevelHud::Current) LevelHud::Current->showPickUpPanel(0);
    }

    if (GameSounds::Current) {
        // The engine sounds as if speeding up only while the hold really drives the car: not at
        // creeping speed, at a stop, or once the run is over.
        if (TouchDetected && !stopAction && !pickUpAction && m_speed > m_MinSpeed && !GameOver &&
            !LevelComplete)
            GameSounds::Current->OnCarSpeedUp();
        else
            GameSounds::Current->OnCarSpeedDown();
    }

    if (LevelComplete) {
        // After the finish the car rolls on without input, at 3 or at its own speed if that is
        // lower.
        if (m_speed >= 3) m_speed = 3;
    } else if (TouchDetected && !stopAction) {
        // Holding before play begins (city panel up) neither moves the car nor counts distance.
        if (GameStateManager::Instance()->eGameSate != GAMEING) return;
        turnOfflight();
        m_speed = speedLaw().next(m_speed, true, dt);
        // Picking up speed ends a braking, so its marks are left on the road and the next braking
        // may lay new ones.
        DetachSkidMarks();
        skidSpwned = false;
        // During a pick-up the flag is kept, so that PickUpActivity does not lay a second pair on
        // the same approach.
        if (!pickUpAction) skidForPickUp = false;
    } else if (m_speed != 0) {
        turnONlight();
        // With CarSpeedLaw's default figures, one step of 0.02 s from speed 10 sheds 0.02 * (2 *
        // 10 + 20) = 0.8.
        m_speed = speedLaw().next(m_speed, false, dt);
        // skidSpwned limits a braking to one pair, and below speed 5 none is started.
        if (!skidSpwned && m_speed >= 5) SpawnSkidMarks();
        if (m_speed <= m_MinSpeed) {
            DetachSkidMarks();
            skidSpwned = false;
        }
    }
    moveAlongPath(dt);
}

// Advances m_time, the share of the current leg already done, and places the car between the leg's
// start and its target sample. A step that completes a leg sets up the next one instead of
// carrying the surplus over, which is the behaviour RoadTrack::Step plays forward, so a change
// here has to be made there as well.
void TargetWalker::moveAlongPath(float dt) {
    eng::Vec3 pos = carPosition();
    // Measured between the positions found at two successive steps, so it counts what the car
    // really moved, not what was asked for.
    DistanceTraveled += eng::Vec2::distance(pos.xy(), previousPosition.xy());
    previousPosition = pos;
    if (!m_running || m_list.empty()) return;

    // A leg of no length is already done; dividing by it would poison the position.
    if (m_currentDistance > 1e-6f)
        m_time = eng::clamp01(m_time + dt * m_speed / m_currentDistance);
    else
        m_time = 1;

    FollowPath* path = m_pathController.get();
    // The exact comparison is sound, since clamping yields exactly 1 and the branch above assigns
    // it.
    if (m_time == 1) {
        m_time = 0;
        // The next leg begins where the car stands, usually a little short of the sample, so there
        // is no jump forward to it.
        m_lastStartPoint = pos;
        m_lastStartRotation = transform().rotation();
        const int32_t segments = path ? path->segmentsForCurve : 0;
        // Every segments-th sample lies on a control point of the path: with 10 segments, sample
        // 20 is node 2. Samples in between keep the last node.
        if (segments > 0 && m_currentNode % segments == 0)
            actualRealNode = m_currentNode / segments;
        const int32_t last = static_cast<int32_t>(m_list.size()) - 1;
        // On a closed path the last sample is the first node again.
        if (path && m_currentNode == last && path->loop()) actualRealNode = 0;
        // tmpRealNode remembers the node last announced, so listeners hear of a node once when it
        // changes and not at each sample. Nodes out of range or already gone are skipped.
        if (path && actualRealNode != tmpRealNode && actualRealNode >= 0 &&
            actualRealNode < static_cast<int32_t>(path->points.size()) &&
            path->points[static_cast<size_t>(actualRealNode)]) {
            eng::GameObject* node = path->points[static_cast<size_t>(actualRealNode)].get();
            for (auto& fn : OnChangeNode)
                if (fn) fn(actualRealNode, node);
            tmpRealNode = actualRealNode;
            // Within a piece the request at the end of this method follows in the same step and
            // puts the car back on the leg's start. At the piece's end the early return leaves
            // this one standing, and the car lands on the joint.
            requestMove(node->transform().position().xy());
        }
        ++m_currentNode;
        if (m_currentNode > last) {
            if (Character)
                TakeNextRoad();
            else
                m_running = false;
            // The old target and last no longer apply: m_list holds another piece, or the car has
            // stopped with m_currentNode past the end.
            return;
        }
        // Remeasuring each leg keeps the speed in world units. Without the flag the earlier length
        // stays, and a longer leg is covered in the same time as a short one.
        if (m_constantGlobalSpeed)
            m_currentDistance = eng::Vec2::distance(
                m_lastStartPoint.xy(), m_list[static_cast<size_t>(m_currentNode)].xy());
    }

    const eng::Vec3 target = m_list[static_cast<size_t>(m_currentNode)];
    if (!m_keepRotation) {
        // Zero degrees faces up the y axis and angles grow anticlockwise, so a target to the right
        // needs a negative angle: straight right is 90, turned into -90.
        eng::Vec2 d = (target.xy() - pos.xy()).normalized();
        float a = unsignedAngle(d, eng::Vec2{0, 1});
        if (pos.x < target.x) a = -a;
        // Blending from the rotation at the leg's start by the leg's own progress spreads the turn
        // over the whole leg.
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
        // The road has run out: the car stops being moved, and m_list keeps the last piece's
        // samples.
        if (nextRoad >= RoadCount()) {
            m_running = false;
            return;
        }
        previousPosition = carPosition();
        eng::GameObject* piece = Roads->child(static_cast<size_t>(nextRoad));
        auto* points = piece->getComponent<PathPoints>();
        // Replaced before the previous piece's path is destroyed below, so that m_pathController
        // does not point at a path that is going away.
        m_pathController = points ? points->m_pathController.get() : nullptr;
        // A piece's path is given up as soon as the next piece is taken, so the road can be driven
        // in one direction only.
        if (nextRoad > 0) {
            eng::GameObject* before = Roads->child(static_cast<size_t>(nextRoad - 1));
            if (auto* pp = before->getComponent<PathPoints>()) pp->DestroyTheFollowPath();
        }
        // Counted up before returning, so while driving nextRoad is one past the current piece;
        // RoadTrack::FromCar relies on that.
        ++nextRoad;
        m_list.clear();
        if (m_pathController) {
            loadSamples();
            if (!m_list.empty()) return;
        }
    }
}

void TargetWalker::loadSamples() {
    // Into the list the pieces before used: a new road piece makes nothing on the heap.
    m_pathController->GetBerzierPoints(m_pathController->segmentsForCurve, m_list);
    m_time = 0;
    eng::Vec3 pos = carPosition();
    m_lastStartPoint = pos;
    m_lastStartRotation = transform().rotation();
    // The first leg runs from the car itself to the first sample. An empty list has no first
    // sample, and the length 1 stands in to keep later divisions valid.
    m_currentDistance = m_list.empty() ? 1 : eng::Vec2::distance(pos.xy(), m_list[0].xy());
    m_currentNode = 0;
}

// --- Skid marks ---

void TargetWalker::makeSkidMarkPool() {
    // A copy of a car made before it starts has its own pool, not the original's.
    skidMarkPool_.clear();
    nextSkidMark_ = 0;
    if (!SkidMark) return;
    eng::World& w = gameObject().world();
    skidMarkPool_.reserve(2 * kSkidMarkPairs);
    // A braking makes its pair the car's children.
    gameObject().reserveChildren(gameObject().childCount() + 2 * kSkidMarkPairs);
    {
        // Switched on once, which makes each trail's ring of points, then off.
        eng::World::ConstructionScope scope(w);
        for (int i = 0; i < 2 * kSkidMarkPairs; ++i) {
            // Off, on the road rather than on the car, until a braking takes it.
            eng::GameObject* mark = w.instantiate(*SkidMark);
            // A pooled mark has to outlive its trail, otherwise the pool would lose it after one
            // braking.
            if (auto* trail = mark->getComponent<eng::TrailRenderer>()) trail->autodestruct = false;
            skidMarkPool_.emplace_back(mark);
        }
    }
    for (const eng::Ref<eng::GameObject>& mark : skidMarkPool_) mark->setActive(false);
}

// Goes round the pool in order, so the mark used longest ago comes back first, even if it still
// shows. In a pool of six, the fourth braking takes marks 0 and 1 again. Null when a full lap
// finds none.
eng::GameObject* TargetWalker::takeSkidMark() {
    for (size_t tried = 0; tried < skidMarkPool_.size(); ++tried) {
        eng::GameObject* mark = skidMarkPool_[nextSkidMark_].get();
        nextSkidMark_ = (nextSkidMark_ + 1) % skidMarkPool_.size();
        if (mark) return mark;  // one destroyed with the scene's teardown is passed over
    }
    return nullptr;
}

void TargetWalker::SpawnSkidMarks() {
    if (!skidMarkPool_.empty()) {
        auto lay = [&](eng::Vec3 local) -> eng::GameObject* {
            eng::GameObject* mark = takeSkidMark();
            if (!mark) return nullptr;
            mark->setParent(&gameObject(), false);
            mark->transform().setLocalPosition(local);
            mark->transform().setLocalRotation(0);
            // Placed and coloured before it lays its first point, so that point is at the wheel.
            if (auto* trail = mark->getComponent<eng::TrailRenderer>()) {
                // Read at each braking, so a colour set by CarChanger shows from the next pair on.
                trail->colorGradient = SkidMarkColor;
                trail->restart();
            }
            mark->setActive(true);
            return mark;
        };
        // One mark behind each rear wheel, in the car's own coordinates: 0.3 to either side and
        // 0.9 back.
        leftSkidMark = lay({-0.3f, -0.9f, 0});
        RightSkidMark = lay({0.3f, -0.9f, 0});
    }
    // Set even when the pool gave nothing, so that fixedUpdate does not try again on each step of
    // the braking.
    skidSpwned = true;
}

// Leaves the marks on the road and forgets them here; the pool still holds them. With no marks
// attached it does nothing, so callers need not check first.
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

// --- Marker lines ---

void TargetWalker::onTriggerEnter(const eng::TriggerContact& c) {
    // Traffic cars cross the same lines without effect.
    if (!Character) return;
    const std::string_view tag = c.tag;
    if (tag == "StreeLight") {
        if (GameStateManager::Instance()->streetLightState != StreetLightState::Red) return;
        // The trigger belongs to a child of the light, and the record wants the light itself,
        // hence the parent.
        eng::GameObject* owner = c.gameObject ? c.gameObject->parent() : nullptr;
        // Reported before Dead, so the hazard is on record by the time Dead tells the HUD that the
        // game has ended.
        if (CrashCauses* record = CrashCauses::Current.get(); record && owner)
            record->carHit(CrashCauses::Hazard::RedLight, *owner);
        addStored(StoreKey::StreeLightCount, 1);
        Dead(carPosition());
    } else if (tag == "Pedestrian") {
        eng::GameObject* owner = c.gameObject ? c.gameObject->parent() : nullptr;
        if (CrashCauses* record = CrashCauses::Current.get(); record && owner)
            record->carHit(CrashCauses::Hazard::Pedestrian, *owner);
        Dead(carPosition());
    } else if (tag == "Finish") {
        onFinish();
    } else if (tag == "Start") {
        // Kept because passStartLine may run later from fixedUpdate, when this contact is gone.
        startLine_ = c.other;
        // A level that has not begun cannot be lost: the crawling car stops at the line, short
        // of the first crossing, and waits there for the start.
        if (GameStateManager::Instance()->eGameSate == IDLE && !GameOver && !LevelComplete) {
            waitingAtStart = true;
            m_speed = 0;
            return;
        }
        passStartLine();
    } else if (tag == "PickUp" || tag == "Drop") {
        if (!GameOver) onMarkerLine(c, tag == "Drop");
    } else if (tag == "Stop") {
        if (!GameOver) onStopLine(c);
    }
}

void TargetWalker::passStartLine() {
    // Switching the line off makes the start a one-time event.
    if (startLine_) startLine_->setEnabled(false);
    if (Cam::Instance) Cam::Instance->StartFollowCamera();
    if (PassengerBar::Current) PassengerBar::Current->startEndControl(true);
}

// Ends a won level: state and timer first, then the stored progress, then camera, music and HUD.
// The car keeps rolling, as fixedUpdate goes on moving it while LevelComplete is set.
void TargetWalker::onFinish() {
    GameStateManager::Instance()->SetGameState(END);
    TimerManager& timer = TimerManager::Get();
    timer.IncreaseTime();
    timer.GameTime();
    GameSounds::Play("Finish", 0.5f);

    eng::Store& store = eng::store();
    if (eng::GameObject* last = eng::world().findWithTag("LastDestination"))
        if (auto* ldc = last->getComponent<LastDestinationControl>();
            ldc && ldc->FinalorNormal == 0) {
            // The sum is made in 64 bits, so a stored value at the int32 limit cannot overflow.
            const int32_t next =
                eng::Store::saturate(int64_t{store.getInt(StoreKey::NormalLocationCount)} + 1);
            const auto count = static_cast<int32_t>(ldc->NormalMonumentSprite.size());
            // Steps through the monument sprites and wraps round: with 4 of them a stored 3
            // becomes 4, which is out of range, and so 0.
            store.setInt(StoreKey::NormalLocationCount, next < count ? next : 0);
        }

    if (PassengerBar::Current) PassengerBar::Current->startEndControl(false);
    // The camera stays behind while the car drives out of the picture.
    if (Cam::Instance) Cam::Instance->followCamera = false;
    // The flag is raised and the music call made once, even if the finish is crossed again.
    if (!LevelComplete) {
        LevelComplete = true;
        if (GameSounds::Current) GameSounds::Current->BGMusicActivity();
    }
    LevelHud* hud = LevelHud::Current.get();
    if (hud) hud->GameEnd();
    // The first city alternates between its two final monuments.
    if (hud && hud->cityInfoIndex == 0)
        store.setInt(StoreKey::NewYorkShown, store.getInt(StoreKey::NewYorkShown) != 1 ? 1 : 0);
}

void TargetWalker::onMarkerLine(const eng::TriggerContact& c, bool drop) {
    // Set for a drop-off as well as a pick-up: it marks the approach to a stop of either kind.
    pickUpAction = true;
    if (c.other) c.other->setEnabled(false);
    eng::Store& store = eng::store();
    // The stored flag is written as the guide is shown, so it appears for the first pick-up only.
    if (!drop && store.getInt(StoreKey::Guide2) == 0) {
        store.setInt(StoreKey::Guide2, 1);
        if (LevelHud::Current) LevelHud::Current->ShowGuide(2);
    }
    if (drop && store.getInt(StoreKey::Guide3) == 0) store.setInt(StoreKey::Guide3, 1);
    if (drop) {
        // Remembered until the stop line, where it chooses the sound and tells StopActivity which
        // way the rider walks.
        dropAction = true;
        const int32_t level = store.getInt(StoreKey::CurrentLevel);
        const std::string_view counter =
            VehicleKind::DropOffCounter(GameDataManager::Instance()->LevelRow(level).car);
        // An empty counter name means this vehicle kind keeps no tally.
        if (!counter.empty()) addStored(counter, 1);
    } else if (GenerateRoad* road = Roads ? Roads->getComponent<GenerateRoad>() : nullptr) {
        // Pick-up line k (k passengers paid so far) starts segment k + 1 and stops k - 1.
        road->SpawnCarForSegment(MenDropped + 1);
        if (menPicked >= 1) road->StopSpawnCarForSegment(MenDropped - 1);
    }
    PickUpActivity();
}

void TargetWalker::onStopLine(const eng::TriggerContact& c) {
    if (dropAction)
        GameSounds::Play("DropOff", 0.25f);
    else
        GameSounds::Play("PickUp", 0.5f);
    // From here holding the screen no longer drives the car, until the flag is cleared.
    stopAction = true;
    if (c.other) c.other->setEnabled(false);
    StopActivity();
}

void TargetWalker::PickUpActivity() {
    turnONlight();
    // Either flag means this approach already has its marks; skidForPickUp still says so after the
    // marks have been detached.
    if (skidSpwned || skidForPickUp) return;
    SpawnSkidMarks();
    skidSpwned = true;
    skidForPickUp = true;
}

void TargetWalker::StopActivity() {
    turnONlight();
    // Exactly zero matters: CarSpeedLaw leaves a standing car at 0, while any other speed below
    // the minimum would be lifted to creeping speed.
    m_speed = 0;
    DetachSkidMarks();
    skidSpwned = false;
    Rider* m = currentMan();
    if (!m) return;
    // dropAction alone is not enough, because the rider must be on board to get off. One who is
    // not on board starts the walk to the car instead.
    if (dropAction && m->PickedByCar) {
        m->walkTowardsDropPoint();
        dropAction = false;
    } else if (!m->PickedByCar) {
        m->walk();
    }
}

// Null when the index is out of range or the rider no longer exists, so callers must check.
Rider* TargetWalker::currentMan() const {
    if (currentManIndex < 0 || currentManIndex >= static_cast<int32_t>(MenToPickUpList.size()))
        return nullptr;
    return MenToPickUpList[static_cast<size_t>(currentManIndex)].get();
}

// --- Payment ---

void TargetWalker::makePaymentPopUps() {
    eng::World& w = gameObject().world();
    if (MoneyParticle) {
        moneyParticles_.Fill(w, *MoneyParticle, kPaymentPopUps);
        // Copies kept in the pool must switch themselves off at the end of the effect; the default
        // would destroy them.
        for (const eng::Ref<eng::GameObject>& fx : moneyParticles_.Copies())
            if (auto* d = fx->getComponent<DestroyAfterTime>()) d->switchOffOnly = true;
    }
    if (CashText) {
        cashTexts_.Fill(w, *CashText, kPaymentPopUps);
        // Fares are made of these: measured once now, every "+N" is added up from its glyphs.
        if (const auto* text = CashText->getComponent<eng::TextRenderer>())
            text->measureAhead("+0123456789");
    }
}

// Plays the payment: particles at the car, a rising "+N" at the given position, and the amount
// passed to the HUD. The HUD is updated before the label is looked at, so the fare counts even
// without a CashText template.
void TargetWalker::GiveMoney(eng::Vec3 position, int32_t cash) {
    GameSounds::Play("Money", 0.25f);
    if (eng::GameObject* fx = MoneyParticle ? moneyParticles_.Take() : nullptr) {
        // One made in play (every copy out) is switched off at its end like the others.
        if (auto* d = fx->getComponent<DestroyAfterTime>()) d->switchOffOnly = true;
        fx->transform().setPosition(carPosition());
        fx->transform().setRotation(0);
        fx->setActive(true);
    }
    if (LevelHud::Current) LevelHud::Current->updateCashAmount(cash);
    if (!CashText) return;

    eng::GameObject* label = cashTexts_.Take();
    if (!label) return;
    // As the template has it: a kept copy comes back shrunk to nothing and faded out.
    label->transform().setPosition(position);
    label->transform().setRotation(0);
    label->transform().setLocalScale(CashText->transform().localScale());
    auto* text = label->getComponent<eng::TextRenderer>();
    if (text) {
        if (const auto* shown = CashText->getComponent<eng::TextRenderer>())
            text->color = shown->color;
        // The longest int32 text, a plus sign and -2147483648, takes 13 characters with its
        // terminator.
        char digits[16];
        std::snprintf(digits, sizeof digits, "+%d", static_cast<int>(cash));
        text->setText(digits);
    }
    label->setActive(true);
    eng::tweenMove(label, position.xy() + eng::Vec2{0, 2}, 0.5f);
    // Weak handles for the callbacks below, since the label can be destroyed while its tweens are
    // still waiting.
    eng::Ref<eng::GameObject> ref(label);
    eng::Ref<eng::TextRenderer> textRef(text);
    eng::tweenScale(label, eng::Vec2{1, 1}, 0.5f).onComplete([ref, textRef] {
        if (!ref) return;
        // Growing takes 0.5 s, then comes a wait of 1 s and a fade of 0.25 s, so the label is back
        // in the pool about 1.75 s after it appeared.
        eng::tweenScale(ref.get(), eng::Vec2{0, 0}, 1).delay(1);
        if (!textRef) return;
        eng::TextRenderer* t = textRef.get();
        eng::tweenAlpha(
            t, [t] { return t->color; }, [t](eng::Color col) { t->color = col; }, 0, 0.25f)
            .delay(1)
            .onComplete([ref] {
                if (ref) ref->setActive(false);  // back to the pool
            });
    });
}

// --- Crash ---

void TargetWalker::onCollisionEnter(const eng::CollisionContact& c) {
    // During ContinueState a hit does no harm, and after GameOver a second contact from the same
    // pile-up is not counted again.
    if (!Character || !c.compareTag("EnemyCar") || ContinueState || GameOver) return;
    addStored(StoreKey::DestroyCarCount, 1);
    Dead(eng::Vec3{c.point.x, c.point.y, 0});
}

void TargetWalker::Dead(eng::Vec3 position) {
    // A crash ends the run of levels passed in a row.
    eng::store().setInt(StoreKey::ContinuousPassCount, 0);
    TimerManager& timer = TimerManager::Get();
    timer.IncreaseTime();
    timer.GameTime();
    GameOver = true;
    LevelHud* hud = LevelHud::Current.get();
    if (hud) hud->HidePickUpPanel(0);
    if (lastLocationPopUp) lastLocationPopUp->setActive(false);
    // m_running is cleared further down, so the crash effects play for a car that was still under
    // way and are not repeated for one already stopped.
    if (m_running) {
        GameSounds::Play("CarCrash", 0.5f);
        eng::World& w = gameObject().world();
        eng::GameObject* mark = w.create("CollisionCircle");
        auto* markSprite = mark->addComponent<eng::SpriteRenderer>(collisoinSprite);
        markSprite->sortingOrder = 7;
        mark->transform().setPosition(position);
        mark->transform().setLocalScale(0.0f);
        eng::tweenScale(mark, eng::Vec2{1, 1}, 0.75f);
        eng::tweenAlpha(markSprite, &markSprite->color, 0, 0.75f);

        eng::GameObject* emoji = w.create("emoji");
        auto* face = emoji->addComponent<eng::SpriteRenderer>();
        if (!eMojiSprites.empty())
            face->sprite = eMojiSprites[static_cast<size_t>(
                eng::rand(0, static_cast<int>(eMojiSprites.size())))];
        face->sortingOrder = 8;
        emoji->transform().setPosition(position + eng::Vec3{1, 1, 0});
        emoji->transform().setLocalScale(0.0f);
        eng::tweenScale(emoji, eng::Vec2{1, 1}, 1);
        // The face stays fully visible for 2 s, then takes another 2 s to fade.
        eng::tweenAlpha(face, &face->color, 0, 2).delay(2);
        crashEffects(position);
    }
    if (hud) hud->GameEnd();
    m_running = false;
    // Stops the follow but not the shake, which Cam applies about wherever the camera stands.
    if (Cam::Instance) Cam::Instance->followCamera = false;
    if (GameSounds::Current) GameSounds::Current->BGMusicActivity();
}

// The hit felt as well as seen: the camera shakes, the spot flashes white, debris flies.
void TargetWalker::crashEffects(eng::Vec3 position) {
    eng::World& w = gameObject().world();
    if (Cam::Instance) Cam::Instance->Shake(kShakeTime, kShakeAmplitude);
    // Debris and flash are each optional and are made as fresh copies at the point of the hit.
    if (CrashDebris) w.instantiate(*CrashDebris, position, 0)->setActive(true);
    if (!CrashFlash) return;
    eng::GameObject* flash = w.instantiate(*CrashFlash, position, 0);
    flash->setActive(true);
    if (auto* sr = flash->getComponent<eng::SpriteRenderer>()) {
        // The handle is checked because the flash may already be gone when the fade ends;
        // otherwise the copy is destroyed here.
        eng::tweenAlpha(sr, &sr->color, 0, kFlashTime).onComplete([f = eng::Ref(flash)] {
            if (f) f->world().destroy(f.get());
        });
        eng::tweenScale(flash, eng::Vec2{1.6f, 1.6f}, kFlashTime);
    }
}

void TargetWalker::addStored(std::string_view key, int32_t amount) {
    eng::store().addInt(key, amount);
}
