#pragma once
// Dresses the player's car in the model chosen in the garage ("CarType"/"CarId"): body sprites
// with lights off and on, shadow, glow, extra model objects, skid-mark colour and exhaust smoke.
// Normal cars take the look of the level's vehicle kind.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/Gradient.h"
#include "engine/render/Sprite.h"

class TargetWalker;

class CarChanger : public eng::Cloneable<CarChanger> {
  public:
    static inline eng::Ref<CarChanger> Instance;

    eng::Ref<TargetWalker> Car;
    eng::Ref<eng::GameObject> CarSmoke;
    // By vehicle kind 0-4.
    std::vector<eng::Sprite> spritesCarLigheOff;
    std::vector<eng::Sprite> spritesCarLigheOn;
    // By car id.
    std::vector<eng::Sprite> VideoCarLightOffSprites;
    std::vector<eng::Sprite> VideoCarLightOnSprites;
    std::vector<eng::Sprite> VideoCarShadowSprites;
    std::vector<eng::Color> VideoCarBottomLightColors;
    std::vector<float> VideoCarBottomLightPosition;
    eng::Gradient NormalSkidMarkColor;
    std::vector<eng::Ref<eng::GameObject>> VIPOObjectToActivate;

    void ChangeCar();

    void awake() override;
    void start() override;
    void onDestroy() override;

  private:
    void showOnlyModel(int id);
    void setSmoke(bool on);
};
