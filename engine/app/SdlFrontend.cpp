#include "engine/app/SdlFrontend.h"

#include <cstdio>

#include "engine/app/App.h"
#include "engine/app/Options.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/haptics/Haptics.h"
#include "engine/haptics/SdlHaptics.h"
#include "engine/input/Input.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/RasterBatch.h"
#include "engine/render/RasterGather.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/TextBatch.h"

namespace eng {

bool SdlFrontend::openVideo() {
    SDL_SetHint(SDL_HINT_ORIENTATIONS, "Portrait PortraitUpsideDown");
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    // Where SDL's software renderer draws (no GPU, or SDL_RENDER_DRIVER=software), it presents
    // its pixels straight to the window: by default SDL would show them through an OpenGL
    // texture every frame, which at a phone's size costs more than drawing the frame.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return false;
    // The 2D renderer never tests depth: a window without a depth buffer.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    return true;
}

void SdlFrontend::closeVideo() {
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

std::unique_ptr<SdlFrontend> SdlFrontend::create(const Options& options) {
    if (!openVideo()) {
        log(LogLevel::Error, "cannot open a window: %s", SDL_GetError());
        return nullptr;
    }
    std::unique_ptr<SdlFrontend> f(new SdlFrontend());
    Uint32 flags = SDL_WINDOW_RESIZABLE;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    f->window_ =
        SDL_CreateWindow(options.windowTitle.c_str(), SDL_WINDOWPOS_CENTERED,
                         SDL_WINDOWPOS_CENTERED, options.windowWidth, options.windowHeight, flags);
    if (!f->window_) {
        log(LogLevel::Error, "cannot open a window: %s", SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return nullptr;
    }
    SDL_SetWindowMinimumSize(f->window_, 90, 160);
    f->fullscreen_ = options.fullscreen;
    // The renderer is made with the first frame's drawing (makeDevice), so that the pictures of
    // that frame are rasterised on other threads while it is made.
    // A window means a device a player holds: its vibrator, where SDL finds one.
    Haptics::setBackend(std::make_unique<SdlHaptics>());
    f->start_ = SDL_GetPerformanceCounter();
    f->updateScreenSize();
    return f;
}

SdlFrontend::~SdlFrontend() {
    device_.reset();
    Haptics::setBackend(nullptr);
    if (window_) {
        SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        // Last one out (sound may still be playing) lets SDL free what it holds process-wide.
        if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
    }
}

double SdlFrontend::wallSeconds() const {
    return static_cast<double>(SDL_GetPerformanceCounter() - start_) /
           static_cast<double>(SDL_GetPerformanceFrequency());
}

Vec2 SdlFrontend::outputSize() const {
    if (device_) return device_->outputSize();
    int w = 0, h = 0;
    SDL_GetWindowSizeInPixels(window_, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

void SdlFrontend::updateScreenSize() {
    Input::setScreenSize(outputSize());
}

bool SdlFrontend::makeDevice() {
    if (device_) return true;
    if (failed_) return false;
    device_ = SdlRenderDevice::forWindow(window_, true);
    if (!device_) {
        // Said on stderr by the device; the run ends after this frame.
        failed_ = true;
        if (App::exists()) App::current().quit(1);
        return false;
    }
    updateScreenSize();
    return true;
}

SdlRenderDevice* SdlFrontend::device() {
    makeDevice();
    return device_.get();
}

void SdlFrontend::setFullscreen(bool on) {
    if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0)
        fullscreen_ = on;
    updateScreenSize();
}

bool SdlFrontend::beginFrame(World& world) {
    SDL_Event e;
    bool keepGoing = true;
    while (SDL_PollEvent(&e)) {
        int ww = 0, wh = 0;
        SDL_GetWindowSize(window_, &ww, &wh);
        SdlEventRouter::Result r;
        router_.route(e, world, {static_cast<float>(ww), static_cast<float>(wh)}, outputSize(), r);
        if (r.quit) keepGoing = false;
        if (r.toggleFullscreen) setFullscreen(!fullscreen_);
        if (r.resized) updateScreenSize();
    }
    return keepGoing && !failed_;
}

void SdlFrontend::endFrame(World& world) {
    lastWorld_ = &world;
    if (!device_) {
        firstFrame(world);
        if (device_) SDL_RenderPresent(device_->renderer());
        return;
    }
    world.system<RenderSystem>().render(*device_);
    SDL_RenderPresent(device_->renderer());
}

void SdlFrontend::firstFrame(World& world) {
    // The pictures this frame shows are found by drawing it on a device that draws nothing,
    // rasterised on worker threads while the renderer is made here, and taken up by the drawing.
    // Its texts are rendered meanwhile on a thread of their own, the one user of the fonts until
    // the renderer is made.
    RenderSystem& render = world.system<RenderSystem>();
    RasterBatch batch;
    TextBatch texts(FontLibrary::instance());
    RasterGather gather(batch, outputSize(), SdlRenderDevice::kDefaultMaxTexture, &texts);
    render.render(gather);
    batch.start();
    texts.start();
    const bool made = makeDevice();
    texts.wait();
    if (!made) return;
    device_->useBatch(&batch);
    device_->useTexts(&texts);
    render.render(*device_);
    device_->useTexts(nullptr);
    device_->useBatch(nullptr);
}

bool SdlFrontend::saveScreenshot(const std::string& path) {
    if (!makeDevice()) return false;
    // The back buffer is undefined after presenting, so the last frame is drawn again.
    if (lastWorld_) lastWorld_->system<RenderSystem>().render(*device_);
    bool ok = device_->savePng(path);
    SDL_RenderPresent(device_->renderer());
    return ok;
}

}  // namespace eng
