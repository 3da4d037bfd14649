#pragma once
// Text in the world (labels, talk bubbles, floating cash): UTF-8 with Chinese, placed by an
// anchor point of its box at the object's position, turned and scaled with the object. `size` is
// the line height's font size in world units. The picture of the text is made once per text and
// size on screen and tinted by `color` when drawn.
#include <string>
#include <string_view>

#include "engine/render/Renderer.h"
#include "engine/render/ScreenDraw.h"

namespace eng {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

class TextRenderer : public Cloneable<TextRenderer, Renderer> {
  public:
    TextRenderer() = default;
    explicit TextRenderer(std::string_view t) : text_(t) {}

    const std::string& text() const { return text_; }
    void setText(std::string_view t);
    // Keeps room for a text of this many bytes, so that setting one later allocates nothing.
    void reserveText(size_t bytes) { text_.reserve(bytes); }

    float size = 0.5f;
    bool bold = false;
    TextAnchor anchor = TextAnchor::MiddleCenter;
    TextAlign alignment = TextAlign::Center;  // of lines within the box
    Color color = Color::white();

    float alpha() const { return color.a; }
    void setAlpha(float a) { color.a = a; }
    // The box's size in world units before the object's scale.
    Vec2 boxSize() const;
    // The box `t` would take at size 1 in this style, measured as showing it would: a text
    // known before it is shown (a passenger's line) measured while the level starts costs no
    // font work in play.
    Vec2 measureAhead(std::string_view t) const;

    bool worldBounds(Bounds& out) const override;
    void draw(RenderContext& ctx) const override;

  private:
    void remeasure() const;
    std::string text_;
    mutable Vec2 unitBox_{0, 0};  // box of the text at size 1
    mutable bool measured_ = false;
    mutable bool measuredBold_ = false;
    struct Placed {
        Vec2 position, scale;
        float rotation;
    };
    mutable Placed placed_{};
};

using WorldText = TextRenderer;

}  // namespace eng
