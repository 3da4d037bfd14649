#pragma once
// Rasters of SVG pictures made on worker threads. The pictures a frame will show are asked for
// first and made meanwhile, the largest first and cut in bands over several threads; the drawing
// then picks each up, waiting only for the one it needs next and making waiting ones itself
// meanwhile. Only surfaces are made here (the rasteriser works in memory): textures are the
// renderer's, made on its thread.
#include <SDL.h>

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace eng {

struct SpriteAsset;

class RasterBatch {
  public:
    explicit RasterBatch(int threads = defaultThreads());
    // Waits for the workers and frees every raster.
    ~RasterBatch();
    RasterBatch(const RasterBatch&) = delete;
    RasterBatch& operator=(const RasterBatch&) = delete;

    // The raster of `sprite` at the size asked of the rasteriser (w x h); again for the same
    // picture and size: nothing. Only before start().
    void add(const SpriteAsset& sprite, int w, int h);
    // Starts the workers on what was asked for.
    void start();
    // The raster asked for at w x h, once made (lent: it goes with the batch); null when it was
    // not asked for, or could not be made.
    SDL_Surface* find(const SpriteAsset& sprite, int w, int h);

    size_t size() const { return jobs_.size(); }
    int threads() const { return threads_; }
    // An SVG picture's raster at the size asked of the rasteriser (w x h: the largest that fits
    // in the picture's proportions), on any thread; null when it cannot be made. With `fill`, a
    // picture that can be stretched (SvgStretch) fills w x h whatever its proportions. The one
    // place the game's pictures are rasterised.
    static SDL_Surface* rasterise(std::string_view svg, int w, int h, bool fill = false);
    // One fewer than the machine's cores (the drawing thread has its own work), 1 to 6.
    static int defaultThreads();
    // Rasters of more pixels than this are cut in bands.
    static constexpr int kBandPixels = 160 * 1024;

  private:
    struct Job {
        uint32_t index = 0, version = 0;
        int w = 0, h = 0;  // asked of the rasteriser
        std::string svg;
        SDL_Surface* surface = nullptr;
        int left = 0;  // tasks still running or waiting
        bool failed = false;
        bool fill = false;  // stretched to w x h when out of the picture's proportions
    };
    struct Task {
        size_t job = 0;
        int row0 = 0, rows = 0;  // rows 0: the whole picture
        int pixels = 0;
    };
    void work();
    // Runs the next waiting task; false when none waits.
    bool runNext();
    void run(const Task& task);

    int threads_ = 1;
    bool started_ = false;
    std::vector<Job> jobs_;
    std::vector<Task> tasks_;
    size_t next_ = 0;  // the next task to run (under mutex_)
    std::mutex mutex_;
    std::condition_variable finished_;
    std::vector<std::thread> workers_;
};

}  // namespace eng
