/*
 * Gives the camera one of the day or night background colours at random when the scene starts, and
 * switches the daytime object off at night.
 */
#include "game/level/DayLightCtrl.h"

#include "engine/core/Random.h"
#include "engine/render/Camera.h"
#include "game/control/GameStateManager.h"

namespace {

void paint(eng::Camera* cam, const std::vector<eng::Color>& colors) {
    // Without a camera or colours the background stays unchanged.
    if (!cam || colors.empty()) return;
    cam->backgroundColor =
        colors[static_cast<size_t>(eng::rand(0, static_cast<int>(colors.size())))];
}

}  // namespace

void DayLightCtrl::start() {
    if (GameStateManager::Instance()->nightLight) {
        paint(cam.get(), nightColors);
        if (eng::GameObject* day = dayLight.get()) day->setActive(false);
    } else {
        paint(cam.get(), dayColors);
    }
}
