#pragma once
// Stands one passenger at each pick-up line of the level once the road is laid: the figure
// follows the level's car type, and passenger i is dropped at drop line i.
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/time/Routine.h"
#include "game/level/PassengerStops.h"

class TargetWalker;
class LevelHud;
class LastDestinationControl;
class ManController;

class ManSpawner : public eng::Cloneable<ManSpawner, PassengerStops> {
  public:
    // Passenger templates: 0 taxi, 1 police car, 2 truck, 3 ambulance, 4 fire engine.
    std::vector<eng::Ref<eng::GameObject>> MenNew = std::vector<eng::Ref<eng::GameObject>>(8);
    eng::Ref<TargetWalker> Car;
    eng::Ref<LevelHud> GCC;
    eng::Ref<LastDestinationControl> LDC;

    void SpawnMen() override;

    // The passenger template index of a car type text.
    static int TemplateIndex(std::string_view car);

  private:
    // The passengers' lines measured a few a frame over the level's first frames, not all in
    // the frame that builds it.
    eng::Routine WarmLines(eng::Ref<ManController> talker);
};
