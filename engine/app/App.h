#pragma once
// The application: command line, the World, the frontend and the frame loop.
#include <chrono>
#include <functional>
#include <memory>

#include "engine/app/Frontend.h"
#include "engine/app/Options.h"
#include "engine/core/World.h"

namespace eng {

class App {
  public:
    explicit App(Options options);
    ~App();
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    static App& current();
    static bool exists();

    const Options& options() const { return options_; }
    World& world() { return *world_; }
    Frontend* frontend() const { return frontend_.get(); }
    void setFrontend(std::unique_ptr<Frontend> f);

    // Called once before every frame, after input (replayed touches, the autopilot).
    std::vector<std::function<void(World&)>> beforeFrame;

    // Ends the loop after the current frame with the given exit code.
    void quit(int code = 0);
    bool quitting() const { return quit_; }
    // Wall seconds the last frame took from its events to its present, without the wait for the
    // next frame (the frame's busy time).
    double lastFrameBusy() const { return lastBusy_; }

    // Runs frames until quit, the window closes or --seconds of game time have passed, then
    // saves --screenshot. Input's frame ends after each frame. Returns the exit code.
    int run();
    // The frontend the options ask for: a window, or headless (drawing off-screen only when a
    // screenshot is wanted). Null, with a message, when the window cannot be opened.
    static std::unique_ptr<Frontend> makeFrontend(const Options& options);
    // Headless frames are this long (seconds).
    static constexpr float kHeadlessFrame = 1.0f / 60.0f;

  private:
    Options options_;
    std::unique_ptr<World> world_;
    std::unique_ptr<Frontend> frontend_;
    bool quit_ = false;
    int exitCode_ = 0;
    double lastBusy_ = 0;
    App* previous_ = nullptr;
};

// A frontend that draws nothing and runs frames back to back at a fixed frame time. Its virtual
// window (Input's screen size) is 540x960 unless given.
class HeadlessFrontend : public Frontend {
  public:
    HeadlessFrontend();
    HeadlessFrontend(int width, int height);
    bool beginFrame(World&) override { return true; }
    void endFrame(World&) override {}
    bool realTime() const override { return false; }
    double wallSeconds() const override;
    bool saveScreenshot(const std::string& path) override;

  private:
    std::chrono::steady_clock::time_point start_;
};

}  // namespace eng
