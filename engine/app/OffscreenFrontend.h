#pragma once
// Headless with pictures: fixed frames like HeadlessFrontend, drawing with the software renderer
// into an off-screen surface of the --window size. Only frames that are looked at are drawn (a
// screenshot, or every `drawEvery` frames when set), since drawing does not change the game.
#include <memory>

#include "engine/app/App.h"
#include "engine/render/SdlRenderDevice.h"

namespace eng {

class OffscreenFrontend : public HeadlessFrontend {
  public:
    OffscreenFrontend(int width, int height);
    bool beginFrame(World& world) override;
    void endFrame(World& world) override;
    bool saveScreenshot(const std::string& path) override;

    // Draws the world now.
    void draw(World& world);
    int drawEvery = 0;
    SdlRenderDevice* device() const { return device_.get(); }

  private:
    std::unique_ptr<SdlRenderDevice> device_;
    World* lastWorld_ = nullptr;
    uint64_t frames_ = 0;
};

}  // namespace eng
