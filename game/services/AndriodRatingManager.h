#pragma once
// The rating panel: Later closes it, No thanks closes it for good, Rate opens the game's store
// page and closes it for good ("AndroidReviewGiven" 1). Lives on the services' canvas.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"

class AndriodRatingManager : public eng::Cloneable<AndriodRatingManager> {
  public:
    static inline eng::Ref<AndriodRatingManager> Instance;

    eng::Ref<eng::ui::Button> Later;
    eng::Ref<eng::ui::Button> NoThanks;
    eng::Ref<eng::ui::Button> Rate;

    // Opens the panel unless the player already rated or declined.
    void Ask();
    void OnLater();
    void OnNoThanks();
    void OnRate();

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;
    void remapRefs(eng::Remapper& r) override;
};
