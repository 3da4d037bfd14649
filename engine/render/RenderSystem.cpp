#include "engine/render/RenderSystem.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/CanvasMapping.h"
#include "engine/render/DeviceScreenDraw.h"
#include "engine/render/RenderContext.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace eng {

RenderSystem::RenderSystem(World& world) : world_(world) {
    // The busiest level has about 2,000, and each pooled car switched on in play adds its own.
    renderers_.reserve(4096);
    drawList_.reserve(1024);
    vertices_.reserve(4096);
    indices_.reserve(8192);
}

RenderSystem::~RenderSystem() {
    for (Renderer* r : renderers_) r->system_ = nullptr;
    for (Camera* c : cameras_) c->system_ = nullptr;
}

void RenderSystem::add(Renderer* r) {
    if (r->system_) return;
    r->system_ = this;
    r->slot_ = static_cast<uint32_t>(renderers_.size());
    renderers_.push_back(r);
}

void RenderSystem::remove(Renderer* r) {
    if (r->system_ != this) return;
    uint32_t at = r->slot_;
    Renderer* last = renderers_.back();
    renderers_[at] = last;
    last->slot_ = at;
    renderers_.pop_back();
    r->system_ = nullptr;
}

void RenderSystem::addCamera(Camera* c) {
    if (c->system_) return;
    c->system_ = this;
    cameras_.push_back(c);
}

void RenderSystem::removeCamera(Camera* c) {
    if (c->system_ != this) return;
    std::erase(cameras_, c);
    c->system_ = nullptr;
}

Camera* RenderSystem::mainCamera() const {
    for (Camera* c : cameras_)
        if (c->gameObject().compareTag("MainCamera")) return c;
    return cameras_.empty() ? nullptr : cameras_.front();
}

void RenderSystem::render(RenderDevice& device) {
    // A millisecond a frame reads the pictures a new scene may show, so that none is read
    // while it is drawn.
    Sprite::readPending(0.001);
    Vec2 out = device.outputSize();
    Camera* cam = mainCamera();
    CameraView view = cam ? cam->view(out) : CameraView{{0, 0}, 8, out};
    device.begin(cam ? cam->backgroundColor : Color::black());

    // Without a camera nothing of the world is seen; the screen layer still is.
    static const std::vector<Renderer*> none;
    drawList_.build(cam ? renderers_ : none, view.worldRect());
    RenderContext ctx{device, view, world_.clock().time, vertices_, indices_};
    const auto& items = drawList_.items();
    size_t split = drawList_.firstAtOrAbove(overScreenOrder);
    // Under a screen layer that hides the whole window (the splash) the world is not drawn.
    const CanvasMapping mapping = CanvasMapping::fit(out);
    const bool covered = screenLayers_.size() > 0 && screenLayers_.coversScreen(mapping.size);
    // The frame the cover goes, its large pictures go first: they are not drawn again, and
    // what it hid is about to be rasterised.
    if (coveredLast_ && !covered) device.letGoLargeRasters();
    coveredLast_ = covered;
    if (!covered)
        for (size_t i = 0; i < split; ++i) items[i].renderer->draw(ctx);

    if (screenLayers_.size() > 0) {
        DeviceScreenDraw screen(device, mapping);
        screenLayers_.drawAll(screen);
        device.setClip(nullptr);
    }
    for (size_t i = split; i < items.size(); ++i) items[i].renderer->draw(ctx);
    device.end();
}

// The screen layer's entry points live with the system that draws them.
void addScreenLayer(World& world, ScreenLayer* layer, int order) {
    world.system<RenderSystem>().screenLayers().add(layer, order);
}

void removeScreenLayer(World& world, ScreenLayer* layer) {
    if (auto* rs = world.findSystem<RenderSystem>()) rs->screenLayers().remove(layer);
}

}  // namespace eng
