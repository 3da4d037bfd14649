/*
 * Owns the World and the frontend and steps them frame by frame. The constructor installs a
 * headless frontend that setFrontend can replace. Each pass of run then takes events, calls the
 * hooks, ticks the World, lets the frontend finish the frame and closes Input's frame. The current
 * App is a process-wide pointer, and an App that ends while current hands it back to the one it
 * displaced.
 */
#include "engine/app/App.h"

#include <cstdio>
#include <thread>

#include "engine/app/OffscreenFrontend.h"
#include "engine/app/SdlFrontend.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "engine/render/RenderSystem.h"

namespace eng {
namespace {
App* g_app = nullptr;
}

App::App(Options options) : options_(std::move(options)), previous_(g_app) {
    g_app = this;
    setLogLevel(options_.logLevel);
    Random::seed(options_.seed);
    world_ = std::make_unique<World>();
    // Made now rather than by the first renderer, which might appear while systems are running.
    world_->system<RenderSystem>();
    frontend_ = std::make_unique<HeadlessFrontend>(options_.windowWidth, options_.windowHeight);
}

std::unique_ptr<Frontend> App::makeFrontend(const Options& options) {
    if (options.headless) {
        if (!options.screenshot.empty())
            return std::make_unique<OffscreenFrontend>(options.windowWidth, options.windowHeight);
        return std::make_unique<HeadlessFrontend>(options.windowWidth, options.windowHeight);
    }
    return SdlFrontend::create(options);
}

App::~App() {
    // The World goes first because its clock may hold a function that reads the frontend; member
    // order alone would destroy the frontend before it.
    world_.reset();
    frontend_.reset();
    if (g_app == this) g_app = previous_;
}

App& App::current() {
    return *g_app;
}
bool App::exists() {
    return g_app != nullptr;
}

void App::setFrontend(std::unique_ptr<Frontend> f) {
    // The new frontend must not be null, though makeFrontend can return null: it is dereferenced
    // just below.
    frontend_ = std::move(f);
    Frontend* raw = frontend_.get();
    if (raw->realTime())
        world_->clock().realSource = [raw] { return raw->wallSeconds(); };
    else
        world_->clock().realSource = nullptr;
}

void App::quit(int code) {
    quit_ = true;
    exitCode_ = code;
}

int App::run() {
    Frontend& f = *frontend_;
    World& w = *world_;
    double last = f.wallSeconds();
    while (!quit_) {
        const double begun = f.wallSeconds();
        if (!f.beginFrame(w)) break;
        for (auto& fn : beforeFrame) fn(w);
        float dt = kHeadlessFrame;
        if (f.realTime()) {
            double now = f.wallSeconds();
            dt = static_cast<float>(now - last);
            // Moves on even while paused, so the first tick after a pause gets one frame's time
            // and not the whole pause.
            last = now;
        }
        if (!w.applicationPaused()) w.tick(dt);
        f.endFrame(w);
        lastBusy_ = f.wallSeconds() - begun;
        Input::endFrame();
        // The tiny allowance counts a sum of frame times that rounds just under the limit as
        // having reached it.
        if (options_.seconds >= 0 && w.clock().unscaledTime + 1e-9 >= options_.seconds) break;
        if (f.realTime()) {
            int fps = w.clock().targetFrameRate;
            if (fps > 0) {
                // At 60 fps with last at 2.000, next is about 2.0167; if it is 2.005 now, the loop
                // sleeps about 11.7 ms.
                double next = last + 1.0 / fps;
                double wait = next - f.wallSeconds();
                if (wait > 0.0005) std::this_thread::sleep_for(std::chrono::duration<double>(wait));
            }
            if (w.applicationPaused()) std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    }
    // A failed save returns 1 whatever code quit was given.
    if (!options_.screenshot.empty() && !f.saveScreenshot(options_.screenshot)) return 1;
    return exitCode_;
}

HeadlessFrontend::HeadlessFrontend() : HeadlessFrontend(540, 960) {}

HeadlessFrontend::HeadlessFrontend(int width, int height)
    : start_(std::chrono::steady_clock::now()) {
    Input::setScreenSize({static_cast<float>(width), static_cast<float>(height)});
}

double HeadlessFrontend::wallSeconds() const {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
}

bool HeadlessFrontend::saveScreenshot(const std::string& path) {
    log(LogLevel::Warning, "cannot save %s: this frontend draws nothing", path.c_str());
    return false;
}

}  // namespace eng
