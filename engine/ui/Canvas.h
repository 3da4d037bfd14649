#pragma once
// The root of a screen layer: the reference canvas fitted to the window (see CanvasScaling).
// Everything below it with a RectTransform is laid out in canvas units and drawn after the
// world, canvases in ascending sortOrder (equal orders in creation order), each in tree order:
// parents under their children, later siblings on top.
//
// A Canvas below another canvas is an ordinary element of the outer one.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/ui/CanvasScaling.h"
#include "engine/ui/UiFrame.h"

namespace eng {
class Camera;
}

namespace eng::ui {

class Canvas : public Cloneable<Canvas> {
  public:
    int sortOrder = 0;
    CanvasScaling scaling;

    // Window size in pixels (the frontend's).
    Vec2 screenSize() const;
    float scaleFactor() const { return scaling.scaleFactor(screenSize()); }
    Vec2 size() const { return scaling.canvasSize(screenSize()); }
    Vec2 screenToCanvas(Vec2 pixel) const { return scaling.screenToCanvas(pixel, screenSize()); }
    Vec2 canvasToScreen(Vec2 p) const { return scaling.canvasToScreen(p, screenSize()); }
    // Canvas units <-> world, through a camera: the main one when none is given, else a camera
    // of size 8 at the origin.
    Vec2 canvasToWorld(Vec2 p, const Camera* camera = nullptr) const;
    Vec2 worldToCanvas(Vec2 world, const Camera* camera = nullptr) const;

    // No ancestor is a canvas.
    bool isRoot() const;
    // The whole canvas: pivot at its centre, origin of canvas units at its lower-left corner.
    UiFrame rootFrame() const;
    uint64_t creationSerial() const { return serial_; }

    void awake() override;
    void onEnable() override;
    void onDisable() override;

  private:
    uint64_t serial_ = 0;
};

}  // namespace eng::ui
