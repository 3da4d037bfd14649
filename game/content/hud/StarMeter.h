#pragma once
// The clock's star meter: the level clock's three star bars laid end to end as one bar, each as
// long as its share of the level's time, so the marks between them stand where the result panel
// changes its rating; over the marks, a star for each the panel would give if the level ended now,
// counted from the same play time and thresholds the panel uses.
#include <array>
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"

class LevelTime;

class StarMeter : public eng::Cloneable<StarMeter> {
  public:
    eng::Ref<LevelTime> clock;
    // Lit stars, the first star first.
    std::array<eng::Ref<eng::ui::Image>, 3> lit;

    int32_t shown = 3;

    void lateUpdate() override;
};
