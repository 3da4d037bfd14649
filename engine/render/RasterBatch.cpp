/*
 * Shares the rasterising of SVG pictures between worker threads and the thread that asks for
 * results. add() collects jobs, start() splits them into tasks and launches the workers, and
 * find() returns a finished surface. Jobs and tasks keep their places in memory after start(), so
 * threads can refer to them without a lock; next_ and each job's outcome are guarded by mutex_.
 * The batch owns the surfaces until its destructor.
 */
#include "engine/render/RasterBatch.h"

#include <algorithm>
#include <cstring>

#include "engine/render/ImageLibrary.h"
#include "engine/render/SpriteAsset.h"
#include "engine/render/SvgBand.h"
#include "engine/render/SvgHeader.h"
#include "engine/render/SvgStretch.h"

namespace eng {

SDL_Surface* RasterBatch::rasterise(std::string_view svg, int w, int h, bool fill) {
    // No text (a picture whose file went): SDL gives no stream for empty memory.
    if (svg.empty()) return nullptr;
    const ImageLibrary* images = ImageLibrary::get();
    if (!images) return nullptr;
    // Asked for another shape than its own, a picture that can be stretched is made to fill it.
    std::string stretched;
    Vec2 nat;
    // svg may now view `stretched`, which is declared outside this block because the stream below
    // reads that memory in place.
    if (fill && SvgHeader::size(svg, nat) && !SvgStretch::fills(nat, w, h) &&
        SvgStretch::stretch(svg, w, h, stretched))
        svg = stretched;
    SDL_RWops* rw = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
    if (!rw) return nullptr;
    SDL_Surface* s = images->LoadSizedSVG_RW(rw, w, h);
    SDL_RWclose(rw);
    return s;
}

int RasterBatch::defaultThreads() {
    const int cores = static_cast<int>(std::thread::hardware_concurrency());
    // hardware_concurrency() may return 0 when the count is unknown, which the clamp turns into 1.
    // Four cores give 3 threads, sixteen give 6.
    return std::clamp(cores - 1, 1, 6);
}

RasterBatch::RasterBatch(int threads) : threads_(std::max(threads, 1)) {}

RasterBatch::~RasterBatch() {
    {
        // Nothing more is started; running tasks end on their own.
        std::lock_guard<std::mutex> lock(mutex_);
        next_ = tasks_.size();
    }
    // Joining comes before freeing, since a running task may still be writing into a surface.
    for (std::thread& t : workers_) t.join();
    for (Job& j : jobs_)
        if (j.surface) SDL_FreeSurface(j.surface);
}

void RasterBatch::add(const SpriteAsset& sprite, int w, int h) {
    if (started_ || !sprite.valid || w <= 0 || h <= 0) return;
    for (const Job& j : jobs_)
        if (j.index == sprite.index && j.version == sprite.version && j.w == w && j.h == h) return;
    Job j;
    j.index = sprite.index;
    j.version = sprite.version;
    j.w = w;
    j.h = h;
    j.fill = sprite.stretchable;
    const std::string_view text = sprite.text(j.svg);
    if (text.empty()) return;
    // text() may have filled j.svg or returned a view of other memory; the latter is copied so
    // that the workers read text the job owns.
    if (text.data() != j.svg.data()) j.svg.assign(text);
    jobs_.push_back(std::move(j));
}

void RasterBatch::start() {
    if (started_) return;
    started_ = true;
    for (size_t i = 0; i < jobs_.size(); ++i) {
        Job& j = jobs_[i];
        Vec2 nat;
        // A stretched raster is made whole (bands are cut in the picture's proportions).
        const bool sized = SvgBand::cuttable(j.svg) && SvgHeader::size(j.svg, nat) &&
                           (!j.fill || SvgStretch::fills(nat, j.w, j.h));
        int rw = 0, rh = 0;
        const float scale = sized ? SvgBand::scale(nat, j.w, j.h) : 0;
        if (sized) SvgBand::rasterSize(nat, scale, rw, rh);
        const int pixels = sized ? rw * rh : j.w * j.h;
        // A raster of 1000 x 1000 needs 7 bands of 163840 pixels, but 3 threads cap it at 6. Rows
        // are then rounded up to 167, leaving 165 for the last band.
        const int bands = std::min((pixels + kBandPixels - 1) / kBandPixels, 2 * threads_);
        if (bands > 1)
            j.surface = SDL_CreateRGBSurfaceWithFormat(0, rw, rh, 32, SDL_PIXELFORMAT_RGBA32);
        // Without a shared surface to write into, one task makes the whole raster and supplies its
        // own.
        if (!j.surface) {
            tasks_.push_back({i, 0, 0, pixels});
            j.left = 1;
            continue;
        }
        const int rows = (rh + bands - 1) / bands;
        for (int r = 0; r < rh; r += rows) {
            tasks_.push_back({i, r, std::min(rows, rh - r), rw * std::min(rows, rh - r)});
            ++j.left;
        }
    }
    // Large tasks go first so that a long one is not left running alone at the end; equal ones
    // keep the order they were asked for.
    std::stable_sort(tasks_.begin(), tasks_.end(),
                     [](const Task& a, const Task& b) { return a.pixels > b.pixels; });
    const int n = std::min<int>(threads_, static_cast<int>(tasks_.size()));
    for (int i = 0; i < n; ++i) workers_.emplace_back([this] { work(); });
}

void RasterBatch::work() {
    while (runNext()) {
    }
}

bool RasterBatch::runNext() {
    Task task;
    {
        // The lock covers only the taking of a task, so rasterising runs in parallel.
        std::lock_guard<std::mutex> lock(mutex_);
        if (next_ >= tasks_.size()) return false;
        task = tasks_[next_++];
    }
    run(task);
    return true;
}

void RasterBatch::run(const Task& task) {
    Job& j = jobs_[task.job];
    bool ok = true;
    SDL_Surface* whole = nullptr;
    if (task.rows == 0) {
        whole = rasterise(j.svg, j.w, j.h, j.fill);
        ok = whole != nullptr;
    } else {
        // This band's rows of the whole raster; the bands do not share a row.
        std::string band;
        Vec2 nat;
        SvgHeader::size(j.svg, nat);
        // Worked out from the same inputs as in start(), so the band's rows match the surface made
        // there.
        const float scale = SvgBand::scale(nat, j.w, j.h);
        SDL_Surface* s = nullptr;
        if (SvgBand::cut(j.svg, scale, task.row0, task.rows, band))
            s = rasterise(band, j.surface->w, task.rows);
        // The copy below assumes equal width and format, at 4 bytes a pixel. It goes row by row
        // because the two pitches may differ.
        ok = s && s->w == j.surface->w && s->h >= task.rows &&
             s->format->format == j.surface->format->format;
        if (ok)
            for (int y = 0; y < task.rows; ++y)
                std::memcpy(
                    static_cast<Uint8*>(j.surface->pixels) + (task.row0 + y) * j.surface->pitch,
                    static_cast<const Uint8*>(s->pixels) + y * s->pitch,
                    static_cast<size_t>(s->w) * 4);
        if (s) SDL_FreeSurface(s);
    }
    // The outcome is stored before `left` drops, under one lock, so whoever sees 0 also sees the
    // surface and the failure flag. One failed band fails the whole job.
    std::lock_guard<std::mutex> lock(mutex_);
    if (whole) j.surface = whole;
    if (!ok) j.failed = true;
    if (--j.left == 0) finished_.notify_all();
}

SDL_Surface* RasterBatch::find(const SpriteAsset& sprite, int w, int h) {
    Job* job = nullptr;
    for (Job& j : jobs_)
        if (j.index == sprite.index && j.version == sprite.version && j.w == w && j.h == h)
            job = &j;
    if (!job || !started_) return nullptr;
    while (true) {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            // Checked again before each task taken, so find() stops helping as soon as its own
            // raster is done.
            if (job->left == 0) break;
        }
        // Rather than wait, make one that is still waiting (perhaps this one's).
        if (!runNext()) {
            std::unique_lock<std::mutex> lock(mutex_);
            // With no task left to take, this job's remaining ones are already running on other
            // threads.
            finished_.wait(lock, [job] { return job->left == 0; });
            break;
        }
    }
    return job->failed ? nullptr : job->surface;
}

}  // namespace eng
