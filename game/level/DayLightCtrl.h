#pragma once
// The scene's background colour for day or night, and what is shown only by day.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace eng {
class Camera;
}

class DayLightCtrl : public eng::Cloneable<DayLightCtrl> {
  public:
    eng::Ref<eng::Camera> cam;
    std::vector<eng::Color> dayColors;
    std::vector<eng::Color> nightColors;
    eng::Ref<eng::GameObject> dayLight;

    void start() override;
};
