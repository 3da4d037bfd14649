#pragma once
// A location label beside the road: a sign with a picture and a place name.
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "game/data/Strings.h"

namespace eng {
class SpriteRenderer;
class TextRenderer;
}  // namespace eng

class LocationControl : public eng::Cloneable<LocationControl> {
  public:
    eng::Ref<eng::SpriteRenderer> LocationIndiator;
    eng::Ref<eng::TextRenderer> textMesh;
    // The name shown by setLoationName (the last destination's name label).
    eng::Ref<eng::TextRenderer> locationText;
    // 0: the name starts left of the post and runs away from it; 2: it ends right of the post;
    // 1: centred where the template put it.
    int32_t textAllignMent = 0;

    // Names are keys of the string tables (a text that is no key shows as it is); they follow
    // the language while the label is on.
    void setSpriteAndName(const eng::Sprite& sprite, std::string_view name);
    void setLoationName(std::string_view name);

    void onEnable() override;
    void onDisable() override;

  private:
    void showNames();
    std::string placeKey_, locationKey_;
    StringsSubscription language_;
};
