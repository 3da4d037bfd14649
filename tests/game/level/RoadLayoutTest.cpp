/*
 * Lays roads from lists of piece codes and checks the result in two ways. The first tests compare
 * codes, roles and indexes with small tables; the later ones lay levels 1 to 60 with three endings
 * each and measure the road. There layLevel gives a level's codes and crossings to
 * RoadLayout::lay, and the tests sample the pieces' world nodes, test their surfaces or pass the
 * layout to RoadOverlap. Initial roads come first in pieces() and transitions are inserted, so a
 * piece's index differs from its index in the level's codes.
 */
#include "game/level/RoadLayout.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "game/level/RoadOverlap.h"
#include "tests/game/level/LevelContent.h"
#include "tests/game/level/RoadGeometry.h"

namespace {

using levelcontent::roads;

// The endings leave the road heading up, right and left, in this order.
constexpr int32_t kEndings[] = {0, 2, 3};

std::vector<int32_t> codesOf(const RoadLayout& layout) {
    std::vector<int32_t> out;
    for (size_t i = RoadLayout::kInitialRoads; i < layout.pieces().size(); ++i)
        out.push_back(layout.pieces()[i].code);
    return out;
}

// EXPECT is used because a gtest ASSERT can't return from a function with a result. A layout that
// failed to lay is therefore still handed back, with the failure recorded.
RoadLayout layLevel(int32_t level, int32_t ending) {
    RoadLayout layout;
    std::string error;
    EXPECT_TRUE(layout.lay(roads(), levelcontent::layouts().roads(level),
                           levelcontent::layouts().crossings(level), ending, &error))
        << error;
    return layout;
}

TEST(RoadLayout, FirstLevelPiecesAndEndings) {
    struct Case {
        // Endings 2 and 3 lay a turn, 4 or 7, before their three final pieces, so they come out
        // one piece longer than ending 0.
        int32_t ending;
        std::vector<int32_t> codes;
    } cases[] = {
        {0, {0, 0, 0, 8, 4, 5, 0, 0, 0, 0}},
        {2, {0, 0, 0, 8, 4, 5, 0, 4, 2, 2, 2}},
        {3, {0, 0, 0, 8, 4, 5, 0, 7, 3, 3, 3}},
        {9, {0, 0, 0, 8, 4, 5, 0, 0, 0, 0}},  // an unknown type lays three straights up
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ending);
        RoadLayout layout = layLevel(1, c.ending);
        EXPECT_EQ(codesOf(layout), c.codes);
        const auto& p = layout.pieces();
        EXPECT_EQ(p[0].role, LaidRole::Initial);
        EXPECT_EQ(p[1].role, LaidRole::Initial);
        EXPECT_EQ(p[0].position, (eng::Vec3{0, 0, 0}));
        EXPECT_EQ(p[1].position, (eng::Vec3{0, -8.32f, 0}));
        // The two initial roads shift the indexes by two: piece 5 is codes[3], the 8 put in front
        // of the turn 4.
        EXPECT_EQ(p[5].role, LaidRole::Transition);
        // A transition uses up no layout entry, so the turn behind it, piece 6, is still entry 3.
        EXPECT_EQ(p[6].layoutIndex, 3);
        EXPECT_EQ(p[6].crossing, 0);
        EXPECT_EQ(p[3].crossing, 1);
        // The last drop-off stands on the first final piece, the finish on the second.
        EXPECT_EQ(layout.finishPiece(), p.size() - 2);
        // With ending 2 there are 2 + 11 = 13 pieces, so the last drop-off is on piece 10, the
        // first of the three 2s, just after the turn on piece 9. With ending 0 there are 12, and
        // it is on piece 9.
        EXPECT_EQ(layout.lastDropPiece(), p.size() - 3);
        EXPECT_EQ(p[layout.lastDropPiece()].code, c.ending == 2 || c.ending == 3 ? c.ending : 0);
    }
}

TEST(RoadLayout, TransitionsGoInFrontOfTurnsThatNeedThem) {
    struct Case {
        const char* what;
        std::vector<int32_t> codes;
        // The codes with the expected transitions added. An 8 or 10 already in the list doesn't
        // stand in for the added one, so {8, 4} becomes {8, 8, 4}.
        std::vector<int32_t> laid;
    } cases[] = {
        {"a pair of turns: only the first", {0, 4, 5}, {0, 8, 4, 5}},
        {"every group code", {0, 7, 6, 4, 16, 21, 27, 19}, {0, 8, 7, 6, 4, 16, 21, 27, 19}},
        {"after a turn outside the group", {0, 14, 5}, {0, 14, 10, 5}},
        {"a transition laid by the table counts as outside",
         {0, 8, 4, 10, 5},
         {0, 8, 8, 4, 10, 10, 5}},
        {"turns outside the group get none", {0, 15, 32}, {0, 15, 32}},
        {"a layout opening with a turn", {4, 5}, {8, 4, 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RoadLayout layout;
        // One crossing for each code, since lay refuses lists of different lengths.
        std::vector<int32_t> crossings(c.codes.size(), 0);
        ASSERT_TRUE(layout.lay(roads(), c.codes, crossings, 0));
        std::vector<int32_t> laid = codesOf(layout);
        // Ending 0 adds three straights, which would otherwise trail each expected list.
        laid.resize(laid.size() - 3);  // the ending
        EXPECT_EQ(laid, c.laid);
        // However it opens, the level joins the first initial road.
        const LaidRoad& first = layout.pieces()[RoadLayout::kInitialRoads];
        // Taking placeGap off a piece's position gives the point where the road enters it. That
        // has to be y = 4.16, half the 8.32 between the two initial roads, whether the level opens
        // with a straight or with a transition.
        eng::Vec3 entry = first.position - roads().at(first.code).placeGap;
        EXPECT_NEAR(entry.x, 0.0f, 1e-4f);
        EXPECT_NEAR(entry.y, 4.16f, 1e-4f);
    }
}

TEST(RoadLayout, RejectsCodesWithoutTemplates) {
    RoadLayout layout;
    std::string error;
    // The templates cover codes 0 to 48, so 49 is the first one past them. The valid 0 before it
    // must not stay behind in pieces() after the refusal.
    EXPECT_FALSE(layout.lay(roads(), {0, 49}, {0, 0}, 0, &error));
    EXPECT_NE(error.find("code 49"), std::string::npos) << error;
    EXPECT_TRUE(layout.pieces().empty());
    // Both codes are valid here; the crossings list is one entry short.
    EXPECT_FALSE(layout.lay(roads(), {0, 0}, {0}, 0, &error));
    EXPECT_FALSE(layout.lay(roads(), {-1}, {0}, 0, &error));
}

// The car drives the pieces in order: each path must start where the last one ended, heading
// the same way, and every piece must enter the way the one before it leaves.
TEST(RoadLayout, EveryLevelDrivesContinuously) {
    for (int32_t level = 1; level <= 60; ++level) {
        for (int32_t ending : kEndings) {
            SCOPED_TRACE(testing::Message() << "level " << level << " ending " << ending);
            RoadLayout layout = layLevel(level, ending);
            const auto& pieces = layout.pieces();
            // Starts at the second laid piece because the initial roads are not stored in driving
            // order. The joint with them is checked by the entry point in the transitions test.
            for (size_t i = RoadLayout::kInitialRoads + 1; i < pieces.size(); ++i) {
                const RoadTemplate& a = roads().at(pieces[i - 1].code);
                const RoadTemplate& b = roads().at(pieces[i].code);
                ASSERT_EQ(a.leave, b.enter) << "piece " << i;
                auto pa = roadtest::sample(layout.worldNodes(roads(), i - 1), a.segmentsForCurve);
                auto pb = roadtest::sample(layout.worldNodes(roads(), i), b.segmentsForCurve);
                ASSERT_LT(eng::Vec3::distance(pa.back(), pb.front()), 1e-3f) << "piece " << i;
                // Tangents, from the handles: sample chords lean off them on curves.
                eng::Vec2 out =
                    roadtest::arrivingDirection(layout.worldNodes(roads(), i - 1).back());
                eng::Vec2 in = roadtest::leavingDirection(layout.worldNodes(roads(), i).front());
                // A dot product of 0.9999 between unit vectors allows a kink of about 0.8 degrees.
                ASSERT_GT(eng::Vec2::dot(out, in), 0.9999f) << "piece " << i;
            }
            // Every layout ends heading up; the ending then turns the road its own way.
            const RoadTemplate& beforeEnding =
                roads().at(pieces[layout.lastDropPiece() - (ending == 0 ? 1 : 2)].code);
            // Ending 0 starts with the drop-off piece itself, so the layout's last piece is one
            // before it. Endings 2 and 3 put their turn in between, so it is two before.
            EXPECT_EQ(beforeEnding.leave, RoadHeading::Up);
            RoadHeading last = roads().at(pieces.back().code).leave;
            EXPECT_EQ(last, ending == 2   ? RoadHeading::Right
                            : ending == 3 ? RoadHeading::Left
                                          : RoadHeading::Up);
        }
    }
}

// No two pieces that do not join may share road surface. The one exception is level 50, whose
// road has to cross itself: there a straight passes over another at right angles, on a bridge.
TEST(RoadLayout, NoLevelRunsOverItselfExceptOnItsBridge) {
    for (int32_t level = 1; level <= 60; ++level) {
        for (int32_t ending : kEndings) {
            SCOPED_TRACE(testing::Message() << "level " << level << " ending " << ending);
            RoadLayout layout = layLevel(level, ending);
            std::vector<RoadOverlapPair> pairs = RoadOverlap::find(layout, roads());
            if (level != 50) {
                // Reports each overlapping pair rather than stopping at the first, so one run
                // shows all the places to mend in a level.
                for (const RoadOverlapPair& p : pairs)
                    ADD_FAILURE() << "pieces " << p.first << " (code "
                                  << layout.pieces()[p.first].code << ") and " << p.second
                                  << " (code " << layout.pieces()[p.second].code << ") overlap";
                continue;
            }
            // Has to stop on any other count, since pairs[0] is read next.
            ASSERT_EQ(pairs.size(), 1u);
            const LaidRoad& lower = layout.pieces()[pairs[0].first];
            const LaidRoad& upper = layout.pieces()[pairs[0].second];
            EXPECT_EQ(lower.code, 2);
            EXPECT_EQ(upper.code, 0);
            std::vector<RoadBridge> bridges = RoadOverlap::bridges(layout, roads());
            ASSERT_EQ(bridges.size(), 1u);
            EXPECT_EQ(bridges[0].lower, pairs[0].first);
            EXPECT_EQ(bridges[0].upper, pairs[0].second);
            EXPECT_NEAR(bridges[0].rotation, 0.0f, 0.01f);  // the deck runs up
            // The upper road runs up and the lower one across, so they meet at the upper's x and
            // the lower's y: with the upper at x = 5 and the lower at y = 12, the deck is centred
            // on (5, 12).
            EXPECT_NEAR(bridges[0].centre.x, upper.position.x, 1e-3f);
            EXPECT_NEAR(bridges[0].centre.y, lower.position.y, 1e-3f);
        }
    }
}

// Beyond not overlapping, roads that do not join keep 3.2 between centrelines (room for both
// pavements), measured between points more than 6 apart along the road.
TEST(RoadLayout, RoadsKeepTheirDistance) {
    for (int32_t level = 1; level <= 60; ++level) {
        for (int32_t ending : kEndings) {
            SCOPED_TRACE(testing::Message() << "level " << level << " ending " << ending);
            RoadLayout layout = layLevel(level, ending);
            std::vector<RoadBridge> bridges = RoadOverlap::bridges(layout, roads());
            struct Point {
                eng::Vec2 p;
                // Distance driven from the start of the road to this point. It tells a road that
                // comes back near itself from one that merely continues.
                float s;
            };
            std::vector<Point> pts;
            float s = 0;
            eng::Vec2 last{};
            // Initial road 2 runs into initial road 1: drive them in that order.
            std::vector<size_t> order = {1, 0};
            for (size_t i = RoadLayout::kInitialRoads; i < layout.pieces().size(); ++i)
                order.push_back(i);
            for (size_t i : order) {
                const RoadTemplate& t = roads().at(layout.pieces()[i].code);
                for (const eng::Vec3& q :
                     roadtest::sample(layout.worldNodes(roads(), i), t.segmentsForCurve)) {
                    // The sum carries on over joints; the end of one piece and the start of the
                    // next coincide, so a joint adds almost nothing.
                    if (!pts.empty()) s += eng::Vec2::distance(last, q.xy());
                    last = q.xy();
                    pts.push_back({q.xy(), s});
                }
            }
            // Points go into cells as wide as the distance kept; near pairs share or touch one.
            constexpr float kKeep = 3.2f;
            std::map<std::pair<int, int>, std::vector<size_t>> cells;
            auto cellOf = [&](eng::Vec2 p) {
                // Rounding down keeps the cells equally wide on both sides of zero: x = -1 falls
                // in cell -1, where a plain cast would put it in cell 0 together with x = 1.
                return std::pair{static_cast<int>(std::floor(p.x / kKeep)),
                                 static_cast<int>(std::floor(p.y / kKeep))};
            };
            for (size_t i = 0; i < pts.size(); ++i) cells[cellOf(pts[i].p)].push_back(i);
            // Stays this large when no pair is compared. Points two or more cells apart are
            // skipped, which is enough because they are at least 3.2 apart anyway.
            float closest = 1e9f;
            for (size_t i = 0; i < pts.size(); ++i) {
                auto [cx, cy] = cellOf(pts[i].p);
                for (int dx = -1; dx <= 1; ++dx)
                    for (int dy = -1; dy <= 1; ++dy) {
                        auto cell = cells.find({cx + dx, cy + dy});
                        if (cell == cells.end()) continue;
                        for (size_t k : cell->second) {
                            // The difference is signed, so a pair is measured once, from its
                            // earlier point. Points at 10 and 18 are compared, 10 and 14 are too
                            // close along the road, and 18 against 10 gives -8 and is skipped.
                            if (pts[k].s - pts[i].s < 6.0f) continue;
                            // Both points must be near the same bridge to be let off, so a road
                            // that passes close to one bridge end is still measured against roads
                            // farther away.
                            bool atBridge = false;
                            for (const RoadBridge& b : bridges)
                                atBridge |= eng::Vec2::distance(pts[i].p, b.centre) < 4.5f &&
                                            eng::Vec2::distance(pts[k].p, b.centre) < 4.5f;
                            if (!atBridge)
                                closest =
                                    std::min(closest, eng::Vec2::distance(pts[i].p, pts[k].p));
                        }
                    }
            }
            EXPECT_GE(closest, kKeep);
        }
    }
}

// Trains run along the whole track of a level crossing: it must not pass over another road.
TEST(RoadLayout, RailTracksCrossOnlyTheirOwnRoad) {
    // Counts a crossing again for each ending. It guards the test against passing with no track to
    // look at.
    int rails = 0;
    for (int32_t level = 1; level <= 60; ++level) {
        for (int32_t ending : kEndings) {
            SCOPED_TRACE(testing::Message() << "level " << level << " ending " << ending);
            RoadLayout layout = layLevel(level, ending);
            const auto& pieces = layout.pieces();
            for (size_t i = 0; i < pieces.size(); ++i) {
                const RoadTemplate& t = roads().at(pieces[i].code);
                if (!t.rail) continue;
                ++rails;
                // The rail's position is relative to its piece, and its rotation turns the track
                // away from the x axis.
                eng::Vec2 c = (pieces[i].position + t.rail->position).xy();
                eng::Vec2 along = eng::Vec2{1, 0}.rotated(t.rail->rotation);
                for (size_t k = 0; k < pieces.size(); ++k) {
                    if (k == i) continue;
                    const RoadTemplate& o = roads().at(pieces[k].code);
                    // Walks the track in 131 points, from one end at -65 through the centre at 0
                    // to the other end at 65.
                    for (int step = -65; step <= 65; ++step) {
                        eng::Vec2 p = c + along * (t.rail->reach * step / 65.0f);
                        // The slack of -0.3 counts a point only when it is at least 0.3 inside the
                        // surface, so a track that just touches a road's edge passes.
                        ASSERT_FALSE(
                            roadtest::insideAny(o.surface, p, pieces[k].position.xy(), -0.3f))
                            << "the track of piece " << i << " crosses piece " << k;
                    }
                }
            }
        }
    }
    EXPECT_GT(rails, 0);
}

}  // namespace
