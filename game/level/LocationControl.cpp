#include "game/level/LocationControl.h"

#include "engine/core/GameObject.h"
#include "engine/core/Remapper.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"

void LocationControl::setSpriteAndName(const eng::Sprite& sprite, std::string_view name) {
    if (eng::SpriteRenderer* picture = LocationIndiator.get()) picture->sprite = sprite;
    eng::TextRenderer* text = textMesh.get();
    if (!text) return;
    text->setText(name);
    eng::Transform& t = text->gameObject().transform();
    switch (textAllignMent) {
        case 2:
            text->anchor = eng::TextAnchor::MiddleRight;
            t.setLocalPosition(eng::Vec3{0.3f, -0.7f, 0});
            break;
        case 0:
            text->anchor = eng::TextAnchor::MiddleLeft;
            t.setLocalPosition(eng::Vec3{-0.3f, -0.7f, 0});
            break;
        case 1:
            text->anchor = eng::TextAnchor::MiddleCenter;
            break;
        default:
            break;
    }
}

void LocationControl::setLoationName(std::string_view name) {
    if (eng::TextRenderer* text = locationText.get()) text->setText(name);
}

void LocationControl::remapRefs(eng::Remapper& r) {
    r(LocationIndiator);
    r(textMesh);
    r(locationText);
}
