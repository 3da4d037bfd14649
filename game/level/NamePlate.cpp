#include "game/level/NamePlate.h"

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"

void NamePlate::lateUpdate() {
    fit();
    setEnabled(false);
}

void NamePlate::fit() {
    eng::TextRenderer* t = text.get();
    eng::SpriteRenderer* p = plate.get();
    if (!t || !p) return;
    const eng::Vec2 box = t->boxSize();
    p->setEnabled(!t->text().empty());
    p->size = {box.x + 2 * padding, box.y + padding};
    float x = 0;
    switch (t->anchor) {
        case eng::TextAnchor::UpperLeft:
        case eng::TextAnchor::MiddleLeft:
        case eng::TextAnchor::LowerLeft:
            x = box.x * 0.5f;
            break;
        case eng::TextAnchor::UpperRight:
        case eng::TextAnchor::MiddleRight:
        case eng::TextAnchor::LowerRight:
            x = -box.x * 0.5f;
            break;
        default:
            break;
    }
    p->gameObject().transform().setLocalPosition(eng::Vec3{x, 0, 0});
}
