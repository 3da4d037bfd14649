#pragma once
// The level's screen as the road, the car and the passengers see it: the pick-up panel, the cash
// counter, the first-play guides and the end of the level. The screen implements it and names
// itself the current one at creation, so the world never depends on the screen's own code.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class LevelHud : public eng::Component {
  public:
    // The screen of the running level, while it exists.
    static inline eng::Ref<LevelHud> Current;

    static constexpr int kCities = 10;

    // City theme 0..9 of the level, set by the road builder.
    int32_t cityInfoIndex = 0;
    // The name of each city's last destination; entry kCities is the first city's alternate
    // monument, shown on its monument level every other time.
    static constexpr int kAlternateMonument = kCities;
    std::array<std::string, kCities + 1> lastLocation{};
    // Praise texts shown at drop-offs; shared with the device support, which shuffles them.
    std::shared_ptr<std::vector<std::string>> InspirationTexts;
    // Sprite names (as for eng::ui::Image::sprite), one per passenger of the level.
    std::vector<std::string> PickUpManSprite = std::vector<std::string>(5);

    virtual void ActivateGameCanvas() = 0;
    virtual void showPickUpPanel(float delay) = 0;
    virtual void HidePickUpPanel(float delay) = 0;
    virtual void updateCashAmount(int32_t cash) = 0;
    virtual void ShowGuide(int32_t type) = 0;
    virtual void GameEnd() = 0;
};
