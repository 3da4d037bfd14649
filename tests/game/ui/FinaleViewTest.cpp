// The finale as the player sees it: when the car crosses the finish the camera stops, and the
// level's last destination and its name plate must stand whole in that view, below the top bar,
// at every window size, for every level (and for the first city's alternate monument). On the
// way there, every location label is seen whole at some moment, its sign and its name, and fits
// across the view as the car passes it.
#include "tests/support/GameSceneFixture.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/render/Bounds.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "game/autopilot/RoadTrack.h"
#include "game/car/Cam.h"
#include "game/data/StoreKey.h"
#include "game/level/LastDestinationControl.h"
#include "game/level/LocationControl.h"
#include "game/level/LocationGenerator.h"
#include "game/ui/level/DeviceSupport.h"
#include "tests/support/ScreenLayoutCheck.h"

namespace {

using test::kScreenSizes;
using test::ScreenSize;
constexpr float kTopBar = 260;        // canvas units, the opaque bar along the top edge
constexpr float kCarToFinish = 1.0f;  // the car's centre behind the line as it touches it

// The view of a camera centred at `centre` in a window, and the part of it the top bar leaves.
struct View {
    const ScreenSize& size;
    eng::Vec2 centre;

    // The camera's size for the window's shape, as the game sets it.
    float halfH() const { return DeviceSupport::CameraSizeFor(size.pixels.y / size.pixels.x); }
    float halfW() const { return halfH() * size.pixels.x / size.pixels.y; }
    float top() const {
        const float canvasH = std::max(1920.0f, 1080.0f * size.pixels.y / size.pixels.x);
        return centre.y + halfH() - kTopBar / canvasH * 2 * halfH();
    }
    bool shows(const eng::Bounds& b) const {
        return b.min.x >= centre.x - halfW() && b.max.x <= centre.x + halfW() &&
               b.min.y >= centre.y - halfH() && b.max.y <= top();
    }
    bool touches(const eng::Bounds& b) const {
        return b.max.x > centre.x - halfW() && b.min.x < centre.x + halfW() &&
               b.max.y > centre.y - halfH() && b.min.y < top();
    }
    std::string describe(const eng::Bounds& b) const {
        return std::string(size.name) + " x " + std::to_string(b.min.x - centre.x) + ".." +
               std::to_string(b.max.x - centre.x) + " y " + std::to_string(b.min.y - centre.y) +
               ".." + std::to_string(b.max.y - centre.y) + " of ±" + std::to_string(halfW()) +
               ", " + std::to_string(-halfH()) + ".." + std::to_string(top() - centre.y);
    }
};

class FinaleViewTest : public GameSceneFixture {
  protected:
    // Loads the level, starts it and drives over the start line, where the camera takes its
    // offset from the car; reads the car's road up to the finish. Empty when all went well.
    std::string startDrive(int level, bool alternate) {
        store = eng::Store::inMemory();
        store->setInt(StoreKey::CurrentLevel, level);
        store->setInt(StoreKey::NewYorkShown, alternate ? 1 : 0);
        load();
        startCamera_ = Cam::Instance->transform().position().xy();
        if (!runUntil([&] { return car().waitingAtStart; }, 15)) return "no start line reached";
        press();
        const bool following = runUntil([&] { return Cam::Instance->followCamera; }, 15);
        lift();
        if (!following) return "the camera never started to follow";
        frame();  // the name plates fit themselves to their texts
        offset_ = Cam::Instance->offset.xy();
        eng::GameObject* finish = world.findWithTag("Finish");
        if (!finish) return "no finish";
        if (!road_.Build(car())) return "no road";
        atFinish_ = road_.Project(finish->transform().position().xy(), 0, 2);
        if (atFinish_ < 0) return "the finish is not on the road";
        return {};
    }
    // The camera's centre with the car at a distance along its road.
    eng::Vec2 cameraAt(float s) const { return road_.PointAt(s) + offset_; }

    // What does not fit, one line per size and part; empty when the finale is whole.
    std::vector<std::string> finaleProblems(int level, bool alternate) {
        if (std::string why = startDrive(level, alternate); !why.empty()) return {why};
        eng::GameObject* last = world.findWithTag("LastDestination");
        if (!last) return {"no last destination"};
        // The car stands just behind the line as it touches it, whichever way it runs.
        const eng::Vec2 cam = cameraAt(atFinish_ - kCarToFinish);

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
        for (const ScreenSize& s : kScreenSizes) {
            const View view{s, cam};
            for (const Part& p : parts) {
                eng::Bounds b;
                if (!p.r || !p.r->isActiveAndEnabled() || !p.r->worldBounds(b)) continue;
                if (!view.shows(b)) out.push_back(std::string(p.what) + " " + view.describe(b));
            }
        }
        return out;
    }

    // The location labels whose sign or name is never seen whole on the way, at some size.
    std::vector<std::string> labelProblems(int level) {
        if (std::string why = startDrive(level, false); !why.empty()) return {why};
        std::vector<eng::Vec2> cameras{startCamera_};
        for (float s = 0; s <= atFinish_; s += 0.25f) cameras.push_back(cameraAt(s));
        std::vector<std::string> out;
        for (eng::GameObject* label : gm().LoGe->gameObject().children()) {
            auto* control = label->getComponent<LocationControl>();
            if (!control || !control->textMesh || !label->activeInHierarchy()) continue;
            eng::Bounds whole;
            bool any = false;
            std::vector<eng::Renderer*> drawn;
            label->getComponentsInChildren(drawn);
            for (const eng::Renderer* r : drawn) {
                eng::Bounds b;
                if (!r->isActiveAndEnabled() || !r->worldBounds(b)) continue;
                if (any)
                    whole.include(b.min), whole.include(b.max);
                else
                    whole = b;
                any = true;
            }
            if (!any) continue;
            // As the car passes it (the camera nearest to it), it fits across the view: a
            // name is read then, not when the road has turned and carried the view sideways.
            const eng::Vec2 at = label->transform().position().xy();
            eng::Vec2 passing = cameras.front();
            for (eng::Vec2 c : cameras)
                if ((c - at).length() < (passing - at).length()) passing = c;
            for (const ScreenSize& s : kScreenSizes) {
                // One the car never comes near enough to see is not cut by the screen.
                const bool glimpsed = std::any_of(cameras.begin(), cameras.end(), [&](eng::Vec2 c) {
                    return View{s, c}.touches(whole);
                });
                if (!glimpsed) continue;
                const std::string name = "\"" + control->textMesh->text() + "\" ";
                const View view{s, passing};
                if (whole.min.x < passing.x - view.halfW() ||
                    whole.max.x > passing.x + view.halfW())
                    out.push_back(name +
                                  "cut at the side as the car passes: " + view.describe(whole));
                const bool seen = std::any_of(cameras.begin(), cameras.end(), [&](eng::Vec2 c) {
                    return View{s, c}.shows(whole);
                });
                if (!seen) out.push_back(name + "never whole: " + view.describe(whole));
            }
        }
        return out;
    }

    RoadTrack road_;
    eng::Vec2 offset_, startCamera_;
    float atFinish_ = 0;
};

TEST_F(FinaleViewTest, EveryDestinationAndItsNameStandWholeInTheFinishViewAtEverySize) {
    std::string text;
    int count = 0;
    for (int level = 1; level <= 60; ++level)
        for (bool alternate : {false, true}) {
            // Only the first city's monument levels have an alternate.
            if (alternate && level != 5) continue;
            for (const std::string& m : finaleProblems(level, alternate)) {
                if (count++ < 30)
                    text += "level " + std::to_string(level) + (alternate ? " (alternate) " : " ") +
                            m + "\n";
            }
        }
    EXPECT_EQ(count, 0) << text;
}

TEST_F(FinaleViewTest, TheFirstCitysAlternateMonumentHasItsName) {
    finaleProblems(5, true);
    auto* ldc = world.findWithTag("LastDestination")->getComponent<LastDestinationControl>();
    EXPECT_EQ(ldc->savedCityIndex, 10);
    std::string name = ldc->LocationName->locationText->text();
    std::replace(name.begin(), name.end(), '\n', ' ');  // it may take two lines
    EXPECT_EQ(name, "Empire State Building");
}

TEST_F(FinaleViewTest, EveryLocationLabelFitsTheViewAsTheCarPassesAndIsSeenWholeAtEverySize) {
    std::string text;
    int count = 0;
    for (int level = 1; level <= 60; ++level)
        for (const std::string& m : labelProblems(level))
            if (count++ < 30) text += "level " + std::to_string(level) + ": " + m + "\n";
    EXPECT_EQ(count, 0) << text;
}

}  // namespace
