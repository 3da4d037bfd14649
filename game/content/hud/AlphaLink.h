#pragma once
// Keeps a graphic's alpha equal to another's, scaled: a label riding on a picture fades with it
// when only the picture is animated.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"

class AlphaLink : public eng::Cloneable<AlphaLink> {
  public:
    eng::Ref<eng::ui::Graphic> source;
    float scale = 1;

    void lateUpdate() override {
        if (!source) return;
        if (auto* g = gameObject().getComponent<eng::ui::Graphic>())
            g->setAlpha(source->alpha() * scale);
    }
};
