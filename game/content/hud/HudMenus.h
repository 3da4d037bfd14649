#pragma once
// The HUD's menu parts: the home screen, the settings menu, the level list, the task panel and
// the result panel's place.
namespace eng {
class GameObject;
}
class GameCanvasControl;

namespace hud {

void buildHomeScreen(eng::GameObject* canvas, GameCanvasControl& gcc);
void buildSettings(eng::GameObject* canvas, GameCanvasControl& gcc);
void buildLevelList(eng::GameObject* canvas, GameCanvasControl& gcc);
void buildTaskPanel(eng::GameObject* canvas, GameCanvasControl& gcc);
void buildResultPanel(eng::GameObject* canvas, GameCanvasControl& gcc);

}  // namespace hud
