#pragma once
// Which location label a level piece gets, from the codes and crossing indices around it: none,
// a plain label beside the road, or the piece's own fixed label points (when it has them).
#include <cstddef>
#include <cstdint>
#include <vector>

enum class RoadLabel : int32_t { None, Plain, Fixed };

class RoadLabelRules {
  public:
    // The label of layout piece u; `codes` and `crossings` are the level's two lists.
    static RoadLabel labelFor(const std::vector<int32_t>& codes,
                              const std::vector<int32_t>& crossings, size_t u);

    // The fixed lists the rules are made of.
    static bool blocksLabelsAsCrossing(int32_t x);   // 5..25, 28..32
    static bool blocksLabelsAsCode(int32_t code);    // hairpins and 40, 41
    static bool isSpecialPredecessor(int32_t code);  // turns a label after them must ask for
    static bool isPredecessorExempt(int32_t code);
    static bool blocksFollowerAsCrossing(int32_t x);  // 19..25, 33..36
    static bool blocksNeighbours(int32_t code);
    static bool isNeighbourSensitive(int32_t code);
};
