#pragma once
// The swipe handler on the garage strip: times each drag and, when it ends, hands its length
// and direction to the garage, which picks the panel to settle on.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerEventData.h"

class GarageControl;

class DragControl : public eng::Cloneable<DragControl> {
  public:
    eng::Ref<GarageControl> GaC;
    float dragTimer = 0;

    void OnDrag(const eng::ui::PointerEventData& d);
    void OnEndDrag(const eng::ui::PointerEventData& d);

    void awake() override;
    void update() override;
    void remapRefs(eng::Remapper& r) override;

  private:
    bool held_ = false;
};
