#pragma once
// The VIP gift panel on the level's screen: hidden until the 18-hour check opens it.
#include "engine/core/GameObject.h"

namespace hud {

void buildVIPGiftPanel(eng::GameObject* canvas);

}  // namespace hud
