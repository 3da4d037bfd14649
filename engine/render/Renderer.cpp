/*
 * Takes serials from one counter shared by all worlds, and lists or unlists the renderer with its
 * RenderSystem.
 */
#include "engine/render/Renderer.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/RenderSystem.h"

namespace eng {
namespace {
uint64_t g_nextSerial = 1;
}

Renderer::Renderer() : serial_(g_nextSerial++) {}
// system_ and slot_ are not copied, so a copy starts unlisted.
Renderer::Renderer(const Renderer& o)
    : Component(o), sortingOrder(o.sortingOrder), serial_(g_nextSerial++) {}

void Renderer::renewSerial() {
    serial_ = g_nextSerial++;
}

Renderer::~Renderer() {
    // Already null after onDisable, or when the system was destroyed first.
    if (system_) system_->remove(this);
}

void Renderer::onEnable() {
    gameObject().world().system<RenderSystem>().add(this);
}

void Renderer::onDisable() {
    if (system_) system_->remove(this);
}

}  // namespace eng
