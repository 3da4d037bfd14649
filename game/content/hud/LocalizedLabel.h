#pragma once
// Labels whose text comes from the string tables and follows the language.
#include <string>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/ui/Label.h"
#include "game/ui/text/LocalizedText.h"

namespace hud {

// A bold label showing the text of `key`, kept in the current language.
eng::ui::Label* localized(eng::GameObject* parent, std::string name, std::string_view key,
                          float size, eng::Vec2 pos, eng::Vec2 box, eng::Color color);

}  // namespace hud
