#pragma once
// The frame's renderers that the camera sees, in drawing order: by sorting order, then creation
// order. Keeps its capacity, so rebuilding it every frame does not allocate once it has grown.
#include <cstdint>
#include <vector>

#include "engine/render/Bounds.h"

namespace eng {

class Renderer;

class DrawList {
  public:
    struct Item {
        int order;
        uint64_t serial;
        const Renderer* renderer;
    };

    void build(const std::vector<Renderer*>& renderers, const Bounds& view);
    const std::vector<Item>& items() const { return items_; }
    // Index of the first item at or above the sorting order (items before it draw first).
    size_t firstAtOrAbove(int order) const;
    void reserve(size_t n) { items_.reserve(n); }

  private:
    std::vector<Item> items_;
};

}  // namespace eng
