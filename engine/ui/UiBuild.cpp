/*
 * Builds ready-wired screen elements. Apart from makeCanvas, the builders rest on makeElement,
 * which creates the child object and places it; they then add components to the object behind the
 * transform they get back. The parent must exist, since the new object is created in its world.
 */
#include "engine/ui/UiBuild.h"

#include "engine/ui/RectMask.h"

namespace eng::ui {

// The object gets no parent. Canvases with a higher sortOrder are drawn later and so lie on top.
GameObject* makeCanvas(World& w, std::string name, int sortOrder) {
    GameObject* o = w.create(std::move(name));
    RectTransform::of(o);
    o->addComponent<Canvas>()->sortOrder = sortOrder;
    return o;
}

RectTransform* makeElement(GameObject* parent, std::string name, Vec2 position, Vec2 size,
                           Vec2 anchor) {
    GameObject* o = parent->world().create(std::move(name), parent);
    RectTransform* rt = RectTransform::of(o);
    // With both anchors at one point the parent's size adds nothing, so sizeDelta is the element's
    // size itself.
    rt->anchorMin = rt->anchorMax = anchor;
    rt->anchoredPosition = position;
    rt->sizeDelta = size;
    return rt;
}

RectTransform* makeStretched(GameObject* parent, std::string name) {
    RectTransform* rt = makeElement(parent, std::move(name), {}, {});
    rt->stretchToParent();
    return rt;
}

Image* makeImage(GameObject* parent, std::string name, std::string sprite, Vec2 position, Vec2 size,
                 Vec2 anchor) {
    RectTransform* rt = makeElement(parent, std::move(name), position, size, anchor);
    Image* img = rt->gameObject().addComponent<Image>();
    img->sprite = std::move(sprite);
    // Resolved as the screen is built, so its pictures are read ahead with the scene's rather
    // than the first time the image is drawn in play.
    img->picture();
    return img;
}

Label* makeLabel(GameObject* parent, std::string name, std::string text, float fontSize,
                 Vec2 position, Vec2 size, Vec2 anchor) {
    RectTransform* rt = makeElement(parent, std::move(name), position, size, anchor);
    Label* l = rt->gameObject().addComponent<Label>();
    l->text = std::move(text);
    l->fontSize = fontSize;
    return l;
}

Button* makeButton(GameObject* parent, std::string name, std::string sprite, Vec2 position,
                   Vec2 size, Vec2 anchor) {
    Image* img = makeImage(parent, std::move(name), std::move(sprite), position, size, anchor);
    Button* b = img->gameObject().addComponent<Button>();
    b->targetGraphic = img;
    return b;
}

PointerEvents* makeTouchArea(GameObject* parent, std::string name) {
    RectTransform* rt = makeStretched(parent, std::move(name));
    // Hit tests pass over elements without a graphic, so a transparent Image is what lets this one
    // take pointers.
    rt->gameObject().addComponent<Image>()->color = Color::clear();
    return rt->gameObject().addComponent<PointerEvents>();
}

ScrollView* makeScrollView(GameObject* parent, std::string name, Vec2 position, Vec2 size,
                           bool horizontal, Vec2 anchor) {
    RectTransform* rt = makeElement(parent, std::move(name), position, size, anchor);
    GameObject* o = &rt->gameObject();
    o->addComponent<Image>()->color = Color::clear();
    RectTransform* view = makeStretched(o, "Viewport");
    view->gameObject().addComponent<RectMask>();
    // Starts as large as the view, so there is nothing to scroll until the caller enlarges it
    // along the scrolling axis.
    RectTransform* content = makeElement(&view->gameObject(), "Content", {}, size);
    if (horizontal) {
        // Pinned to the left edge and stretched over the viewport's height, so the zero in
        // sizeDelta means exactly as high as the viewport. The pivot on the left edge makes added
        // width grow to the right and leaves the start in place.
        content->anchorMin = {0, 0};
        content->anchorMax = {0, 1};
        content->pivot = {0, 0.5f};
        content->sizeDelta = {size.x, 0};
    } else {
        // The same turned upright: pinned to the top edge, as wide as the viewport, and growing
        // downwards from its top pivot. Taller content therefore begins at its top, which reads as
        // normalised position 1.
        content->anchorMin = {0, 1};
        content->anchorMax = {1, 1};
        content->pivot = {0.5f, 1};
        content->sizeDelta = {0, size.y};
    }
    ScrollView* sv = o->addComponent<ScrollView>();
    sv->content = content;
    // Limits are measured against the clipping child, the same rectangle that cuts off the
    // content.
    sv->viewport = view;
    sv->horizontal = horizontal;
    sv->vertical = !horizontal;
    return sv;
}

}  // namespace eng::ui
