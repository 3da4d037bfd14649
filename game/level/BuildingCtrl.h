#pragma once
// A roadside building that hides itself where it overlaps a road piece or another building.
#include "engine/core/Component.h"

class BuildingCtrl : public eng::Cloneable<BuildingCtrl> {
  public:
    void start() override;
    void onTriggerEnter(const eng::TriggerContact& contact) override;
};
