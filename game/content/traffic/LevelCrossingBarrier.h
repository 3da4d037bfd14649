#pragma once
// The barriers and warning lamps of a level crossing: they come down a little before the train
// spawner's next train is due and stay down until the train has cleared the road, so a driver
// who stops at lowered barriers is never caught on the track.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

class TrainSpwaner;

class LevelCrossingBarrier : public eng::Cloneable<LevelCrossingBarrier> {
  public:
    static constexpr float kWarning = 1.5f;    // seconds down before a train is due
    static constexpr float kSwingSpeed = 180;  // degrees per second
    static constexpr float kBlinkPeriod = 0.5f;

    eng::Ref<TrainSpwaner> TS;
    // The barrier arms (turning about their posts) with their closed and open angles.
    std::vector<eng::Ref<eng::GameObject>> arms;
    std::vector<float> closedAngle, openAngle;
    // Lamps that blink while the barriers are down.
    std::vector<eng::Ref<eng::GameObject>> lamps;
    // The road's stretch of track: a train whose body overlaps it, within `clearance` along the
    // track, keeps the barriers down.
    eng::Vec2 trackDir{1, 0};
    float clearance = 2.2f;
    float trainLength = 12.4f;

    bool down() const { return down_; }

    void start() override;
    void update() override;

  private:
    bool trainOnRoad() const;

    int seenCounter_ = -1;
    float sinceSpawn_ = 0;
    bool down_ = false;
    float blink_ = 0;
};
