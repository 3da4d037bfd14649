#pragma once
// The game in a window: portrait and resizable (--window WxH, 540x960 by default), fullscreen
// with --fullscreen or F11. Pumps SDL events into Input, draws the World every frame and presents.
#include <SDL.h>

#include <memory>
#include <string>

#include "engine/app/Frontend.h"
#include "engine/app/SdlEventRouter.h"
#include "engine/render/SdlRenderDevice.h"

namespace eng {

struct Options;

class SdlFrontend : public Frontend {
  public:
    // Null (with a line on stderr) when no window can be opened.
    static std::unique_ptr<SdlFrontend> create(const Options& options);
    // Opens SDL's video (for a window: the display's connection, the slow part of opening one)
    // ahead of create(), so that it can run alongside other work; false when it cannot. Each
    // open is closed by closeVideo(); a window made meanwhile keeps video open of its own.
    static bool openVideo();
    static void closeVideo();
    ~SdlFrontend() override;
    SdlFrontend(const SdlFrontend&) = delete;
    SdlFrontend& operator=(const SdlFrontend&) = delete;

    bool beginFrame(World& world) override;
    void endFrame(World& world) override;
    bool realTime() const override { return true; }
    double wallSeconds() const override;
    bool saveScreenshot(const std::string& path) override;

    void setFullscreen(bool on);
    bool fullscreen() const { return fullscreen_; }
    SDL_Window* window() const { return window_; }
    // The window's device, made with the first frame (or now); null when no renderer could be
    // made.
    SdlRenderDevice* device();

  private:
    SdlFrontend() = default;
    void updateScreenSize();
    // The device's output size, or before it is made the window's size in pixels.
    Vec2 outputSize() const;
    // Makes the renderer and its device once; false (the run then ends) when none can be made.
    bool makeDevice();
    void firstFrame(World& world);

    SDL_Window* window_ = nullptr;
    std::unique_ptr<SdlRenderDevice> device_;
    SdlEventRouter router_;
    World* lastWorld_ = nullptr;
    Uint64 start_ = 0;
    bool fullscreen_ = false;
    bool failed_ = false;  // no renderer could be made
};

}  // namespace eng
