#pragma once
// Draws a sprite with its object's world position, rotation and scale. `size` is the picture's
// size in world units before scaling (zero: the sprite's natural size); `pivot` is the point of
// the picture (fractions, 0,0 bottom-left) placed at the object's position. No sprite draws
// nothing; a sprite whose file is missing draws a magenta rectangle.
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace eng {

class SpriteRenderer : public Cloneable<SpriteRenderer, Renderer> {
  public:
    SpriteRenderer() = default;
    explicit SpriteRenderer(Sprite s) : sprite(s) {}

    Sprite sprite;
    Color color = Color::white();
    bool flipX = false, flipY = false;
    Vec2 pivot{0.5f, 0.5f};
    Vec2 size{0, 0};

    float alpha() const { return color.a; }
    void setAlpha(float a) { color.a = a; }
    // The size drawn before the object's scale.
    Vec2 drawnSize() const;

    bool worldBounds(Bounds& out) const override;
    void draw(RenderContext& ctx) const override;

  private:
    struct Placed {
        Vec2 position, scale, size;
        float rotation;
    };
    mutable Placed placed_{};  // from worldBounds, for draw in the same frame
};

}  // namespace eng
