// What the traffic adds to road templates: the traffic light on a "streetlight" child, and the
// level crossing of a rail piece.
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/content/traffic/CrossingBuilder.h"
#include "game/content/traffic/LevelCrossingBarrier.h"
#include "game/content/traffic/TrafficTemplates.h"
#include "game/level/RoadTemplate.h"
#include "game/traffic/CrossingControl.h"
#include "game/traffic/StreetLight.h"
#include "game/traffic/TrainSpwaner.h"

namespace trafficcontent {

namespace {

using eng::GameObject;
using eng::Vec2;

constexpr int kSignalOrder = 4;
constexpr int kLampOrder = 5;
constexpr int kBarrierOrder = 8;    // over the cars that stop under them
constexpr int kTrackOrder = -1;     // on the ground, under the road pieces
constexpr float kTrackTile = 4.2f;  // the track picture's length
// How far from the road's centreline a railway is seen (the city's lots keep off it that far).
constexpr float kTrackSeen = 12.0f;

eng::SpriteRenderer* addPicture(GameObject& o, const char* sprite, int order, Vec2 size = {}) {
    auto* r = o.addComponent<eng::SpriteRenderer>(eng::Sprite::load(sprite));
    r->sortingOrder = order;
    r->size = size;
    return r;
}

GameObject* child(eng::World& world, const char* name, GameObject& parent, Vec2 at,
                  float rotation = 0) {
    GameObject* o = world.create(name, &parent);
    o->transform().setLocalPosition(at);
    o->transform().setLocalRotation(rotation);
    return o;
}

// The rail crossing's sizes along the track, from the road's centreline (s grows towards where
// trains come from).
constexpr float kRoadEdge = 1.64f;  // pavements included
constexpr float kTrainLength = 12.4f;
constexpr float kEnablerAt = 2.6f;  // the train turns solid just before the road
constexpr float kDisablerAt = -(kRoadEdge + kTrainLength + 0.4f);  // its tail has cleared it
constexpr float kZoneLength = 1.0f;
constexpr float kZoneWidth = 1.6f;

}  // namespace

void addStreetLight(eng::World& world, GameObject& streetlight, const RoadStreetlightSpot& spot) {
    // The child's own frame is the light's: x across the road, y the way the car drives.
    const Vec2 pole = (spot.pole - spot.position).xy().rotated(-spot.rotation);
    auto* light = streetlight.addComponent<StreetLight>();

    GameObject* line = child(world, "Line", streetlight, {});
    line->setTag("StreeLight");
    line->addComponent<eng::BoxCollider2D>(Vec2{2.3f, 0.3f}, Vec2{}, true);

    GameObject* signal = child(world, "Signal", streetlight, pole + Vec2{0.1f, 0.3f});
    addPicture(*signal, "traffic/signal_housing", kSignalOrder, {0.4f, 1.04f});
    GameObject* red = child(world, "RedLight", *signal, {0, 0.32f});
    addPicture(*red, "traffic/lamp_red", kLampOrder, {0.42f, 0.42f});
    GameObject* green = child(world, "GreenLight", *signal, {0, -0.32f});
    addPicture(*green, "traffic/lamp_green", kLampOrder, {0.42f, 0.42f});
    green->setActive(false);
    light->greenLightOn = green;
    light->redLightOn = red;
}

void addLevelCrossing(eng::World& world, GameObject& piece, const RoadRailSpot& spot,
                      GameObject* train) {
    // Work along the world axes, whatever the piece's own turn.
    const float turn = piece.transform().localRotation();
    GameObject* crossing = world.create("LevelCrossing", &piece);
    crossing->setActive(false);
    crossing->transform().setLocalPosition(spot.position.xy().rotated(-turn));
    crossing->transform().setLocalRotation(-turn);

    const Vec2 track = Vec2{1, 0}.rotated(spot.rotation);
    // The plain design has the road running up and the track across it; a road running sideways
    // turns it a quarter.
    const bool sideways = std::fabs(track.y) > 0.5f;
    Frame f;
    f.quarterTurns = sideways ? 1 : 0;
    // Trains come in from the +track side heading the other way; along a vertical track the
    // view is taller, so they start further out.
    const Vec2 from = track;  // unit, towards where trains enter
    const float spawnerAt = sideways ? 3.0f : 0.0f;
    const float destroyerAt = -(sideways ? 8.5f : 4.6f) - kTrainLength - 0.5f;

    auto* control = piece.addComponent<CrossingControl>();
    control->CarSpawners.clear();

    GameObject* spawnerObj = child(world, "TrainSpawner", *crossing, from * spawnerAt);
    // The spawner faces the trains' way; `rotation` names the side they enter from.
    const Vec2 heading = -from;
    spawnerObj->transform().setLocalRotation(headingDegrees(heading));
    auto* ts = spawnerObj->addComponent<TrainSpwaner>();
    ts->train = train;
    ts->spawnRateMin = 7;
    ts->SpawnRateMax = 11;
    if (from.x > 0.5f)
        ts->rotation = 90;
    else if (from.x < -0.5f)
        ts->rotation = -90;
    else if (from.y < -0.5f)
        ts->rotation = 0;
    else
        ts->rotation = 180;
    control->TS = ts;

    auto zone = [&](const char* tag, float s) {
        GameObject* z = child(world, tag, *crossing, from * s);
        z->setTag(tag);
        z->transform().setLocalRotation(headingDegrees(heading));
        z->addComponent<eng::BoxCollider2D>(Vec2{kZoneWidth, kZoneLength}, Vec2{}, true);
    };
    zone("TrainCollisionEnabler", kEnablerAt + spawnerAt * 0);
    zone("TrainCollisionDisabler", kDisablerAt);
    zone("EnemyCarDestroyer", destroyerAt);

    // Barriers on the kerb before the track on each side, arms across the road when closed.
    auto* gate = crossing->addComponent<LevelCrossingBarrier>();
    gate->TS = ts;
    gate->trackDir = from;
    gate->clearance = kRoadEdge + 0.6f;
    gate->trainLength = kTrainLength;
    const float q = 90.0f * static_cast<float>(f.quarterTurns);
    struct Post {
        Vec2 at;
        float closed, open;
    };
    const Post posts[2] = {{{1.55f, -1.45f}, 180, 270}, {{-1.55f, 1.45f}, 0, 90}};
    for (const Post& p : posts) {
        GameObject* post = child(world, "BarrierPost", *crossing, f.at(p.at));
        GameObject* arm = child(world, "Barrier", *post, {}, p.open + q);
        auto* r = addPicture(*arm, "traffic/barrier", kBarrierOrder, {2.7f, 0.2f});
        r->pivot = {20.0f / 410.0f, 0.5f};
        gate->arms.emplace_back(arm);
        gate->closedAngle.push_back(p.closed + q);
        gate->openAngle.push_back(p.open + q);
        for (int k = 0; k < 2; ++k) {
            const Vec2 side = f.dir(Vec2{k == 0 ? -0.18f : 0.18f, p.at.y > 0 ? 0.32f : -0.32f});
            GameObject* lamp = child(world, "Lamp", *post, side);
            addPicture(*lamp, "traffic/lamp_red", kBarrierOrder + 1, {0.3f, 0.3f});
            lamp->setActive(false);
            gate->lamps.emplace_back(lamp);
        }
    }

    // The track runs on beyond the piece's own picture as far as its trains are seen, on the
    // ground the city's lots keep clear of.
    for (float side : {-1.0f, 1.0f}) {
        const float from = spot.reach, to = kTrackSeen;
        const int tiles = static_cast<int>(std::ceil((to - from) / kTrackTile));
        const float each = (to - from) / static_cast<float>(tiles);
        for (int k = 0; k < tiles; ++k) {
            const float s = side * (from + each * (static_cast<float>(k) + 0.5f));
            GameObject* tile = child(world, "Track", *crossing, track * s, spot.rotation - 90.0f);
            addPicture(*tile, "crossings/sleepers", kTrackOrder, {1.24f, each + 0.02f});
        }
    }

    GameObject* sign = child(world, "Sign", *crossing, f.at(Vec2{1.95f, -3.0f}));
    addPicture(*sign, "traffic/crossing_sign", kSignalOrder, {0.6f, 0.6f});
    control->Sign = sign;
    crossing->setActive(true);
}

}  // namespace trafficcontent
