/*
 * Each function hands the tween engine an element, a getter and setter for one of its properties,
 * a target and a duration. The returned Tween lets the caller chain easing, loops or callbacks.
 * The lambdas capture the raw element pointer, which also goes in as the first argument.
 */
#include "engine/ui/UiTweens.h"

namespace eng::ui {

Tween tweenAnchorPos(RectTransform* rt, Vec2 to, float duration) {
    return tweenVec2(
        rt, [rt] { return rt->anchoredPosition; }, [rt](Vec2 v) { rt->anchoredPosition = v; }, to,
        duration);
}

Tween tweenAnchorPosY(RectTransform* rt, float y, float duration) {
    // Writes y alone, so x can be moved by something else meanwhile.
    return tweenFloat(
        rt, [rt] { return rt->anchoredPosition.y; }, [rt](float v) { rt->anchoredPosition.y = v; },
        y, duration);
}

Tween tweenSizeDelta(RectTransform* rt, Vec2 to, float duration) {
    return tweenVec2(
        rt, [rt] { return rt->sizeDelta; }, [rt](Vec2 v) { rt->sizeDelta = v; }, to, duration);
}

Tween tweenColor(Graphic* g, Color to, float duration) {
    return eng::tweenColor(
        g, [g] { return g->color; }, [g](Color c) { g->color = c; }, to, duration);
}

Tween tweenAlpha(Graphic* g, float to, float duration) {
    // Getter and setter carry the whole colour although the target is only an alpha.
    return eng::tweenAlpha(
        g, [g] { return g->color; }, [g](Color c) { g->color = c; }, to, duration);
}

Tween tweenFillAmount(Image* image, float to, float duration) {
    return tweenFloat(
        image, [image] { return image->fillAmount(); },
        [image](float v) { image->setFillAmount(v); }, to, duration);
}

}  // namespace eng::ui
