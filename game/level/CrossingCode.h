#pragma once
// What a layout puts on or beside a road piece: its crossing index. Indices 6 to 38 lay the
// crossing template of that number; the rest have a meaning of their own.
#include <cstdint>

enum class CrossingCode : int32_t {
    Nothing = 0,
    CrossingPair = 1,    // crossing template 0 or 1, alternating through the level
    SideStreetPair = 2,  // crossing template 2 or 3, alternating
    PickUp = 3,
    DropOff = 4,          // the crossings after it belong to the next road segment
    ShiftedCrossing = 5,  // crossing template 4, shifted on pieces 12 and 13
    FirstTemplate = 6,    // 6..38: the crossing template of that number
    LastTemplate = 38,
    RandomPairLow = 39,       // crossing template 39 or 40, at random
    RandomPairHigh = 40,      // crossing template 41 or 42, at random
    NoLabel = 75,             // nothing laid, no location label
    FixedLabels = 76,         // nothing laid; lets a piece after a special piece show fixed labels
    Decoration = 80,          // a roadside decoration on a plain piece
    CrossingDecoration = 81,  // on pieces 0 and 1, the decoration that carries a crossing
};

namespace crossingcode {

constexpr bool known(int32_t x) {
    return (x >= 0 && x <= static_cast<int32_t>(CrossingCode::RandomPairHigh)) ||
           x == static_cast<int32_t>(CrossingCode::NoLabel) ||
           x == static_cast<int32_t>(CrossingCode::FixedLabels) ||
           x == static_cast<int32_t>(CrossingCode::Decoration) ||
           x == static_cast<int32_t>(CrossingCode::CrossingDecoration);
}

constexpr bool is(int32_t x, CrossingCode c) {
    return x == static_cast<int32_t>(c);
}

}  // namespace crossingcode
