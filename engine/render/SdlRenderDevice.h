#pragma once
// The render device on an SDL renderer: a window's (GPU) or a software renderer drawing into an
// off-screen surface (headless pictures). Sprites are rasterised from SVG at the size they are
// drawn (in the proportions drawn, when without strokes) and kept while drawn; a raster is redone
// when a sprite is drawn clearly bigger than its raster, or has been drawn much smaller for a
// while, and let go when the sprite has not been drawn for a few seconds (a screen that closed), or
// for half a second when it is large (at once when a picture that hid the whole window goes). Text
// pictures are kept per text, size and style and dropped when unused for a few seconds. When the
// game lets unused content go (AssetRelease, after a scene load), the rasters of sprites not drawn
// since the last such time go too.
#include <SDL.h>

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/CopyLog.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/RenderDevice.h"

namespace eng {

class RasterBatch;
class TextBatch;

class SdlRenderDevice : public RenderDevice {
  public:
    // Draws with the window's renderer (made here, with vsync when asked).
    static std::unique_ptr<SdlRenderDevice> forWindow(SDL_Window* window, bool vsync);
    // Draws into a surface of its own with the software renderer.
    static std::unique_ptr<SdlRenderDevice> offscreen(int width, int height);
    ~SdlRenderDevice() override;
    SdlRenderDevice(const SdlRenderDevice&) = delete;
    SdlRenderDevice& operator=(const SdlRenderDevice&) = delete;

    Vec2 outputSize() const override;
    void begin(Color clear) override;
    void drawImage(const SpriteAsset* sprite, const ImageQuad& q) override;
    void drawGeometry(const SpriteAsset* sprite, float pixelSize, const Vertex* vertices, int count,
                      const int* indices, int indexCount) override;
    void drawText(const TextRequest& text, const TextPlacement& place) override;
    void setClip(const ClipRect* clip) override;

    SDL_Renderer* renderer() const { return renderer_; }
    // The off-screen surface (null for a window).
    SDL_Surface* surface() const { return surface_; }
    // A copy of what has been drawn since begin() (ARGB8888); the caller frees it.
    SDL_Surface* capture() const;
    bool savePng(const std::string& path) const;
    // Resizes the off-screen surface (no effect on a window).
    void resize(int width, int height);

    // Raster size (pixels, longer side) of a sprite's cached picture; 0 when none.
    int rasterSize(const SpriteAsset* sprite) const;
    // Pixels (width x height) of a sprite's cached picture; 0 when none.
    int rasterPixels(const SpriteAsset* sprite) const;
    size_t cachedTexts() const { return texts_.size(); }
    // While set, each frame's SDL work is written to the log (cleared at begin()); null: off.
    void setCopyLog(CopyLog* log) { log_ = log; }
    // Drops the rasters of the sprites not drawn since the last call (or since this device was
    // made); they are rasterised again when next drawn.
    void releaseUndrawnRasters();
    void letGoLargeRasters() override;

    // While set, rasters are taken from the batch where it made them (the first frame's, made
    // on worker threads); null: off.
    void useBatch(RasterBatch* batch) { batch_ = batch; }
    // While set, texts not drawn before are taken from the batch where it made them (after its
    // wait()); null: off.
    void useTexts(TextBatch* texts) { textBatch_ = texts; }
    int maxTexture() const { return maxTexture_; }
    // The size in pixels of a sprite's first raster drawn w x h, with the longer side at most
    // `maxTexture`.
    static void firstRaster(const SpriteAsset& s, float w, float h, int maxTexture, int& rw,
                            int& rh);
    // A sprite without strokes drawn in proportions this far from its own (the smaller axis's
    // scale below this share of the larger's) is rasterised in the proportions drawn.
    static constexpr float kStretchBelow = 0.9f;

    // Most rasters per frame beyond a sprite's first; later ones wait for the next frame.
    static constexpr int kRasterBudget = 8;
    // The largest texture side used when the renderer allows it.
    static constexpr int kDefaultMaxTexture = 4096;

  private:
    SdlRenderDevice(SDL_Renderer* r, SDL_Surface* s);
    struct SpriteTexture {
        SDL_Texture* texture = nullptr;
        int w = 0, h = 0;
        int cw = 0, ch = 0;  // the part fully covered by the picture (the loader keeps the
                             // picture's proportions, so one edge may be a partial pixel)
        float scale = 0;     // raster pixels per SVG unit
        float peak = 0;      // the largest scale asked for since the last review
        float redo = 0;  // > 0: redo the raster at this scale (it was drawn smaller for a review)
        // The software renderer's quarter turns of the raster (90, 180 and 270 degrees), made
        // when first drawn so: it turns a picture at every copy through a scratch surface.
        SDL_Texture* turned[3] = {};
        uint32_t version = 0;
        uint64_t lastFrame = 0;  // the last frame it was drawn in
    };
    struct TextTexture {
        std::string text;
        int size = 0, wrap = 0;
        bool bold = false;
        TextAlign align = TextAlign::Center;
        SDL_Texture* texture = nullptr;
        int w = 0, h = 0;
        uint64_t lastFrame = 0;
    };
    // Raster pixels for `scale` (pixels per SVG unit, along the more scaled axis) of a picture of
    // natural size `nat` in proportions `shape` (each axis's share of that scale), the longer
    // side at most `maxTexture`; returns the scale used.
    static float fitRaster(Vec2 nat, float scale, int maxTexture, int& w, int& h, Vec2 shape);
    // The raster's proportions for a sprite drawn w x h: {1, 1} keeps its own.
    static Vec2 rasterShape(const SpriteAsset& s, float w, float h);
    // The picture rasterised at w x h: made now, or lent by the batch (not to be freed).
    SDL_Surface* raster(const SpriteAsset& s, int w, int h, bool& lent);
    SDL_Texture* spriteTexture(const SpriteAsset& s, float w, float h, SpriteTexture** entry);
    SDL_Texture* turnedTexture(const SpriteAsset& s, SpriteTexture& e, int quarters);
    void drawTurned(SDL_Texture* t, const SpriteTexture& e, int quarters, const ImageQuad& q);
    static void dropTextures(SpriteTexture& e);
    // Copies with tint; `logged`: written to the copy log as it is.
    void copy(SDL_Texture* t, int tw, int th, const SDL_Rect& src, SDL_FRect dst, double angle,
              SDL_FPoint centre, int flip, Color tint, bool logged = true);
    void solid(const ImageQuad& q, Color c);
    // Copies the picture `t` (its covered part cw x ch) onto `q`.
    // `tw` x `th`: the texture's size in pixels, for the copy log.
    void drawPart(SDL_Texture* t, int tw, int th, const ImageQuad& q, float cw, float ch);
    void review();
    // Lets go the large rasters not drawn for `frames` frames (sooner than review() does).
    void letGoLargeUndrawn(uint64_t frames);
    void logCopy(SDL_Texture* t, int tw, int th, const SDL_Rect& src, const SDL_FRect& dst,
                 double angle, SDL_FPoint centre, int flip, Rgba8 tint);
    void logTriangles(SDL_Texture* t, int tw, int th, const Vertex* v, int count, const int* idx,
                      int indexCount);

    SDL_Renderer* renderer_ = nullptr;
    SDL_Surface* surface_ = nullptr;
    int maxTexture_ = kDefaultMaxTexture;
    bool software_ = false;  // SDL's software renderer (window or off-screen)
    uint64_t frame_ = 0;
    uint64_t releasedAt_ = 0;  // the first frame after the last releaseUndrawnRasters
    int releaser_ = 0;
    int rastersThisFrame_ = 0;
    std::vector<SpriteTexture> sprites_;
    std::unordered_map<uint64_t, TextTexture> texts_;
    FontLibrary::Layout layout_;
    CopyLog* log_ = nullptr;
    RasterBatch* batch_ = nullptr;
    TextBatch* textBatch_ = nullptr;
};

}  // namespace eng
