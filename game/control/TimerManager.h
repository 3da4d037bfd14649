#pragma once
// The play-time recorder: notes the real time at which play began and the seconds played when
// the attempt ends. One instance, kept across scene loads; a later copy removes itself.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class TimerManager : public eng::Cloneable<TimerManager> {
  public:
    static inline eng::Ref<TimerManager> Instance;

    float recordedTime = 0;
    float currentTime = 0;
    float gameTime = 0;
    float AdTimer = 0;

    void recordTime();
    void GameTime();
    void IncreaseTime();
    // A paused game counts no time: the seconds between Pause and Resume are left out of the
    // play time of the attempt under way.
    void Pause();
    void Resume();
    bool Paused() const { return pausedAt_ >= 0; }

    // The instance, made on an object of its own when the scene did not provide one.
    static TimerManager& Get();

    void awake() override;

  private:
    static float now();
    float pausedAt_ = -1;
};
