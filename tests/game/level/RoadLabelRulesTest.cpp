/*
 * Runs one table of small roads through RoadLabelRules::labelFor and compares the label it
 * returns. A row holds two parallel lists, the piece codes and the crossing kinds, and the index
 * of the piece asked about. Neighbouring rows often change a single entry, so a failing row points
 * at the rule that the entry triggers.
 */
#include "game/level/RoadLabelRules.h"

#include <gtest/gtest.h>

namespace {

TEST(RoadLabelRules, WhichPiecesGetWhichLabel) {
    struct Case {
        // Printed when the row fails; a phrase that starts with dots continues the row above it.
        const char* what;
        std::vector<int32_t> codes, crossings;
        // Index into both lists. In the hairpin row it is 2, so the code 12 at index 3 is the
        // neighbour that turns Plain into None. It may equal the list size, as in the last row,
        // which must give None.
        size_t u;
        RoadLabel label;
    } cases[] = {
        {"a plain run", {0, 0, 0, 0}, {3, 1, 1, 0}, 1, RoadLabel::Plain},
        {"a pick-up on a run", {0, 0, 0, 0}, {0, 0, 3, 0}, 2, RoadLabel::Plain},
        {"no labels on transitions", {0, 8, 0}, {0, 1, 0}, 1, RoadLabel::None},
        {"nothing laid, no label", {0, 0, 0}, {0, 75, 0}, 1, RoadLabel::None},
        {"decoration, no label", {0, 0, 0}, {0, 80, 0}, 1, RoadLabel::None},
        {"long structure, no label", {0, 0, 0}, {0, 37, 0}, 1, RoadLabel::None},
        {"a crossing kind next door blocks", {0, 0, 0, 0}, {0, 0, 0, 6}, 2, RoadLabel::None},
        {"a hairpin next door blocks", {0, 0, 0, 12}, {0, 0, 0, 0}, 2, RoadLabel::None},
        {"kinds 26 and 27 do not block", {0, 0, 0, 0}, {0, 26, 0, 27}, 2, RoadLabel::Plain},
        // Near the ends of the lists the neighbours are not looked at.
        {"second piece", {0, 0, 12}, {0, 6, 6}, 1, RoadLabel::Plain},
        {"last piece", {0, 0, 12, 0}, {0, 0, 6, 0}, 3, RoadLabel::Plain},
        {"a turn after a run", {0, 0, 14, 5}, {0, 0, 0, 0}, 2, RoadLabel::Fixed},
        {"a turn after a special turn", {0, 0, 4, 5}, {0, 0, 0, 0}, 3, RoadLabel::None},
        {"... unless it asks with 76", {0, 0, 4, 5}, {0, 0, 0, 76}, 3, RoadLabel::Fixed},
        {"... or is exempt", {0, 0, 4, 29}, {0, 0, 0, 0}, 3, RoadLabel::Fixed},
        {"a following kind 5 blocks", {0, 0, 15, 12}, {0, 0, 0, 5}, 2, RoadLabel::None},
        {"a following kind 19 blocks", {0, 0, 15, 0}, {0, 0, 0, 19}, 2, RoadLabel::None},
        {"a sensitive turn after a hairpin",
         {0, 0, 33, 21, 0},
         {0, 0, 0, 0, 0},
         3,
         RoadLabel::None},
        {"a sensitive turn before a rail", {0, 0, 4, 46, 0}, {0, 0, 0, 0, 0}, 2, RoadLabel::None},
        {"an insensitive turn before a rail",
         {0, 0, 14, 46, 0},
         {0, 0, 0, 0, 0},
         2,
         RoadLabel::Fixed},
        {"past the end", {0, 0}, {0, 0}, 2, RoadLabel::None},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RoadLabelRules::labelFor(c.codes, c.crossings, c.u), c.label) << c.what;
}

}  // namespace
