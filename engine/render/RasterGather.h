#pragma once
// A device that draws nothing and notes, for a batch, the rasters an SDL device of that output
// size would make for a frame: drawing the frame on it first lets the batch make them all at
// once, before (or while) the real device is made.
#include "engine/render/RenderDevice.h"

namespace eng {

class RasterBatch;

class RasterGather : public RenderDevice {
  public:
    // `maxTexture`: the renderer's largest texture side, as the SDL device caps its rasters.
    RasterGather(RasterBatch& batch, Vec2 output, int maxTexture);

    Vec2 outputSize() const override { return output_; }
    void begin(Color) override {}
    void drawImage(const SpriteAsset* sprite, const ImageQuad& q) override;
    void drawGeometry(const SpriteAsset* sprite, float pixelSize, const Vertex* vertices, int count,
                      const int* indices, int indexCount) override;
    void drawText(const TextRequest&, const TextPlacement&) override {}
    void setClip(const ClipRect*) override {}

  private:
    void want(const SpriteAsset& sprite, float w, float h);

    RasterBatch& batch_;
    Vec2 output_;
    int maxTexture_;
};

}  // namespace eng
