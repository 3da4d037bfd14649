#include "game/level/CityScenery.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <unordered_map>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Bounds.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "game/control/GameStateManager.h"
#include "game/level/BezierPath.h"
#include "game/level/BuildingCtrl.h"
#include "game/level/BuildingLightCtrl.h"
#include "game/level/GenerateRoad.h"
#include "game/level/PathControlPoints.h"
#include "game/level/RoadCatalog.h"

namespace {

constexpr int kGroundOrder = -4;
constexpr int kBuildingOrder = -3;
constexpr int kLightOrder = -2;
// How far a tree stands from its lot's middle: its crown (up to 0.58 across its middle) stays
// on the lot.
constexpr float kTreeReach = 0.5f;

// The template code of a laid piece, from the name it was given ("<template>MyCarRoad<n>").
int32_t codeOf(const std::string& name, const RoadCatalog& roads) {
    static std::unordered_map<std::string, int32_t> byName;
    if (byName.empty())
        for (const RoadTemplate& t : roads.all()) byName[t.name] = t.code;
    if (name.rfind("Initial Road", 0) == 0) return 0;
    const size_t cut = name.find("MyCarRoad");
    auto it = byName.find(name.substr(0, cut));
    return it == byName.end() ? -1 : it->second;
}

// The scenery's own dice, seeded from the run's seed: how many lots a level has, and how they are
// dressed, never moves the game's random sequence, so the traffic and everything else drawn
// after the level is laid stay the same when the city's art changes.
class SceneryDice {
  public:
    void seed(uint64_t s) { state_ = s * 0x9E3779B97F4A7C15ull + 0x632BE59BD9B4E019ull; }
    int roll(int a, int b) {
        if (a >= b) return a;
        return a + static_cast<int>(next() % static_cast<uint64_t>(b - a));
    }
    float roll(float a, float b) {
        const float u = static_cast<float>(next() >> 40) / static_cast<float>(1ull << 24);
        return a + (b - a) * u;
    }

  private:
    uint64_t next() {  // splitmix64
        uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    uint64_t state_ = 0;
};
SceneryDice dice;

const eng::Sprite* pick(const std::vector<eng::Sprite>& list) {
    if (list.empty()) return nullptr;
    return &list[static_cast<size_t>(dice.roll(0, static_cast<int>(list.size())))];
}

template <class T>
const T* themed(const std::vector<T>& list, int32_t theme) {
    if (list.empty()) return nullptr;
    return &list[static_cast<size_t>(
        std::clamp<int32_t>(theme, 0, static_cast<int32_t>(list.size()) - 1))];
}

eng::SpriteRenderer* show(eng::GameObject& o, const eng::Sprite& s, int order) {
    auto* r = o.addComponent<eng::SpriteRenderer>(s);
    r->sortingOrder = order;
    return r;
}

}  // namespace

void CityScenery::start() {
    eng::World& world = gameObject().world();
    GenerateRoad* builder = world.findObjectOfType<GenerateRoad>();
    const RoadCatalog& roads = RoadCatalog::shipped();
    if (!builder || roads.empty()) return;
    const int32_t theme = builder->GetCityInfoIndex();
    night_ = GameStateManager::Instance()->nightLight;
    dice.seed(eng::Random::currentSeed() ^ (static_cast<uint64_t>(theme) << 32));

    std::vector<eng::GameObject*> pieces;
    for (const char* name : {"Initial Road 2", "Initial Road 1"})
        if (eng::GameObject* o = world.find(name)) pieces.push_back(o);
    for (eng::GameObject* o : builder->gameObject().children()) pieces.push_back(o);

    // Cross streets carry no road boxes: keep lots off everything drawn for a crossing.
    std::vector<eng::Bounds> crossings;
    std::vector<eng::Renderer*> drawn;
    drawn.reserve(1024);
    for (const char* name : {"Crossings", "Decos"}) {
        eng::GameObject* container = world.find(name);
        if (!container) continue;
        drawn.clear();
        container->getComponentsInChildren(drawn);
        for (eng::Renderer* r : drawn) {
            eng::Bounds b;
            if (r->worldBounds(b)) crossings.push_back(b);
        }
    }

    // Railway tracks run on across the ground as far as their trains are seen.
    for (eng::GameObject* piece : pieces) {
        const int32_t code = codeOf(piece->name, roads);
        if (!roads.has(code) || !roads.at(code).rail) continue;
        const RoadRailSpot& rail = *roads.at(code).rail;
        const eng::Vec2 at = piece->transform().position().xy() + rail.position.xy();
        const eng::Vec2 along = eng::Vec2{1, 0}.rotated(rail.rotation);
        eng::Bounds track = eng::Bounds::around(at + along * trackReach);
        track.include(at - along * trackReach);
        track.grow(trackHalfWidth);
        crossings.push_back(track);
    }

    auto& physics = world.system<eng::Physics2D>();
    physics.syncTransforms();
    eng::GameObject* city = world.create("City");
    std::vector<eng::BoxCollider2D*> hits;
    // What stands about one piece: every lot tried beside it is tried against these alone, and
    // against the lots made meanwhile, which join them.
    std::vector<eng::BoxCollider2D*> near;
    std::vector<eng::Vec3> samples;
    BezierPath curve;
    curve.SEGMENTS_PER_CURVE = 8;
    const float half = lotSize * 0.5f;
    // The crossings' ground beside one piece: every lot tried along it lies inside its samples'
    // box grown by the farthest row and a lot (turned lots reach out by half a diagonal).
    const float farthest = rows.empty() ? 0.0f : *std::max_element(rows.begin(), rows.end());
    const float around = farthest + lotSize;
    std::vector<eng::Bounds> crossingsNear;
    for (eng::GameObject* piece : pieces) {
        const int32_t code = codeOf(piece->name, roads);
        if (!roads.has(code)) continue;
        const RoadTemplate& road = roads.at(code);
        std::vector<PathNode> nodes = road.nodes;
        const eng::Vec3 at = piece->transform().position();
        for (PathNode& n : nodes) {
            n.position += at;
            n.handleIn += at;
            n.handleOut += at;
        }
        curve.SetControlPoints(PathControlPoints::build(nodes, false));
        curve.GetDrawingPoints1(samples);
        if (samples.empty()) continue;
        eng::Bounds reach = eng::Bounds::around(samples.front().xy());
        for (const eng::Vec3& q : samples) reach.include(q.xy());
        reach.grow(around);
        crossingsNear.clear();
        for (const eng::Bounds& x : crossings)
            if (x.overlaps(reach)) crossingsNear.push_back(x);
        near.clear();
        physics.overlapArea(reach.min, reach.max, near);
        // The lots along one stretch keep to one turn: the box tried is worked out once for it.
        float boxTurn = 0;
        eng::Physics2D::QueryBox lotBox({lotSize, lotSize}, boxTurn);
        // Stations every `spacing` along the centreline, the first half a step in.
        float carried = spacing * 0.5f;
        for (size_t i = 1; i < samples.size(); ++i) {
            const eng::Vec2 a = samples[i - 1].xy(), b = samples[i].xy();
            const float len = (b - a).length();
            if (len < 1e-4f) continue;
            const eng::Vec2 along = (b - a) / len;
            const eng::Vec2 normal{-along.y, along.x};
            // City blocks keep to the grid, also round a bend.
            const float rotation =
                std::round(std::atan2(-along.x, along.y) * eng::kRad2Deg / 90.0f) * 90.0f;
            float s = carried;
            for (; s <= len; s += spacing) {
                const eng::Vec2 p = a + along * s;
                for (float side : {-1.0f, 1.0f}) {
                    for (float row : rows) {
                        const eng::Vec2 c = p + normal * (side * row);
                        eng::Bounds box = eng::Bounds::around(c);
                        box.grow(half);
                        bool blocked = false;
                        for (const eng::Bounds& x : crossingsNear)
                            blocked = blocked || x.overlaps(box);
                        if (blocked) continue;
                        if (rotation != boxTurn) {
                            boxTurn = rotation;
                            lotBox = eng::Physics2D::QueryBox({lotSize, lotSize}, boxTurn);
                        }
                        hits.clear();
                        physics.overlapBoxAmong(near, lotBox, c, hits);
                        for (eng::BoxCollider2D* h : hits) {
                            const eng::GameObject& o = h->gameObject();
                            // The initial roads are untagged scenery, but roads all the same.
                            blocked = blocked || o.compareTag("Road") || o.compareTag("Builind") ||
                                      o.name.rfind("Initial Road", 0) == 0;
                        }
                        if (blocked) continue;
                        if (eng::BoxCollider2D* lot = makeLot(*city, c, rotation, theme))
                            near.push_back(lot);
                    }
                }
            }
            carried = s - len;
        }
    }
}

eng::BoxCollider2D* CityScenery::makeLot(eng::GameObject& city, eng::Vec2 at, float rotation,
                                         int32_t theme) {
    eng::World& world = city.world();
    const bool night = night_;
    eng::GameObject* lot = world.create("Lot", &city);
    lot->setTag("Builind");
    lot->transform().setPosition(eng::Vec3{at, 0});
    // Buildings face the road or turn their back to it.
    lot->transform().setRotation(rotation + 90.0f * static_cast<float>(dice.roll(0, 4)));
    lot->addComponent<eng::Rigidbody2D>(eng::Rigidbody2D::BodyType::Kinematic);
    auto* box = lot->addComponent<eng::BoxCollider2D>(eng::Vec2{lotSize - 0.1f, lotSize - 0.1f});
    lot->addComponent<BuildingCtrl>();

    if (const eng::Sprite* ground = themed(grounds, theme)) {
        eng::GameObject* g = world.create("Ground", lot);
        auto* yard = show(*g, *ground, kGroundOrder);
        yard->size = {lotSize, lotSize};
        yard->color = night ? nightYard : eng::Color::white();
    }
    const int kind = dice.roll(0, 20);
    // By night the lots lie in the dark with the ground around them; only their windows shine.
    const eng::Color shade = night ? nightShade : eng::Color::white();
    const std::vector<eng::Sprite>* houses = themed(buildings, theme);
    const std::vector<eng::Sprite>* greens = themed(trees, theme);
    const std::vector<eng::Sprite>* signature = themed(landmarks, theme);
    // The city's own pieces come round regularly, taking turns, so any stretch of road shows one.
    const bool landmark = signature && !signature->empty() && landmarkEvery > 0 &&
                          lotsMade % landmarkEvery == landmarkEvery / 2;
    if (landmark) {
        const auto which = static_cast<size_t>(lotsMade / landmarkEvery) % signature->size();
        eng::GameObject* b = world.create("Landmark", lot);
        show(*b, (*signature)[which], kBuildingOrder)->color = shade;
    } else if (kind < 13 && houses) {
        if (const eng::Sprite* house = pick(*houses)) {
            eng::GameObject* b = world.create("Building", lot);
            show(*b, *house, kBuildingOrder)->color = shade;
            if (nightWindows) {
                eng::GameObject* w = world.create("Windows", b);
                auto* r = show(*w, nightWindows, kLightOrder);
                r->size = house->size() * 0.8f;
                w->addComponent<BuildingLightCtrl>();
            }
        }
    } else if (greens) {
        const int count = kind < 18 ? dice.roll(2, 4) : 1;
        for (int k = 0; k < count; ++k) {
            const eng::Sprite* tree = pick(*greens);
            if (!tree) break;
            eng::GameObject* t = world.create("Tree", lot);
            t->transform().setLocalPosition(eng::Vec3{dice.roll(-kTreeReach, kTreeReach),
                                                      dice.roll(-kTreeReach, kTreeReach), 0});
            t->transform().setLocalScale(dice.roll(0.8f, 1.15f));
            show(*t, *tree, kBuildingOrder)->color = shade;
        }
    }
    ++lotsMade;
    return box;
}
