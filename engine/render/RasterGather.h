#pragma once
// A device that draws nothing and notes, for a batch, the rasters an SDL device of that output
// size would make for a frame (and, for a text batch, the texts it would render): drawing the
// frame on it first lets the batches make them all at once, before (or while) the real device
// is made.
#include "engine/render/RenderDevice.h"

namespace eng {

class RasterBatch;
class TextBatch;

class RasterGather : public RenderDevice {
  public:
    // `maxTexture`: the renderer's largest texture side, as the SDL device caps its rasters.
    // `texts`, when given, is asked for the texts the frame shows.
    RasterGather(RasterBatch& batch, Vec2 output, int maxTexture, TextBatch* texts = nullptr);

    Vec2 outputSize() const override { return output_; }
    void begin(Color) override {}
    void drawImage(const SpriteAsset* sprite, const ImageQuad& q) override;
    void drawGeometry(const SpriteAsset* sprite, float pixelSize, const Vertex* vertices, int count,
                      const int* indices, int indexCount) override;
    void drawText(const TextRequest& text, const TextPlacement& place) override;
    void setClip(const ClipRect*) override {}

  private:
    void want(const SpriteAsset& sprite, float w, float h);

    RasterBatch& batch_;
    Vec2 output_;
    int maxTexture_;
    TextBatch* texts_;
};

}  // namespace eng
