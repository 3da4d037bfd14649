#pragma once
// The outside services' screens, made once and kept across scene loads on a canvas of their own
// above the HUD: the four consent windows, the rating panel and the desktop leaderboard; and the
// start-up splash over the game scene's first load.
namespace eng {
class World;
class GameObject;
}  // namespace eng

namespace servicescontent {

// Above the HUD, below the splash and the host's video.
inline constexpr int kServicesOrder = 900;
inline constexpr int kSplashOrder = 950;

// Makes the screens and wires them to their services, unless they exist already; links the
// screens' service requests (ServiceLinks) to the services.
void buildServiceScreens(eng::World& w);
// The splash over the game scene (it removes itself at once after the first load).
void buildSplash(eng::World& w);

}  // namespace servicescontent
