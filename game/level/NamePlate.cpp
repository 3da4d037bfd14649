/*
 * Fits a plate behind its text in one lateUpdate and then disables itself, so a text changed later
 * needs another call of fit.
 */
#include "game/level/NamePlate.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "game/util/LineBreak.h"

void NamePlate::lateUpdate() {
    fit();
    setEnabled(false);
}

void NamePlate::fit() {
    eng::TextRenderer* t = text.get();
    eng::SpriteRenderer* p = plate.get();
    if (!t || !p) return;
    // A name that already has a line break is not split again.
    if (maxWidth > 0 && t->boxSize().x > maxWidth && t->text().find('\n') == std::string::npos)
        t->setText(LineBreak::SplitInTwo(t->text()));
    // Measured after the split, which changes the box.
    const eng::Vec2 box = t->boxSize();
    // A line still too wide (a long word, or no place to break) makes the whole name smaller.
    if (maxWidth > 0 && box.x > maxWidth)
        t->gameObject().transform().setLocalScale(eng::Vec2{maxWidth / box.x, maxWidth / box.x});
    p->setEnabled(!t->text().empty());
    // Padding 0.12 adds 0.24 to the width but 0.12 to the height.
    p->size = {box.x + 2 * padding, box.y + padding};
    // The plate moves half a box towards the text: a left-anchored box 2 wide gives x = 1.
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
