#pragma once
// The screen layers of one World, kept in drawing order.
#include <vector>

#include "engine/render/ScreenDraw.h"

namespace eng {

class ScreenLayers {
  public:
    void add(ScreenLayer* layer, int order);
    void remove(ScreenLayer* layer);
    // Asks the layers whether one hides the whole window (see ScreenLayer::coversScreen); true
    // when one does, and the next drawAll starts from the topmost that does.
    bool coversScreen(Vec2 canvasSize);
    void drawAll(ScreenDraw& draw);
    size_t size() const { return layers_.size(); }

  private:
    struct Entry {
        ScreenLayer* layer;
        int order;
        bool removed;
    };
    std::vector<Entry> layers_;
    bool drawing_ = false;
    const ScreenLayer* cover_ = nullptr;  // the next drawAll's first layer; null: all
};

}  // namespace eng
