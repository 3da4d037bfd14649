#pragma once
// The screen layer's drawing on a render device: canvas units mapped to window pixels.
#include <vector>

#include "engine/render/CanvasMapping.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/ScreenDraw.h"

namespace eng {

class DeviceScreenDraw : public ScreenDraw {
  public:
    DeviceScreenDraw(RenderDevice& device, CanvasMapping mapping);

    Vec2 canvasSize() const override { return map_.size; }
    void image(const ScreenImage& img) override;
    void rect(const ScreenRect& r, Color color) override;
    void text(const ScreenText& t) override;
    void pushClip(const ScreenRect& r) override;
    void popClip() override;
    Vec2 measureText(std::string_view text, float fontSize, bool bold, float wrapWidth) override;

  private:
    void radial(const ScreenImage& img, const ScreenRect& r);
    RenderDevice& dev_;
    CanvasMapping map_;
    ClipRect clips_[16];
    int clipDepth_ = 0;
    int pushes_ = 0;  // may exceed the stack; deeper clips reuse the innermost
    Vertex fan_[12];
    int fanIndex_[30];
};

}  // namespace eng
