#pragma once
// An orthographic camera: it looks at its object's position; `orthographicSize` is the half-height
// of the view in world units and the width follows the window's shape. The frame is cleared to
// `backgroundColor`. The main camera is the one tagged "MainCamera", else the first enabled.
#include "engine/core/Component.h"
#include "engine/render/CameraView.h"

namespace eng {

class RenderSystem;

class Camera : public Cloneable<Camera> {
  public:
    Camera() = default;
    Camera(const Camera& o)
        : Cloneable(o), orthographicSize(o.orthographicSize), backgroundColor(o.backgroundColor) {}
    ~Camera() override;

    float orthographicSize = 8;
    Color backgroundColor = Color::rgb(0x314D79);

    static Camera* main();

    // The view on a viewport of this many pixels; without one, the window's size (Input).
    CameraView view(Vec2 viewportPixels) const;
    CameraView view() const;
    float aspect() const { return view().aspect(); }
    // Window pixels (origin top-left) <-> world.
    Vec2 screenToWorld(Vec2 pixel) const { return view().pixelToWorld(pixel); }
    Vec2 worldToScreen(Vec2 world) const { return view().worldToPixel(world); }
    // Screen-layer canvas units (see CanvasMapping) <-> world: where to put a burst shown over
    // a button, or which button lies over a world point.
    Vec2 canvasToWorld(Vec2 canvasPoint) const;
    Vec2 worldToCanvas(Vec2 world) const;

    void onEnable() override;
    void onDisable() override;

  private:
    friend class RenderSystem;
    RenderSystem* system_ = nullptr;
};

}  // namespace eng
