#pragma once
// The display under the garage strip: the chosen car on its turntable with two turning
// decorations. Every choice shown here is applied at once to the player's car.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"

class SelectedCarPanelControl : public eng::Cloneable<SelectedCarPanelControl> {
  public:
    static inline eng::Ref<SelectedCarPanelControl> Instance;

    eng::Ref<eng::GameObject> VIPCarDisplay;  // child k shows car id k
    eng::Ref<eng::GameObject> FirstCarDisplay;
    eng::Ref<eng::ui::Image> FirstCar;
    std::vector<std::string> spritesCar;  // by the level's vehicle kind 0-4
    eng::Ref<eng::GameObject> RotateDeco1;
    eng::Ref<eng::GameObject> rotateDeco2;
    // The car that is the level's own vehicle (taxi, police car...): shown in that look.
    int levelVehicleCarId = 0;

    static constexpr float kDeco1DegreesPerSecond = 50, kDeco2DegreesPerSecond = -75;

    void showTheSelectedCar(int carId);
    // The picture of the current level's vehicle kind.
    const std::string& LevelCarSprite() const;

    void awake() override;
    void update() override;
    void onDestroy() override;
    void remapRefs(eng::Remapper& r) override;
};
