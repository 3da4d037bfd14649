// The garage on the real game scene: where a swipe settles, the stepping random draw and its
// prices, the video cars' counts across scene loads and repeated rewards, the choice written and
// dressed on the car, the desktop keys, the reward buttons and stored values that name no car.
#include "tests/support/GameSceneFixture.h"

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/UiSystem.h"
#include "game/car/CarChanger.h"
#include "game/data/GarageLayout.h"
#include "game/data/StoreKey.h"
#include "game/services/AdController.h"
#include "game/services/MobileController.h"
#include "game/services/MobileUtil.h"
#include "game/ui/garage/ButtonControl.h"
#include "game/ui/garage/GarageControl.h"
#include "game/ui/garage/GarageServices.h"
#include "game/ui/garage/RandomUnlockButtonControl.h"
#include "game/ui/garage/RewardedVideoButtonControl.h"
#include "game/ui/garage/SelectedCarPanelControl.h"
#include "game/ui/garage/SubGarageControl.h"
#include "tests/engine/store/AsUser.h"
#include "tests/engine/store/TempDir.h"

namespace {

// Scripted outside services: whether a video is loaded, what the garage asked for.
struct FakeServices : GarageServices {
    bool video = true;
    bool cashVideo = true;
    std::vector<int> carVideos;
    int cashVideos = 0;
    std::vector<std::string> events;
    bool RewardedVideoAvailable() const override { return video; }
    void ShowCarRewardVideo(int carId) override { carVideos.push_back(carId); }
    bool CashVideoOffered() const override { return cashVideo; }
    void RequestCashVideo() override { ++cashVideos; }
    void AnalyticsEvent(std::string_view name) override { events.emplace_back(name); }
};

class GarageTest : public GameSceneFixture {
  protected:
    void TearDown() override {
        GarageServices::SetCurrent(previous_);
        GameSceneFixture::TearDown();
    }
    // Loads the scene, puts the fake services in and opens the garage from the home screen.
    GarageControl& open(bool fake = true) {
        // A returning player: the first start's gifts are not given again.
        if (!store->hasKey(StoreKey::VIP)) store->setInt(StoreKey::VIP, 1);
        load();
        if (fake) {
            previous_ = GarageServices::Current();
            GarageServices::SetCurrent(&services);
        }
        hud().OnGarageButtonpressed();
        frames(40);
        return garage();
    }
    static GarageControl& garage() { return *GarageControl::Instance; }
    static SubGarageControl& panel(int p) { return *garage().SubPanels[static_cast<size_t>(p)]; }
    static ButtonControl& button(int id) {
        for (auto& p : garage().SubPanels)
            for (auto& b : p->CarButtons)
                if (b->CarId == id) return *b;
        ADD_FAILURE() << "no button for car " << id;
        return *garage().SubPanels[0]->CarButtons[0];
    }
    float strip() const { return garage().SR->horizontalNormalizedPosition(); }
    void key(eng::Key k) {
        eng::Input::keyDown(k);
        frame();
        eng::Input::keyUp(k);
        frame();
    }
    // A drag across the strip from x0 to x1 (canvas units, at the strip's height) over `seconds`.
    void drag(float x0, float x1, float seconds) {
        const float y = 960 + GarageControl::kBgShownY;
        const int steps = std::max(2, static_cast<int>(seconds * 60));
        eng::Input::pointerDown(0, InputReplay::canvasToPixel({x0, y}, kScreen));
        frame();
        for (int i = 1; i <= steps; ++i) {
            const float x = x0 + (x1 - x0) * static_cast<float>(i) / static_cast<float>(steps);
            eng::Input::pointerMove(0, InputReplay::canvasToPixel({x, y}, kScreen));
            frame();
        }
        eng::Input::pointerUp(0, InputReplay::canvasToPixel({x1, y}, kScreen));
        frame();
    }
    std::string carType() const { return store->getString(StoreKey::CarType); }
    // The garage model shown on the player's car (-1 none, -2 several).
    static int shownModel() {
        int shown = -1;
        const auto& models = CarChanger::Instance->VIPOObjectToActivate;
        for (size_t i = 0; i < models.size(); ++i)
            if (models[i]->activeSelf()) shown = shown < 0 ? static_cast<int>(i) : -2;
        return shown;
    }

    FakeServices services;
    GarageServices* previous_ = nullptr;
};

TEST_F(GarageTest, ASwipeLandsOnTheNextPanelOrTheOneItsDragEndsOver) {
    GarageControl& g = open();
    const int n = g.panelCount();
    ASSERT_EQ(n, 4);
    // Short swipes step one panel, never past the ends.
    struct Short {
        int from, direction, to;
    };
    for (const Short& c : {Short{0, 1, 1}, Short{1, 1, 2}, Short{3, 1, 3}, Short{2, -1, 1},
                           Short{0, -1, 0}, Short{2, 1, 3}}) {
        g.SelectedSubPanelNumber = c.from;
        EXPECT_EQ(g.GetCurrentSubPanelNumber(true, c.direction), c.to) << c.from << c.direction;
    }
    // Long drags settle on the panel whose band holds the position (bands 1/6 either side).
    struct Long {
        float pos;
        int to;
    };
    for (const Long& c : {Long{0, 0}, Long{0.16f, 0}, Long{0.17f, 1}, Long{0.49f, 1}, Long{0.5f, 2},
                          Long{0.83f, 2}, Long{0.834f, 3}, Long{1.3f, 3}, Long{-0.2f, 0}}) {
        g.SR->setHorizontalNormalizedPosition(c.pos);
        EXPECT_EQ(g.GetCurrentSubPanelNumber(false, 0), c.to) << c.pos;
    }
}

TEST_F(GarageTest, AFingerSwipesTheStripAndItGlidesOntoAWholePanel) {
    GarageControl& g = open();
    ASSERT_EQ(g.SelectedSubPanelNumber, 0);
    // A quick flick to the left: the next panel, whatever the distance.
    drag(700, 560, 0.15f);
    EXPECT_EQ(g.SelectedSubPanelNumber, 1);
    seconds(1.0f);
    EXPECT_NEAR(strip(), 1.0f / 3, 1e-3);
    // A quick flick to the right goes back one.
    drag(400, 560, 0.15f);
    EXPECT_EQ(g.SelectedSubPanelNumber, 0);
    // A slow drag two panels' width to the left settles on the panel it ends over.
    seconds(1.0f);
    drag(1000, 1000 - 2 * 1000 * 540.0f / 540.0f, 1.0f);
    EXPECT_EQ(g.SelectedSubPanelNumber, 2);
    seconds(1.0f);
    EXPECT_NEAR(strip(), 2.0f / 3, 1e-3);
    // The dots follow: the third is lit.
    EXPECT_EQ(g.ScrollIndicators->child(2)->getComponent<eng::ui::Image>()->color, g.scrollOnColor);
    EXPECT_EQ(g.ScrollIndicators->child(0)->getComponent<eng::ui::Image>()->color,
              g.scrollOffColor);
}

TEST_F(GarageTest, TheKeysStepPanelsChooseTheFocusedCarAndGoBack) {
    store->setInt(StoreKey::NormalCar(8), 1);
    GarageControl& g = open();
    key(eng::Key::Left);
    EXPECT_EQ(g.SelectedSubPanelNumber, 0);  // already at the first
    key(eng::Key::Right);
    EXPECT_EQ(g.SelectedSubPanelNumber, 1);
    key(eng::Key::Enter);  // the first press shows the focus on the panel's first car (7)
    key(eng::Key::Down);   // car 8
    key(eng::Key::Enter);
    EXPECT_EQ(carType(), "NormalCar");
    EXPECT_EQ(store->getInt(StoreKey::CarId), 8);
    key(eng::Key::Back);  // Escape on the desktop
    seconds(0.7f);
    EXPECT_FALSE(g.gameObject().activeSelf());
    EXPECT_FLOAT_EQ(g.Bg->anchoredPosition.y, GarageControl::kBgRestY);
}

TEST_F(GarageTest, OpeningAndClosingSlideTheStripAndTheTurntable) {
    load();
    hud().OnGarageButtonpressed();
    frame();
    GarageControl& g = garage();
    seconds(0.6f);
    EXPECT_FLOAT_EQ(g.Bg->anchoredPosition.y, GarageControl::kBgShownY);
    auto* panel = g.SCPC->gameObject().getComponent<eng::ui::RectTransform>();
    EXPECT_FLOAT_EQ(panel->anchoredPosition.y, GarageControl::kPanelShownY);
    g.OnBackButtonPressed();
    seconds(0.25f);
    EXPECT_TRUE(g.gameObject().activeSelf());  // still leaving
    seconds(0.35f);
    EXPECT_FALSE(g.gameObject().activeSelf());
    EXPECT_FLOAT_EQ(panel->anchoredPosition.y, GarageControl::kPanelRestY);
}

TEST_F(GarageTest, TheDrawStepsItsHighlightThenUnlocksPaysAndCounts) {
    struct Case {
        int locked;        // locked cars left on panel 0
        float lastsAbout;  // seconds the highlights take
    };
    // One car: at once; two: ten highlights 0.10..0.19 s; four or more: twenty (3.9 s).
    for (const Case& c : {Case{1, 0}, Case{2, 1.45f}, Case{6, 3.9f}}) {
        SCOPED_TRACE(c.locked);
        store = eng::Store::inMemory();
        services = {};
        for (int id = 1; id <= 6; ++id) store->setInt(StoreKey::NormalCar(id), id > c.locked);
        store->setInt(StoreKey::Cash, 5000);
        GarageControl& g = open();
        ASSERT_EQ(panel(0).LockedCar.size(), static_cast<size_t>(c.locked));
        const int price = GarageLayout::kUnlockCoin[static_cast<size_t>(6 - c.locked)];
        EXPECT_EQ(g.RandomUnLockButton->currentUnlockCoin, price);
        ASSERT_TRUE(g.unlockRandomColor());
        if (c.lastsAbout > 0) {
            seconds(c.lastsAbout - 0.1f);
            EXPECT_TRUE(g.unlocking());
            EXPECT_EQ(store->getInt(StoreKey::Cash), 5000);
            EXPECT_FALSE(g.BackButton->interactable());
            seconds(0.2f);
        }
        EXPECT_FALSE(g.unlocking());
        EXPECT_TRUE(g.BackButton->interactable());
        ASSERT_EQ(panel(0).LockedCar.size(), static_cast<size_t>(c.locked - 1));
        // The drawn car is unlocked, chosen and paid for.
        const int id = store->getInt(StoreKey::CarId);
        EXPECT_EQ(carType(), "NormalCar");
        EXPECT_GE(id, 1);
        EXPECT_LE(id, c.locked);
        EXPECT_EQ(store->getInt(StoreKey::NormalCar(id)), 1);
        EXPECT_EQ(store->getInt(StoreKey::Cash), 5000 - price);
        EXPECT_EQ(store->getInt(StoreKey::PaticleCount), 2);
        EXPECT_EQ(services.events, std::vector<std::string>{"PaticleCount_2"});
        EXPECT_EQ(shownModel(), id);  // dressed on the car at once
    }
}

// A game killed right after any write of the garage's events keeps each event whole or not at
// all: the drawn car with its price and count, the last video's car with its count and choice.
TEST_F(GarageTest, AKillAfterAnyWriteOfADrawOrAVideoUnlockKeepsAllOfItOrNone) {
#ifdef NDEBUG
    GTEST_SKIP() << "the kill-after-writes hook is in debug builds only";
#endif
    TempDir dir;
    const std::filesystem::path file = dir / "progress.db";
    const int price = GarageLayout::kUnlockCoin[5];  // the last locked car of the first panel
    bool finished = false;
    for (int n = 1; n < 200 && !finished; ++n) {
        SCOPED_TRACE("killed after write " + std::to_string(n));
        for (const char* f : {"progress.db", "progress.db-wal", "progress.db-shm"})
            std::filesystem::remove(dir / f);
        // Everything happens in the child: the parent never loads the scene it would fork.
        ChildResult child = runInChild(false, [&](int) {
            {
                store = eng::Store::open(file).store;
                eng::Store::Batch before(*store);
                store->setInt(StoreKey::VIP, 1);
                for (int id = 2; id <= 6; ++id) store->setInt(StoreKey::NormalCar(id), 1);
                store->setInt(StoreKey::Cash, 5000);
                store->setInt(StoreKey::VideoRemained(14), 1);
            }
            store.reset();
            setenv("CURBSIDE_KILL_AFTER_WRITES", std::to_string(n).c_str(), 1);
            store = eng::Store::open(file).store;
            GarageControl& g = open();
            if (!g.unlockRandomColor()) return 3;
            frames(10);
            g.OnReceivedCarReward(14);
            frames(2);
            return 0;
        });
        finished = child.exitCode == 0;
        ASSERT_TRUE(finished || child.exitCode == -1) << child.exitCode;
        auto after = eng::Store::openReadOnly(file);
        ASSERT_TRUE(after.store) << after.error;
        const eng::Store& s = *after.store;
        if (s.getInt(StoreKey::NormalCar(1)) == 1) {
            EXPECT_EQ(s.getInt(StoreKey::Cash), 5000 - price);
            EXPECT_EQ(s.getInt(StoreKey::PaticleCount), 2);
        } else {
            EXPECT_EQ(s.getInt(StoreKey::Cash), 5000);
            EXPECT_EQ(s.getInt(StoreKey::PaticleCount, 1), 1);
        }
        if (s.getInt(StoreKey::VideoCar(14)) == 1) {
            EXPECT_EQ(s.getInt(StoreKey::VideoRemained(14)), 0);
            EXPECT_EQ(s.getString(StoreKey::CarType), "VideoCar");
            EXPECT_EQ(s.getInt(StoreKey::CarId), 14);
        } else {
            EXPECT_EQ(s.getInt(StoreKey::VideoRemained(14)), 1);
        }
        if (HasFailure()) return;
    }
    EXPECT_TRUE(finished) << "the events ended without a kill at some write";
}

// On a tall screen the kind banner moves down with the top bar; the strip comes down with it, so
// the banner never covers the first row of cars.
TEST_F(GarageTest, TheKindBannerStaysClearOfTheFirstRowOfCarsOnEveryScreenShape) {
    for (eng::Vec2 screen : {eng::Vec2{540, 960}, eng::Vec2{540, 1200}}) {
        SCOPED_TRACE(screen.y);
        eng::Input::setScreenSize(screen);
        store = eng::Store::inMemory();
        GarageControl& g = open();
        frames(60);
        auto& ui = world.system<eng::ui::UiSystem>();
        // The lowest and highest canvas y of an element as laid out.
        auto span = [&](eng::GameObject* o) {
            for (const auto& e : ui.layout()) {
                if (e.object != o) continue;
                eng::Vec2 c[4];
                e.frame.corners(c);
                return std::minmax({c[0].y, c[1].y, c[2].y, c[3].y});
            }
            ADD_FAILURE() << "not laid out";
            return std::pair<float, float>{};
        };
        EXPECT_GE(span(&g.UnlockTypePanel->gameObject()).first,
                  span(&button(1).gameObject()).second);
    }
}

TEST_F(GarageTest, ADrawWithNothingLeftTakesNoCashAndSaysSo) {
    for (int id = 1; id <= 12; ++id) store->setInt(StoreKey::NormalCar(id), 1);
    store->setInt(StoreKey::Cash, 5000);
    GarageControl& g = open();
    frames(20);
    // The reward buttons are gone over a panel with nothing to draw.
    EXPECT_FALSE(g.RandomUnLockButton->gameObject().activeSelf());
    EXPECT_FALSE(g.unlockRandomColor());
    EXPECT_FALSE(g.RewardUnlockRandomColor());
    frames(5);
    EXPECT_EQ(store->getInt(StoreKey::Cash), 5000);
    EXPECT_FALSE(g.unlocking());
    EXPECT_TRUE(g.NoticeText->gameObject().activeSelf());
    EXPECT_FALSE(g.NoticeText->text.empty());
    EXPECT_EQ(store->getInt(StoreKey::PaticleCount, 1), 1);
}

TEST_F(GarageTest, TheDailyDrawIsFreeAndStartsOnTheFirstPanelWithLockedCars) {
    for (int id = 1; id <= 6; ++id) store->setInt(StoreKey::NormalCar(id), 1);
    store->setInt(StoreKey::Cash, 0);
    GarageControl& g = open();
    g.SelectedSubPanelNumber = 3;
    frames(30);
    ASSERT_TRUE(g.RewardUnlockRandomColor());
    EXPECT_EQ(g.SelectedSubPanelNumber, 1);
    seconds(4.2f);
    EXPECT_FALSE(g.unlocking());
    EXPECT_EQ(panel(1).LockedCar.size(), 5u);
    EXPECT_EQ(store->getInt(StoreKey::Cash), 0);
    // A paid draw without the cash does not start.
    EXPECT_FALSE(g.unlockRandomColor());
}

TEST_F(GarageTest, AVideoCarTakesFourVideosAcrossLoadsAndLateRewardsChangeNothing) {
    GarageControl* g = &open();
    ButtonControl* car = &button(14);
    EXPECT_EQ(store->getInt(StoreKey::VideoRemained(14)), 4);
    EXPECT_EQ(car->remainingVideoNumberText->text, "X4");
    car->OnButtonPressed();
    EXPECT_EQ(services.carVideos, std::vector<int>{14});
    // No video loaded: the press does nothing.
    services.video = false;
    car->OnButtonPressed();
    EXPECT_EQ(services.carVideos.size(), 1u);

    g->OnReceivedCarReward(14);
    g->OnReceivedCarReward(14);
    EXPECT_EQ(store->getInt(StoreKey::VideoRemained(14)), 2);
    EXPECT_EQ(car->remainingVideoNumberText->text, "X2");
    // A reward that comes after the scene was left still counts.
    world.loadScene(scene::kGameScene);
    frame();
    GarageControl::ReceiveCarReward(14);
    EXPECT_EQ(store->getInt(StoreKey::VideoRemained(14)), 1);
    hud().OnGarageButtonpressed();
    frames(30);
    g = &garage();
    car = &button(14);
    EXPECT_EQ(car->remainingVideoNumberText->text, "X1");
    EXPECT_FALSE(car->isUnlocked);

    g->OnReceivedCarReward(14);  // the fourth: unlocked and chosen
    EXPECT_EQ(store->getInt(StoreKey::VideoCar(14)), 1);
    EXPECT_EQ(carType(), "VideoCar");
    EXPECT_EQ(store->getInt(StoreKey::CarId), 14);
    EXPECT_TRUE(car->isUnlocked);
    EXPECT_TRUE(car->isSelected);
    EXPECT_EQ(car->gameObject().findChild("CarSprite")->activeSelf(), true);
    EXPECT_EQ(hud().Car->SR->sprite.name(), "cars/garage/car14_off");
    // Rewards after the unlock: no negative count, nothing unlocked twice.
    g->OnReceivedCarReward(14);
    GarageControl::ReceiveCarReward(14);
    EXPECT_EQ(store->getInt(StoreKey::VideoRemained(14)), 0);
    EXPECT_EQ(store->getInt(StoreKey::VideoCar(14)), 1);
    // And a reward for a car that is no video car is dropped.
    g->OnReceivedCarReward(3);
    EXPECT_FALSE(store->hasKey(StoreKey::VideoRemained(3)));
}

TEST_F(GarageTest, TheAdsControllersCarRewardAndTheHostsShopRewardReachTheGarage) {
    store->setInt(StoreKey::Cash, 40);
    open(false);  // the scene's own services
    AdController* ads = AdController::Instance();
    ads->RewardedVideoAvailable = true;
    button(13).OnButtonPressed();
    EXPECT_EQ(ads->RewardType.value_or(""), "CarReward");
    EXPECT_EQ(ads->CarId, 13);
    ads->OnRewardedVideoReceivedRewardEvent("unit", "reward", 1);
    EXPECT_EQ(store->getInt(StoreKey::VideoRemained(13)), 3);

    MobileUtil::Instance()->packageType = PackageType::AD;
    MobileController::Instance()->CallVedioRewardAd(2);
    MobileController::Instance()->CallBackVedioRewardAd("");
    EXPECT_EQ(store->getInt(StoreKey::Cash), 140);
}

TEST_F(GarageTest, ChoosingACarWritesItAndTheNextLevelDrivesIt) {
    open();
    ButtonControl& vip = button(17);
    vip.OnButtonPressed();
    EXPECT_EQ(carType(), "VIPCar");
    EXPECT_EQ(store->getInt(StoreKey::CarId), 17);
    EXPECT_TRUE(vip.isSelected);
    EXPECT_FALSE(button(0).isSelected);
    EXPECT_EQ(shownModel(), 17);
    // The selected-car panel shows that car.
    EXPECT_TRUE(garage().SCPC->VIPCarDisplay->child(17)->activeSelf());
    // A locked normal car does nothing when pressed; the level's own car is always there.
    button(3).OnButtonPressed();
    EXPECT_EQ(store->getInt(StoreKey::CarId), 17);
    button(0).OnButtonPressed();
    EXPECT_EQ(carType(), "NormalCar");
    EXPECT_EQ(store->getInt(StoreKey::CarId), 0);
    EXPECT_EQ(shownModel(), 0);
    vip.OnButtonPressed();

    world.loadScene(scene::kGameScene);
    frames(2);
    EXPECT_EQ(shownModel(), 17);
}

TEST_F(GarageTest, StoredValuesThatNameNoCarFallBackToTheFirstNormalCar) {
    struct Case {
        const char* type;
        int id;
        int cash, remained;  // stored
        int cashAfter, remainedAfter;
    };
    const Case cases[] = {
        {"SportsCar", 3, -50, -3, 0, 4},
        {"VideoCar", 40, 2'000'000'000, 99, GarageLayout::kCashMax, 4},
        {"NormalCar", -1, 700, 2, 700, 2},
        {"VIPCar", 5, 0, 0, 0, 4},
        {"", 0, 10, 1, 10, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " " + std::to_string(c.id));
        store = eng::Store::inMemory();
        store->setString(StoreKey::CarType, c.type);
        store->setInt(StoreKey::CarId, c.id);
        store->setInt(StoreKey::Cash, c.cash);
        store->setInt(StoreKey::VideoRemained(15), c.remained);
        GarageControl& g = open();
        EXPECT_EQ(carType(), "NormalCar");
        EXPECT_EQ(store->getInt(StoreKey::CarId), 0);
        EXPECT_EQ(store->getInt(StoreKey::Cash), c.cashAfter);
        EXPECT_EQ(store->getInt(StoreKey::VideoRemained(15)), c.remainedAfter);
        EXPECT_EQ(g.SelectedSubPanelNumber, 0);
        EXPECT_TRUE(button(0).isSelected);
    }
    // A valid choice is kept: a video car opens its panel.
    store = eng::Store::inMemory();
    store->setInt(StoreKey::VideoCar(15), 1);
    store->setString(StoreKey::CarType, "VideoCar");
    store->setInt(StoreKey::CarId, 15);
    EXPECT_EQ(open().SelectedSubPanelNumber, 2);
}

TEST(GarageLayoutTest, ThePriceIndexStaysInsideTheList) {
    struct Case {
        int locked, price;
    };
    for (const Case& c :
         {Case{6, GarageLayout::kUnlockCoin[0]}, Case{1, GarageLayout::kUnlockCoin[5]},
          Case{3, GarageLayout::kUnlockCoin[3]}, Case{9, GarageLayout::kUnlockCoin[0]},
          Case{0, GarageLayout::kUnlockCoin[5]}, Case{-4, GarageLayout::kUnlockCoin[5]}})
        EXPECT_EQ(GarageLayout::UnlockPrice(c.locked), c.price) << c.locked;
    // Every normal panel locks at most as many cars as there are prices.
    for (const GaragePanelRange& p : GarageLayout::kStrip) {
        if (p.kind != GarageKind::Normal) continue;
        EXPECT_LE(p.indexMax - p.indexMin - (p.indexMin == 0 ? 1 : 0), GarageLayout::kMaxLocked);
    }
}

TEST_F(GarageTest, TheRewardButtonsDimAndPulseByCashAndVideo) {
    store->setInt(StoreKey::Cash, GarageLayout::kUnlockCoin[0]);
    GarageControl& g = open();
    RandomUnlockButtonControl& random = *g.RandomUnLockButton;
    RewardedVideoButtonControl& video = *g.CashRewardedButton;
    frames(5);
    // Cash exactly the price: usable and pulsing; price shown.
    EXPECT_TRUE(random.hasCash);
    EXPECT_TRUE(random.animationSet);
    EXPECT_FLOAT_EQ(random.OverlayImage->alpha(), 0);
    EXPECT_EQ(random.textCoin->text, std::to_string(GarageLayout::kUnlockCoin[0]));
    // Below the price: the pulse is killed at once and the button dimmed.
    store->setInt(StoreKey::Cash, GarageLayout::kUnlockCoin[0] - 1);
    frame();
    EXPECT_FALSE(random.animationSet);
    EXPECT_FLOAT_EQ(random.gameObject().transform().localScale().x, random.InitialScale);
    EXPECT_FLOAT_EQ(random.OverlayImage->alpha(), RandomUnlockButtonControl::kDimmed);
    random.OnButtonPressed();
    EXPECT_FALSE(g.unlocking());

    // The cash video without a video loaded: dimmed, no pulse, and a press still asks the host.
    services.video = false;
    frame();
    EXPECT_FALSE(video.animationSet);
    EXPECT_FLOAT_EQ(video.OverlayImage->alpha(), RewardedVideoButtonControl::kDimmed);
    video.OnButtonPressed();
    EXPECT_EQ(services.cashVideos, 1);
    // With a video and 1000 cash: usable but calm; with less cash it pulses.
    services.video = true;
    store->setInt(StoreKey::Cash, 1000);
    frame();
    EXPECT_FALSE(video.animationSet);
    EXPECT_FLOAT_EQ(video.OverlayImage->alpha(), 0);
    store->setInt(StoreKey::Cash, 10);
    frame();
    EXPECT_TRUE(video.animationSet);

    // Over the video panel the garage hides the buttons every frame: they shrink once and go;
    // back over a normal panel they grow in again, ready to hide again.
    g.SelectedSubPanelNumber = 2;
    frame();
    EXPECT_TRUE(random.disabling);
    seconds(0.35f);
    EXPECT_FALSE(random.gameObject().activeSelf());
    g.SelectedSubPanelNumber = 0;
    seconds(0.6f);
    EXPECT_TRUE(random.gameObject().activeSelf());
    EXPECT_FALSE(random.disabling);
    EXPECT_NEAR(random.gameObject().transform().localScale().x, random.InitialScale, 0.06f);
}

}  // namespace
