// The passengers in the real game scene, headless: level 1 (one taxi passenger, dropped at the
// last destination) driven with the screen held from the start.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/SilentBackend.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/render/TextRenderer.h"
#include "engine/store/Store.h"
#include "game/car/TargetWalker.h"
#include "game/content/scene/GameManager.h"
#include "game/content/scene/GameScene.h"
#include "game/data/GameDataManager.h"
#include "game/data/StoreKey.h"
#include "game/data/Strings.h"
#include "game/level/DropLineControl.h"
#include "game/level/GenerateRoad.h"
#include "game/level/IndexControl.h"
#include "game/level/PickUpLineControl.h"
#include "game/passengers/ManController.h"
#include "game/passengers/ManSpawner.h"
#include "game/passengers/Pedestrian.h"
#include "game/ui/level/DeviceSupport.h"
#include "game/ui/level/GameCanvasControl.h"
#include "tests/support/GameScene.h"

namespace {

constexpr float kFrame = 1.0f / 60;

// Keeps a list of what was played, with the game time it started at.
class RecordingBackend : public eng::SilentBackend {
  public:
    struct Played {
        std::string name;
        float volume;
        double at;
    };
    std::vector<Played> played;
    eng::VoiceId play(const eng::ClipPtr& clip, float volume, bool loop) override {
        if (clip && !loop && eng::World::exists())
            played.push_back({clip->name, volume, eng::world().clock().time});
        return SilentBackend::play(clip, volume, loop);
    }
    const Played* find(const std::string& name) const {
        for (const Played& p : played)
            if (p.name == name) return &p;
        return nullptr;
    }
};

// The recording sound device, installed before the scene's world exists.
struct SoundRecording {
    RecordingBackend* sound = static_cast<RecordingBackend*>(
        &eng::AudioDevice::install(std::make_unique<RecordingBackend>()));
};

struct SceneFixture : SoundRecording, test::GameScene {
    explicit SceneFixture(int level, uint64_t seed = 1) {
        eng::Random::seed(seed);
        store->setInt(StoreKey::SelectLevel, level);  // play begins on its own a second after
        // The long-lived device bookkeeping exists before the scene is built, as after the
        // start scene.
        world.create("DeviceSupport")->addComponent<DeviceSupport>();
        load(kFrame);
    }
    void tick(int n = 1) {
        for (int i = 0; i < n; ++i) world.tick(kFrame);
    }
    // Holds the screen down (as the touch area would) for up to `seconds`, until `done`.
    template <class F>
    void drive(F&& done, float seconds) {
        for (int i = 0; i < static_cast<int>(seconds / kFrame) && !done(); ++i) {
            if (TargetWalker* c = car()) {
                c->TouchDetected = true;
                c->ContinueState = true;  // cross traffic cannot wreck it: this is about passengers
            }
            tick();
        }
    }
};

}  // namespace

TEST(PassengerScene, OnePassengerWaitsAtEachPickUpLineFacingItsMarker) {
    SceneFixture f(2);
    ManSpawner* ms = f.spawner();
    ASSERT_NE(ms, nullptr);
    TargetWalker* car = f.car();
    ASSERT_NE(car, nullptr);
    ASSERT_FALSE(ms->PickUpPoints.empty());
    ASSERT_EQ(car->MenToPickUpList.size(), ms->PickUpPoints.size());
    GameCanvasControl* hud = GameCanvasControl::Instance.get();
    ASSERT_NE(hud, nullptr);
    for (size_t i = 0; i < ms->PickUpPoints.size(); ++i) {
        auto* m = static_cast<ManController*>(car->MenToPickUpList[i].get());
        ASSERT_NE(m, nullptr);
        IndexControl* ic = ms->PickUpPoints[i]->IC.get();
        EXPECT_NEAR(eng::Vec3::distance(m->transform().position(), ic->transform().position()), 0,
                    1e-4f);
        EXPECT_NEAR(eng::deltaAngle(m->transform().rotation(), ic->transform().rotation()), 0,
                    1e-3f);
        EXPECT_TRUE(m->gameObject().activeInHierarchy());
        EXPECT_EQ(m->Car.get(), car);
        if (i < ms->DropOffPoints.size()) {
            EXPECT_EQ(m->ManDropPoint.get(), ms->DropOffPoints[i]->IG.get());
        }
        if (i < hud->PickUpManSprite.size()) {
            EXPECT_EQ(hud->PickUpManSprite[i], "people/portrait_taxi_rider");
        }
    }
    EXPECT_TRUE(hud->permitTouching);  // the spawner handed over to the HUD
}

TEST(PassengerScene, TheCarPicksUpDropsOffAndThePassengerPays) {
    SceneFixture f(1);
    TargetWalker* car = f.car();
    ASSERT_NE(car, nullptr);
    ASSERT_EQ(car->MenToPickUpList.size(), 1u);
    auto* m = static_cast<ManController*>(car->MenToPickUpList[0].get());
    const int cashBefore = f.store->getInt(StoreKey::Cash);

    f.drive([&] { return m->PickedByCar; }, 60);
    ASSERT_TRUE(m->PickedByCar);
    EXPECT_EQ(car->menPicked, 1);
    // The doors: open on boarding, shut 0.3 s later.
    f.tick(30);
    const RecordingBackend::Played* open = f.sound->find("DoorOpen");
    const RecordingBackend::Played* shut = f.sound->find("DoorClose");
    ASSERT_NE(open, nullptr);
    ASSERT_NE(shut, nullptr);
    EXPECT_FLOAT_EQ(open->volume, 0.5f);
    EXPECT_FLOAT_EQ(shut->volume, 0.5f);
    EXPECT_NEAR(shut->at - open->at, 0.3, 0.02);
    f.drive([&] { return car->MenDropped == 1; }, 120);
    ASSERT_EQ(car->MenDropped, 1);
    // A first start grants VIP: twice the base fare.
    const int fare = f.store->getInt(StoreKey::Cash) - cashBefore;
    EXPECT_GE(fare, 40);
    EXPECT_LE(fare, 88);
    EXPECT_EQ(fare % 2, 0);
    // The bubble says one of the taxi's lines from the eighth on.
    ASSERT_TRUE(m->lastBubble);
    const std::string said = m->lastBubble->child(0)->getComponent<eng::TextRenderer>()->text();
    bool known = false;
    const auto& taxi = GameDataManager::Instance()->talkListTaxiData;
    // Lines break at spaces (English) or between characters (Chinese): compare without them.
    auto flat = [](std::string s) {
        std::erase_if(s, [](char c) { return c == '\n' || c == ' '; });
        return s;
    };
    for (size_t r = 7; r < taxi.size(); ++r)
        known = known || flat(said) == flat(Strings::pick(taxi[r]->content, taxi[r]->contentEn));
    EXPECT_TRUE(known) << said;
    f.drive([&] { return !m->walking; }, 10);
    EXPECT_FALSE(m->walking);
}

TEST(PassengerScene, PedestrianCrossingsSwitchedOnWalkAndWreckTheCar) {
    // Level 3 switches one pedestrian crossing on a second after it is laid.
    SceneFixture f(3);
    f.tick(90);
    std::vector<Pedestrian*> groups;
    f.world.findObjectsOfType(groups);
    ASSERT_EQ(groups.size(), 1u);
    Pedestrian* ped = groups[0];
    ASSERT_FALSE(ped->pedestrian.empty());
    // Put the car on the zebra between walks: the walkers reach it and wreck it.
    TargetWalker* car = f.car();
    car->m_running = false;
    car->transform().setPosition(ped->transform().position());
    car->transform().setRotation(ped->transform().rotation());
    f.tick(60 * 12);
    EXPECT_TRUE(car->GameOver);
    ASSERT_TRUE(GameManager::Instance);
    EXPECT_EQ(GameManager::Instance->PedestrianCrossing.get(), ped);
}
