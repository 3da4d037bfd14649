// A bare SDL program to hold the game's window figures against: what SDL itself costs for the
// same window, renderer and drawing, without any of the game.
//
//   sdl_peer start [--window WxH] [--seconds S]
//       opens a window like the game's (same flags, same renderer choice), clears and presents
//       once; with --seconds it keeps presenting at 60 frames a second for that long (memory).
//   sdl_peer replay FILE [--window WxH] [--frames N]
//       replays a draw list written by bench_frames (the same textures by size, the same copies,
//       rotations, clips and triangles, in order) N times, 60 frames a second, and prints the
//       busy time of a frame (from its events to its present, without the wait for the next).
//
// SDL_RENDER_DRIVER chooses the renderer as it does for the game (software, opengl, ...).
#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

struct Args {
    std::string mode;
    std::string file;
    int width = 540, height = 960;
    double seconds = 0;
    int frames = 300;
};

bool parse(int argc, char** argv, Args& a) {
    if (argc < 2) return false;
    a.mode = argv[1];
    int i = 2;
    if (a.mode == "replay") {
        if (argc < 3) return false;
        a.file = argv[2];
        i = 3;
    } else if (a.mode != "start") {
        return false;
    }
    for (; i + 1 < argc; i += 2) {
        std::string k = argv[i], v = argv[i + 1];
        if (k == "--window") {
            if (std::sscanf(v.c_str(), "%dx%d", &a.width, &a.height) != 2) return false;
        } else if (k == "--seconds") {
            a.seconds = std::atof(v.c_str());
        } else if (k == "--frames") {
            a.frames = std::max(1, std::atoi(v.c_str()));
        } else {
            return false;
        }
    }
    return i == argc;
}

// The game's window: centred, resizable, an accelerated renderer with vsync, else software, which
// presents straight to the window.
struct Window {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;

    bool open(int w, int h) {
        SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");  // as the game presents
        if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return false;
        window = SDL_CreateWindow("Peer", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                                  SDL_WINDOW_RESIZABLE);
        if (!window) return false;
        renderer =
            SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
        if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
        if (!renderer) return false;
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
        return true;
    }
    ~Window() {
        if (renderer) SDL_DestroyRenderer(renderer);
        if (window) SDL_DestroyWindow(window);
        SDL_Quit();
    }
    void pump() {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
        }
    }
};

int runStart(const Args& a) {
    Window w;
    if (!w.open(a.width, a.height)) {
        std::fprintf(stderr, "sdl_peer: %s\n", SDL_GetError());
        return 1;
    }
    auto frame = [&] {
        w.pump();
        SDL_SetRenderDrawColor(w.renderer, 40, 44, 52, 255);
        SDL_RenderClear(w.renderer);
        SDL_RenderPresent(w.renderer);
    };
    frame();
    auto start = std::chrono::steady_clock::now();
    auto next = start;
    while (std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() <
           a.seconds) {
        next += std::chrono::microseconds(16667);
        std::this_thread::sleep_until(next);
        frame();
    }
    return 0;
}

// One step of a draw list, as the game's device sent it to SDL.
struct Step {
    char kind = 0;  // 'C' copy, 'G' triangles, 'K' clip, 'N' no clip
    int texture = -1;
    SDL_Rect src{}, clip{};
    SDL_FRect dst{};
    double angle = 0;
    SDL_FPoint centre{};
    int flip = 0;
    int r = 255, g = 255, b = 255, alpha = 255;
    int firstVertex = 0, vertexCount = 0, firstIndex = 0, indexCount = 0;
};

struct DrawList {
    std::vector<SDL_Point> textures;  // sizes
    std::vector<Step> steps;
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    SDL_Color clear{0, 0, 0, 255};
};

bool load(const std::string& path, DrawList& list) {
    std::ifstream in(path);
    if (!in) return false;
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream s(line);
        char kind = 0;
        s >> kind;
        if (kind == 'T') {
            SDL_Point p{};
            s >> p.x >> p.y;
            list.textures.push_back(p);
        } else if (kind == 'B') {
            int r = 0, g = 0, b = 0;
            s >> r >> g >> b;
            list.clear = {static_cast<Uint8>(r), static_cast<Uint8>(g), static_cast<Uint8>(b), 255};
        } else if (kind == 'C') {
            Step st;
            st.kind = 'C';
            s >> st.texture >> st.src.x >> st.src.y >> st.src.w >> st.src.h >> st.dst.x >>
                st.dst.y >> st.dst.w >> st.dst.h >> st.angle >> st.centre.x >> st.centre.y >>
                st.flip >> st.r >> st.g >> st.b >> st.alpha;
            list.steps.push_back(st);
        } else if (kind == 'G') {
            Step st;
            st.kind = 'G';
            s >> st.texture >> st.vertexCount >> st.indexCount;
            st.firstVertex = static_cast<int>(list.vertices.size());
            st.firstIndex = static_cast<int>(list.indices.size());
            for (int i = 0; i < st.vertexCount; ++i) {
                SDL_Vertex v{};
                int r = 0, g = 0, b = 0, al = 0;
                s >> v.position.x >> v.position.y >> r >> g >> b >> al >> v.tex_coord.x >>
                    v.tex_coord.y;
                v.color = {static_cast<Uint8>(r), static_cast<Uint8>(g), static_cast<Uint8>(b),
                           static_cast<Uint8>(al)};
                list.vertices.push_back(v);
            }
            for (int i = 0; i < st.indexCount; ++i) {
                int k = 0;
                s >> k;
                list.indices.push_back(k);
            }
            list.steps.push_back(st);
        } else if (kind == 'K') {
            Step st;
            st.kind = 'K';
            s >> st.clip.x >> st.clip.y >> st.clip.w >> st.clip.h;
            list.steps.push_back(st);
        } else if (kind == 'N') {
            Step st;
            st.kind = 'N';
            list.steps.push_back(st);
        } else {
            continue;
        }
        if (!s) {
            std::fprintf(stderr, "sdl_peer: %s: bad line: %s\n", path.c_str(), line.c_str());
            return false;
        }
    }
    return true;
}

// A texture of the size with a soft picture in it (opaque middle, transparent corners), made once
// like any program's sprites.
SDL_Texture* makeTexture(SDL_Renderer* r, SDL_Point size) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, std::max(size.x, 1), std::max(size.y, 1), 32,
                                                    SDL_PIXELFORMAT_ARGB8888);
    if (!s) return nullptr;
    for (int y = 0; y < s->h; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w; ++x) {
            bool corner =
                (x < s->w / 8 || x >= s->w - s->w / 8) && (y < s->h / 8 || y >= s->h - s->h / 8);
            Uint32 a = corner ? 0 : 255;
            row[x] = (a << 24) | (static_cast<Uint32>(x * 255 / std::max(s->w, 1)) << 16) |
                     (static_cast<Uint32>(y * 255 / std::max(s->h, 1)) << 8) | 0x60;
        }
    }
    SDL_Texture* t = SDL_CreateTextureFromSurface(r, s);
    SDL_FreeSurface(s);
    if (t) {
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    }
    return t;
}

int runReplay(const Args& a) {
    DrawList list;
    if (!load(a.file, list)) {
        std::fprintf(stderr, "sdl_peer: cannot read the draw list %s\n", a.file.c_str());
        return 1;
    }
    Window w;
    if (!w.open(a.width, a.height)) {
        std::fprintf(stderr, "sdl_peer: %s\n", SDL_GetError());
        return 1;
    }
    std::vector<SDL_Texture*> textures;
    for (SDL_Point p : list.textures) textures.push_back(makeTexture(w.renderer, p));
    auto tex = [&](int i) {
        return i >= 0 && i < static_cast<int>(textures.size()) ? textures[i] : nullptr;
    };
    int copies = 0, rotated = 0, triangles = 0;
    for (const Step& s : list.steps) {
        copies += s.kind == 'C';
        rotated += s.kind == 'C' && s.angle != 0;
        triangles += s.kind == 'G' ? s.indexCount / 3 : 0;
    }
    std::vector<double> busy;
    busy.reserve(a.frames);
    // Frames come at 60 a second as the game's do, so that a present that waits for the
    // display's refresh waits as long as the game's would.
    auto next = std::chrono::steady_clock::now();
    for (int f = 0; f < a.frames + 30; ++f) {
        next += std::chrono::microseconds(16667);
        auto t0 = std::chrono::steady_clock::now();
        w.pump();
        SDL_RenderSetClipRect(w.renderer, nullptr);
        SDL_SetRenderDrawColor(w.renderer, list.clear.r, list.clear.g, list.clear.b, 255);
        SDL_RenderClear(w.renderer);
        for (const Step& s : list.steps) {
            switch (s.kind) {
                case 'C':
                    if (SDL_Texture* t = tex(s.texture)) {
                        SDL_SetTextureColorMod(t, s.r, s.g, s.b);
                        SDL_SetTextureAlphaMod(t, s.alpha);
                        SDL_RenderCopyExF(w.renderer, t, &s.src, &s.dst, s.angle, &s.centre,
                                          static_cast<SDL_RendererFlip>(s.flip));
                    }
                    break;
                case 'G':
                    SDL_RenderGeometry(w.renderer, tex(s.texture), &list.vertices[s.firstVertex],
                                       s.vertexCount, &list.indices[s.firstIndex], s.indexCount);
                    break;
                case 'K':
                    SDL_RenderSetClipRect(w.renderer, &s.clip);
                    break;
                case 'N':
                    SDL_RenderSetClipRect(w.renderer, nullptr);
                    break;
            }
        }
        SDL_RenderPresent(w.renderer);
        double dt = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        // The first frames warm the renderer's caches up; the game's are warm by then too.
        if (f >= 30) busy.push_back(dt * 1e3);
        std::this_thread::sleep_until(next);
    }
    for (SDL_Texture* t : textures)
        if (t) SDL_DestroyTexture(t);
    std::sort(busy.begin(), busy.end());
    double sum = 0;
    for (double b : busy) sum += b;
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(w.renderer, &info);
    std::printf(
        "renderer %s copies %d rotated %d triangles %d frames %zu busy_ms mean %.2f "
        "median %.2f p90 %.2f\n",
        info.name, copies, rotated, triangles, busy.size(), sum / busy.size(),
        busy[busy.size() / 2], busy[busy.size() * 9 / 10]);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    Args a;
    if (!parse(argc, argv, a)) {
        std::fprintf(stderr,
                     "usage: sdl_peer start [--window WxH] [--seconds S]\n"
                     "       sdl_peer replay FILE [--window WxH] [--frames N]\n");
        return 2;
    }
    return a.mode == "start" ? runStart(a) : runReplay(a);
}
