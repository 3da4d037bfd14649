#pragma once
// The deck where the road passes over itself. It draws over the player's car while the car is
// still below it and under the car once the car has reached the upper piece.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class RoadDriver;

class RoadBridgeDeck : public eng::Cloneable<RoadBridgeDeck> {
  public:
    static constexpr int kOverCarOrder = 9;  // above the car (6), below its headlights (10)
    static constexpr int kUnderCarOrder = 2;

    eng::Ref<RoadDriver> Car;
    int32_t upperPiece = 0;  // index of the upper piece among the driven pieces

    void update() override;
};
