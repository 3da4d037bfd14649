/*
 * Loads one level from a fixed seed, advances it in fixed ticks and passes touches to the HUD.
 */
#include "tests/game/traffic/SceneFixture.h"

#include "engine/core/Random.h"
#include "game/data/StoreKey.h"
#include "game/ui/level/GameCanvasControl.h"

namespace traffictest {

SceneFixture::SceneFixture(int level, uint64_t seed) {
    // Seed and level must be in place before load builds the scene.
    eng::Random::seed(seed);
    store->setInt(StoreKey::CurrentLevel, level);
    load(kDt);
}

void SceneFixture::step(int n) {
    for (int i = 0; i < n; ++i) world.tick(kDt);
}

void SceneFixture::begin() {
    hud()->HideCityPanel();
    // Play is already one 0.02 s tick old on return.
    step();
}
void SceneFixture::press() {
    hud()->TouchDetected();
}
void SceneFixture::lift() {
    hud()->NotTouching();
}

}  // namespace traffictest
