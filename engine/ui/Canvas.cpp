/*
 * Ties a canvas to the window, a camera and the world's UI layer: conversions to and from world
 * space pass through window pixels, and enabling the component enters it in UiSystem.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace eng::ui {
namespace {
uint64_t g_serial = 0;
}

Vec2 Canvas::screenSize() const {
    return Input::screenSize();
}

namespace {
CameraView viewOf(const Camera* camera) {
    if (!camera) camera = Camera::main();
    return camera ? camera->view() : CameraView{{0, 0}, 8, Input::screenSize()};
}
}  // namespace

Vec2 Canvas::canvasToWorld(Vec2 p, const Camera* camera) const {
    return viewOf(camera).pixelToWorld(canvasToScreen(p));
}

Vec2 Canvas::worldToCanvas(Vec2 w, const Camera* camera) const {
    return screenToCanvas(viewOf(camera).worldToPixel(w));
}

bool Canvas::isRoot() const {
    for (GameObject* p = gameObject().parent(); p; p = p->parent())
        if (p->getComponent<Canvas>()) return false;
    return true;
}

UiFrame Canvas::rootFrame() const {
    Vec2 s = size();
    // For a 1080 x 1920 canvas the rect is {-540, -960, 1080, 1920} and the translation (540,
    // 960), which puts its lower-left corner at (0, 0).
    return {Affine2::translation(s * 0.5f), {-s.x * 0.5f, -s.y * 0.5f, s.x, s.y}};
}

void Canvas::awake() {
    // Incremented before use, so serials start at 1 and 0 means awake has not run.
    serial_ = ++g_serial;
    RectTransform::of(&gameObject());
}

void Canvas::onEnable() {
    World& w = gameObject().world();
    w.system<EventSystem>();
    w.system<UiSystem>().addCanvas(this);
}

void Canvas::onDisable() {
    if (auto* layer = gameObject().world().findSystem<UiSystem>()) layer->removeCanvas(this);
}

}  // namespace eng::ui
