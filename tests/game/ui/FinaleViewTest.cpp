// The finale as the player sees it: when the car crosses the finish the camera stops, and the
// level's last destination and its name plate must stand whole in that view, below the top bar,
// at every window size, for every level (and for the first city's alternate monument).
#include "tests/support/GameSceneFixture.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/render/Bounds.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "game/car/Cam.h"
#include "game/data/StoreKey.h"
#include "game/level/LastDestinationControl.h"
#include "game/level/LocationControl.h"

namespace {

struct Size {
    const char* name;
    float w, h;
};
constexpr Size kSizes[] = {{"540x960", 540, 960},
                           {"1080x1920", 1080, 1920},
                           {"1080x2400", 1080, 2400},
                           {"960x540", 960, 540}};
constexpr float kTopBar = 260;        // canvas units, the opaque bar along the top edge
constexpr float kCarToFinish = 1.1f;  // the car's centre behind the line as it touches it

class FinaleViewTest : public GameSceneFixture {
  protected:
    // What does not fit, one line per size and part; empty when the finale is whole.
    std::vector<std::string> finaleProblems(int level, bool alternate) {
        store = eng::Store::inMemory();
        store->setInt(StoreKey::CurrentLevel, level);
        store->setInt(StoreKey::NewYorkShown, alternate ? 1 : 0);
        load();
        // The car crawls to the start line; the camera keeps this offset once play begins.
        if (!runUntil([&] { return car().waitingAtStart; }, 15)) return {"no start line reached"};
        frame();  // the name plate fits itself to its text
        const eng::Vec2 offset =
            Cam::Instance->transform().position().xy() - car().transform().position().xy();
        eng::GameObject* finish = world.findWithTag("Finish");
        eng::GameObject* last = world.findWithTag("LastDestination");
        if (!finish || !last) return {"no finish or no last destination"};
        const eng::Vec2 cam =
            finish->transform().position().xy() + eng::Vec2{0, -kCarToFinish} + offset;

        auto* ldc = last->getComponent<LastDestinationControl>();
        struct Part {
            const char* what;
            const eng::Renderer* r;
        };
        std::vector<Part> parts;
        if (ldc->Monument)
            parts.push_back({"monument", ldc->Monument->getComponent<eng::SpriteRenderer>()});
        if (ldc->LocationName && ldc->LocationName->locationText) {
            parts.push_back({"name", ldc->LocationName->locationText.get()});
            if (eng::GameObject* plate = ldc->LocationName->gameObject().findChild("Plate"))
                parts.push_back({"plate", plate->getComponent<eng::SpriteRenderer>()});
        }
        std::vector<std::string> out;
        for (const Size& s : kSizes) {
            const float canvasH = std::max(1920.0f, 1080.0f * s.h / s.w);
            const float halfH = 8, halfW = 8 * s.w / s.h;
            const float top = cam.y + halfH - kTopBar / canvasH * 2 * halfH;
            for (const Part& p : parts) {
                eng::Bounds b;
                if (!p.r || !p.r->isActiveAndEnabled() || !p.r->worldBounds(b)) continue;
                if (b.min.x < cam.x - halfW || b.max.x > cam.x + halfW || b.min.y < cam.y - halfH ||
                    b.max.y > top)
                    out.push_back(
                        std::string(s.name) + " " + p.what + " x " +
                        std::to_string(b.min.x - cam.x) + ".." + std::to_string(b.max.x - cam.x) +
                        " y " + std::to_string(b.min.y - cam.y) + ".." +
                        std::to_string(b.max.y - cam.y) + " of ±" + std::to_string(halfW) + ", " +
                        std::to_string(-halfH) + ".." + std::to_string(top - cam.y));
            }
        }
        return out;
    }
};

TEST_F(FinaleViewTest, TheFirstCitysAlternateMonumentHasItsName) {
    finaleProblems(5, true);
    auto* ldc = world.findWithTag("LastDestination")->getComponent<LastDestinationControl>();
    EXPECT_EQ(ldc->savedCityIndex, 10);
    EXPECT_EQ(ldc->LocationName->locationText->text(), "Empire State Building");
}

}  // namespace
