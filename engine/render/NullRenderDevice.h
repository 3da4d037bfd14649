#pragma once
// A render device that draws nothing: it counts what it is asked to draw and, when `record` is
// on, keeps a list of it (what the frame would show, in order) for tests and tools.
#include <string>
#include <vector>

#include "engine/render/RenderDevice.h"

namespace eng {

class NullRenderDevice : public RenderDevice {
  public:
    struct Record {
        enum class Kind { Image, Geometry, Text, Clip } kind;
        const SpriteAsset* sprite = nullptr;
        ImageQuad quad;           // images
        int vertexCount = 0;      // geometry
        std::string text;         // texts
        TextPlacement placement;  // texts
        ClipRect clip;            // clips (w < 0: none)
    };

    explicit NullRenderDevice(Vec2 size = {540, 960}) : size_(size) {}
    bool record = false;
    const std::vector<Record>& records() const { return records_; }
    Color lastClear() const { return clear_; }

    Vec2 outputSize() const override { return size_; }
    void begin(Color clear) override;
    void drawImage(const SpriteAsset* sprite, const ImageQuad& q) override;
    void drawGeometry(const SpriteAsset* sprite, float pixelSize, const Vertex* vertices, int count,
                      const int* indices, int indexCount) override;
    void drawText(const TextRequest& text, const TextPlacement& place) override;
    void setClip(const ClipRect* clip) override;

  private:
    Vec2 size_;
    Color clear_;
    std::vector<Record> records_;
};

}  // namespace eng
