// The game's frames in a real window: the autopilot drives a level while the busy time of each
// frame (events, the frame's updates, drawing and the present, without the wait for the next
// frame) is taken, and one frame's SDL work is written as a draw list for sdl_peer to replay.
//
//   bench_frames [--window WxH] [--level N] [--seconds S] [--warmup S] [--draw-list FILE]
//
// SDL_RENDER_DRIVER chooses the renderer (software, opengl, ...). Prints one line of figures.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/app/App.h"
#include "engine/app/SdlFrontend.h"
#include "engine/render/CopyLog.h"
#include "game/GameRun.h"
#include "game/data/GameOptions.h"

namespace {

// Runs the game once with the parsed options and measures it from a callback that the app calls
// before each frame. The callback skips the warm-up, then collects busy times and, about midway
// through the measured span, lends the window's device a log for one frame. When the game has
// ended, main checks that it ran in a window and gave enough samples, writes the log if a path was
// given, and prints the counts and timings. The callback refers to main's local variables, so they
// must live until GameRun::Play returns. Bad arguments exit with 2, other failures with 1.
struct Args {
    int width = 1080, height = 1920;
    int level = 20;
    double seconds = 12, warmup = 3;
    std::string drawList;
};

bool parse(int argc, char** argv, Args& a) {
    // Options are read in pairs. A last name without a value is not read here, and the odd-count
    // test at the end rejects it.
    for (int i = 1; i + 1 < argc; i += 2) {
        std::string k = argv[i], v = argv[i + 1];
        if (k == "--window") {
            if (std::sscanf(v.c_str(), "%dx%d", &a.width, &a.height) != 2) return false;
        } else if (k == "--level") {
            // atoi gives 0 for text that is not a number, which the level test at the end refuses.
            a.level = std::atoi(v.c_str());
        } else if (k == "--seconds") {
            a.seconds = std::atof(v.c_str());
        } else if (k == "--warmup") {
            a.warmup = std::atof(v.c_str());
        } else if (k == "--draw-list") {
            a.drawList = v;
        } else {
            return false;
        }
    }
    // The program name plus whole pairs makes argc odd. The run must outlast the warm-up, or no
    // frame would be measured.
    return argc % 2 == 1 && a.level > 0 && a.seconds > a.warmup;
}

bool write(const eng::CopyLog& log, const std::string& path) {
    std::FILE* f = std::fopen(path.c_str(), "w");
    if (!f) return false;
    std::fprintf(f,
                 "# a frame's draw list: B clear, T texture sizes, C copies, G triangles, "
                 "K clip, N no clip\n");
    std::fprintf(f, "B %d %d %d\n", log.clear.r, log.clear.g, log.clear.b);
    // Copies and triangles name a texture by its position in this list, so the order must be kept.
    for (SDL_Point t : log.textures) std::fprintf(f, "T %d %d\n", t.x, t.y);
    for (const auto& s : log.steps) {
        switch (s.kind) {
            case eng::CopyLog::Step::Copy:
                // sdl_peer reads these fields by position, so its load function must change
                // together with this format.
                std::fprintf(f,
                             "C %d %d %d %d %d %.2f %.2f %.2f %.2f %.3f %.2f %.2f %d %d %d %d %d\n",
                             s.texture, s.src.x, s.src.y, s.src.w, s.src.h, s.dst.x, s.dst.y,
                             s.dst.w, s.dst.h, s.angle, s.centre.x, s.centre.y, s.flip, s.tint.r,
                             s.tint.g, s.tint.b, s.tint.a);
                break;
            case eng::CopyLog::Step::Triangles:
                // The counts come first so that the reader knows how far to read: 4 vertices of 8
                // numbers and 6 indices put 38 numbers after them.
                std::fprintf(f, "G %d %d %d", s.texture, s.vertexCount, s.indexCount);
                for (int i = 0; i < s.vertexCount; ++i) {
                    const eng::Vertex& v = log.vertices[s.firstVertex + i];
                    std::fprintf(f, " %.2f %.2f %d %d %d %d %.4f %.4f", v.x, v.y, v.color.r,
                                 v.color.g, v.color.b, v.color.a, v.u, v.v);
                }
                // Indices count from the step's own first vertex, and the replay passes them to
                // SDL with a pointer to that vertex.
                for (int i = 0; i < s.indexCount; ++i)
                    std::fprintf(f, " %d", log.indices[s.firstIndex + i]);
                std::fprintf(f, "\n");
                break;
            case eng::CopyLog::Step::Clip:
                std::fprintf(f, "K %d %d %d %d\n", s.src.x, s.src.y, s.src.w, s.src.h);
                break;
            case eng::CopyLog::Step::NoClip:
                std::fprintf(f, "N\n");
                break;
        }
    }
    // Closing writes out what is still buffered, so a failure there also counts as a failed write.
    return std::fclose(f) == 0;
}

}  // namespace

int main(int argc, char** argv) {
    Args a;
    if (!parse(argc, argv, a)) {
        std::fprintf(stderr,
                     "usage: bench_frames [--window WxH] [--level N] [--seconds S] "
                     "[--warmup S] [--draw-list FILE]\n");
        return 2;
    }
    namespace fs = std::filesystem;
    // The process id keeps runs at the same time out of each other's data.
    fs::path data = fs::temp_directory_path() / ("curbside-frames-" + std::to_string(::getpid()));
    fs::create_directories(data);

    GameOptions o;
    o.dataDir = data.string();
    o.windowWidth = a.width;
    o.windowHeight = a.height;
    o.level = a.level;
    o.autopilot = true;
    o.seconds = a.seconds;

    std::vector<double> busy;
    // Room for 240 frames a second, 2,880 with the default 12 seconds, so the vector need not grow
    // during the measurement below that rate.
    busy.reserve(static_cast<size_t>(a.seconds * 240));
    eng::CopyLog log;
    int logState = 0;  // 0 waiting, 1 recording this frame, 2 done
    eng::SdlFrontend* window = nullptr;
    std::string renderer = "none";
    int code = GameRun::Play(o, [&](eng::App& app) {
        // Null when the front end is not the SDL one; main reports that after the game ends.
        window = dynamic_cast<eng::SdlFrontend*>(app.frontend());
        if (window && window->device()) {
            SDL_RendererInfo info{};
            SDL_GetRendererInfo(window->device()->renderer(), &info);
            renderer = info.name;
        }
        app.beforeFrame.push_back([&app, &busy, &log, &logState, window, &a](eng::World& w) {
            double t = w.clock().unscaledTime;
            if (t < a.warmup) return;
            // The callback runs before a frame, so this time belongs to the frame before it; 1e3
            // turns seconds into milliseconds.
            busy.push_back(app.lastFrameBusy() * 1e3);
            if (!window || !window->device()) return;
            // The log is attached before one frame and detached before the next, so it holds
            // exactly one. With the defaults, recording starts at (3 + 12) / 2 = 7.5 seconds.
            if (logState == 1) {
                window->device()->setCopyLog(nullptr);
                logState = 2;
            } else if (logState == 0 && t >= (a.warmup + a.seconds) / 2) {
                window->device()->setCopyLog(&log);
                logState = 1;
            }
        });
    });
    // Done ahead of the checks, so the directory is removed on the error returns below too.
    fs::remove_all(data);
    // After the game has ended the pointer is only compared with null, not followed.
    if (code != 0 || !window) {
        std::fprintf(stderr, "bench_frames: the game did not run in a window (exit %d)\n", code);
        return 1;
    }
    if (busy.size() < 10) {
        std::fprintf(stderr, "bench_frames: too few frames measured (%zu)\n", busy.size());
        return 1;
    }
    // State 2 means that a frame was recorded to its end; a run that stopped earlier has no
    // complete list to write.
    if (!a.drawList.empty() && (logState != 2 || !write(log, a.drawList))) {
        std::fprintf(stderr, "bench_frames: cannot write the draw list %s\n", a.drawList.c_str());
        return 1;
    }
    int copies = 0, rotated = 0, triangles = 0;
    for (const auto& s : log.steps) {
        copies += s.kind == eng::CopyLog::Step::Copy;
        rotated += s.kind == eng::CopyLog::Step::Copy && s.angle != 0;
        // Three indices make a triangle, so a quad with 6 indices counts as 2.
        triangles += s.kind == eng::CopyLog::Step::Triangles ? s.indexCount / 3 : 0;
    }
    double sum = 0;
    for (double b : busy) sum += b;
    // The median and p90 are read by position and need sorted times: of 100 frames, entries 50 and
    // 90.
    std::sort(busy.begin(), busy.end());
    std::printf(
        "renderer %s copies %d rotated %d triangles %d frames %zu busy_ms mean %.2f "
        "median %.2f p90 %.2f\n",
        renderer.c_str(), copies, rotated, triangles, busy.size(), sum / busy.size(),
        busy[busy.size() / 2], busy[busy.size() * 9 / 10]);
    return 0;
}
