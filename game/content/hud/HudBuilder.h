#pragma once
// The game scene's screen layer laid out for the 1080 x 1920 canvas: city panel, level header,
// clock and star bars, cash counter, pick-up panel, guides, progress bar, home screen, settings,
// the result panel's place and the full-screen overlay.
namespace eng {
class World;
}
class GameCanvasControl;

namespace hud {

// Builds the HUD canvas at the scene's top level and returns its controller, wired to its parts.
GameCanvasControl* buildHud(eng::World& world);

}  // namespace hud
