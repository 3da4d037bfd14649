#pragma once
// Steers a path-following traffic car along the samples of a curve, sample by sample, turning
// smoothly towards the next one.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace eng {
class Rigidbody2D;
}
class FollowPath;

class EnemyCarFollowScript : public eng::Cloneable<EnemyCarFollowScript> {
  public:
    float speed = 5;
    eng::Ref<FollowPath> pathController;
    std::vector<eng::Vec3> PointList;
    int32_t currentNode = 0;
    bool running = true;
    eng::Vec3 lastStartPoint;
    float currentDistance = 1;
    float time = 0;
    float rotationSpeed = 25;

    eng::Ref<eng::Rigidbody2D> rb;

    void start() override;
    // Back at the start of its path, as a car that has not moved yet.
    void Restart();
    void fixedUpdate() override;
};
