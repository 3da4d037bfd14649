/*
 * Builds a bold label with no text, then hands it to localize, which ties it to the string key.
 */
#include "game/content/hud/LocalizedLabel.h"

#include "engine/ui/UiBuild.h"

namespace hud {

eng::ui::Label* localized(eng::GameObject* parent, std::string name, std::string_view key,
                          float size, eng::Vec2 pos, eng::Vec2 box, eng::Color color) {
    eng::ui::Label* l = eng::ui::makeLabel(parent, std::move(name), "", size, pos, box);
    l->bold = true;
    l->color = color;
    localize(l, key);
    return l;
}

}  // namespace hud
