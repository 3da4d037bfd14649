#pragma once
// What the garage's two reward buttons share: they grow in when activated, shrink out before
// being deactivated, dim when they cannot be used, press in when touched and, when worth
// pressing, pulse in a looping idle animation known by the button's own name.
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"

class GarageRewardButton : public eng::Component {
  public:
    float InitialScale = 1;
    eng::Ref<eng::ui::Image> OverlayImage;
    bool stopClickActivity = false;
    bool animationSet = false;
    bool disabling = false;
    bool hasCash = false;

    static constexpr float kDimmed = 0.5f;

    virtual void OnButtonPressed() = 0;
    void DisableTheButton();
    void OnFingerDown();
    void OnFingerUp();

    void onEnable() override;
    void onDisable() override;
    void remapRefs(eng::Remapper& r) override;

  protected:
    // The idle animation's name ("RBAnimation", "RVBAnimation").
    virtual std::string_view animationName() const = 0;
    // The button may be pressed now.
    virtual bool usable() const = 0;
    void buildIdleAnimation();
    void killIdleAnimation();
    void pauseIdleAnimation();
    void resumeIdleAnimation();
    void setOverlay(float alpha);
    void setScale(float s);
};
