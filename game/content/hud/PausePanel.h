#pragma once
// The pause screen: a dim over the level and a card with Resume and Home.
namespace eng {
class GameObject;
}

namespace hud {

void buildPausePanel(eng::GameObject* canvas);

}  // namespace hud
