/*
 * Turns the templates the scene hands over into the live objects of one level, starts the chosen
 * level and puts a wrecked car back on the road. awake() copies each template, puts the copy in
 * the field that held the template and links the copies to one another and to the HUD, camera and
 * sound. start() builds on those links: it decodes the data tables, makes the one-time grant,
 * generates the road map and sets day or night. GiveSecondChance() later works on the same objects
 * and tests Car, GCC, MC and AM before using them.
 */
#include "game/content/scene/GameManager.h"

#include <string>

#include "engine/core/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/store/Store.h"
#include "engine/time/Scheduler.h"
#include "engine/tween/Tween.h"
#include "engine/ui/UiTweens.h"
#include "game/car/Cam.h"
#include "game/car/TargetWalker.h"
#include "game/control/GameData.h"
#include "game/control/GameStateManager.h"
#include "game/data/GameDataManager.h"
#include "game/data/StoreKey.h"
#include "game/level/GenerateRoad.h"
#include "game/level/LastDestinationControl.h"
#include "game/level/LevelGenerator.h"
#include "game/level/LocationGenerator.h"
#include "game/passengers/ManSpawner.h"
#include "game/passengers/Pedestrian.h"
#include "game/services/MobileController.h"
#include "game/sound/AudioManager.h"
#include "game/traffic/CrossingControl.h"
#include "game/traffic/StreetLight.h"
#include "game/ui/level/DeviceSupport.h"
#include "game/ui/level/GameCanvasControl.h"
#include "game/ui/level/GameOverPanelControl.h"
#include "game/ui/menus/HomePanelControl.h"
#include "game/ui/menus/VIPGiftPanelControl.h"
#include "game/util/GenericFunctionsScript.h"

namespace {

constexpr size_t kStoredKeysRoom = 64;

// Makes the object of a template at the scene's top level, named, and returns its component.
template <class T>
T* makeFrom(eng::Ref<T>& tpl, const char* name) {
    // Without a template nothing is made, and the caller gets the null that the wiring in awake()
    // expects.
    T* source = tpl.get();
    if (!source) return nullptr;
    eng::GameObject* made = eng::world().instantiate(source->gameObject());
    made->name = name;
    T* c = made->getComponent<T>();
    // From here the field names the live copy, so start() and GiveSecondChance() act on that and
    // not on the template. A second call would copy the copy.
    tpl = c;
    return c;
}

eng::Store& prefs() {
    return eng::store();
}

}  // namespace

void GameManager::awake() {
    Instance = this;
    becomeCurrent();
    // The level is built before the scenery and the location generator look at it.
    executionOrder = -1000;
    if (MobileController* mc = MobileController::Instance()) mc->AwakeFun();

    // Play writes keys a new player has not got yet (counters, guides, the consent): their room
    // is made now. The whole catalogue of stored keys holds fewer than this.
    prefs().reserveKeys(kStoredKeysRoom);
    {
        // The block ends the batch before the first copy is made. The key of normal car 0 is
        // written at each creation, but the car type only when none is stored, so an earlier
        // choice stays.
        eng::Store::Batch start(prefs());
        prefs().setInt(StoreKey::NormalCar(0), 1);
        if (prefs().getString(StoreKey::CarType).empty())
            prefs().setString(StoreKey::CarType, StoreKey::NormalCarType);
    }

    TargetWalker* car = makeFrom(Car, "Car");
    LevelGenerator* lg = makeFrom(LG, "Level Generator");
    GenerateRoad* rg = makeFrom(RG, "Roads");
    ManSpawner* ms = makeFrom(MS, "Man Spawner");
    LastDestinationControl* ldc = makeFrom(LDC, "Last Destination");
    LocationGenerator* loge = makeFrom(LoGe, "Location Generator");

    // The copies all exist by now, which the links need because some run both ways: lg points to
    // rg and rg to lg. Each test covers only the object written to, so a missing partner is stored
    // as null.
    if (GCC) GCC->Car = car;
    if (car && rg) car->Roads = &rg->gameObject();
    if (lg) lg->GR = rg;
    if (rg) {
        rg->LG = lg;
        rg->GCC = GCC;
        rg->MS = ms;
        rg->LDC = ldc;
        rg->Car = car;
        rg->LoGe = loge;
    }
    if (ms) {
        ms->GCC = GCC;
        ms->Car = car;
        ms->LDC = ldc;
    }
    if (MC) MC->Car = car;
    if (ldc) ldc->Car = car;
    if (AM) AM->Car = car;
}

void GameManager::onDestroy() {
    // If a newer manager has already taken Instance in its awake(), clearing it here would lose
    // that one.
    if (Instance.get() == this) Instance = nullptr;
    stepDown();
}

void GameManager::start() {
    DeviceSupport& device = DeviceSupport::Get();
    // The device service outlives the scene, so it gets this scene's HUD before it sets itself up.
    device.GCC = GCC;
    device.setUpDeviceSupport();

    GameDataManager& data = GameData();
    data.GetLockLevel();
    data.DecodeLevelData();
    data.DecodeTaskData();
    data.DecodeAchievementData();
    data.DecodeTalkListData();

    GiveVIPAccess();

    // A selected level of 5 generates map 5 and gives row index 4. With none selected the stored
    // current level is played: 7 gives index 6, while 0 and 1 both give index 0.
    const int32_t selected = data.GetSelectLevel();
    if (selected >= 1) {
        if (LG) LG->generateRoadMap(selected);
        eng::startRoutine(this, StarGame());
        levelRowIndex_ = selected - 1;
    } else {
        if (LG) LG->generateRoadMap(prefs().getInt(StoreKey::CurrentLevel));
        const int32_t current = prefs().getInt(StoreKey::CurrentLevel);
        levelRowIndex_ = current == 0 ? 0 : current - 1;
    }

    // The index counts from zero and LevelRow() from one, so index 4 asks for row 5. The tables
    // were decoded above, before this read.
    GameStateManager* state = GameStateManager::Instance();
    // Rows past either end of the table read its nearest row.
    state->nightLight = data.LevelRow(levelRowIndex_ + 1).night == 1;
    state->bResurgence = true;
    state->eGameSate = IDLE;
    if (Car) Car->SetCarLight(state->nightLight);
}

// Runs only for a selected level. The selection is set back to 0 a second after the start, so the
// next load falls back on the stored current level.
eng::Routine GameManager::StarGame() {
    co_await eng::WaitSeconds{1};
    if (GCC) GCC->HideCityPanel();
    GameData().SetSelectLevel(0);
}

void GameManager::ActivateVIPGiftPanel() {
    if (VIPGiftPanelControl::Instance) VIPGiftPanelControl::Instance->Open();
}

// Grants once per store: the test is whether the VIP key exists, not what it holds. The batch
// stays open to the end of the function, so the saved time and the home panel's button check fall
// inside it too. Cash is set to 300, not raised by it.
void GameManager::GiveVIPAccess() {
    eng::Store& s = prefs();
    if (s.hasKey(StoreKey::VIP)) return;
    // The whole grant or none of it: "VIP" marks it done.
    eng::Store::Batch grant(s);
    s.setString(StoreKey::TodayLuckDraw,
                std::to_string(GenericFunctionsScript::GetTimeStamp(true)));
    s.setInt(StoreKey::Cash, 300);
    s.setInt(StoreKey::VIP, 1);
    s.setInt(StoreKey::IndicatorForVIP, 1);
    if (GCC && GCC->Garage) GCC->Garage->setActive(false);
    for (int k = 0; k < 3; ++k) s.setInt(StoreKey::VIPCar(k), 1);
    DeviceSupport::Get().SaveCurrentTime();
    if (HomePanelControl::Instance) HomePanelControl::Instance->CheckForButtonState();
}

// Sets the game state in every case, but touches the car and the road only if one of the three
// crossing references says what stopped the car.
void GameManager::GiveSecondChance() {
    GameStateManager::Instance()->SetGameState(GAMEING);
    if (!DeadCrossing && !PedestrianCrossing && !StreetLightCrossing) return;

    TargetWalker* car = Car.get();
    eng::BoxCollider2D* collider =
        car ? car->gameObject().getComponent<eng::BoxCollider2D>() : nullptr;
    if (car && car->CarSmoke) car->CarSmoke->pause();
    if (GCC) GCC->permitTouching = false;

    eng::ui::Image* overlay = GCC ? GCC->OverlayImage.get() : nullptr;
    // Runs after the fade, when the scene may have changed, so it holds its own references and
    // tests each one. It does not capture this.
    auto fadeDone = [hud = GCC, car = Car, box = eng::Ref<eng::BoxCollider2D>(collider)] {
        if (hud) {
            if (hud->OverlayImage) hud->OverlayImage->gameObject().setActive(false);
            hud->permitTouching = true;
        }
        if (box) box->setEnabled(true);
        if (car) {
            car->ContinueState = false;
            if (car->CarSmoke) car->CarSmoke->play();
        }
    };
    if (overlay) {
        overlay->setAlpha(1);
        // The fade takes a quarter of a second; its callback then hides the overlay, allows touch,
        // switches the collider on and resumes the smoke.
        eng::ui::tweenAlpha(overlay, 0, 0.25f).onComplete(fadeDone);
    } else {
        fadeDone();
    }

    if (DeadCrossing) DeadCrossing->destoryTheCrossingCar();
    if (PedestrianCrossing) PedestrianCrossing->gameObject().setActive(false);
    if (StreetLightCrossing) StreetLightCrossing->gameObject().setActive(false);

    if (overlay) overlay->gameObject().setActive(true);

    if (collider) collider->setEnabled(false);
    if (car) {
        // The car is running again but at speed 0, so it sets off from a standstill.
        car->ContinueState = true;
        car->m_running = true;
        car->m_speed = 0;
        car->GameOver = false;
    }
    if (MC) MC->followCamera = true;
    if (GCC && GCC->GOPC) GCC->GOPC->gameObject().setActive(false);

    // An entry may already be gone, hence the test. The list is emptied afterwards so that the
    // next revival handles only new hits.
    for (auto& hit : HitByCarEnemy)
        if (hit) eng::world().destroy(hit.get());
    HitByCarEnemy.clear();

    if (AM) AM->BGMusicActivity();
}
