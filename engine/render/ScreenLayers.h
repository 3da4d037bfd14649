#pragma once
// The screen layers of one World, kept in drawing order.
#include <vector>

#include "engine/render/ScreenDraw.h"

namespace eng {

class ScreenLayers {
  public:
    void add(ScreenLayer* layer, int order);
    void remove(ScreenLayer* layer);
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
};

}  // namespace eng
