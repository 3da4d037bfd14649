/*
 * Runs two lamps in an endless cycle in which each phase schedules the other. Neither setter
 * cancels a pending switch, so calling one from elsewhere would start a second cycle beside the
 * first.
 */
#include "game/traffic/StreetLight.h"

#include "engine/time/Scheduler.h"
#include "game/control/GameStateManager.h"

void StreetLight::start() {
    SetLightRed();
}

void StreetLight::SetLightRed() {
    if (greenLightOn) greenLightOn->setActive(false);
    if (redLightOn) redLightOn->setActive(true);
    eng::invoke(
        this, [this] { SetLightGreen(); }, kRedSeconds);
    GameStateManager::Instance()->streetLightState = StreetLightState::Red;
}

void StreetLight::SetLightGreen() {
    if (greenLightOn) greenLightOn->setActive(true);
    if (redLightOn) redLightOn->setActive(false);
    eng::invoke(
        this, [this] { SetLightRed(); }, kGreenSeconds);
    GameStateManager::Instance()->streetLightState = StreetLightState::Green;
}
