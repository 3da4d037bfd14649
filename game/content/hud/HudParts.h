#pragma once
// Pieces the HUD's menu builders share: a bold label, a sliding panel over a dimmed backdrop,
// the round close button.
#include <string>

#include "engine/core/Math.h"
#include "engine/ui/UiBuild.h"
#include "game/content/hud/HudStyle.h"

namespace hud {

eng::ui::Label* text(eng::GameObject* parent, std::string name, std::string s, float size,
                     eng::Vec2 pos, eng::Vec2 box, eng::Color color = style::kInk,
                     bool bold = true);

// A full-screen dimmed backdrop (inactive) that keeps touches from the game below, and its
// sliding panel (960 x 1120, anchored to the bottom edge, pivot at its bottom) with a header
// titled by the text of a string key.
eng::ui::RectTransform* slidingPanel(eng::GameObject* canvas, const char* backdropName,
                                     const char* panelName, const char* titleKey);

// Where a sliding panel's close button sits: on its upper right corner, clear of the task
// panel's tabs below it.
inline constexpr eng::Vec2 kClose{412, 514};
eng::ui::Button* closeButton(eng::GameObject* panel, eng::Vec2 at);

}  // namespace hud
