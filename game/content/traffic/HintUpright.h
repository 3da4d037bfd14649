#pragma once
// Keeps a hint picture at a fixed world angle and a fixed world offset from its parent, whatever
// way the vehicle carrying it turns, so the traffic warning always reads the right way up. With
// `alongAxis` the picture instead lies along the axis its parent drives on (pointing right or
// up; a flipped scale points it the other way).
#include "engine/core/Component.h"
#include "engine/core/Math.h"

class HintUpright : public eng::Cloneable<HintUpright> {
  public:
    float worldAngle = 0;
    eng::Vec2 worldOffset{};
    bool alongAxis = false;

    void lateUpdate() override;
};
