#pragma once
// A building's light: there only at night.
#include "engine/core/Component.h"

class BuildingLightCtrl : public eng::Cloneable<BuildingLightCtrl> {
  public:
    void start() override;
};
