/*
 * Shows a picture and a place name on a sign, and keeps the key of each name so that it can be
 * looked up again when the language changes. The setters store a key and write its text at once;
 * enabling the label subscribes showNames to the language, and disabling it ends that.
 */
#include "game/level/LocationControl.h"

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"

void LocationControl::setSpriteAndName(const eng::Sprite& sprite, std::string_view name) {
    if (eng::SpriteRenderer* picture = LocationIndiator.get()) picture->sprite = sprite;
    eng::TextRenderer* text = textMesh.get();
    // Without a text renderer the key is not stored either.
    if (!text) return;
    placeKey_.assign(name);
    text->setText(Strings::get(placeKey_));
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
    locationKey_.assign(name);
    if (eng::TextRenderer* text = locationText.get()) text->setText(Strings::get(locationKey_));
}

// An empty key means that no name was set, and that text is left alone.
void LocationControl::showNames() {
    if (eng::TextRenderer* text = textMesh.get(); text && !placeKey_.empty())
        text->setText(Strings::get(placeKey_));
    if (eng::TextRenderer* text = locationText.get(); text && !locationKey_.empty())
        text->setText(Strings::get(locationKey_));
}

void LocationControl::onEnable() {
    language_.start([this] { showNames(); });
}

void LocationControl::onDisable() {
    language_.stop();
}
