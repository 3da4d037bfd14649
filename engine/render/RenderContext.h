#pragma once
// What a renderer draws with: the device, the camera's view and scratch buffers that keep their
// capacity from frame to frame.
#include <vector>

#include "engine/render/CameraView.h"
#include "engine/render/RenderDevice.h"

namespace eng {

struct RenderContext {
    RenderDevice& device;
    CameraView view;
    double time = 0;  // game seconds
    std::vector<Vertex>& vertices;
    std::vector<int>& indices;

    float pixelsPerUnit() const { return view.pixelsPerUnit(); }
    Vec2 toPixel(Vec2 world) const { return view.worldToPixel(world); }
};

}  // namespace eng
