#pragma once
// A small hand-built level for the passengers: a fresh world and store, a level table whose one
// row has the given vehicle kind, a talk list, the HUD and progress bar, and a straight road up
// the y axis with a pick-up line and a drop line per passenger. The car stands still unless a
// test moves it: `stopAtPickUp` and `stopAtDrop` put it on a stop line the way driving would.
//
//   pick-up line i:  y = 20 i,      passenger waits at (-1.5, y)
//   drop line i:     y = 20 i + 10, detector across x = 0.9, drop point at (1.5, y)
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/store/Store.h"
#include "game/car/TargetWalker.h"
#include "game/level/DropLineControl.h"
#include "game/level/IndexControl.h"
#include "game/level/LastDestinationControl.h"
#include "game/level/PickUpLineControl.h"
#include "game/passengers/ManController.h"
#include "game/passengers/ManSpawner.h"
#include "game/ui/level/GameCanvasControl.h"
#include "game/ui/level/ProgresBarControl.h"

namespace passengertest {

inline constexpr float kDt = 0.02f;
inline constexpr float kWaitX = -1.5f;
inline constexpr float kDropX = 1.5f;
inline constexpr float kDetectorX = 0.9f;

// Talk lines are "<kind> line <row>" so a test can tell which row was drawn.
std::string talkTable(int rowsPerKind, int ambulanceRows = -1);
std::string levelTable(const std::string& car);

struct PassengerFixture {
    std::unique_ptr<eng::Store> store = eng::Store::inMemory();
    eng::World world;
    eng::GameObject* carObject = nullptr;
    TargetWalker* car = nullptr;
    GameCanvasControl* hud = nullptr;
    ProgresBarControl* bar = nullptr;
    LastDestinationControl* ldc = nullptr;
    ManSpawner* spawner = nullptr;
    eng::GameObject* cashText = nullptr;
    std::vector<PickUpLineControl*> pickUps;
    std::vector<DropLineControl*> drops;
    std::string talk = talkTable(10);

    // Makes the spawner's passenger templates in the fixture's world (the game's own by default).
    using TemplateMaker = std::function<std::vector<eng::GameObject*>(eng::World&)>;

    PassengerFixture(std::string carType = "的士", int passengers = 2,
                     TemplateMaker makeTemplates = {});

    void step(int n = 1);
    template <class F>
    int stepWhile(F&& keepGoing, int limit = 2000) {
        int n = 0;
        while (n < limit && keepGoing()) {
            step();
            ++n;
        }
        return n;
    }

    ManController* man(int i) const;
    // The car arrives at passenger i's stop line (pick-up) or drop stop line and stops there.
    void stopAtPickUp(int i);
    void stopAtDrop(int i);
    // Serves passenger i to the end: pick-up, boarding, drop-off, arrival at the drop point.
    void serve(int i);
    int cash() const;
    float alphaOf(const eng::GameObject& o) const;
};

}  // namespace passengertest
