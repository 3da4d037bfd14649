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

bool ScreenLayers::coversScreen(Vec2 canvasSize) {
    cover_ = nullptr;
    for (const Entry& e : layers_)
        if (!e.removed && e.layer->coversScreen(canvasSize)) cover_ = e.layer;
    return cover_ != nullptr;
}

void ScreenLayers::drawAll(ScreenDraw& draw) {
    drawing_ = true;
    // Below the layer that covers the window nothing shows; without it (removed since) all do.
    size_t from = 0;
    for (size_t i = 0; i < layers_.size(); ++i)
        if (cover_ && layers_[i].layer == cover_ && !layers_[i].removed) from = i;
    cover_ = nullptr;
    for (size_t i = from; i < layers_.size(); ++i)
        if (!layers_[i].removed) layers_[i].layer->drawScreen(draw);
    drawing_ = false;
    std::erase_if(layers_, [](const Entry& e) { return e.removed; });
}

}  // namespace eng
