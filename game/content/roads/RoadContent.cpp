#include "game/content/roads/RoadContent.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "engine/store/Store.h"
#include "game/content/passengers/PassengerTemplates.h"
#include "game/content/roads/RoadTemplateBuilder.h"
#include "game/content/traffic/TrafficTemplates.h"
#include "game/data/StoreKey.h"
#include "game/level/CityScenery.h"
#include "game/level/DayLightCtrl.h"
#include "game/level/DropLineControl.h"
#include "game/level/GenerateRoad.h"
#include "game/level/IndexControl.h"
#include "game/level/LastDestinationControl.h"
#include "game/level/LevelGenerator.h"
#include "game/level/LevelRules.h"
#include "game/level/LocationControl.h"
#include "game/level/LocationGenerator.h"
#include "game/level/NamePlate.h"
#include "game/level/PickUpLineControl.h"
#include "game/level/SpriteDisabler.h"
#include "game/level/StartLineControl.h"
#include "game/ui/text/LocalizedText.h"

namespace roadcontent {
namespace {

using eng::GameObject;
using eng::Vec2;
using eng::Vec3;

constexpr float kRoadInside = 2.28f;  // kerb to kerb
constexpr float kLineDepth = 0.3f;    // of a marker line's trigger along the road
// Along the road, from a line piece's centre: where the approach line and the stop line lie.
// The car brakes from full speed to its crawl in about 4.4 units.
constexpr float kApproachAt = -3.6f;
constexpr float kStopAt = 1.0f;
// Widest single line of a name, beyond which it takes two lines (and shrinks if a line is still
// too wide): a label's name, from the pavement out to the edge of the narrowest view, and a
// destination's name, under its picture.
constexpr float kLabelNameWidth = 2.2f;
constexpr float kMonumentNameWidth = 2.7f;

GameObject* child(eng::World& world, GameObject* parent, std::string name, Vec3 at = {},
                  float rotation = 0) {
    GameObject* o = world.create(std::move(name), parent);
    o->transform().setLocalPosition(at);
    o->transform().setLocalRotation(rotation);
    return o;
}

eng::SpriteRenderer* picture(GameObject& o, const char* sprite, int order, Vec2 size = {}) {
    auto* r = o.addComponent<eng::SpriteRenderer>(eng::Sprite::load(sprite));
    r->sortingOrder = order;
    r->size = size;
    return r;
}

eng::BoxCollider2D* trigger(GameObject& o, Vec2 size) {
    return o.addComponent<eng::BoxCollider2D>(size, Vec2{}, true);
}

// A line across the road that the car reacts to by its tag.
GameObject* markerLine(eng::World& world, GameObject* parent, const char* name, const char* tag,
                       float along, const char* sprite, Vec2 spriteSize) {
    GameObject* line = child(world, parent, name, {0, along, 0});
    line->setTag(tag);
    trigger(*line, {kRoadInside, kLineDepth});
    picture(*line, sprite, kLineOrder, spriteSize);
    return line;
}

// A light name on a dark plate that fits it.
eng::TextRenderer* plateName(eng::World& world, GameObject& o, float size, int order,
                             float maxWidth = 0) {
    auto* text = o.addComponent<eng::TextRenderer>();
    text->size = size;
    text->bold = true;
    text->color = eng::Color::rgb(0xf4f6f8);
    text->sortingOrder = order;
    GameObject* back = child(world, &o, "Plate");
    auto* plate = picture(*back, "road/name_plate", order - 1, {1, 0.4f});
    auto* fit = o.addComponent<NamePlate>();
    fit->text = text;
    fit->plate = plate;
    fit->maxWidth = maxWidth;
    return text;
}

// Ground the city's lots keep off (a sign, a platform, the last destination).
void keepClear(eng::World& world, GameObject* parent, Vec3 at, Vec2 size) {
    GameObject* zone = child(world, parent, "Keep Clear", at);
    zone->setTag("Builind");
    trigger(*zone, size);
}

// A pin bobbing over the place the car stops at; it bursts as the car reaches it.
void stopHint(eng::World& world, GameObject* parent, const char* sprite) {
    GameObject* hint = child(world, parent, "Stop Hint", {0, kStopAt - 0.9f, 0});
    picture(*hint, sprite, kPinOrder, {0.45f, 0.6f});
    trigger(*hint, {0.5f, 0.5f});
    auto* bob = hint->addComponent<SpriteDisabler>();
    bob->disableOnColllide = true;
    bob->UpdownAnimationY = true;
}

// Marker lines are drawn for a road running up; the template root turns them to the heading.
struct LineVariant {
    float rotation;  // of the root: 0 up, 90 left, -90 right, 180 down
    float side;      // +1: the passenger's side is the driver's right, -1 the left
    // How far from the road the last destination stands (its name sits under it), and how far
    // ahead of the line: at the finish the camera stops a piece further on, and the destination
    // stands whole in that view, beside the road, on the narrowest screen.
    float destination = 4.3f;
    float ahead = 0;
};

// Whether a point on the driver's `side` of a road turned by `rotation` lies right of the road
// on screen, for the passenger's talk bubble.
bool onScreenRight(const LineVariant& v) {
    const Vec2 outward = Vec2{v.side, 0}.rotated(v.rotation);
    return outward.x > 0.5f;
}

GameObject* makePickUpLine(eng::World& world, int index, LineVariant v) {
    GameObject* root = world.create("PickUpLine" + std::to_string(index));
    root->makeTemplate();
    root->transform().setLocalRotation(v.rotation);
    auto* control = root->addComponent<PickUpLineControl>();

    markerLine(world, root, "PickUp Line", "PickUp", kApproachAt, "road/pickup_line",
               {kRoadInside, 0.16f});
    markerLine(world, root, "Stop Line", "Stop", kStopAt, "traffic/stop_line", {kRoadInside, 0.2f});
    stopHint(world, root, "road/stop_hint");

    // The passenger waits on the pavement level with where the car halts, facing the road.
    GameObject* wait = child(world, root, "Wait Spot", {v.side * 1.95f, 0.1f, 0}, v.side * 90.0f);
    picture(*wait, "road/wait_spot", 2, {0.7f, 0.7f});
    auto* marker = wait->addComponent<IndexControl>();
    marker->right = onScreenRight(v);
    control->IC = marker;

    GameObject* platform =
        child(world, root, "Platform (1)", {v.side * 2.8f, 0.1f, 0}, -v.rotation);
    picture(*platform, "", 0);
    keepClear(world, root, {v.side * 2.75f, 0.1f, 0}, {2.3f, 2.6f});
    return root;
}

GameObject* makeDropLine(eng::World& world, int index, LineVariant v) {
    GameObject* root = world.create("DropLine" + std::to_string(index));
    root->makeTemplate();
    root->transform().setLocalRotation(v.rotation);
    auto* control = root->addComponent<DropLineControl>();
    for (int k = 0; k < 4; ++k)
        control->shadeSprites[static_cast<size_t>(k)] =
            eng::Sprite::load("places/shade" + std::to_string(k + 1));

    markerLine(world, root, "Drop Line", "Drop", kApproachAt, "road/drop_line",
               {kRoadInside, 0.16f});
    markerLine(world, root, "Stop Line", "Stop", kStopAt, "traffic/stop_line", {kRoadInside, 0.2f});

    // From the kerb outwards: the platform, the path to the building, the building. The
    // platform lands a little ahead of or behind the car (at creation).
    GameObject* platform = child(world, root, "Platform", {v.side * 1.95f, 0, 0}, 90);
    picture(*platform, "places/platform", 1, {1.4f, 0.7f});
    control->Platfrom = platform;
    GameObject* path = child(world, root, "Joining Path", {v.side * 2.6f, 0, 0}, 90);
    path->transform().setLocalScale(Vec2{1.0f, 0.4f});
    picture(*path, "places/joining_path", 1, {0.6f, 2.0f});
    control->joiningPath = path;
    GameObject* shade = child(world, root, "Shade", {v.side * 3.6f, 0, 0}, -v.rotation);
    picture(*shade, "", 0);
    control->Shade = shade;
    control->DropPoint = child(world, root, "Drop Point", {v.side * v.destination, v.ahead, 0});

    // The passenger steps out where the car stands, crosses the detector (and pays) and stops
    // on the marker.
    GameObject* detector = child(world, root, "Drop Detector", {v.side * 1.45f, 0, 0});
    detector->setTag("ManDropDetector");
    trigger(*detector, {0.2f, 2.0f});
    GameObject* spot = child(world, root, "Drop Spot", {v.side * 2.5f, 0, 0}, -v.side * 90.0f);
    spot->setTag("ManDropPoint");
    trigger(*spot, {0.3f, 0.3f});
    picture(*spot, "road/drop_spot", 2, {0.7f, 0.7f});
    auto* marker = spot->addComponent<IndexControl>();
    marker->right = onScreenRight(v);
    control->IG = marker;
    keepClear(world, root, {v.side * 3.1f, 0, 0}, {3.2f, 2.6f});
    return root;
}

struct Place {
    const char* name;
    int picture;  // index in kLocationPictures
};

constexpr const char* kLocationPictures[] = {
    "places/locations/airport", "places/locations/bank",         "places/locations/cafe",
    "places/locations/cinema",  "places/locations/fire_station", "places/locations/hospital",
    "places/locations/hotel",   "places/locations/library",      "places/locations/mall",
    "places/locations/market",  "places/locations/museum",       "places/locations/park",
    "places/locations/police",  "places/locations/school",       "places/locations/stadium",
    "places/locations/station",
};

constexpr Place kPlaces[] = {
    {"Airport", 0},          {"Sky Terminal", 0},  {"City Bank", 1},       {"Savings Hall", 1},
    {"Corner Cafe", 2},      {"Bean House", 2},    {"Tea Garden", 2},      {"Picture Palace", 3},
    {"Star Cinema", 3},      {"Fire Station", 4},  {"Engine House", 4},    {"City Hospital", 5},
    {"Health Centre", 5},    {"Grand Hotel", 6},   {"Harbour Inn", 6},     {"Old Library", 7},
    {"Reading Rooms", 7},    {"Shopping Mall", 8}, {"Arcade", 8},          {"Fish Market", 9},
    {"Flower Market", 9},    {"Night Bazaar", 9},  {"Art Museum", 10},     {"History Museum", 10},
    {"Central Park", 11},    {"Rose Garden", 11},  {"Riverside Park", 11}, {"Police Station", 12},
    {"High School", 13},     {"Art College", 13},  {"Stadium", 14},        {"Sports Arena", 14},
    {"Central Station", 15}, {"Bus Depot", 15},    {"Ferry Pier", 15},     {"Town Hall", 10},
};

constexpr const char* kMonuments[11] = {
    "places/monuments/monument00_newyork",      "places/monuments/monument01_london",
    "places/monuments/monument02_egypt",        "places/monuments/monument03_italy",
    "places/monuments/monument04_paris",        "places/monuments/monument05_sydney",
    "places/monuments/monument06_moscow",       "places/monuments/monument07_india",
    "places/monuments/monument08_sanfrancisco", "places/monuments/monument09_brazil",
    "places/monuments/monument10_newyork_alt",
};
// How each monument level's road ends: 0 straight on, 1 a turn either way, 2 right, 3 left.
constexpr int32_t kMonumentEnding[11] = {0, 3, 2, 1, 0, 3, 1, 2, 0, 1, 2};

struct Destination {
    const char* sprite;
    const char* name;
    int32_t ending;
};
constexpr Destination kDestinations[] = {
    {"places/destinations/destination00_house", "Maple House", 0},
    {"places/destinations/destination01_office", "Office Park", 2},
    {"places/destinations/destination02_shop", "Corner Shop", 0},
    {"places/destinations/destination03_warehouse", "Dockside Warehouse", 3},
    {"places/destinations/destination04_apartments", "Riverside Flats", 1},
    {"places/destinations/destination05_villa", "Hillside Villa", 0},
};

constexpr const char* kThemes[10] = {"newyork", "london", "egypt", "italy",        "paris",
                                     "sydney",  "moscow", "india", "sanfrancisco", "brazil"};

// The open ground of each city, by city index: the `ground` of the city palettes the pictures are
// drawn with (tools/svgsheet/art/places.py).
constexpr uint32_t kCityGround[10] = {0x8c939b, 0x7d8f76, 0xe3c98f, 0xc2b27c, 0xc6cbb6,
                                      0x9fd3c7, 0xe6edf3, 0xd6a27a, 0xb3b2c9, 0x7fb866};

// The theme of the level the next game scene will build: the level picked in the list, else
// the stored current level.
int32_t themeOfNextLevel() {
    eng::Store& s = eng::store();
    int32_t level = s.getInt(StoreKey::SelectLevel);
    if (level < 1) level = s.getInt(StoreKey::CurrentLevel);
    if (level < 1) level = 1;
    return LevelRules::GetCityInfoIndex(level);
}

}  // namespace

eng::Color cityGround(int32_t city, bool night) {
    const eng::Color ground = eng::Color::rgb(kCityGround[std::clamp<int32_t>(city, 0, 9)]);
    return night ? eng::Color::lerp(ground, eng::Color::rgb(0x141c2b), 0.84f) : ground;
}

const std::vector<std::string>& placeNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> out;
        for (size_t i = 0; i < std::size(kPlaces); ++i) out.push_back("place." + std::to_string(i));
        return out;
    }();
    return names;
}

std::vector<GameObject*> makeRoadTemplates(eng::World& world, GameObject* train) {
    RoadTemplateHooks hooks;
    hooks.pedestrian = [&world](GameObject& o, const RoadPedestrianSpot& spot) {
        passengercontent::addPedestrians(world, o, spot);
    };
    hooks.streetlight = [&world](GameObject& o, const RoadStreetlightSpot& spot) {
        trafficcontent::addStreetLight(world, o, spot);
    };
    hooks.rail = [&world, train](GameObject& o, const RoadRailSpot& spot) {
        trafficcontent::addLevelCrossing(world, o, spot, train);
    };
    return RoadTemplateBuilder::build(world, RoadTemplateBuilder::catalog(), hooks);
}

std::vector<GameObject*> makePickUpLineTemplates(eng::World& world) {
    const LineVariant variants[5] = {{0, 1}, {0, -1}, {90, 1}, {-90, 1}, {180, 1}};
    std::vector<GameObject*> out;
    for (int i = 0; i < 5; ++i) out.push_back(makePickUpLine(world, i, variants[i]));
    return out;
}

std::vector<GameObject*> makeDropLineTemplates(eng::World& world) {
    // Heading up, the destination stands close to the road and ahead, near the finish. Heading
    // left or right, it stands above the road (the passenger's side is the driver's left heading
    // right), further off, so that its name clears the pavement and the view's bottom stays free,
    // and a little ahead, clear of the passenger stepping out and their talk bubble.
    const LineVariant variants[5] = {{0, 1, 3.0f, 6.2f},
                                     {0, -1, 3.0f, 6.2f},
                                     {-90, -1, 5.1f, 3.0f},
                                     {180, 1},
                                     {90, 1, 5.1f, 3.0f}};
    std::vector<GameObject*> out;
    for (int i = 0; i < 5; ++i) out.push_back(makeDropLine(world, i, variants[i]));
    return out;
}

GameObject* makeLocationLabelTemplate(eng::World& world) {
    GameObject* root = world.create("Location");
    root->makeTemplate();
    auto* control = root->addComponent<LocationControl>();
    GameObject* sign = child(world, root, "Sign");
    control->LocationIndiator = picture(*sign, "", kLabelOrder, {0.84f, 0.88f});
    GameObject* name = child(world, root, "Name", {-0.3f, -0.7f, 0});
    auto* text = plateName(world, *name, 0.3f, kLabelOrder, kLabelNameWidth);
    text->anchor = eng::TextAnchor::MiddleLeft;
    control->textMesh = text;
    // The labels' names are first measured in the level's first frame, where the road and the
    // city are laid: the fonts a name needs are opened now, while the scene is built.
    text->measureAhead(Strings::get(placeNames().front()));
    // The sign and its name, whichever side the name runs to.
    keepClear(world, root, {0, -0.3f, 0}, {4.8f, 1.9f});
    return root;
}

GameObject* makeLocationGeneratorTemplate(eng::World& world) {
    GameObject* root = world.create("Location Generator");
    root->makeTemplate();
    auto* generator = root->addComponent<LocationGenerator>();
    generator->Paris_Locations = placeNames();
    generator->Location_Index.clear();
    for (const Place& p : kPlaces) generator->Location_Index.push_back(p.picture);
    generator->locationSprite.clear();
    for (const char* s : kLocationPictures)
        generator->locationSprite.push_back(eng::Sprite::load(s));
    return root;
}

std::vector<GameObject*> makeFireworkTemplates(eng::World& world) {
    const char* sparks[3][2] = {{"fx/spark_gold", "fx/spark_red"},
                                {"fx/spark_blue", "fx/spark_white"},
                                {"fx/spark_pink", "fx/spark_green"}};
    const eng::Color tints[3] = {eng::Color::rgb(0xffd45c), eng::Color::rgb(0x7fd3ff),
                                 eng::Color::rgb(0xff8ad8)};
    std::vector<GameObject*> out;
    for (int i = 0; i < 3; ++i) {
        GameObject* root = world.create("FireWork" + std::to_string(i));
        root->makeTemplate();
        auto* burst = root->addComponent<eng::ParticleSystem>();
        burst->sprite = eng::Sprite::load(sparks[i][0]);
        burst->duration = 1.4f;
        burst->startLifetime = {0.8f, 1.3f};
        burst->startSpeed = {1.5f, 3.2f};
        burst->startSize = {0.22f, 0.4f};
        burst->startColorA = eng::Color::white();
        burst->startColorB = tints[i];
        burst->colorOverLifetime =
            eng::Gradient::between(eng::Color::white(), tints[i].withAlpha(0));
        burst->sizeOverLifetimeEnd = 0.4f;
        burst->gravity = {0, -1.6f};
        burst->drag = 1.2f;
        burst->addBurst(0, 48);
        burst->maxParticles = 64;
        burst->sortingOrder = 21;
        burst->destroyWhenDone = true;
        // A second ring of a different colour, a moment later.
        GameObject* ring = child(world, root, "Ring");
        auto* second = ring->addComponent<eng::ParticleSystem>(*burst);
        second->sprite = eng::Sprite::load(sparks[i][1]);
        second->startSpeed = {0.8f, 1.6f};
        second->bursts = {};
        second->burstCount = 0;
        second->addBurst(0.15f, 24);
        second->maxParticles = 32;
        out.push_back(root);
    }
    return out;
}

GameObject* makeLastDestinationTemplate(eng::World& world) {
    GameObject* root = world.create("Last Destination");
    root->setTag("LastDestination");
    root->setActive(false);
    root->makeTemplate();
    auto* last = root->addComponent<LastDestinationControl>();

    GameObject* monument = child(world, root, "Monument");
    auto* pic = picture(*monument, "", kMonumentOrder);
    pic->pivot = {0.5f, 48.0f / 360.0f};  // the plaza's front edge
    // A little under its drawn size, so that beside a road running up it fits between the
    // pavement and the edge of the narrowest view.
    monument->transform().setLocalScale(Vec2{0.92f, 0.92f});
    last->Monument = monument;

    GameObject* nameObject = child(world, root, "Location Name");
    auto* name = nameObject->addComponent<LocationControl>();
    // Under the monument, no wider than it.
    name->locationText = plateName(world, *nameObject, 0.4f, kLabelOrder, kMonumentNameWidth);
    name->textAllignMent = 1;
    last->LocationName = name;
    keepClear(world, root, {0, -0.3f, 0}, {4.0f, 4.8f});

    last->MonumentParticle.clear();
    for (GameObject* fx : makeFireworkTemplates(world)) last->MonumentParticle.push_back(fx);

    // The monument stands centred on the last drop point, its name under it.
    last->PlacementType.assign(std::begin(kMonumentEnding), std::end(kMonumentEnding));
    last->monumentPosition.assign(11, Vec3{0, -1.3f, 0});
    last->locationNamePosition.assign(11, Vec3{0, -2.05f, 0});
    last->locationGap.assign(11, Vec3{});
    last->monumentSprite.clear();
    for (const char* s : kMonuments) last->monumentSprite.push_back(eng::Sprite::load(s));
    last->ParticlePadding.assign(11, Vec3{1.3f, 3.0f, 0});

    for (const Destination& d : kDestinations) {
        last->NormalPlacementType.push_back(d.ending);
        last->NormalMonumentPosition.push_back(Vec3{0, 0, 0});
        last->NormalLocationNamePosition.push_back(Vec3{0, -1.75f, 0});
        last->NormalLocationGap.push_back(Vec3{});
        last->NormalMonumentSprite.push_back(eng::Sprite::load(d.sprite));
        last->NormalMonumentName.push_back("destination." + std::to_string(&d - kDestinations));
    }
    return root;
}

GameObject* makeFinish(eng::World& world, GameObject* parent) {
    GameObject* finish = world.create("Finish", parent);
    finish->setTag("Finish");
    trigger(*finish, {kRoadInside, 0.44f});
    picture(*finish, "places/finish_line", kLineOrder, {kRoadInside, 0.44f});
    for (float side : {-1.0f, 1.0f}) {
        GameObject* post =
            child(world, finish, side < 0 ? "Post L" : "Post R", {side * 1.36f, 0, 0});
        picture(*post, "places/finish_post", kLineOrder + 1, {0.44f, 0.44f});
    }
    return finish;
}

GameObject* makeStartLine(eng::World& world, GameObject* parent) {
    GameObject* line = world.create("Start Line", parent);
    line->setTag("Start");
    line->transform().setLocalPosition(kStartLinePosition);
    trigger(*line, {kRoadInside, kLineDepth});
    picture(*line, "places/start_line", kLineOrder, {kRoadInside, 0.14f});
    auto* control = line->addComponent<StartLineControl>();
    // The word sits behind the line, clear of the chevrons ahead of the car.
    GameObject* text = child(world, line, "Text", {0, -0.55f, 0});
    auto* words = text->addComponent<eng::TextRenderer>();
    text->addComponent<LocalizedText>()->key = "hud.start";
    words->size = 0.45f;
    words->bold = true;
    words->sortingOrder = kLineOrder;
    GameObject* glow = child(world, line, "Glow");
    picture(*glow, "road/start_glow", kLineOrder - 1, {kRoadInside, 0.6f});
    control->FadeObject = glow;
    return line;
}

GameObject* makeDayLight(eng::World& world, eng::Camera* cam) {
    GameObject* root = world.create("Day Light");
    auto* day = root->addComponent<DayLightCtrl>();
    day->cam = cam;
    // The open ground between the lots is the background itself: one surface in the city's
    // colour, by day a touch lighter or darker from level to level, by night the same ground
    // under a blue-black sky.
    const int32_t city = themeOfNextLevel();
    const eng::Color ground = cityGround(city, false);
    day->dayColors = {ground, eng::Color::lerp(ground, eng::Color::white(), 0.05f),
                      eng::Color::lerp(ground, eng::Color::black(), 0.04f)};
    day->nightColors = {cityGround(city, true),
                        eng::Color::lerp(cityGround(city, true), eng::Color::black(), 0.2f)};
    GameObject* sun = child(world, cam ? &cam->gameObject() : root, "Sun Glow", {3.2f, 6.8f, 0});
    sun->transform().setLocalScale(3.0f);
    auto* glow = picture(*sun, "places/day_light", 30, {2.0f, 2.0f});
    glow->color = eng::Color::white().withAlpha(0.35f);
    day->dayLight = sun;
    return root;
}

GameObject* makeCityScenery(eng::World& world, GameObject* parent) {
    GameObject* root = world.create("City Scenery", parent);
    auto* city = root->addComponent<CityScenery>();
    static const std::vector<std::vector<const char*>> kTrees = {
        {"tree_round", "tree_dark", "bush"},
        {"tree_dark", "tree_round", "bush_flowers"},
        {"tree_palm", "bush"},
        {"tree_light", "tree_pine", "bush_flowers"},
        {"tree_round", "tree_blossom", "bush_flowers"},
        {"tree_palm", "tree_light", "bush"},
        {"tree_pine_snow", "tree_pine"},
        {"tree_palm", "tree_blossom", "bush_flowers"},
        {"tree_autumn", "tree_round", "bush"},
        {"tree_palm", "tree_light", "bush_flowers"},
    };
    for (int c = 0; c < 10; ++c) {
        const std::string folder = std::string("places/buildings/") + kThemes[c] + "/";
        std::vector<eng::Sprite> houses;
        for (int k = 1; k <= 4; ++k)
            houses.push_back(eng::Sprite::load(folder + "building" + std::to_string(k)));
        city->buildings.push_back(std::move(houses));
        city->grounds.push_back(eng::Sprite::load(folder + "ground"));
        city->landmarks.push_back(
            {eng::Sprite::load(folder + "landmark1"), eng::Sprite::load(folder + "landmark2")});
        std::vector<eng::Sprite> greens;
        for (const char* t : kTrees[static_cast<size_t>(c)])
            greens.push_back(eng::Sprite::load(std::string("places/trees/") + t));
        city->trees.push_back(std::move(greens));
    }
    city->nightWindows = eng::Sprite::load("places/night_windows");
    return root;
}

GameObject* makeLevelGeneratorTemplate(eng::World& world) {
    GameObject* root = world.create("Level Generator");
    root->makeTemplate();
    root->addComponent<LevelGenerator>();
    return root;
}

GameObject* makeGenerateRoadTemplate(eng::World& world,
                                     const trafficcontent::TrafficTemplates& traffic) {
    GameObject* root = world.create("Roads");
    root->makeTemplate();
    auto* builder = root->addComponent<GenerateRoad>();
    builder->Roads.clear();
    for (GameObject* t : makeRoadTemplates(world, traffic.train)) builder->Roads.push_back(t);
    builder->pickUpLines.clear();
    for (GameObject* t : makePickUpLineTemplates(world)) builder->pickUpLines.push_back(t);
    builder->DropLines.clear();
    for (GameObject* t : makeDropLineTemplates(world)) builder->DropLines.push_back(t);
    const std::string theme = kThemes[themeOfNextLevel()];
    for (int k = 1; k <= 4; ++k)
        builder->NormalBuilding.push_back(
            eng::Sprite::load("places/buildings/" + theme + "/building" + std::to_string(k)));
    builder->LocationPoint = makeLocationLabelTemplate(world)->getComponent<LocationControl>();
    builder->crossings.clear();
    for (GameObject* t : traffic.crossings) builder->crossings.push_back(t);
    builder->Decos.clear();
    for (GameObject* t : traffic.decorations) builder->Decos.push_back(t);
    return root;
}

RoadSceneContent makeRoadSceneContent(eng::World& world,
                                      const trafficcontent::TrafficTemplates& traffic) {
    // Road pieces overlap a little at their joints; their boxes need not meet each other.
    world.system<eng::Physics2D>().ignoreLayerCollision("Road", "Road");
    RoadSceneContent out;
    out.levelGenerator = makeLevelGeneratorTemplate(world)->getComponent<LevelGenerator>();
    out.generateRoad = makeGenerateRoadTemplate(world, traffic)->getComponent<GenerateRoad>();
    out.lastDestination =
        makeLastDestinationTemplate(world)->getComponent<LastDestinationControl>();
    out.locationGenerator = makeLocationGeneratorTemplate(world)->getComponent<LocationGenerator>();
    out.finish = makeFinish(world);
    out.startLine = makeStartLine(world);
    out.scenery = makeCityScenery(world);
    return out;
}

}  // namespace roadcontent
