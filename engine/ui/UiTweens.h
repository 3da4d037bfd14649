#pragma once
// Value animations of screen elements, on engine/tween (so easing, delay, loops, tags and
// completion callbacks work as for any animation). An animation ends quietly when its element is
// destroyed. Scale and rotation of an element are its object's transform: use eng::tweenScale and
// eng::tweenLocalRotate on the element's object.
//
//   eng::ui::tweenAnchorPosY(levelPanel, 535, 0.5f).ease(eng::Ease::OutBack);
//   eng::ui::tweenAlpha(overlay, 0, 0.25f).onComplete([o] { o->setActive(false); });
#include "engine/tween/Tween.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace eng::ui {

Tween tweenAnchorPos(RectTransform* rt, Vec2 to, float duration);
Tween tweenAnchorPosY(RectTransform* rt, float y, float duration);
Tween tweenSizeDelta(RectTransform* rt, Vec2 to, float duration);
// The colour (alpha included) of an Image or a Label.
Tween tweenColor(Graphic* g, Color to, float duration);
Tween tweenAlpha(Graphic* g, float to, float duration);
Tween tweenFillAmount(Image* image, float to, float duration);

}  // namespace eng::ui
