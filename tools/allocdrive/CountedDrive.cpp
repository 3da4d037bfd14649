/*
 * Plays one level headless with the autopilot and logs the heap allocations of each frame. Run
 * installs a CountingFrontend in the app; its beginFrame closes the count of the frame before,
 * logs a new frame and starts counting again, so a count spans from one beginFrame to the next.
 * The scene callback tells the frontend when the level was loaded, which decides the frames that
 * count as past the first second. The tally and the summary then read the finished log. The
 * counter is shared by the whole process, so two runs must not overlap.
 */
#include "tools/allocdrive/CountedDrive.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/app/App.h"
#include "engine/core/World.h"
#include "engine/render/NullRenderDevice.h"
#include "engine/render/RenderSystem.h"
#include "game/GameRun.h"
#include "game/content/scene/GameScene.h"
#include "game/control/GameStateManager.h"
#include "game/data/AttemptReport.h"
#include "tools/allocdrive/CountingAllocator.h"

namespace allocdrive {

namespace {

// False while no manager exists, so it can be asked from the first frame on.
bool playing() {
    return GameStateManager::HasInstance() && GameStateManager::Instance()->eGameSate == GAMEING;
}

// Headless frames with the draw list built, as a window builds it. A frame is closed and the
// next one opened at the start of every frame, before the autopilot's hook.
class CountingFrontend : public eng::HeadlessFrontend {
  public:
    CountingFrontend(DriveResult& result, bool keepStacks)
        : result_(result), keepStacks_(keepStacks) {}

    bool beginFrame(eng::World& world) override {
        // Must come before the new entry is pushed, because it writes to the last one in the log.
        closeFrame();
        const bool nowPlaying = playing();
        DriveFrame f;
        // Stays false until a level is loaded. The small tolerance accepts a clock whose summed
        // steps end a hair short of a full second.
        f.afterFirstSecond = loadedAt_ >= 0 && world.clock().unscaledTime - loadedAt_ >= 1.0 - 1e-6;
        f.played = nowPlaying;
        // The log has room for every frame before counting starts: growing it would count.
        if (result_.frames.size() == result_.frames.capacity()) return false;
        result_.frames.push_back(f);
        // The stacks are marked with the index of the entry just pushed, which lets them be
        // matched with the log later.
        CountingAllocator::frame = static_cast<long>(result_.frames.size() - 1);
        CountingAllocator::keepStacks = keepStacks_ && f.afterFirstSecond;
        // Started last, so that the bookkeeping above is not counted.
        CountingAllocator::start();
        return true;
    }
    // Runs while the count is on, so allocations made in building the draw list belong to the
    // frame.
    void endFrame(eng::World& world) override { world.system<eng::RenderSystem>().render(device_); }
    // The last frame's count, and whether the level was still played at its end.
    void closeFrame() {
        if (!CountingAllocator::counting) return;
        // Counting stops before anything else is done here.
        const long n = CountingAllocator::stop();
        CountingAllocator::keepStacks = false;
        DriveFrame& last = result_.frames.back();
        last.allocations = n;
        // Play has to hold at both ends: a frame in which the level finishes is left out of the
        // tally.
        last.played = last.played && playing();
    }
    ~CountingFrontend() override {
        // The loop has ended: what the last frame made since it began, but it is no longer play.
        if (!CountingAllocator::counting) return;
        closeFrame();
        result_.frames.back().played = false;
    }
    // A later load of the game scene moves the mark, and the first second starts anew.
    void levelLoaded(double at) { loadedAt_ = at; }

  private:
    DriveResult& result_;
    bool keepStacks_;
    double loadedAt_ = -1;
    eng::NullRenderDevice device_;
};

std::filesystem::path freshFolder() {
    std::string tmpl =
        (std::filesystem::temp_directory_path() / "curbside-allocdrive-XXXXXX").string();
    // mkdtemp fills in the X's in place and creates the folder; an empty path reports failure.
    if (!mkdtemp(tmpl.data())) return {};
    return tmpl;
}

}  // namespace

DriveResult::Tally DriveResult::tally(size_t firstFew) const {
    Tally t;
    for (size_t i = 0; i < frames.size(); ++i) {
        if (!inPlay(static_cast<long>(i))) continue;
        ++t.framesInPlay;
        if (frames[i].allocations == 0) continue;
        ++t.allocatingFrames;
        t.allocations += frames[i].allocations;
        // The limit shortens this list only; the totals go on. Four frames in play with 0, 3, 0
        // and 2 allocations give 2 allocating frames, 5 allocations and the numbers 1 and 3.
        if (t.firstAllocating.size() < firstFew) t.firstAllocating.push_back(static_cast<long>(i));
    }
    return t;
}

std::string DriveResult::summary() const {
    const Tally t = tally();
    char line[256];
    std::snprintf(line, sizeof line,
                  "level %d (%s): %ld allocations in %ld of %ld frames in play after its first "
                  "second",
                  level, outcome.empty() ? "no outcome" : outcome.c_str(), t.allocations,
                  t.allocatingFrames, t.framesInPlay);
    std::string s = line;
    if (t.firstAllocating.empty()) return s;
    s += "; the first frames that allocate (allocations):";
    for (long f : t.firstAllocating) {
        std::snprintf(line, sizeof line, " %ld (%ld)", f,
                      frames[static_cast<size_t>(f)].allocations);
        s += line;
    }
    return s;
}

DriveResult CountedDrive::Run(int level, uint64_t seed, bool keepStacks) {
    DriveResult result;
    result.level = level;
    // Far more frames than any level's three minutes take.
    result.frames.reserve(60 * 60 * 10);
    const std::filesystem::path folder = freshFolder();
    // The exit code is still -1 here, which tells this case from an attempt that ended normally.
    if (folder.empty()) return result;
    if (keepStacks) CountingAllocator::forgetStacks();
    // Cleared so that an attempt ending without a report does not show the outcome of the one
    // before.
    AttemptReport::last = {};
    CountingFrontend* frontend = nullptr;
    result.exitCode =
        GameRun::Play(GameRun::AutopilotAttempt(folder.string(), level, seed), [&](eng::App& app) {
            auto owned = std::make_unique<CountingFrontend>(result, keepStacks);
            // The app takes ownership on the next line; the plain pointer is kept for the scene
            // callback.
            frontend = owned.get();
            app.setFrontend(std::move(owned));
            app.world().sceneLoaded.push_back([&app, frontend](int scene) {
                if (scene == scene::kGameScene)
                    frontend->levelLoaded(app.world().clock().unscaledTime);
            });
        });
    result.outcome = AttemptReport::last.outcome;
    // Removed only after Play has returned and no longer uses the store.
    std::filesystem::remove_all(folder);
    return result;
}

}  // namespace allocdrive
