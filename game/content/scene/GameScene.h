#pragma once
// The game scene (scene 1): the camera, the HUD, the sound service and the level controller with
// the templates of the level's main objects. Every level is played in a fresh load of it.
namespace eng {
class World;
}

namespace scene {

inline constexpr int kStartScene = 0;
inline constexpr int kGameScene = 1;

void buildGameScene(eng::World& world);
// The start scene (scene 0): a title card whose object loads the game scene.
void buildStartScene(eng::World& world);
// Registers both scenes with the world.
void registerScenes(eng::World& world);

}  // namespace scene
