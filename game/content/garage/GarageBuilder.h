#pragma once
// The garage screen on the HUD's canvas: backdrop, top bar with the back button and the cash,
// the kind banner, the swipe strip of car panels with its dots, the selected-car turntable and
// the two reward buttons.
namespace eng {
class GameObject;
}
class GameCanvasControl;

namespace garagecontent {

void buildGarage(eng::GameObject* canvas, GameCanvasControl& gcc);

}  // namespace garagecontent
