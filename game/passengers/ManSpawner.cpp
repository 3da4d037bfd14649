/*
 * Creates passengers at the level's pick-up points from the template of its car type and ties them
 * to the car, the HUD and their drop points. The first passenger made then measures the talk lines
 * in a routine spread over later frames. The HUD's canvas is activated last, once the portraits
 * are in place.
 */
#include "game/passengers/ManSpawner.h"

#include "engine/core/World.h"
#include "game/car/TargetWalker.h"
#include "game/control/LevelHud.h"
#include "game/data/GameDataManager.h"
#include "game/data/StoreKey.h"
#include "game/data/VehicleKind.h"
#include "game/level/DropLineControl.h"
#include "game/level/IndexControl.h"
#include "game/level/LastDestinationControl.h"
#include "game/level/PickUpLineControl.h"
#include "game/passengers/ManController.h"

namespace {
constexpr size_t kLinesPerFrame = 2;
}

eng::Routine ManSpawner::WarmLines(eng::Ref<ManController> talker) {
    for (size_t next = 0;;) {
        // Waits before the first batch too, so nothing is measured in the frame that spawns. The
        // passenger may be gone after a wait, hence the test.
        co_await eng::nextFrame();
        if (!talker) co_return;
        next = talker->WarmBubbleLines(next, kLinesPerFrame);
        if (next == 0) co_return;
    }
}

int ManSpawner::TemplateIndex(std::string_view car) {
    return VehicleKind::Index(car);
}

void ManSpawner::SpawnMen() {
    GameDataManager& data = *GameDataManager::Instance();
    const int index = TemplateIndex(data.LevelRow(data.GetDataInt(StoreKey::CurrentLevel)).car);
    eng::GameObject* tpl = index < static_cast<int>(MenNew.size())
                               ? MenNew[static_cast<size_t>(index)].get()
                               : nullptr;
    eng::World& w = gameObject().world();
    ManController* talker = nullptr;
    // i ties pick-up point, drop-off point and portrait slot together, so a skipped point leaves
    // its slots unused and does not shift the others.
    for (size_t i = 0; tpl && i < PickUpPoints.size(); ++i) {
        PickUpLineControl* line = PickUpPoints[i].get();
        if (!line) continue;
        eng::GameObject* man = w.instantiate(*tpl, &gameObject());
        man->setActive(true);
        auto* mc = man->getComponent<ManController>();
        if (!mc) continue;
        mc->GCC = GCC;
        // The list's length tells ManController when the last passenger has boarded, so a figure
        // without a controller stays out of it.
        if (Car) Car->MenToPickUpList.emplace_back(mc);
        if (IndexControl* ic = line->IC.get()) {
            man->transform().setPosition(ic->transform().position());
            man->transform().setRotation(ic->transform().rotation());
        }
        if (GCC && i < GCC->PickUpManSprite.size()) GCC->PickUpManSprite[i] = mc->popUpManSprite;
        if (i < DropOffPoints.size() && DropOffPoints[i]) mc->ManDropPoint = DropOffPoints[i]->IG;
        mc->Car = Car;
        mc->LDC = LDC;
        if (!talker) talker = mc;
    }
    // One passenger measures the lines any of them may say (they share the level's list).
    if (talker) eng::startRoutine(this, WarmLines(eng::Ref<ManController>(talker)));
    if (GCC) GCC->ActivateGameCanvas();
}
