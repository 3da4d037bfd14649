#pragma once
// The desktop's leaderboard screen: the player's best (the highest level passed, as reported)
// with the stars and levels behind it. Lives on the services' canvas, kept across scene loads.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"

class LeaderboardScreen : public eng::Cloneable<LeaderboardScreen> {
  public:
    static inline eng::Ref<LeaderboardScreen> Instance;

    eng::Ref<eng::ui::Label> scoreText;   // the best level passed
    eng::Ref<eng::ui::Label> detailText;  // stars and levels, or how to get on the board
    eng::Ref<eng::ui::Button> closeButton;

    // Shows the screen with this best score.
    void Show(int32_t best);
    void Close();
    bool Showing() const;

    void awake() override;
    void onEnable() override;
    void onDestroy() override;
    void remapRefs(eng::Remapper& r) override;
};
