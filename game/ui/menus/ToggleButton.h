#pragma once
// An on/off switch bound to a key of the store: the key holds 0 while the switch is on and 1
// while it is off. The consent window's two switches (personalised ads, analytics) are these;
// every change the player makes withdraws consent until it is accepted again.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"

class ToggleButton : public eng::Cloneable<ToggleButton> {
  public:
    std::string imgToggleOn;   // picture shown while on
    std::string imgToggleOff;  // picture shown while off
    eng::Ref<eng::ui::Button> btnToggle;
    std::string prefName;  // the store key (content)
    bool isToggleOn = true;

    void ChangeToggleState();
    void InitChangeToggleState();

    void onEnable() override;
    void onDisable() override;
    void remapRefs(eng::Remapper& r) override;

  private:
    void show();
};
