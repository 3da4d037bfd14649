#include "game/passengers/ManController.h"

#include "engine/core/Remapper.h"

void ManController::walk() {}
void ManController::walkTowardsDropPoint() {}
void ManController::PlayDoorOpenSound() {}
void ManController::playDoorCloseSound() {}
int ManController::Fare(int base, bool vip, bool finalPassenger) {
    return base * (finalPassenger ? 3 : (vip ? 2 : 1));
}
std::string ManController::NextBubbleText() { return {}; }
void ManController::start() {}
void ManController::onTriggerEnter(const eng::TriggerContact&) {}
void ManController::remapRefs(eng::Remapper&) {}
eng::Routine ManController::WalkRoutine(eng::Vec2) { co_return; }
void ManController::StartWalk(eng::Vec2) {}
void ManController::StopWalk() {}
void ManController::PlayAnimations(bool) {}
void ManController::Board() {}
void ManController::Pay() {}
void ManController::Arrive() {}
void ManController::ShowBubble() {}
