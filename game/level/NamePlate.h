#pragma once
// A dark plate behind a world text so that a name reads by day and by night: once the text has
// been set (after the frame's updates) the plate takes the text's box, whichever way the text is
// anchored, and stops looking. A name wider than `maxWidth` is first broken into two lines where
// its script allows, and made smaller if a line is still too wide, so that it stays whole on a
// narrow screen.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace eng {
class SpriteRenderer;
class TextRenderer;
}  // namespace eng

class NamePlate : public eng::Cloneable<NamePlate> {
  public:
    eng::Ref<eng::TextRenderer> text;
    eng::Ref<eng::SpriteRenderer> plate;  // on a child of the text's object
    float padding = 0.12f;
    float maxWidth = 0;  // world units of text; 0: any width

    void lateUpdate() override;

    // Fits the plate to the text now.
    void fit();
};
