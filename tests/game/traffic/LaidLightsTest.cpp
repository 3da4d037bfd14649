// Every traffic light the road builder switches on, on every level, shows one lamp at a time
// through a whole red-green cycle: a lamp left pointing at the template's object would stay lit
// beside the other one.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "game/traffic/StreetLight.h"
#include "tests/game/traffic/SceneFixture.h"

namespace {

struct Lamps {
    const eng::GameObject* red = nullptr;
    const eng::GameObject* green = nullptr;
};

const eng::GameObject* findInTree(const eng::GameObject& root, const std::string& name) {
    for (const eng::GameObject* c : root.children()) {
        if (c->name == name) return c;
        if (const eng::GameObject* deeper = findInTree(*c, name)) return deeper;
    }
    return nullptr;
}

// What the player sees wrong with the lights of one level over a whole cycle, one line each.
std::vector<std::string> lampFaults(int level) {
    traffictest::SceneFixture f(level);
    f.step(60);  // the lights are switched on a second after laying
    std::vector<StreetLight*> lights;
    f.world.findObjectsOfType(lights);
    std::vector<Lamps> lamps;
    for (StreetLight* l : lights)
        lamps.push_back(
            {findInTree(l->gameObject(), "RedLight"), findInTree(l->gameObject(), "GreenLight")});

    std::vector<std::string> out;
    const float cycle = StreetLight::kRedSeconds + StreetLight::kGreenSeconds;
    const int steps = static_cast<int>((cycle + 1) / traffictest::SceneFixture::kDt);
    for (int i = 0; i < steps && out.empty(); ++i) {
        f.step();
        for (size_t k = 0; k < lamps.size(); ++k) {
            const Lamps& l = lamps[k];
            const int lit = (l.red && l.red->activeInHierarchy() ? 1 : 0) +
                            (l.green && l.green->activeInHierarchy() ? 1 : 0);
            if (lit == 1 && l.red && l.green) continue;
            std::ostringstream m;
            m << "level " << level << ": light " << k << " at "
              << lights[k]->transform().position().x << ", " << lights[k]->transform().position().y
              << " shows " << lit << " lamps after "
              << static_cast<float>(i + 61) * traffictest::SceneFixture::kDt << " s"
              << (l.red && l.green ? "" : " (a lamp is missing)");
            out.push_back(m.str());
        }
    }
    return out;
}

}  // namespace

TEST(LaidLights, EveryLightOfEveryLevelShowsExactlyOneLampThroughACycle) {
    std::string text;
    int faults = 0;
    for (int level = 1; level <= 60; ++level)
        for (const std::string& m : lampFaults(level)) {
            text += m + "\n";
            ++faults;
        }
    EXPECT_EQ(faults, 0) << text;
}
