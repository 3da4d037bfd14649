#pragma once
// The level-number and road-code rules the road builder lays a level by.
#include <cstdint>

// How the road ends after the last level piece (the last destination's placement type).
struct RoadEnding {
    int32_t turnCode = -1;  // the turn laid first (7 for type 3, 4 for type 2), or -1
    int32_t finalCode = 0;  // a: the code of the three final pieces (0, 2 or 3)
    // The first final piece carries the last drop-off point, the second the finish.
    static constexpr int kFinalPieces = 3;
};

class LevelRules {
  public:
    // City theme 0..9 of a stored (unwrapped) level number: 1-5 -> 0, 6-12 -> 1, 13-20 -> 2,
    // then one theme per ten levels (21-30 -> 3 ... 81-90 -> 9, 91-100 -> 0), every hundred
    // levels over again.
    static int32_t GetCityInfoIndex(int32_t currentLevel);
    // 1 when the level ends at its city's monument (5, 12, 20, 30, ...), else 0.
    static int32_t GetLastLoctionIndex(int32_t currentLevel);

    // Codes that need a transition piece in front of them unless the code before them needs
    // one too.
    static bool needsTransition(int32_t code);
    // The transition piece laid in front of `code` (8, 9, 10 or 11), or -1 when it needs none.
    static int32_t transitionFor(int32_t code);

    // The ending of a resolved placement type: 3 -> left turn then code 3, 2 -> right turn then
    // code 2, anything else -> code 0. Type 1 must be resolved first (resolvePlacementType).
    static RoadEnding endingFor(int32_t placementType);
    // Type 1 becomes 2 or 3 at random; other types stay.
    static int32_t resolvePlacementType(int32_t placementType);
};
