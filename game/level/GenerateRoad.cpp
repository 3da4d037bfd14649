#include "game/level/GenerateRoad.h"

#include "engine/core/Remapper.h"
#include "engine/store/Store.h"
#include "game/car/TargetWalker.h"
#include "game/level/LastDestinationControl.h"
#include "game/level/LevelGenerator.h"
#include "game/level/LocationControl.h"
#include "game/level/LocationGenerator.h"
#include "game/passengers/ManSpawner.h"
#include "game/traffic/CrossingControl.h"
#include "game/ui/level/GameCanvasControl.h"
#include "game/level/LevelRules.h"

void GenerateRoad::DrawRoad() {}

int32_t GenerateRoad::GetCityInfoIndex() const {
    return LevelRules::GetCityInfoIndex(eng::store().getInt("CurrentLevel"));
}

int32_t GenerateRoad::GetLastLoctionIndex() const {
    return LevelRules::GetLastLoctionIndex(eng::store().getInt("CurrentLevel"));
}

void GenerateRoad::SetRoadSpriteRender() {}
void GenerateRoad::SpawnCarForSegment(int32_t) {}
void GenerateRoad::StopSpawnCarForSegment(int32_t) {}
void GenerateRoad::AssignCrosssings(eng::GameObject*) {}
void GenerateRoad::SetRoadAI() {}
void GenerateRoad::SetRoadAI1() {}

std::vector<eng::Ref<CrossingControl>>* GenerateRoad::segmentList(int32_t n) {
    switch (n) {
        case 0: return &FirstCrossings;
        case 1: return &SeccondCrossings;
        case 2: return &ThirdCrossings;
        case 3: return &FourthCrossings;
        case 4: return &FifthCrossings;
        default: return nullptr;
    }
}

void GenerateRoad::remapRefs(eng::Remapper& r) {
    r(Roads);
    r(pickUpLines);
    r(DropLines);
    r(LocationPoint);
    r(crossings);
    r(Decos);
    r(LG);
    r(GCC);
    r(MS);
    r(LDC);
    r(LoGe);
    r(Car);
    r(previousRoad);
    r(PickUpPoints);
    r(DropOffPoints);
    r(Crossings);
    r(Decorations);
    r(EnemyCarsContainer);
    r(FirstCrossings);
    r(SeccondCrossings);
    r(ThirdCrossings);
    r(FourthCrossings);
    r(FifthCrossings);
    r(CrossingRoad);
    r(StreeLightRoad);
}
