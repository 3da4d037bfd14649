#pragma once
// The five vehicle kinds a level can have, by their table text, and what hangs off each.
#include <string_view>

#include "game/data/StoreKey.h"

class VehicleKind {
  public:
    static constexpr int kCount = 5;
    // Table texts in index order: taxi, police car, truck, ambulance, fire engine.
    static constexpr std::string_view kNames[kCount] = {"的士", "警车", "货车", "救护车", "消防车"};

    static bool Known(std::string_view car) { return Find(car) >= 0; }
    // 0 to 4; any other text counts as 0 (a taxi's passengers and look).
    static int Index(std::string_view car) {
        int i = Find(car);
        return i < 0 ? 0 : i;
    }
    // The counter raised by each drop-off in a level of this kind; empty for other texts.
    static std::string_view DropOffCounter(std::string_view car) {
        constexpr std::string_view counters[kCount] = {
            StoreKey::ReceiveVisitorsCount, StoreKey::PoliceCount, StoreKey::TransportCount,
            StoreKey::AmbulanceCount, StoreKey::FireControlCount};
        int i = Find(car);
        return i < 0 ? std::string_view() : counters[i];
    }

  private:
    static int Find(std::string_view car) {
        for (int i = 0; i < kCount; ++i)
            if (kNames[i] == car) return i;
        return -1;
    }
};
