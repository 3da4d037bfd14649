#include "game/content/scene/GameScene.h"

#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/EngineSound.h"
#include "engine/core/HeapReserve.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/store/Store.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiBuild.h"
#include "game/car/Cam.h"
#include "game/car/TargetWalker.h"
#include "game/content/car/CarTemplates.h"
#include "game/content/hud/HudBuilder.h"
#include "game/content/hud/HudStyle.h"
#include "game/content/passengers/PassengerTemplates.h"
#include "game/content/roads/RoadContent.h"
#include "game/content/scene/GameManager.h"
#include "game/content/services/ServiceScreens.h"
#include "game/content/traffic/TrafficTemplates.h"
#include "game/control/GameData.h"
#include "game/control/GameStateManager.h"
#include "game/control/TimerManager.h"
#include "game/data/GameDataManager.h"
#include "game/data/StoreKey.h"
#include "game/level/GenerateRoad.h"
#include "game/level/LastDestinationControl.h"
#include "game/level/LayoutTable.h"
#include "game/level/LevelGenerator.h"
#include "game/level/LocationGenerator.h"
#include "game/passengers/ManSpawner.h"
#include "game/services/GarageServiceLink.h"
#include "game/sound/AudioManager.h"
#include "game/sound/CarEngineSimulator.h"
#include "game/sound/recipes/SoundSet.h"
#include "game/ui/level/DeviceSupport.h"
#include "game/ui/level/GameCanvasControl.h"
#include "game/ui/menus/StartSceneControl.h"
#include "game/ui/menus/UICameraControl.h"
#include "game/ui/text/LocalizedText.h"

using eng::Color;
using eng::GameObject;
using eng::Vec2;
using eng::Vec3;

namespace scene {
namespace {

// The start scene ran just before this game scene: the process is starting up, so the splash
// lies over it (a game scene loaded straight away, as tests do, has none).
bool afterStartScene = false;

// The camera's place before the start line: the car near the bottom of the view.
constexpr Vec3 kCameraStart{0, 4.5f, -10};

GameObject* makeManSpawnerTemplate(eng::World& w) {
    GameObject* o = w.create("Man Spawner");
    ManSpawner* ms = o->addComponent<ManSpawner>();
    std::vector<GameObject*> men = passengercontent::makePassengerTemplates(w);
    for (size_t i = 0; i < men.size() && i < ms->MenNew.size(); ++i) {
        men[i]->setParent(o, false);
        ms->MenNew[i] = men[i];
    }
    o->makeTemplate();
    return o;
}

Cam* buildCamera(eng::World& w) {
    GameObject* cam = w.create("Main Camera");
    cam->setTag("MainCamera");
    cam->transform().setPosition(kCameraStart);
    eng::Camera* camera = cam->addComponent<eng::Camera>();
    camera->orthographicSize = 8;
    camera->backgroundColor = Color::rgb(0x8FA37E);

    // The follow's map object, shifted a little per level. It carries no picture: the ground is
    // the background colour, one surface in the city's palette by day and by night, and a
    // picture of its own would show its edges.
    GameObject* map = w.create("Map");
    map->transform().setPosition(Vec3{0, 4, 0});
    map->setActive(false);

    Cam* follow = cam->addComponent<Cam>();
    follow->map = map;

    // Day or night sets the background colour.
    roadcontent::makeDayLight(w, camera);
    return follow;
}

AudioManager* buildSound(eng::World& w) {
    GameObject* o = w.create("AudioManager");
    eng::AudioSource* fx = o->addComponent<eng::AudioSource>();
    fx->playOnEnable = false;
    eng::AudioSource* music = o->addComponent<eng::AudioSource>();
    music->clip = sounds::clip("Music");
    music->loop = true;
    music->playOnEnable = true;
    // The loop starts silent: the sound service sets its volume from the sound setting as it
    // wakes, so with sound off not even the first frame of it is heard.
    music->volume = 0;
    eng::EngineSound* engine = o->addComponent<eng::EngineSound>();
    engine->setEnabled(false);  // until the car first speeds up with sound on
    CarEngineSimulator* revs = o->addComponent<CarEngineSimulator>();
    revs->accelerationValue = 1.2f;
    revs->pitchValue = 1.0f;
    revs->synth = engine;
    AudioManager* am = o->addComponent<AudioManager>();
    am->AS = fx;
    am->ASBG = music;
    am->carEngineSimulator = revs;
    am->resm = engine;
    return am;
}

// Chevrons on the road ahead of the car, faded in when the level begins.
eng::SpriteRenderer* buildStartText(eng::World& w, Vec2 at) {
    GameObject* o = w.create("StartText");
    o->transform().setPosition(Vec3{at.x, at.y, 0});
    auto* sr = o->addComponent<eng::SpriteRenderer>(eng::Sprite::load("hud/start_arrows"));
    sr->sortingOrder = 5;
    sr->color = Color{1, 1, 1, 0};
    return sr;
}

// The fresh heap a level's first frame takes as it lays the road and the city and places the
// people: about a megabyte and a quarter, and 36 KB a road piece (the sixty levels' first
// frames, 1.3 MB at six pieces to 3.6 MB at seventy-five).
size_t firstFrameHeap(const LevelGenerator* lg) {
    constexpr size_t kBase = 1280u << 10, kPerPiece = 36u << 10;
    const int32_t selected = GameData().GetSelectLevel();
    const int32_t level = selected >= 1 ? selected : eng::store().getInt(StoreKey::CurrentLevel);
    const size_t list = 2 * static_cast<size_t>(LayoutTable::layoutFor(level) - 1);
    const size_t pieces = lg && list < lg->RoadTypes.size() ? lg->RoadTypes[list].size() : 0;
    return kBase + kPerPiece * pieces;
}

// The labels shown as the scene opens, fitted to their boxes now that their objects have woken:
// the first frame then draws them from what was measured (the texts the level's start sets,
// its number and its city, are still measured there).
void fitShownLabels(eng::World& w) {
    std::vector<eng::ui::Label*> labels;
    w.findObjectsOfType(labels);
    for (const eng::ui::Label* label : labels)
        if (label->drawColor().a > 0) label->fittedFontSize();
}

// Set by the build for the load's end.
size_t firstFrameBytes = 0;

// The end of the game scene's load, once its objects have woken: still no frame.
void finishGameScene(eng::World& w) {
    fitShownLabels(w);
    // Last, so that what the load itself makes does not use it up.
    eng::HeapReserve::prepare(firstFrameBytes);
}

}  // namespace

void buildGameScene(eng::World& w) {
    // Services that live for the whole run; each keeps the first instance.
    GameStateManager::Instance();
    DeviceSupport::Get();
    GameData();
    w.create("TimerManager")->addComponent<TimerManager>();
    // The screen layer's camera object, one for the run: the first is kept, later ones go.
    // (The screen layer draws over the world without a camera of its own.)
    w.create("UICamera")->addComponent<UICameraControl>();
    GarageServiceLink::Install();

    // The level controller is made first: its creation makes the car and the level's objects,
    // which the camera's creation then finds.
    GameManager* gm = w.create("GameManager")->addComponent<GameManager>();

    GameObject* carTemplate = carcontent::makeCarTemplate(w);
    gm->Car = carTemplate->getComponent<TargetWalker>();
    const trafficcontent::TrafficTemplates traffic = trafficcontent::makeTrafficTemplates(w);
    const roadcontent::RoadSceneContent road = roadcontent::makeRoadSceneContent(w, traffic);
    gm->LG = road.levelGenerator;
    gm->RG = road.generateRoad;
    gm->LoGe = road.locationGenerator;
    gm->LDC = road.lastDestination;
    gm->MS = makeManSpawnerTemplate(w)->getComponent<ManSpawner>();

    gm->MC = buildCamera(w);
    GameCanvasControl* hud = hud::buildHud(w);
    gm->GCC = hud;
    gm->AM = buildSound(w);
    const Vec3 carAt = carTemplate->transform().position();
    hud->StartText = buildStartText(w, {carAt.x, carAt.y + 3.2f});

    servicescontent::buildServiceScreens(w);
    if (afterStartScene) servicescontent::buildSplash(w);
    afterStartScene = false;
    firstFrameBytes = firstFrameHeap(road.levelGenerator);
}

void buildStartScene(eng::World& w) {
    afterStartScene = true;
    DeviceSupport::Get();
    GameObject* cam = w.create("Main Camera");
    cam->setTag("MainCamera");
    cam->transform().setPosition(Vec3{0, 0, -10});
    cam->addComponent<eng::Camera>()->backgroundColor = Color::rgb(0xFFB347);

    GameObject* canvas = eng::ui::makeCanvas(w, "StartCanvas");
    eng::ui::RectTransform* back = eng::ui::makeStretched(canvas, "Backdrop");
    back->gameObject().addComponent<eng::ui::Image>()->color = Color::rgb(0x1F2A38);
    eng::ui::makeImage(canvas, "Emblem", "hud/title_emblem", {0, 180}, {620, 620})->preserveAspect =
        true;
    eng::ui::Label* title = eng::ui::makeLabel(canvas, "Title", "", 150, {0, -250}, {1000, 180});
    localize(title, "home.title");
    title->bold = true;
    title->color = hud::style::kGold;
    title->shadow = true;
    eng::ui::Label* sub = eng::ui::makeLabel(canvas, "Subtitle", "", 50, {0, -380}, {1000, 80});
    localize(sub, "home.subtitle");
    sub->color = Color{1, 1, 1, 0.85f};

    w.create("StartScene")->addComponent<StartSceneControl>();
}

void registerScenes(eng::World& w) {
    w.registerScene(kStartScene, buildStartScene);
    w.registerScene(kGameScene, buildGameScene);
    w.sceneLoaded.push_back([&w](int scene) {
        if (scene == kGameScene) finishGameScene(w);
    });
}

}  // namespace scene
