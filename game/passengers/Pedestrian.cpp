#include "game/passengers/Pedestrian.h"

#include "engine/core/Remapper.h"

void Pedestrian::WalkTowardsDropPoint() {}
void Pedestrian::StopWalking() { walking = false; }
void Pedestrian::start() {}
void Pedestrian::remapRefs(eng::Remapper& r) {
    r(pedestrian);
    r(targetPos);
    r(roadLight);
}
eng::Routine Pedestrian::WalkSequence(eng::Ref<eng::GameObject>, eng::Ref<eng::GameObject>) {
    co_return;
}
