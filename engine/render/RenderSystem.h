#pragma once
// Drawing for one World: the renderers and cameras that are on, the screen layers, and the frame's
// drawing: clear to the main camera's background, the world's renderers below kOverScreenOrder,
// the screen layers, then the renderers at or above it. While a screen layer hides the whole
// window, the world's renderers below it are not drawn.
#include <vector>

#include "engine/core/WorldSystem.h"
#include "engine/render/DrawList.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/ScreenLayers.h"

namespace eng {

class World;
class Renderer;
class Camera;

class RenderSystem : public WorldSystem {
  public:
    static constexpr int kOrder = 900;
    explicit RenderSystem(World& world);
    ~RenderSystem() override;

    void add(Renderer* r);
    void remove(Renderer* r);
    const std::vector<Renderer*>& renderers() const { return renderers_; }

    void addCamera(Camera* c);
    void removeCamera(Camera* c);
    // The enabled camera tagged "MainCamera", else the first enabled one; null when none.
    Camera* mainCamera() const;

    ScreenLayers& screenLayers() { return screenLayers_; }

    // Draws the frame on the device (begin .. end; presenting is the frontend's).
    void render(RenderDevice& device);
    // The list the last render drew from.

    int overScreenOrder = kOverScreenOrder;

  private:
    World& world_;
    std::vector<Renderer*> renderers_;
    std::vector<Camera*> cameras_;
    ScreenLayers screenLayers_;
    DrawList drawList_;
    bool coveredLast_ = false;  // a screen layer hid the whole window in the last frame
    std::vector<Vertex> vertices_;
    std::vector<int> indices_;
};

}  // namespace eng
