#pragma once
// The start scene's only job: hide its splash pictures and load the game scene.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

class StartSceneControl : public eng::Cloneable<StartSceneControl> {
  public:
    bool isTabletDevice = false;
    eng::Ref<eng::GameObject> splash_iPhoneX;
    eng::Ref<eng::GameObject> splash_iPhone;
    eng::Ref<eng::GameObject> splash_iPad;

    static constexpr int kGameScene = 1;

    void LoadGame();
    void SetSplash() {}

    void awake() override;
};
