#pragma once
// A picture by name: "cars/taxi" is assets/sprites/cars/taxi.svg. Handles are small values that
// point at one process-wide record per name, so copying and comparing them costs nothing. The
// record knows the picture's natural size; devices rasterise and cache it at the size they need.
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/Math.h"

namespace eng {

struct SpriteAsset;

class Sprite {
  public:
    // SVG user units per world unit: an SVG 80 wide and 180 tall is a 0.8 x 1.8 sprite.
    static constexpr float kPixelsPerUnit = 100.0f;

    Sprite() = default;
    // The sprite of this name (an empty name gives no sprite). The file is read on first need; a
    // missing file makes a sprite that draws as a magenta placeholder.
    static Sprite load(std::string_view name);
    // A sprite from SVG text held in memory under a name (generated art, tests). Replaces the
    // picture of a sprite already known by that name.
    static Sprite fromSvg(std::string_view name, std::string_view svgText);
    // Reads the files of sprites known by name but not yet read, in order of first use, for
    // up to `seconds`, and at least a kReadAheadFrames-th of what was waiting when names were
    // last added. Run once a frame, it reads what a scene built (its templates included) within
    // the frames after, so that a sprite first seen in play is not read inside the draw.
    static constexpr size_t kReadAheadFrames = 30;
    static void readPending(double seconds);

    explicit operator bool() const { return asset_ != nullptr; }
    bool operator==(const Sprite&) const = default;

    const std::string& name() const;
    // Natural size in SVG user units (the screen layer's native size) and in world units.
    Vec2 pixelSize() const;
    Vec2 size() const { return pixelSize() / kPixelsPerUnit; }
    // False when the picture could not be read or parsed (it draws as a placeholder).
    bool valid() const;

    const SpriteAsset* asset() const { return asset_; }

  private:
    explicit Sprite(const SpriteAsset* a) : asset_(a) {}
    const SpriteAsset* asset_ = nullptr;
};

}  // namespace eng
