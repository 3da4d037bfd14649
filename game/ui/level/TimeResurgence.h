#pragma once
// A one-per-second countdown label (4, 3, 2, 1, 0 by default) started whenever it is enabled;
// after the last number it tells the event hub that the second-chance offer is over.
#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/time/Routine.h"
#include "engine/ui/Label.h"

class TimeResurgence : public eng::Cloneable<TimeResurgence> {
  public:
    int32_t i_time = 3;
    eng::Ref<eng::ui::Label> textTime;  // its own label when unset

    // "m:ss" from a minute on, plain seconds below.
    static std::string Format(int32_t t);

    void onEnable() override;

  private:
    eng::Routine CountDown();
};
