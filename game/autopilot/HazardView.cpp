#include "game/autopilot/HazardView.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/time/Scheduler.h"
#include "game/autopilot/RoadTrack.h"
#include "game/control/GameStateManager.h"
#include "game/level/FollowPath.h"
#include "game/passengers/Pedestrian.h"
#include "game/traffic/CarSpawner.h"
#include "game/traffic/EnemyCarControl.h"
#include "game/traffic/EnemyCarFollowScript.h"
#include "game/traffic/StreetLight.h"

namespace {

constexpr float kRed = StreetLight::kRedSeconds;
constexpr float kCycle = StreetLight::kRedSeconds + StreetLight::kGreenSeconds;

bool boxOf(eng::GameObject& o, eng::BoxCollider2D* col, Box& out) {
    if (!col) return false;
    eng::Transform& t = o.transform();
    const eng::Vec2 scale = t.lossyScale();
    const float angle = t.rotation();
    const eng::Vec2 offset{col->offset.x * scale.x, col->offset.y * scale.y};
    out.c = t.position().xy() + offset.rotated(angle);
    out.half = {std::fabs(col->size.x * scale.x) * 0.5f, std::fabs(col->size.y * scale.y) * 0.5f};
    out.up = eng::Vec2{0, 1}.rotated(angle);
    return true;
}

}  // namespace

std::shared_ptr<HazardView::Route> HazardView::routeOf(CarSpawner& cs) {
    auto route = std::make_shared<Route>();
    FollowPath* path = cs.m_pathController.get();
    if (!path) return route;
    // A released car starts at the spawner and drives to each sample in turn.
    std::vector<eng::Vec2> points{cs.transform().position().xy()};
    for (const eng::Vec3& q : path->GetBerzierPoints(path->segmentsForCurve))
        points.push_back(q.xy());
    constexpr float kHalfWidth = 0.45f;  // a traffic car's half width and a little
    float along = 0;
    route->lo = route->hi = points[0];
    for (size_t i = 1; i < points.size(); ++i) {
        const eng::Vec2 a = points[i - 1], b = points[i];
        const float len = eng::Vec2::distance(a, b);
        route->lo = {std::min(route->lo.x, b.x), std::min(route->lo.y, b.y)};
        route->hi = {std::max(route->hi.x, b.x), std::max(route->hi.y, b.y)};
        if (len < 1e-4f) continue;
        route->pieces.push_back(
            Box::Facing((a + b) * 0.5f, {kHalfWidth, 0.5f * len}, (b - a) * (1.0f / len)));
        route->startsAt.push_back(along);
        along += len;
    }
    for (size_t k = 0; k < route->pieces.size(); k += Route::kRun) {
        eng::Vec2 lo{1e9f, 1e9f}, hi{-1e9f, -1e9f};
        for (size_t i = k; i < std::min(k + Route::kRun, route->pieces.size()); ++i) {
            const Box& b = route->pieces[i];
            const float r = b.radius();
            lo = {std::min(lo.x, b.c.x - r), std::min(lo.y, b.c.y - r)};
            hi = {std::max(hi.x, b.c.x + r), std::max(hi.y, b.c.y + r)};
        }
        route->runs.push_back(Box::Facing((lo + hi) * 0.5f, (hi - lo) * 0.5f, {0, 1}));
    }
    return route;
}

Box HazardView::MoverAt(const Mover& m, float t) {
    Box b = m.box;
    if (!m.path) {
        b.c = b.c + m.velocity * t;
        return b;
    }
    // Along the samples still to come, at the car's speed, but each leg takes whole physics
    // steps (what is left of a step at a sample is lost), so short legs slow it down; it stands
    // at the last sample.
    constexpr float kPhysicsStep = 0.02f;
    const std::vector<eng::Vec3>& points = *m.path;
    const float perStep = std::max(m.pathSpeed * kPhysicsStep, 1e-4f);
    float left = t;
    for (size_t i = static_cast<size_t>(m.node); i < points.size(); ++i) {
        const eng::Vec2 to = points[i].xy() - b.c;
        const float leg = to.length();
        if (leg > 1e-4f) b.up = to * (1.0f / leg);
        const float takes = std::max(1.0f, std::ceil(leg / perStep)) * kPhysicsStep;
        if (takes >= left) {
            b.c = b.c + to * (left / takes);
            return b;
        }
        b.c = points[i].xy();
        left -= takes;
    }
    return b;
}

void HazardView::FindVehicles(eng::World& world) {
    if (vehiclesFound_ && vehiclesVersion_ == world.structureVersion()) return;
    vehiclesFound_ = true;
    vehiclesVersion_ = world.structureVersion();
    found_.clear();
    world.findGameObjectsWithTag("EnemyCar", found_, true);
    vehicles_.clear();
    for (eng::GameObject* o : found_) vehicles_.push_back({o});
}

void HazardView::Refresh(eng::World& world) {
    if (!standingFound_ || standingVersion_ != world.structureVersion()) {
        standingFound_ = true;
        standingVersion_ = world.structureVersion();
        carSpawners_.clear();
        world.findObjectsOfType(carSpawners_, true);
        pedestrians_.clear();
        world.findObjectsOfType(pedestrians_, true);
        allLights_.clear();
        world.findGameObjectsWithTag("StreeLight", allLights_, true);
        allStops_.clear();
        world.findGameObjectsWithTag("Stop", allStops_, true);
    }
    spawnerCache_.clear();
    for (CarSpawner* cs : carSpawners_) spawnerCache_.emplace_back(cs);
    walkerCache_.clear();
    for (Pedestrian* p : pedestrians_) walkerCache_.emplace_back(p);
    // Only the lights and stops that are out now, as a look for them would find.
    lightCache_.clear();
    for (eng::GameObject* o : allLights_)
        if (o->activeInHierarchy() && !o->destroyRequested()) lightCache_.emplace_back(o);
    stopCache_.clear();
    for (eng::GameObject* o : allStops_)
        if (o->activeInHierarchy() && !o->destroyRequested()) stopCache_.emplace_back(o);
}

void HazardView::Forget() {
    looks_ = 0;
    vehiclesFound_ = standingFound_ = false;
    vehicles_.clear();
    carSpawners_.clear();
    pedestrians_.clear();
    allLights_.clear();
    allStops_.clear();
    spawnerCache_.clear();
    walkerCache_.clear();
    lightCache_.clear();
    stopCache_.clear();
    tracks_.clear();
    groups_.clear();
    groupStarts_.clear();
    movers_.clear();
    figures_.clear();
    lights_.clear();
    sources_.clear();
    spawners_.clear();
    nextStop_ = -1;
    redSince_ = greenSince_ = -1;
    lastLight_ = -1;
    // Room for a busy level's hazards, made with the level (Forget runs for every new car)
    // rather than in the first looks of driving.
    constexpr size_t kRoom = 128;
    constexpr size_t kFiguresEach = 8;
    // Every traffic car of the level, pooled ones included: a busy level has a few hundred.
    constexpr size_t kVehicleRoom = 1024;
    carSpawners_.reserve(kRoom);
    found_.reserve(kVehicleRoom);
    pedestrians_.reserve(kRoom);
    spawnerCache_.reserve(kRoom);
    walkerCache_.reserve(kRoom);
    lightCache_.reserve(kRoom);
    stopCache_.reserve(kRoom);
    tracks_.reserve(kRoom);
    groups_.reserve(kRoom);
    groupStarts_.reserve(kRoom * kFiguresEach);
    movers_.reserve(kRoom);
    figures_.reserve(kRoom);
    lights_.reserve(kRoom);
    sources_.reserve(kRoom);
    spawners_.reserve(kRoom);
    vehicles_.reserve(kVehicleRoom);
    allLights_.reserve(kRoom);
    allStops_.reserve(kRoom);
}

void HazardView::Assume(const Seen& seen) {
    Forget();
    movers_ = seen.movers;
    figures_ = seen.figures;
    lights_ = seen.lights;
    redSince_ = seen.redSince;
    greenSince_ = seen.greenSince;
    nextStop_ = seen.nextStop;
}

HazardView::Track& HazardView::track(eng::GameObject* o) {
    for (Track& t : tracks_)
        if (t.object.get() == o) return t;
    for (Track& t : tracks_)
        if (!t.object) {
            t = Track{};
            t.object = o;
            return t;
        }
    tracks_.push_back(Track{});
    tracks_.back().object = o;
    return tracks_.back();
}

HazardView::Group& HazardView::group(Pedestrian* p) {
    for (Group& g : groups_)
        if (g.group.get() == p) return g;
    groups_.push_back(Group{});
    groups_.back().group = p;
    return groups_.back();
}

void HazardView::Look(eng::World& world, double now, RoadTrack& road, float carS, eng::Vec2 carPos,
                      float range) {
    movers_.clear();
    figures_.clear();
    lights_.clear();
    const float range2 = range * range;
    if (looks_++ % 30 == 0) Refresh(world);

    // Vehicles: where they are and how fast they are seen to move.
    for (Track& t : tracks_) t.fresh = false;
    FindVehicles(world);
    for (Vehicle& vehicle : vehicles_) {
        eng::GameObject* o = vehicle.object;
        if (!o->activeInHierarchy() || o->destroyRequested()) continue;
        if (!vehicle.partsFound) {
            vehicle.partsFound = true;
            vehicle.collider = o->getComponent<eng::BoxCollider2D>();
            vehicle.control = o->getComponent<EnemyCarControl>();
            vehicle.steer = o->getComponent<EnemyCarFollowScript>();
        }
        Box box;
        auto* col = vehicle.collider;
        if (!boxOf(*o, col, box)) continue;
        auto* control = vehicle.control;
        const bool train = control && control->isTrain;
        // Cars over a flyover pass above the road and touch nothing.
        if (!train && (!col->enabled() || col->isTrigger)) continue;
        Track& t = track(o);
        const eng::Vec2 pos = box.c;
        if (!t.seen && control) {
            // First sight: it drives the way it faces.
            t.velocity = o->transform().up() * control->speed;
        } else if (t.seen && now > t.lastTime) {
            const eng::Vec2 v = (pos - t.last) * static_cast<float>(1.0 / (now - t.lastTime));
            // A jump (a pooled car put back at its spawner) is not a speed: it drives the way
            // it faces.
            if (v.length() <= 40)
                t.velocity = v;
            else if (control)
                t.velocity = o->transform().up() * control->speed;
        }
        // A plain car drives straight at the speed it shows; what it moved between two looks
        // depends on how many physics steps fell between them, so it is the worse measure.
        if (control && !control->followPath && !control->hitByCar)
            t.velocity = control->directionVector * control->speed;
        t.last = pos;
        t.lastTime = now;
        t.seen = true;
        t.fresh = true;
        const eng::Vec2 d = pos - carPos;
        if (eng::Vec2::dot(d, d) > range2) continue;
        Mover m{box, t.velocity};
        auto* steer = vehicle.steer;
        if (steer && steer->enabled() && steer->running && control && control->followPath &&
            steer->currentNode >= 0 &&
            steer->currentNode < static_cast<int32_t>(steer->PointList.size())) {
            m.path = &steer->PointList;
            m.node = steer->currentNode;
            m.pathSpeed = steer->speed;
        }
        movers_.push_back(m);
    }
    for (Track& t : tracks_)
        if (!t.fresh) t.object = nullptr;

    // Cross streets whose traffic is running: a car may come out at any moment a player has
    // learnt to expect one.
    sources_.clear();
    for (auto& ref : spawnerCache_) {
        CarSpawner* cs = ref.get();
        if (!cs || !cs->isActiveAndEnabled() || !cs->meetsTheRoad()) continue;
        if (cs->followPath && !cs->m_pathController) continue;
        Spawner* sp = nullptr;
        for (Spawner& e : spawners_)
            if (e.spawner.get() == cs) sp = &e;
        if (!sp) {
            spawners_.push_back(Spawner{});
            sp = &spawners_.back();
            sp->spawner = cs;
        }
        const eng::Vec2 origin = cs->transform().position().xy();
        eng::GameObject* last = cs->EnemyCar.get();
        const bool atOrigin = last && last->activeInHierarchy() &&
                              eng::Vec2::distance(last->transform().position().xy(), origin) < 0.8f;
        if (atOrigin && (!sp->wasAtOrigin || last != sp->lastCar.get())) sp->lastSpawn = now;
        sp->wasAtOrigin = atOrigin;
        sp->lastCar = last;
        if (!eng::isInvoking(cs)) continue;  // this street is quiet
        Source src;
        src.origin = origin;
        src.direction = cs->transform().up();
        if (cs->followPath) {
            if (!sp->route) sp->route = routeOf(*cs);
            src.route = sp->route.get();
        }
        src.lastSpawn = sp->lastSpawn;
        if (src.lastSpawn < 0) continue;  // its rhythm is not known yet: only what is seen counts
        src.gapMin = cs->spawnRateMin;
        src.gapMax = std::max(cs->SpawnRateMax, cs->spawnRateMin);
        src.speedMin = cs->MinCarSpeed;
        src.speedMax = cs->MaxCarSpeed;
        if (src.route) src.speedMin = src.speedMax = CarSpawner::kPathSpeed;
        const eng::Vec2 d = origin - carPos;
        if (eng::Vec2::dot(d, d) > (range + 10) * (range + 10)) continue;
        sources_.push_back(src);
    }

    // Pedestrian groups: the figures, and when the group's walk began.
    for (auto& ref : walkerCache_) {
        Pedestrian* p = ref.get();
        if (!p || !p->isActiveAndEnabled()) continue;
        Group& g = group(p);
        if (!g.seen) {
            g.seen = true;
            // A group's first walk begins one cycle after it is switched on.
            g.cycleStart = now + Pedestrian::kCycle;
            g.startsAt = groupStarts_.size();
            g.startCount = p->pedestrian.size();
            for (auto& f : p->pedestrian)
                groupStarts_.push_back(f ? f->transform().position().xy() : eng::Vec2{});
        }
        if (p->walking && !g.lastWalking) g.cycleStart = now;
        g.lastWalking = p->walking;
        for (size_t i = 0; i < p->pedestrian.size() && i < p->targetPos.size(); ++i) {
            eng::GameObject* f = p->pedestrian[i].get();
            eng::GameObject* target = p->targetPos[i].get();
            if (!f || !target || !f->activeInHierarchy()) continue;
            Figure fig;
            if (!boxOf(*f, f->getComponent<eng::BoxCollider2D>(), fig.box)) continue;
            fig.start = i < g.startCount ? groupStarts_[g.startsAt + i] : fig.box.c;
            fig.target = target->transform().position().xy();
            const eng::Vec2 d = fig.box.c - carPos;
            const eng::Vec2 d2 = fig.target - carPos;
            if (eng::Vec2::dot(d, d) > range2 && eng::Vec2::dot(d2, d2) > range2) continue;
            fig.cycleStart = g.cycleStart;
            fig.speed = p->speed;
            figures_.push_back(fig);
        }
    }

    // Traffic lights: the lines, and the phase all of them share.
    const int light = static_cast<int>(GameStateManager::Instance()->streetLightState);
    if (light != lastLight_) {
        if (lastLight_ >= 0) {
            if (light == static_cast<int>(StreetLightState::Red))
                redSince_ = now;
            else
                greenSince_ = now;
        }
        lastLight_ = light;
    }
    for (auto& ref : lightCache_) {
        eng::GameObject* o = ref.get();
        if (!o || !o->activeInHierarchy()) continue;
        Box box;
        if (!boxOf(*o, o->getComponent<eng::BoxCollider2D>(), box)) continue;
        const eng::Vec2 d = box.c - carPos;
        if (eng::Vec2::dot(d, d) > range2) continue;
        lights_.push_back(box);
    }

    // The next stop line ahead.
    nextStop_ = -1;
    for (auto& ref : stopCache_) {
        eng::GameObject* o = ref.get();
        if (!o || !o->activeInHierarchy()) continue;
        auto* col = o->getComponent<eng::BoxCollider2D>();
        if (!col || !col->enabled()) continue;
        const eng::Vec2 p = o->transform().position().xy();
        const eng::Vec2 d = p - carPos;
        if (eng::Vec2::dot(d, d) > range2) continue;
        const float s = road.Project(p, carS - 0.5f, 1.5f);
        if (s >= 0 && (nextStop_ < 0 || s < nextStop_)) nextStop_ = s;
    }
}

bool HazardView::RedAt(double time, float margin) const {
    // Anchor the 8-second cycle on the last change seen.
    double anchor = -1;
    if (redSince_ >= 0 && (greenSince_ < redSince_))
        anchor = redSince_;
    else if (greenSince_ >= 0)
        anchor = greenSince_ - kRed;
    if (anchor < 0) {
        // No change seen yet: the lights start red and stay so for at most 2 s; after that the
        // phase is unknown, so any moment may be red.
        return true;
    }
    for (double probe : {time - margin, time, time + margin}) {
        double phase = std::fmod(probe - anchor, static_cast<double>(kCycle));
        if (phase < 0) phase += kCycle;
        if (phase < kRed) return true;
    }
    return false;
}

eng::Vec2 HazardView::FigureAt(const Figure& f, double time) const {
    if (f.cycleStart < 0 || time < f.cycleStart) return f.start;
    const eng::Vec2 way = f.target - f.start;
    const float len = way.length();
    const double phase = std::fmod(time - f.cycleStart, static_cast<double>(Pedestrian::kCycle));
    const double walkStart = Pedestrian::kStartDelay;
    const double walkEnd = Pedestrian::kWalkTime;
    const double back = Pedestrian::kWalkTime + Pedestrian::kFadeTime;
    if (phase < walkStart || phase >= back || len <= 0) return f.start;
    const double walked = std::min(phase, walkEnd) - walkStart;
    const float along = std::min(len, static_cast<float>(walked) * f.speed);
    return f.start + way * (along / len);
}
