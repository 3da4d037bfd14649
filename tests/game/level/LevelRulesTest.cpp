/*
 * Checks the level rules against tables of expected answers: which city a level belongs to, which
 * levels end at a monument, which road codes need a transition piece and how a road ends.
 */
#include "game/level/LevelRules.h"

#include <gtest/gtest.h>

#include <set>

#include "engine/core/Random.h"

namespace {

TEST(LevelRules, CityOfALevel) {
    // The first cities span levels 1 to 5, 6 to 12 and 13 to 20; from 21 on each takes ten levels
    // and the index wraps after 9. Level 121 gives 120 / 10 + 1 = 13, so city 3.
    struct Case {
        int32_t level, city;
    } cases[] = {
        {1, 0},
        {5, 0},
        {6, 1},
        {12, 1},
        {13, 2},
        {20, 2},
        {21, 3},
        {30, 3},
        {31, 4},
        {40, 4},
        {41, 5},
        {50, 5},
        {51, 6},
        {60, 6},
        {61, 7},
        {70, 7},
        {71, 8},
        {80, 8},
        {81, 9},
        {90, 9},
        {91, 0},
        {100, 0},
        {101, 1},
        {110, 1},
        {111, 2},
        {120, 2},
        {121, 3},
        {191, 0},
        {200, 0},
        {201, 1},
        {1000, 0},
        {1001, 1},
        // Below 1 the same sums run on; far below they would leave the ten themes.
        {0, 1},
        {-9, 0},
        {-95, 0},
        {-2147483647 - 1, 0},
        {2147483647, 5},
    };
    for (const Case& c : cases) EXPECT_EQ(LevelRules::GetCityInfoIndex(c.level), c.city) << c.level;
}

TEST(LevelRules, MonumentLevels) {
    std::set<int32_t> monuments;
    // Monuments stand at the last level of each city's stretch. Starting at -20 shows that zero
    // and negative levels have none.
    for (int32_t level = -20; level <= 130; ++level)
        if (LevelRules::GetLastLoctionIndex(level) == 1) monuments.insert(level);
    std::set<int32_t> expected = {5, 12, 20, 30, 40, 50, 60, 70, 80, 90, 100, 110, 120, 130};
    EXPECT_EQ(monuments, expected);
}

TEST(LevelRules, TransitionPieces) {
    struct Case {
        int32_t code, transition;
    } cases[] = {{4, 8},  {7, 8},  {5, 10}, {16, 10}, {6, 11},  {27, 11}, {19, 9},
                 {21, 9}, {0, -1}, {8, -1}, {14, -1}, {42, -1}, {48, -1}, {-1, -1}};
    for (const Case& c : cases) {
        EXPECT_EQ(LevelRules::transitionFor(c.code), c.transition) << c.code;
        // A transition of -1 means none is needed, so both functions must agree for every code.
        EXPECT_EQ(LevelRules::needsTransition(c.code), c.transition >= 0) << c.code;
    }
}

TEST(LevelRules, RoadEndings) {
    struct Case {
        int32_t type, turn, final;
    } cases[] = {{0, -1, 0}, {2, 4, 2}, {3, 7, 3}, {4, -1, 0}, {-1, -1, 0}};
    // Types without an ending of their own, such as 4 and -1, get the plain one of type 0.
    for (const Case& c : cases) {
        RoadEnding e = LevelRules::endingFor(c.type);
        EXPECT_EQ(e.turnCode, c.turn) << c.type;
        EXPECT_EQ(e.finalCode, c.final) << c.type;
    }
    std::set<int32_t> seen;
    eng::Random::seed(7);
    // Type 1 is settled at random as 2 or 3. The fixed seed makes the 64 draws repeatable, and
    // both results must turn up.
    for (int i = 0; i < 64; ++i) seen.insert(LevelRules::resolvePlacementType(1));
    EXPECT_EQ(seen, (std::set<int32_t>{2, 3}));
    for (int32_t type : {0, 2, 3, 9}) EXPECT_EQ(LevelRules::resolvePlacementType(type), type);
}

}  // namespace
