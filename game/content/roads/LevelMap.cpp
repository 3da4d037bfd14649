/*
 * Lays one level in a world of its own, without a window, and saves it as a picture. The level
 * number goes into a store held in memory, the HUD and road templates are built, and the instances
 * made from them are linked before the road is generated. A few ticks let the scene settle, then
 * the bounds of all visible renderers set the picture's size and the camera. Order matters
 * throughout, since the content reads the stored level and the night flag while it is built or
 * laid.
 */
#include "game/content/roads/LevelMap.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/render/Bounds.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/SdlRenderDevice.h"
#include "engine/store/Store.h"
#include "game/content/hud/HudBuilder.h"
#include "game/content/roads/RoadContent.h"
#include "game/content/traffic/TrafficTemplates.h"
#include "game/control/GameStateManager.h"
#include "game/data/GameDataManager.h"
#include "game/data/StoreKey.h"
#include "game/level/GenerateRoad.h"
#include "game/level/LastDestinationControl.h"
#include "game/level/LevelGenerator.h"
#include "game/level/LevelRules.h"
#include "game/level/LocationGenerator.h"
#include "game/ui/level/GameCanvasControl.h"

namespace roadcontent {

namespace {

constexpr float kPixelsPerUnit = 36;
// The limit takes over once a side passes 8000 / 36, about 222 units.
constexpr int kLongestSide = 8000;  // pixels; a longer road is drawn smaller
constexpr float kMargin = 3;

// Clones the template and returns the component of the clone, so links set on the result leave the
// template as it was. A null template gives null.
template <class T>
T* makeFrom(eng::World& world, T* tpl, const char* name) {
    if (!tpl) return nullptr;
    eng::GameObject* o = world.instantiate(tpl->gameObject());
    o->name = name;
    return o->getComponent<T>();
}

eng::GameObject* rootOf(eng::GameObject* o) {
    while (o && o->parent()) o = o->parent();
    return o;
}

}  // namespace

int writeLevelMap(int level, const std::string& pngFile) {
    if (level < 1) {
        eng::log(eng::LogLevel::Error, "--map needs a level number from 1");
        return 1;
    }
    // The player's progress is never touched: the map is laid against a store of its own.
    std::unique_ptr<eng::Store> store = eng::Store::inMemory();
    // Must come before the content is built: the road templates choose their city from the stored
    // level when no level is selected.
    store->setInt(StoreKey::CurrentLevel, level);
    // Seeding with the level number makes the random draws start alike each time, so a level's map
    // can be compared between runs.
    eng::Random::seed(static_cast<uint64_t>(level));

    // Declared after the store, so that on every return the world is destroyed first, while the
    // store still exists.
    eng::World world;
    GameCanvasControl* hud = nullptr;
    LevelGenerator* table = nullptr;
    GenerateRoad* builder = nullptr;
    {
        eng::World::ConstructionScope scope(world);
        GameDataManager::Instance()->DecodeLevelData();
        hud = hud::buildHud(world);
        const trafficcontent::TrafficTemplates traffic =
            trafficcontent::makeTrafficTemplates(world);
        // The traffic templates come first because the road takes its train, crossings and
        // decorations from them.
        RoadSceneContent road = makeRoadSceneContent(world, traffic);
        table = makeFrom(world, road.levelGenerator, "Level Generator");
        builder = makeFrom(world, road.generateRoad, "Roads");
        LastDestinationControl* last = makeFrom(world, road.lastDestination, "Last Destination");
        LocationGenerator* places = makeFrom(world, road.locationGenerator, "Location Generator");
        if (!table || !builder) {
            eng::log(eng::LogLevel::Error, "the road content could not be made");
            return 1;
        }
        // The generator and the builder point at each other, so both must exist before either is
        // linked.
        table->GR = builder;
        builder->LG = table;
        builder->GCC = hud;
        builder->LDC = last;
        builder->LoGe = places;
    }
    // Set before the road is laid; the ground colour further down reads the same flag.
    GameStateManager::Instance()->nightLight =
        GameDataManager::Instance()->LevelRow(level).night == 1;
    table->generateRoadMap(level);
    // The labels get their names, the city its lots, the scenery its day or night look.
    for (int frame = 0; frame < 3; ++frame) world.tick(0.02f);
    // The map shows the road only: no screen layer.
    if (hud) rootOf(&hud->gameObject())->setActive(false);

    // Starts as a point at the origin, so there is a valid box even if no renderer reports bounds.
    eng::Bounds box = eng::Bounds::around({0, 0});
    std::vector<eng::Renderer*> renderers;
    world.findObjectsOfType(renderers);
    for (eng::Renderer* r : renderers) {
        eng::Bounds b;
        // Inactive objects are left out, which keeps the templates and the hidden HUD from
        // stretching the box.
        if (r->isActiveAndEnabled() && r->worldBounds(b)) {
            box.include(b.min);
            box.include(b.max);
        }
    }
    box.grow(kMargin);
    const eng::Vec2 size = box.size();
    // One scale serves both sides. A box of 400 by 100 units gets min(36, 8000 / 400) = 20 pixels
    // per unit, so the picture is 8000 by 2000.
    const float scale = std::min(kPixelsPerUnit, kLongestSide / std::max(size.x, size.y));
    const int width = std::max(64, static_cast<int>(std::ceil(size.x * scale)));
    const int height = std::max(64, static_cast<int>(std::ceil(size.y * scale)));

    // The city's own ground, by day or night.
    const eng::Color ground =
        cityGround(LevelRules::GetCityInfoIndex(level), GameStateManager::Instance()->nightLight);

    eng::GameObject* eye = world.create("Map Camera");
    eye->setTag("MainCamera");
    eye->transform().setPosition(eng::Vec3{box.center(), -10});
    auto* cam = eye->addComponent<eng::Camera>();
    // This is half the visible height. The width follows from the picture's shape, which matches
    // the box because both sides were scaled alike.
    cam->orthographicSize = size.y * 0.5f;
    cam->backgroundColor = ground;

    auto device = eng::SdlRenderDevice::offscreen(width, height);
    if (!device) {
        eng::log(eng::LogLevel::Error, "no off-screen renderer for the map: %s", SDL_GetError());
        return 1;
    }
    // Pictures are rasterised a few per frame: draw until every one has had its turn.
    auto& render = world.system<eng::RenderSystem>();
    // Each pass draws the whole view again on the same device, and the picture saved is the one
    // left by the last.
    for (int pass = 0; pass < 4; ++pass) render.render(*device);
    if (!device->savePng(pngFile)) {
        eng::log(eng::LogLevel::Error, "could not write %s", pngFile.c_str());
        return 1;
    }
    return 0;
}

}  // namespace roadcontent
