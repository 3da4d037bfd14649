#pragma once
// Keeps the screen layer's camera object for the whole process: the first one is kept across
// scene loads, later ones remove their own objects.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class UICameraControl : public eng::Cloneable<UICameraControl> {
  public:
    static inline eng::Ref<UICameraControl> Instance;

    void awake() override;
    void onDestroy() override;
};
