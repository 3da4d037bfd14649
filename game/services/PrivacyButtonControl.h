#pragma once
// The settings' privacy button: opens the consent settings window. It is bright and pressable
// only where the privacy rules apply ("isGDPRApplicable" 1), dimmed and inert elsewhere, and
// looks again whenever consent changes.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"

class PrivacyButtonControl : public eng::Cloneable<PrivacyButtonControl> {
  public:
    eng::Ref<eng::ui::Button> button;  // the button on the same object when unset

    void Refresh();

    void onEnable() override;
    void onDisable() override;
    void remapRefs(eng::Remapper& r) override;

  private:
    int click_ = 0;
    int verified_ = 0;
};
