#pragma once
// The road codes of a layout: each names one road template (content/roads), by what it does.
// Straights run one way; a "Blendy" piece turns a quarter (its first heading, then its second);
// a "Transition" piece leads into the turns that need one; "Rail" pieces carry a level crossing.
#include <cstdint>

enum class RoadCode : int32_t {
    StraightRoadUp = 0,
    StraightRoadDown = 1,
    StraightRoadRight = 2,
    StraightRoadLeft = 3,
    BlendyRoadUpRight = 4,
    BlendyRoadRightUp = 5,
    BlendyRoadLeftUp = 6,
    BlendyRoadUpLeft = 7,
    TransitionRoadUp = 8,
    TransitionRoadDown = 9,
    TransitionRoadRight = 10,
    TransitionRoadLeft = 11,
    FullBlendyRoadLeftRightAbove = 12,
    FullBlendyRoadRightLeftAbove = 13,
    UnusualBlendRoadUpRight = 14,
    UnusualBlendRoadUpLeft = 15,
    BlendyRoadRightDown = 16,
    FullBlendyRoadDownUpRight = 17,
    UnusualBlendRoadDownLeft = 18,
    BlendyRoadDownLeft = 19,
    FullBlendyRoadUpDownLeft = 20,
    BlendyRoadDownRight = 21,
    FullBlendyRoadLeftRightBelow = 22,
    FullBlendyRoadRightLeftBelow = 23,
    FullBlendyRoadDownUpLeft = 24,
    FullBlendyRoadUpDownRight = 25,
    FullBlendyRoadUpDownLeft2 = 26,
    BlendyRoadLeftDown = 27,
    UnusualBlendRoadRightDown = 28,
    UnusualBlendRoadRightUp = 29,
    UnusualBlendRoadLeftDown = 30,
    UnusualBlendRoadDownRight = 31,
    UnusualBlendRoadLeftUp = 32,
    FullBlendyRoadUpDownRight2 = 33,
    FullBlendyRoadLeftRightAbove2 = 34,
    FullBlendyRoadLeftRightBelow2 = 35,
    FullBlendyRoadRightLeftBelow2 = 36,
    FullBlendyRoadRightLeftAbove2 = 37,
    FullBlendyRoadDownUpRight2 = 38,
    FullBlendyRoadDownUpLeft2 = 39,
    UnusualBlendRoadUpRight2 = 40,
    UnusualBlendRoadUpLeft2 = 41,
    BlendyRoadUpLeft2 = 42,
    BlendyRoadUpRight2 = 43,
    BlendyRoadLeftUp2 = 44,
    BlendyRoadLeftDown2 = 45,
    RailRoadRight = 46,
    RailRoadLeft = 47,
    RailRoadUp = 48,
};

namespace roadcode {

constexpr int32_t of(RoadCode c) {
    return static_cast<int32_t>(c);
}

constexpr bool is(int32_t code, RoadCode c) {
    return code == of(c);
}

// A straight or transition piece running the one way (the pieces a crossing stands across).
constexpr bool runsUp(int32_t code) {
    return is(code, RoadCode::StraightRoadUp) || is(code, RoadCode::TransitionRoadUp);
}
constexpr bool runsDown(int32_t code) {
    return is(code, RoadCode::StraightRoadDown) || is(code, RoadCode::TransitionRoadDown);
}
constexpr bool runsRight(int32_t code) {
    return is(code, RoadCode::StraightRoadRight) || is(code, RoadCode::TransitionRoadRight);
}
constexpr bool runsLeft(int32_t code) {
    return is(code, RoadCode::StraightRoadLeft) || is(code, RoadCode::TransitionRoadLeft);
}
// A plain straight up or down, and right or left.
constexpr bool isVerticalStraight(int32_t code) {
    return is(code, RoadCode::StraightRoadUp) || is(code, RoadCode::StraightRoadDown);
}
constexpr bool isHorizontalStraight(int32_t code) {
    return is(code, RoadCode::StraightRoadRight) || is(code, RoadCode::StraightRoadLeft);
}

// The pieces that carry a level crossing.
constexpr bool isRail(int32_t code) {
    return is(code, RoadCode::RailRoadRight) || is(code, RoadCode::RailRoadLeft) ||
           is(code, RoadCode::RailRoadUp);
}

}  // namespace roadcode
