#include "game/traffic/CarSpawner.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/store/Store.h"
#include "engine/time/Scheduler.h"
#include "game/car/TargetWalker.h"
#include "game/control/GameStateManager.h"
#include "game/data/StoreKey.h"
#include "game/level/FollowPath.h"
#include "game/level/GenerateRoad.h"
#include "game/traffic/CrossingControl.h"
#include "game/traffic/EnemyCarControl.h"
#include "game/traffic/EnemyCarFollowScript.h"
#include "game/traffic/LevelControl.h"

namespace {

constexpr float kDefaultRateMin = 1.6f;
constexpr float kDefaultRateMax = 2.6f;
constexpr float kFastestRateMin = 1.1f;
constexpr float kFastestRateMax = 2.1f;
constexpr int kNightLightOrder = 11;
constexpr int kFlyOverOrder = 12;
constexpr int kFlyOverRoofOrder = 11;
constexpr float kFlyOverScale = 1.1f;
constexpr float kQueueRoom = 2.5f;       // a standing car this close to the spawner leaves no room
constexpr float kPathSlack = 2;          // seconds a path's car may lose on it (turns, queues)
constexpr size_t kRenderersPerCar = 32;  // body, roof, lamps, hint: a car has about ten

void setOrder(eng::GameObject* o, int order) {
    if (!o) return;
    if (auto* r = o->getComponent<eng::Renderer>()) r->sortingOrder = order;
}

}  // namespace

void CarSpawner::awake() {
    if (!fixedSpwanRate) {
        spawnRateMin = kDefaultRateMin;
        SpawnRateMax = kDefaultRateMax;
    }
    const int32_t L = eng::Store::current().getInt(StoreKey::CurrentLevel);
    // The rotation grows by one model every five levels; the truck is never one of them.
    int32_t n = L / 5 + 9;
    n = std::min<int32_t>(n, static_cast<int32_t>(EnemmyCars.size()) - 1);
    n = std::max<int32_t>(n, 0);
    CarsToSpawn.assign(EnemmyCars.begin(), EnemmyCars.begin() + n);
    if (spawnTruck && !EnemmyCars.empty()) CarsToSpawn.push_back(EnemmyCars.back());
    spawnRange = static_cast<int32_t>(CarsToSpawn.size());
    for (int32_t i = 0; i < spawnRange; ++i)
        std::swap(CarsToSpawn[i], CarsToSpawn[eng::rand(i, spawnRange)]);
    if (L > 10 && !fixedSpwanRate) {
        const float shrink = 0.01f * static_cast<float>(L - 10);
        spawnRateMin = std::max(spawnRateMin - shrink, kFastestRateMin);
        SpawnRateMax = std::max(SpawnRateMax - shrink, kFastestRateMax);
    }
}

void CarSpawner::start() {
    eng::startRoutine(this, SetNightLights());
    eng::startRoutine(this, FillPoolSoon());
}

eng::Routine CarSpawner::FillPoolSoon() {
    // Spread by place, the same every time the level is built.
    const eng::Vec2 at = transform().position().xy();
    const int spread = static_cast<int>(std::fabs(at.x) * 7 + std::fabs(at.y) * 13) % kFillFrames;
    co_await eng::WaitFrames{1 + spread};
    FillPool();
}

eng::Routine CarSpawner::SetNightLights() {
    co_await eng::WaitSeconds{0.2f};
    const bool night = GameStateManager::Instance()->nightLight;
    for (auto& tpl : EnemmyCars) {
        if (!tpl) continue;
        eng::GameObject* light = tpl->findChild("CarLight");
        if (!light) continue;
        light->setActive(night);
        for (size_t i = 0; i < 2 && i < light->childCount(); ++i)
            setOrder(light->child(i), kNightLightOrder);
    }
}

void CarSpawner::FillPool() {
    if (!pool_.empty() || spawnRange <= 0 || !EnemyCarsContainer) return;
    eng::World& world = gameObject().world();
    const bool path = pathExists();
    poolPerModel_ = 1;
    if (path) {
        // A model comes round again every spawnRange - 1 releases (entry 0 only starts the
        // rotation); as many of it as can be on the path at once, and one more.
        const std::vector<eng::Vec3> points =
            m_pathController->GetBerzierPoints(m_pathController->segmentsForCurve);
        float length = 0;
        for (size_t i = 1; i < points.size(); ++i)
            length += eng::Vec2::distance(points[i - 1].xy(), points[i].xy());
        const float onPath = length / kPathSpeed + kPathSlack;
        const float turn = static_cast<float>(std::max(1, spawnRange - 1)) * spawnRateMin;
        poolPerModel_ = 1 + static_cast<int32_t>(std::ceil(onPath / turn));
    }
    pool_.reserve(static_cast<size_t>(spawnRange * poolPerModel_));
    if (isUnderpass) drawn_.reserve(kRenderersPerCar);
    for (int32_t i = 0; i < spawnRange; ++i) {
        for (int32_t k = 0; k < poolPerModel_; ++k) {
            eng::GameObject* tpl = CarsToSpawn[static_cast<size_t>(i)].get();
            eng::GameObject* car = nullptr;
            // A straight street's models already out (released before the pool was filled)
            // are reused from CarsSpawned.
            if (tpl && (path || i >= currentSpawnNumber)) {
                // Nothing of it runs until it is released, as if it were made then.
                eng::World::ConstructionScope scope(world);
                car = world.instantiate(*tpl, EnemyCarsContainer.get());
                car->setActive(false);
                if (auto* control = car->getComponent<EnemyCarControl>())
                    control->returnsToPool = path;
            }
            pool_.emplace_back(car);
        }
    }
    CarsSpawned.reserve(CarsSpawned.size() + pool_.size());
}

eng::GameObject* CarSpawner::takeFromPool(int32_t index) {
    if (index < 0 || index >= spawnRange || pool_.empty()) return nullptr;
    const size_t first = static_cast<size_t>(index * poolPerModel_);
    for (size_t k = first; k < first + static_cast<size_t>(poolPerModel_); ++k) {
        eng::GameObject* car = pool_[k].get();
        if (car && !car->activeSelf()) return car;
    }
    return nullptr;
}

void CarSpawner::TakeTemplateLights(eng::GameObject& car, const eng::GameObject& tpl) {
    const eng::GameObject* from = tpl.findChild("CarLight");
    eng::GameObject* to = car.findChild("CarLight");
    if (!from || !to) return;
    to->setActive(from->activeSelf());
    for (size_t i = 0; i < 2 && i < from->childCount() && i < to->childCount(); ++i) {
        const auto* r = from->child(i)->getComponent<eng::Renderer>();
        if (r) setOrder(to->child(i), r->sortingOrder);
    }
}

bool CarSpawner::pathExists() const {
    return followPath && m_pathController;
}

bool CarSpawner::standingNear(const eng::GameObject* car) const {
    if (!car || !car->activeSelf()) return false;
    const EnemyCarControl* c = car->getComponent<EnemyCarControl>();
    if (!c || c->speed != 0) return false;
    return eng::Vec2::distance(car->transform().position().xy(), transform().position().xy()) <
           kQueueRoom;
}

void CarSpawner::SpawnCar() {
    if (spawnRange <= 0) return;
    const bool path = pathExists();
    eng::World& world = gameObject().world();

    // Traffic held up behind a wreck can queue back to the spawner: the next car waits for
    // room rather than appearing on top of the queue's last car, and a car of the pool that
    // stands in the queue is not taken from it.
    if (standingNear(previousCar.get())) {
        eng::invoke(
            this, [this] { SpawnCar(); }, spawnRateMin);
        return;
    }
    if (!path && currentSpawnNumber >= spawnRange) {
        const size_t slot = static_cast<size_t>(currentSpawnNumber % spawnRange);
        eng::GameObject* pooled = slot < CarsSpawned.size() ? CarsSpawned[slot].get() : nullptr;
        const EnemyCarControl* c = pooled ? pooled->getComponent<EnemyCarControl>() : nullptr;
        if (pooled && pooled->activeSelf() && c && c->speed == 0) {
            eng::invoke(
                this, [this] { SpawnCar(); }, spawnRateMin);
            return;
        }
    }

    eng::GameObject* car = nullptr;
    bool created = false;
    bool reused = false;  // a path's car back from the far end
    if (currentSpawnNumber < spawnRange || path) {
        const int32_t index = std::min(currentSpawnNumber, spawnRange - 1);
        if (eng::GameObject* tpl = CarsToSpawn[index].get()) {
            car = takeFromPool(index);
            reused =
                car && std::find(CarsSpawned.begin(), CarsSpawned.end(), car) != CarsSpawned.end();
            if (car)
                TakeTemplateLights(*car, *tpl);
            else
                car = world.instantiate(*tpl, EnemyCarsContainer.get());
            if (!reused) CarsSpawned.emplace_back(car);
            created = !reused;
        }
    } else {
        const size_t slot = static_cast<size_t>(currentSpawnNumber % spawnRange);
        car = slot < CarsSpawned.size() ? CarsSpawned[slot].get() : nullptr;
        if (!car) {
            // The car was destroyed (a second chance clears the crossing): make its model again.
            if (eng::GameObject* tpl = CarsToSpawn[slot].get()) {
                car = world.instantiate(*tpl, EnemyCarsContainer.get());
                if (slot < CarsSpawned.size()) CarsSpawned[slot] = car;
                created = true;
            }
        }
    }
    if (!car) {
        ++currentSpawnNumber;
        eng::invoke(
            this, [this] { SpawnCar(); }, SpawnRateMax);
        return;
    }
    EnemyCarControl* control = car->getComponent<EnemyCarControl>();
    if (created && control) control->CS = this;

    if (created && isFlyOver) {
        // Over the road: drawn above the player's car, no contacts with it, unseen by its
        // detector.
        setOrder(car, kFlyOverOrder);
        if (car->childCount() > 0) setOrder(car->child(0), kFlyOverRoofOrder);
        if (auto* box = car->getComponent<eng::BoxCollider2D>()) box->isTrigger = true;
        car->transform().setLocalScale(car->transform().localScale() * kFlyOverScale);
        car->layer = 0;
    }
    if (created && isUnderpass) {
        // Beneath the road, lamps and all; out of reach of the player's car and its detector.
        drawn_.clear();
        car->getComponentsInChildren(drawn_, true);
        for (eng::Renderer* r : drawn_) r->sortingOrder = kUnderpassOrder;
        if (auto* box = car->getComponent<eng::BoxCollider2D>()) box->isTrigger = true;
        car->layer = 0;
    }
    if (path && currentSpawnNumber >= spawnRange - 1) currentSpawnNumber = 0;

    car->transform().setPosition(transform().position());
    car->transform().setRotation(transform().rotation());

    const float s = eng::rand(MinCarSpeed, MaxCarSpeed);
    if (control && !path) control->speed = s;

    if (control && previousCar) control->SetPreviousCar(previousCar.get());
    previousCar = car;
    EnemyCar = car;

    if (path) {
        if (auto* follow = car->getComponent<EnemyCarFollowScript>()) {
            if (reused) follow->Restart();
            follow->pathController = m_pathController;
            follow->setEnabled(true);
            follow->running = true;
            follow->speed = kPathSpeed;
        }
        if (control) control->followPath = true;
    }
    car->setActive(true);

    SpawnRate = eng::rand(spawnRateMin, SpawnRateMax);
    // A slow car leaves a longer gap behind it.
    if (s < (MinCarSpeed + MaxCarSpeed) / 2)
        SpawnRate = std::min(eng::rand(spawnRateMin, SpawnRateMax) + spawnRateMin, SpawnRateMax);

    ++currentSpawnNumber;
    eng::invoke(
        this, [this] { SpawnCar(); }, SpawnRate);

    ShowTutorialHint(*car);
}

void CarSpawner::ShowTutorialHint(eng::GameObject& car) {
    eng::GameObject* hint = car.findChild("TakeCare");
    if (hint) hint->setActive(false);
    if (!hint || !CC) return;
    LevelControl* gm = LevelControl::Current.get();
    GenerateRoad* road = gm ? gm->RG.get() : nullptr;
    if (!road || road->FirstCrossings.empty() || !road->FirstCrossings[0]) return;
    const eng::GameObject& first = road->FirstCrossings[0]->gameObject();
    if (CC->gameObject().name != first.name) return;
    if (eng::Store::current().getInt(StoreKey::Guide3) != 0) return;
    const bool opposite = first.name.find("HorizontalCrossingOpposite") != std::string::npos;
    if (hint->childCount() > 1)
        hint->child(1)->transform().setLocalScale(opposite ? eng::Vec2{-1, -1} : eng::Vec2{1, 1});
    hint->setActive(true);
    for (size_t i = 0; i < 2 && i < hint->childCount(); ++i) hint->child(i)->setActive(true);
}

void CarSpawner::StopSpawning() {
    eng::cancelInvoke(this);
}

void CarSpawner::DestroyCars() {
    StopSpawning();
    eng::World& world = gameObject().world();
    for (auto& car : CarsSpawned)
        if (car) world.destroy(car.get());
    // The pool's cars not yet released go too: the crossing is cleared of every car it made.
    for (auto& car : pool_)
        if (car) world.destroy(car.get());
}
