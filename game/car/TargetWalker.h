#pragma once
// The player's car (and, with Character off, a plain path walker): turns the touch state into a
// speed each physics step and drives along the sampled paths of the road pieces in order; reacts
// to the marker lines (pick-up, drop-off, stop, start, finish) and to the crash contacts.
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/Gradient.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "game/car/CarSpeedLaw.h"
#include "game/level/RoadDriver.h"
#include "game/util/ObjectPool.h"

namespace eng {
class BoxCollider2D;
class Rigidbody2D;
class Transform;
}  // namespace eng
class FollowPath;
class Rider;

class TargetWalker : public eng::Cloneable<TargetWalker, RoadDriver> {
  public:
    // --- Driving ---
    float m_speed = 5;
    float m_MaxSpeed = 20;
    float m_MinSpeed = 2;
    float accelarateRate = 10;
    float decclerateRate = 2;
    // The speed law these four values give (the autopilot plays ahead by the same one).
    CarSpeedLaw speedLaw() const {
        return {m_MaxSpeed, m_MinSpeed, accelarateRate, decclerateRate};
    }
    float EnemyCarSpeed = 5;
    bool Character = false;
    bool m_running = false;
    bool m_keepRotation = false;
    bool m_constantGlobalSpeed = true;
    bool TouchDetected = false;
    bool stopAction = false;
    bool pickUpAction = false;
    // The car reached the start line before the level began and stands there until play starts.
    bool waitingAtStart = false;

    // Container whose children are the road pieces in driving order.
    eng::Ref<eng::GameObject> Roads;
    eng::Ref<FollowPath> m_pathController;
    std::vector<eng::Vec3> m_list;
    static constexpr size_t kPathRoom = 512;  // samples a road piece's path has room for
    int32_t m_currentNode = 0;
    eng::Vec3 m_lastStartPoint;
    float m_lastStartRotation = 0;
    float m_currentDistance = 1;
    float m_time = 0;
    int32_t actualRealNode = 0;
    int32_t tmpRealNode = 0;
    // Raised with the node index and the node's object when a new path node is reached.
    std::vector<std::function<void(int32_t, eng::GameObject*)>> OnChangeNode;

    float DistanceTraveled = 0;
    eng::Vec3 previousPosition;
    bool DontShowLocation = false;

    eng::Ref<eng::Rigidbody2D> physicBody;
    eng::Transform* thisCar = nullptr;  // cached at creation

    // Brake lights: body sprite with lights on/off, and the glow under the car.
    eng::Ref<eng::SpriteRenderer> SR;
    eng::Sprite LightOnSprite;
    eng::Sprite LightOffSprite;
    eng::Ref<eng::GameObject> CarLightShadow;
    // The shadow under the body (its sprite changes with the car look).
    eng::Ref<eng::SpriteRenderer> CarShadow;

    // Skid marks: the trail template, its colour, and the pair attached right now. The marks are
    // made when the car starts (kSkidMarkPairs pairs, switched off); each braking takes the
    // oldest pair, wherever it lies, and starts it afresh at the wheels.
    static constexpr int kSkidMarkPairs = 8;
    eng::Ref<eng::GameObject> SkidMark;
    eng::Gradient SkidMarkColor;
    eng::Ref<eng::GameObject> leftSkidMark;
    eng::Ref<eng::GameObject> RightSkidMark;
    bool skidSpwned = false;
    bool skidForPickUp = false;

    // --- Pick-up and drop-off ---
    std::vector<eng::Ref<Rider>> MenToPickUpList;
    int32_t currentManIndex = 0;
    int32_t menPicked = 0;
    int32_t MenDropped = 0;
    bool dropAction = false;
    eng::Ref<eng::GameObject> MoneyParticle;  // template
    eng::Ref<eng::GameObject> CashText;       // template with a TextRenderer
    // Copies of both made when the car starts: one pop-up lasts two seconds at most, and no
    // two drop-offs come that close, so two of each always suffice.
    static constexpr size_t kPaymentPopUps = 2;

    // --- Crash ---
    bool ContinueState = false;
    eng::Sprite collisoinSprite;
    std::vector<eng::Sprite> eMojiSprites;
    eng::Ref<eng::GameObject> lastLocationPopUp;
    eng::Ref<eng::ParticleSystem> CarSmoke;
    // Made at the crash point: a burst of debris and a short white flash (templates).
    eng::Ref<eng::GameObject> CrashDebris;
    eng::Ref<eng::GameObject> CrashFlash;

    // --- Headlights ---
    eng::Ref<eng::GameObject> carLight;

    void Run() { m_running = true; }
    void Stop() { m_running = false; }
    void turnONlight();
    void turnOfflight();
    void SetCarLight(bool active);

    void PickUpActivity();
    void StopActivity();
    void GiveMoney(eng::Vec3 position, int32_t cash);
    void Dead(eng::Vec3 position);

    // Road pieces under Roads (the result panel compares nextRoad with it).
    int32_t RoadCount() const;
    // Takes the next road piece's path (the hand-over).
    void TakeNextRoad();
    void SpawnSkidMarks();
    void DetachSkidMarks();

    void awake() override;
    void start() override;
    void fixedUpdate() override;
    void onTriggerEnter(const eng::TriggerContact& c) override;
    void onCollisionEnter(const eng::CollisionContact& c) override;

  private:
    std::vector<eng::Ref<eng::GameObject>> skidMarkPool_;
    size_t nextSkidMark_ = 0;
    ObjectPool moneyParticles_, cashTexts_;

    void moveAlongPath(float dt);
    void requestMove(eng::Vec2 p);
    eng::Vec3 carPosition() const;
    void loadSamples();
    void onFinish();
    void makeSkidMarkPool();
    void makePaymentPopUps();
    eng::GameObject* takeSkidMark();
    void passStartLine();
    void crashEffects(eng::Vec3 position);
    void onMarkerLine(const eng::TriggerContact& c, bool drop);
    void onStopLine(const eng::TriggerContact& c);
    Rider* currentMan() const;
    eng::Ref<eng::BoxCollider2D> startLine_;
    static void addStored(std::string_view key, int32_t amount);
};
