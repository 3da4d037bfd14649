/*
 * Decides the label of one layout piece from its own code and crossing and those of the pieces
 * directly before and after it. The small predicates are fixed membership tests, and labelFor
 * combines them: it first rules out pieces that get no label, then treats codes up to 3 and the
 * remaining codes by separate rules. Nothing is stored, so pieces can be asked about in any order.
 */
#include "game/level/RoadLabelRules.h"

#include <algorithm>
#include <initializer_list>

namespace {

bool in(int32_t v, std::initializer_list<int32_t> list) {
    return std::find(list.begin(), list.end(), v) != list.end();
}

}  // namespace

bool RoadLabelRules::blocksLabelsAsCrossing(int32_t x) {
    return (x >= 5 && x <= 25) || (x >= 28 && x <= 32);
}

bool RoadLabelRules::blocksLabelsAsCode(int32_t c) {
    return in(c, {12, 13, 17, 20, 22, 23, 24, 25, 26, 33, 34, 35, 36, 37, 38, 39, 40, 41});
}

bool RoadLabelRules::isSpecialPredecessor(int32_t c) {
    return in(c, {4, 5, 6, 7, 16, 19, 21, 27, 12, 13, 17, 22, 23, 24, 25, 26, 42, 43, 44, 45});
}

bool RoadLabelRules::isPredecessorExempt(int32_t c) {
    return in(c, {20, 33, 36, 37, 35, 34, 38, 39, 14, 15, 18, 29, 28, 30, 31, 32});
}

bool RoadLabelRules::blocksFollowerAsCrossing(int32_t x) {
    return in(x, {19, 20, 21, 22, 23, 24, 25, 33, 34, 35, 36});
}

bool RoadLabelRules::blocksNeighbours(int32_t c) {
    return in(c, {20, 33, 36, 37, 35, 34, 38, 39, 46, 47});
}

bool RoadLabelRules::isNeighbourSensitive(int32_t c) {
    return in(c, {4, 7, 5, 6, 16, 19, 21, 27, 42, 43, 44, 45});
}

RoadLabel RoadLabelRules::labelFor(const std::vector<int32_t>& codes,
                                   const std::vector<int32_t>& crossings, size_t u) {
    const size_t n = std::min(codes.size(), crossings.size());
    if (u >= n) return RoadLabel::None;
    const int32_t g = codes[u], x = crossings[u];
    if (in(x, {37, 38, 75, 80, 81}) || (g >= 8 && g <= 11)) return RoadLabel::None;
    // Pieces 0 and 1 and the last piece skip the tests below, so a straight there is Plain even
    // when its own crossing is a blocking one.
    const bool inner = u >= 2 && u + 1 < n;
    if (g <= 3) {
        if (inner && (blocksLabelsAsCrossing(crossings[u - 1]) || blocksLabelsAsCrossing(x) ||
                      blocksLabelsAsCrossing(crossings[u + 1]) ||
                      blocksLabelsAsCode(codes[u - 1]) || blocksLabelsAsCode(codes[u + 1])))
            return RoadLabel::None;
        return RoadLabel::Plain;
    }
    const bool sensitive = isNeighbourSensitive(g);
    // Looking back starts at piece 2, but looking ahead applies from piece 0. Crossing 5 is tested
    // by itself because blocksFollowerAsCrossing does not list it.
    const bool blocked =
        (u >= 2 && sensitive && blocksNeighbours(codes[u - 1])) ||
        (u + 1 < n && (crossings[u + 1] == 5 || blocksFollowerAsCrossing(crossings[u + 1]))) ||
        (u + 1 < n && sensitive && blocksNeighbours(codes[u + 1]));
    const int32_t previous = u > 0 ? codes[u - 1] : 0;
    bool passes = !blocked;
    // Crossing 76 asks for the label here but never lifts a block: code 4 after code 7 is Fixed
    // with 76 and None with 0, while exempt code 14 after 7 needs no 76.
    if (isSpecialPredecessor(previous) && !isPredecessorExempt(g)) passes = passes && x == 76;
    return passes ? RoadLabel::Fixed : RoadLabel::None;
}
