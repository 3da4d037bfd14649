/*
 * Shuffles copies of the names and their picture numbers in step, then draws one pair at random
 * for each child that is a location label. The draws are independent, so two labels can show the
 * same place.
 */
#include "game/level/LocationGenerator.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "game/level/LocationControl.h"

void LocationGenerator::start() {
    std::vector<std::string> names = Paris_Locations;
    std::vector<int32_t> pictures = Location_Index;
    const int n = static_cast<int>(names.size());
    if (n == 0 || pictures.size() < names.size()) return;
    for (int i = 0; i < n; ++i) {
        // The upper bound is exclusive, so `a` lies in i..n-1.
        const int a = eng::rand(i, n);
        std::swap(names[static_cast<size_t>(i)], names[static_cast<size_t>(a)]);
        std::swap(pictures[static_cast<size_t>(i)], pictures[static_cast<size_t>(a)]);
    }
    for (eng::GameObject* child : gameObject().children()) {
        LocationControl* label = child->getComponent<LocationControl>();
        if (!label) continue;
        const size_t b = static_cast<size_t>(eng::rand(0, n));
        const int32_t picture = pictures[b];
        eng::Sprite sprite;
        // A number outside the sprite list leaves a default sprite beside the name.
        if (picture >= 0 && static_cast<size_t>(picture) < locationSprite.size())
            sprite = locationSprite[static_cast<size_t>(picture)];
        label->setSpriteAndName(sprite, names[b]);
    }
}
