/*
 * Runs headless frames and draws them off-screen on demand. Each frame remembers its World, so
 * that saveScreenshot can draw the latest state before writing the file.
 */
#include "engine/app/OffscreenFrontend.h"

#include <cstdio>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/RenderSystem.h"

namespace eng {

OffscreenFrontend::OffscreenFrontend(int width, int height)
    : HeadlessFrontend(width, height), device_(SdlRenderDevice::offscreen(width, height)) {
    // The frontend still runs without a device: draw then does nothing and saveScreenshot returns
    // false.
    if (!device_) log(LogLevel::Warning, "no off-screen renderer: %s", SDL_GetError());
}

bool OffscreenFrontend::beginFrame(World& world) {
    lastWorld_ = &world;
    return HeadlessFrontend::beginFrame(world);
}

void OffscreenFrontend::draw(World& world) {
    lastWorld_ = &world;
    if (device_) world.system<RenderSystem>().render(*device_);
}

void OffscreenFrontend::endFrame(World& world) {
    lastWorld_ = &world;
    ++frames_;
    // With drawEvery at 3, frames 3, 6 and 9 are drawn.
    if (drawEvery > 0 && frames_ % static_cast<uint64_t>(drawEvery) == 0) draw(world);
}

bool OffscreenFrontend::saveScreenshot(const std::string& path) {
    if (!device_) return false;
    if (lastWorld_) draw(*lastWorld_);
    return device_->savePng(path);
}

}  // namespace eng
