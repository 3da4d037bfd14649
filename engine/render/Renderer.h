#pragma once
// Base of everything drawn in the world: a sorting order (lower first; equal orders in the order
// the renderers were made) and the hooks the draw list uses. A renderer is listed for drawing
// while it is enabled and its object is active.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/render/Bounds.h"

namespace eng {

struct RenderContext;

class Renderer : public Component {
  public:
    Renderer();
    Renderer(const Renderer& o);
    ~Renderer() override;

    int sortingOrder = 0;

    // Creation order, used to keep equal sorting orders stable (a copy is newer than its source).
    uint64_t serial() const { return serial_; }
    // Drawn from now on as though made now: above the renderers of its order made before. For
    // a switched-off renderer kept to be shown again (a pooled pop-up), which a new copy would
    // draw above everything of its order.
    void renewSerial();

    // The world box the renderer covers this frame; false when there is nothing to draw.
    virtual bool worldBounds(Bounds& out) const = 0;
    virtual void draw(RenderContext& ctx) const = 0;

    void onEnable() override;
    void onDisable() override;

  private:
    friend class RenderSystem;
    uint64_t serial_;
    class RenderSystem* system_ = nullptr;  // while listed
    uint32_t slot_ = 0;                     // index in the system's list
};

}  // namespace eng
