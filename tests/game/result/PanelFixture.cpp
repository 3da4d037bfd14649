/*
 * Sets up a playable result panel and drives it frame by frame. SetUp prepares the settings, level
 * data and store, then loads scene 1, whose callback, build, makes the HUD, road and car and
 * points gcc and car at them. A test then calls finish to set the car's flags, open to switch the
 * panel on, and run to let time pass; press and shown look objects up by name below the panel.
 * Each load of the scene runs build again, so gcc and car follow the newest scene.
 */
#include "tests/game/result/PanelFixture.h"

#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "game/content/hud/HudBuilder.h"
#include "game/control/GameData.h"
#include "game/control/GameStateManager.h"
#include "game/control/TimerManager.h"
#include "game/data/AttemptReport.h"
#include "game/data/GameDataManager.h"
#include "game/services/DesktopHost.h"
#include "game/services/MobileUtil.h"

namespace resulttest {

namespace {

// Depth first, a parent before its children, so the first match in that order wins when a name
// occurs twice.
eng::GameObject* findIn(eng::GameObject* root, const std::string& name) {
    if (root->name == name) return root;
    for (size_t i = 0; i < root->childCount(); ++i)
        if (eng::GameObject* f = findIn(root->child(i), name)) return f;
    return nullptr;
}

}  // namespace

void PanelFixture::SetUp() {
    // restart comes through here again: only the first call keeps the settings, or the two-second
    // video set below would be taken for the originals.
    if (!saved) saved = ServiceSettings::Get();
    ServiceSettings::Get() = ServiceSettings{};
    ServiceSettings::Get().videoSeconds = 2;
    AttemptReport::finishedAttempts = 0;
    GameDataManager& data = GameData();
    data.GetLockLevel();
    ASSERT_FALSE(data.DecodeLevelData().has_value());
    host = &DesktopHost::Get();
    store->setInt("CurrentLevel", 1);
    world->registerScene(1, [this](eng::World& w) { build(w); });
    world->loadScene(1);
    ASSERT_NE(gcc, nullptr);
    ASSERT_TRUE(gcc->GOPC);
    run(0.5f);
}

void PanelFixture::build(eng::World& w) {
    ++loads;
    gcc = hud::buildHud(w);
    eng::GameObject* roads = w.create("Roads");
    // Ten pieces make each one a tenth of the road: finish(false, 4) stands for 40 percent.
    for (int i = 0; i < 10; ++i) w.create("Piece", roads);
    eng::GameObject* carObject = w.create("Car");
    carObject->setTag("Car");
    car = carObject->addComponent<TargetWalker>();
    car->setEnabled(false);  // it stands: only its flags and progress are read
    car->Roads = roads;
    gcc->Car = car;
    gcc->GOPC->Car = car;
    gcc->GOPC->GCC = gcc;
}

void PanelFixture::restart() {
    // The world goes before the store it was running on, and the new store exists before the new
    // world.
    world.reset();
    store.reset();
    store = eng::Store::inMemory();
    world = std::make_unique<eng::World>();
    loads = 0;
    SetUp();
}

void PanelFixture::TearDown() {
    eng::Input::reset();
    world.reset();
    if (saved) ServiceSettings::Get() = *saved;
}

void PanelFixture::run(float seconds) {
    // Rounded to the nearest frame, so 1.3 s is 78 frames and 1/60 s is exactly one.
    const int frames = static_cast<int>(seconds * 60.0f + 0.5f);
    for (int i = 0; i < frames; ++i) {
        world->tick(1.0f / 60.0f);
        eng::Input::endFrame();
    }
}

void PanelFixture::finish(bool passed, int roadDone) {
    car->nextRoad = roadDone;
    if (passed)
        car->LevelComplete = true;
    else
        car->GameOver = true;
}

void PanelFixture::open() {
    // The state is END before the panel wakes, so whatever runs on activation already finds it.
    GameStateManager::Instance()->SetGameState(END);
    gcc->GOPC->gameObject().setActive(true);
}

void PanelFixture::press(const std::string& name) {
    eng::GameObject* o = findIn(&gcc->GOPC->gameObject(), name);
    // A failed ASSERT here leaves only press; the calling test goes on.
    ASSERT_NE(o, nullptr) << name;
    ASSERT_NE(o->getComponent<eng::ui::Button>(), nullptr) << name;
    // A finger down and up on the button's middle, through the frame's input like a player's.
    auto* rt = o->getComponent<eng::ui::RectTransform>();
    // Worked out once, so the release lands on the same pixel as the press even if the button is
    // moving.
    const eng::Vec2 pixel = rt->canvasToScreen(rt->localToCanvas({0, 0}));
    eng::Input::pointerDown(0, pixel);
    run(1.0f / 60.0f);
    eng::Input::pointerUp(0, pixel);
    run(1.0f / 60.0f);
}

bool PanelFixture::shown(const std::string& name) {
    eng::GameObject* o = findIn(&gcc->GOPC->gameObject(), name);
    // An absent object counts as not shown. Only the object's own scale is looked at, not that of
    // its parents.
    return o && o->activeInHierarchy() && o->transform().localScale().x > 0.01f;
}

}  // namespace resulttest
