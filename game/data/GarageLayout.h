#pragma once
// The garage's eighteen cars: which ids are normal, video and VIP, how they fill the panels of
// the strip, the random draw's prices, and the mending of stored garage values that name no car
// of this layout or hold numbers no play can reach (a hand-edited store, an older version).
//
//   panel 0  normal  ids 0-6    id 0 is the level's own vehicle and never locked
//   panel 1  normal  ids 7-12
//   panel 2  video   ids 13-15  four videos each
//   panel 3  VIP     ids 16-17
#include <array>
#include <string_view>

#include "game/data/GarageKind.h"

namespace eng {
class Store;
}

struct GaragePanelRange {
    GarageKind kind;
    int indexMin;  // first id
    int indexMax;  // one past the last id
    bool holds(int id) const { return id >= indexMin && id < indexMax; }
};

class GarageLayout {
  public:
    static constexpr int kCars = 18;
    static constexpr int kPanels = 4;
    static constexpr std::array<GaragePanelRange, kPanels> kStrip{{
        {GarageKind::Normal, 0, 7},
        {GarageKind::Normal, 7, 13},
        {GarageKind::Video, 13, 16},
        {GarageKind::VIP, 16, 18},
    }};
    // A normal panel locks at most this many cars: the price list has one entry per count.
    static constexpr int kMaxLocked = 6;
    // The draw's price by how many cars the panel has already given: the first of six costs
    // kUnlockCoin[0]. Early levels pay about 100 cash, later ones about 250.
    static constexpr std::array<int, kMaxLocked> kUnlockCoin{300, 500, 800, 1200, 1600, 2000};
    static constexpr int kVideosPerCar = 4;
    // Cash above this is no longer a number play gives (and adding to it could overflow).
    static constexpr int kCashMax = 99'999'999;

    static std::string_view TypeName(GarageKind kind);
    // The kind a stored "CarType" text names; false for any other text.
    static bool KindOf(std::string_view type, GarageKind& kind);
    // The layout has car `id` of that kind.
    static bool Holds(GarageKind kind, int id);
    // The price of a draw on a normal panel that still locks `locked` cars; a count outside
    // 1..kMaxLocked takes the nearest end of the list.
    static int UnlockPrice(int locked);
    // Every normal car that can be locked has been unlocked.
    static bool AllNormalCarsUnlocked(const eng::Store& store);
    // Puts right what names no car or cannot be: a "CarType"/"CarId" outside the layout becomes
    // the first normal car; "Cash" is kept within 0..kCashMax; a locked video car's
    // "VideoRemained" within 1..kVideosPerCar (0 and below mean "not started": the full count).
    // Returns whether anything was rewritten.
    static bool MendStoredValues(eng::Store& store);
};
