/*
 * Registers cameras with the world's RenderSystem while enabled and converts between world, window
 * pixels and canvas units. Conversions rest on a CameraView built afresh from the transform, so
 * they follow the camera and window at once.
 */
#include "engine/render/Camera.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/CanvasMapping.h"
#include "engine/render/RenderSystem.h"

namespace eng {

Camera::~Camera() {
    if (system_) system_->removeCamera(this);
}

// Null when there is no world, no render system or no main camera, so callers must check.
Camera* Camera::main() {
    if (!World::exists()) return nullptr;
    auto* rs = World::current().findSystem<RenderSystem>();
    return rs ? rs->mainCamera() : nullptr;
}

CameraView Camera::view(Vec2 viewportPixels) const {
    return {transform().position().xy(), orthographicSize, viewportPixels};
}

CameraView Camera::view() const {
    return view(Input::screenSize());
}

// Goes through window pixels, the space that both mappings share.
Vec2 Camera::canvasToWorld(Vec2 canvasPoint) const {
    return screenToWorld(CanvasMapping::current().toPixel(canvasPoint));
}

Vec2 Camera::worldToCanvas(Vec2 world) const {
    return CanvasMapping::current().toCanvas(worldToScreen(world));
}

void Camera::onEnable() {
    gameObject().world().system<RenderSystem>().addCamera(this);
}

void Camera::onDisable() {
    if (system_) system_->removeCamera(this);
}

}  // namespace eng
