#include "engine/render/ScreenLayers.h"

#include <algorithm>

namespace eng {

void ScreenLayers::add(ScreenLayer* layer, int order) {
    if (!layer) return;
    for (auto& e : layers_)
        if (e.layer == layer && !e.removed) return;
    auto at = std::find_if(layers_.begin(), layers_.end(),
                           [order](const Entry& e) { return e.order > order; });
    layers_.insert(at, Entry{layer, order, false});
}

void ScreenLayers::remove(ScreenLayer* layer) {
    for (auto& e : layers_)
        if (e.layer == layer) e.removed = true;
    // A layer may remove itself (or another) while drawing; compact afterwards.
    if (!drawing_) std::erase_if(layers_, [](const Entry& e) { return e.removed; });
}

void ScreenLayers::drawAll(ScreenDraw& draw) {
    drawing_ = true;
    for (size_t i = 0; i < layers_.size(); ++i)
        if (!layers_[i].removed) layers_[i].layer->drawScreen(draw);
    drawing_ = false;
    std::erase_if(layers_, [](const Entry& e) { return e.removed; });
}

}  // namespace eng
