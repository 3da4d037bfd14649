/*
 * Holds what level controllers share: being the current one, recording what a crash involved and
 * remapping their links.
 */
#include "game/traffic/LevelControl.h"

#include "engine/core/Remapper.h"
#include "game/car/TargetWalker.h"
#include "game/level/GenerateRoad.h"
#include "game/passengers/Pedestrian.h"
#include "game/traffic/CrossingControl.h"
#include "game/traffic/StreetLight.h"

void LevelControl::carHit(Hazard kind, eng::GameObject& owner) {
    if (kind == Hazard::RedLight)
        StreetLightCrossing = owner.getComponent<StreetLight>();
    else
        PedestrianCrossing = owner.getComponent<Pedestrian>();
}

void LevelControl::becomeCurrent() {
    Current = this;
    CrashCauses::Current = this;
}

void LevelControl::stepDown() {
    // Each reference is cleared only while it still names this controller, so one stepping down
    // late does not wipe out its successor.
    if (Current.get() == this) Current = nullptr;
    if (CrashCauses::Current.get() == this) CrashCauses::Current = nullptr;
}

void LevelControl::remapLevelRefs(eng::Remapper& r) {
    r(Car);
    r(RG);
    r(DeadCrossing);
    r(PedestrianCrossing);
    r(StreetLightCrossing);
    r(HitByCarEnemy);
}
