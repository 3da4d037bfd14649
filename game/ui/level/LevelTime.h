#pragma once
// The level clock: counts the level's reference time down once a second while the level is
// played, drains the three star bars, pulses red in its last ten seconds and ends the level at 0.
#include <array>
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"

class LevelTime : public eng::Cloneable<LevelTime> {
  public:
    float f_allTime = 0;
    float f_spawnerTime = 60;
    float f_threeStarTime = 0;
    float f_twoStarTime = 0;
    float f_oneStarTime = 0;
    float f_timeInveter = 1;
    bool starLevelTime = false;
    eng::Ref<eng::ui::Label> textTime;
    std::array<eng::Ref<eng::ui::Image>, 3> stars;

    void StartLevelTimeActivity();
    void GameTimeEnd();
    void TextTween();

    void start() override;
    void update() override;

  private:
    int warmNext_ = -1;        // the next second whose text is measured ahead (-1: all done)
    uint64_t startFrame_ = 0;  // the frame the level was laid in: nothing is measured ahead then
};
