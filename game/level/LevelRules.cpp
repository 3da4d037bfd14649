#include "game/level/LevelRules.h"

#include "engine/core/Random.h"
#include "game/level/RoadCode.h"

int32_t LevelRules::GetCityInfoIndex(int32_t L) {
    if (L >= 1 && L <= 5) return 0;
    if (L >= 6 && L <= 12) return 1;
    if (L >= 13 && L <= 20) return 2;
    // Wide arithmetic: L - 1 must not overflow at the bottom of the range.
    const int64_t n = static_cast<int64_t>(L) - 1;
    const int64_t d = n <= 99 ? 100 : (n / 100) * 100;
    const int64_t r = n % d;
    const int64_t t = (r / 10) % 10;
    const int64_t city = t < 9 ? t + 1 : 0;
    // Levels far below zero would give a negative theme; they have none, so the first stands in.
    return city < 0 ? 0 : static_cast<int32_t>(city);
}

int32_t LevelRules::GetLastLoctionIndex(int32_t L) {
    return (L == 5 || L == 12 || (L % 10 == 0 && L > 10)) ? 1 : 0;
}

bool LevelRules::needsTransition(int32_t code) {
    return transitionFor(code) >= 0;
}

int32_t LevelRules::transitionFor(int32_t code) {
    // The turns out of a straight lead in along the heading they enter with.
    switch (static_cast<RoadCode>(code)) {
        case RoadCode::BlendyRoadUpRight:
        case RoadCode::BlendyRoadUpLeft:
            return roadcode::of(RoadCode::TransitionRoadUp);
        case RoadCode::BlendyRoadRightUp:
        case RoadCode::BlendyRoadRightDown:
            return roadcode::of(RoadCode::TransitionRoadRight);
        case RoadCode::BlendyRoadLeftUp:
        case RoadCode::BlendyRoadLeftDown:
            return roadcode::of(RoadCode::TransitionRoadLeft);
        case RoadCode::BlendyRoadDownLeft:
        case RoadCode::BlendyRoadDownRight:
            return roadcode::of(RoadCode::TransitionRoadDown);
        default:
            return -1;
    }
}

RoadEnding LevelRules::endingFor(int32_t placementType) {
    switch (placementType) {
        case 3:
            return {roadcode::of(RoadCode::BlendyRoadUpLeft),
                    roadcode::of(RoadCode::StraightRoadLeft)};
        case 2:
            return {roadcode::of(RoadCode::BlendyRoadUpRight),
                    roadcode::of(RoadCode::StraightRoadRight)};
        default:
            return {-1, roadcode::of(RoadCode::StraightRoadUp)};
    }
}

int32_t LevelRules::resolvePlacementType(int32_t placementType) {
    return placementType == 1 ? eng::rand(2, 4) : placementType;
}
