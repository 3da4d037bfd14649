// The road builder laying whole levels into objects: what it makes, in which order, where, and
// how it dresses the pieces.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/content/roads/RoadContent.h"
#include "game/data/GameDataManager.h"
#include "game/level/CityScenery.h"
#include "game/level/DropLineControl.h"
#include "game/level/FollowPath.h"
#include "game/level/GenerateRoad.h"
#include "game/level/LastDestinationControl.h"
#include "game/level/LevelGenerator.h"
#include "game/level/LevelRules.h"
#include "game/level/LocationControl.h"
#include "game/level/PathPoints.h"
#include "game/level/PickUpLineControl.h"
#include "game/level/RoadLayout.h"
#include "game/passengers/ManSpawner.h"
#include "game/traffic/CrossingControl.h"
#include "tests/game/level/LevelContent.h"
#include "tests/game/level/RoadBuilderFixture.h"

namespace {

using roadtest::RoadBuilderFixture;

bool startsWith(const std::string& s, const std::string& prefix) {
    return s.compare(0, prefix.size(), prefix) == 0;
}

TEST(RoadBuilder, LevelOneIsLaidInOrderWithItsTransitionAndEnding) {
    struct Case {
        int32_t ending;
        std::vector<std::string> names;
    };
    const std::vector<std::string> level{
        "StraightRoadUp",    "StraightRoadUp",    "StraightRoadUp", "TransitionRoadUp",
        "BlendyRoadUpRight", "BlendyRoadRightUp", "StraightRoadUp"};
    auto with = [&](std::vector<std::string> tail) {
        std::vector<std::string> all = level;
        all.insert(all.end(), tail.begin(), tail.end());
        return all;
    };
    const Case cases[] = {
        {0, with({"StraightRoadUp", "StraightRoadUp", "StraightRoadUp"})},
        {2, with({"BlendyRoadUpRight", "StraightRoadRight", "StraightRoadRight",
                  "StraightRoadRight"})},
        {3, with({"BlendyRoadUpLeft", "StraightRoadLeft", "StraightRoadLeft", "StraightRoadLeft"})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ending);
        RoadBuilderFixture f;
        f.forceEnding(c.ending);
        f.build(1);
        const auto pieces = f.pieces();
        ASSERT_EQ(pieces.size(), c.names.size());
        for (size_t i = 0; i < pieces.size(); ++i)
            EXPECT_EQ(pieces[i]->name, c.names[i] + "MyCarRoad" + std::to_string(i + 1));

        for (const char* name : {"Initial Road 1", "Initial Road 2"}) {
            eng::GameObject* initial = f.world.find(name);
            ASSERT_NE(initial, nullptr) << name;
            EXPECT_EQ(initial->tag(), "Untagged");
            EXPECT_NE(initial->parent(), &f.builder->gameObject());
            for (eng::GameObject* child : initial->children())
                EXPECT_FALSE(child->activeSelf()) << name << " " << child->name;
        }
        EXPECT_EQ(f.world.find("Initial Road 2")->transform().position().y, -8.32f);

        for (const char* name :
             {"Pick Up Points", "Drop Off Points", "Crossings", "Decos", "Enemy Cars"})
            EXPECT_NE(f.container(name), nullptr) << name;
        EXPECT_EQ(f.container("Pick Up Points")->childCount(), 1u);
        EXPECT_EQ(f.container("Drop Off Points")->childCount(), 1u);
        ASSERT_EQ(f.spawner->PickUpPoints.size(), 1u);
        ASSERT_EQ(f.spawner->DropOffPoints.size(), 1u);
        // Level 1 has crossings on three plain pieces, all before any drop-off point.
        EXPECT_EQ(f.container("Crossings")->childCount(), 3u);
        EXPECT_EQ(f.builder->FirstCrossings.size(), 3u);
        EXPECT_EQ(f.builder->RoadSegment, 0);
        EXPECT_TRUE(f.last->gameObject().activeSelf());
        EXPECT_TRUE(f.last->set);
    }
}

// Which line template a pick-up or drop-off point takes follows the heading of its piece.
TEST(RoadBuilder, LineTemplatesFollowThePieceTheyStandOn) {
    RoadBuilderFixture f;
    f.forceEnding(2);
    f.lay({0, 1, 2, 3, 8, 1, 2, 3, 8}, {3, 3, 3, 3, 4, 4, 4, 4, 3});
    auto names = [&](const char* container) {
        std::vector<std::string> out;
        for (eng::GameObject* c : f.container(container)->children()) out.push_back(c->name);
        return out;
    };
    const auto ups = names("Pick Up Points");
    ASSERT_EQ(ups.size(), 5u);
    EXPECT_TRUE(ups[0] == "PickUpLine0" || ups[0] == "PickUpLine1") << ups[0];
    EXPECT_EQ(
        std::vector<std::string>(ups.begin() + 1, ups.end()),
        (std::vector<std::string>{"PickUpLine4", "PickUpLine3", "PickUpLine2", "PickUpLine0"}));
    // Ending 2 (a right turn, then heading right) puts the last drop line on template 2.
    EXPECT_EQ(names("Drop Off Points"),
              (std::vector<std::string>{"DropLine0", "DropLine3", "DropLine2", "DropLine4",
                                        "DropLine2"}));
    EXPECT_EQ(f.builder->RoadSegment, 4);
}

// Every layout with every ending: the laid objects stand where the geometry puts them.
TEST(RoadBuilder, LaidPiecesAgreeWithTheGeometryForEveryLevelAndEnding) {
    const RoadCatalog& roads = levelcontent::roads();
    for (int32_t ending : {0, 2, 3}) {
        for (int32_t level = 1; level <= 60; ++level) {
            SCOPED_TRACE("level " + std::to_string(level) + " ending " + std::to_string(ending));
            RoadBuilderFixture f;
            f.forceEnding(ending);
            f.build(level);
            RoadLayout layout;
            ASSERT_TRUE(layout.lay(roads, f.table->RoadType, f.table->crossingIndex, ending));
            const auto& laid = layout.pieces();
            const auto pieces = f.pieces();
            ASSERT_EQ(pieces.size() + RoadLayout::kInitialRoads, laid.size());
            for (size_t i = 0; i < pieces.size(); ++i) {
                const LaidRoad& want = laid[i + RoadLayout::kInitialRoads];
                EXPECT_TRUE(startsWith(pieces[i]->name, roads.at(want.code).name + "MyCarRoad"))
                    << i << " " << pieces[i]->name;
                const eng::Vec3 at = pieces[i]->transform().position();
                EXPECT_NEAR(at.x, want.position.x, 1e-3f) << i;
                EXPECT_NEAR(at.y, want.position.y, 1e-3f) << i;
            }
            // The finish stands on the piece after the last drop-off point.
            const eng::Vec3 finishPiece = laid[layout.finishPiece()].position;
            const eng::Vec3 finish = f.finish->transform().position();
            const float offset = ending == 3 ? 5.5f : ending == 2 ? -5.5f : 0.0f;
            EXPECT_NEAR(finish.x, finishPiece.x + offset, 1e-3f);
            EXPECT_NEAR(finish.y, finishPiece.y, 1e-3f);
            // One pick-up line more than drop lines before the last, each numbered in order.
            const auto& ups = f.spawner->PickUpPoints;
            const auto& downs = f.spawner->DropOffPoints;
            EXPECT_EQ(ups.size(), downs.size());
            for (size_t i = 0; i < ups.size(); ++i) {
                EXPECT_EQ(ups[i]->IndexNumber, static_cast<int32_t>(i));
                EXPECT_EQ(downs[i]->IndexNumber, static_cast<int32_t>(i));
            }
        }
    }
}

// Crossings are filed by the road segment they lie in: the drop-off points split the road.
TEST(RoadBuilder, CrossingsAreGroupedBySegmentBetweenDropOffPoints) {
    for (int32_t level : {2, 12, 18, 60}) {
        SCOPED_TRACE(level);
        RoadBuilderFixture f;
        f.build(level);
        std::vector<size_t> expected(5, 0);
        size_t segment = 0;
        const auto& codes = f.table->RoadType;
        const auto& xs = f.table->crossingIndex;
        for (size_t u = 0; u < codes.size(); ++u) {
            const int32_t x = xs[u];
            if (codes[u] >= 46 && codes[u] <= 48) ++expected[segment];
            if (x == 81 && codes[u] <= 1) ++expected[segment];
            const bool crossing = x == 1 || x == 2 || x == 5 || (x >= 6 && x <= 40);
            if (crossing) ++expected[segment];
            if (x == 4) ++segment;
        }
        EXPECT_EQ(f.builder->RoadSegment, static_cast<int32_t>(segment));
        for (int32_t n = 0; n < 5; ++n)
            EXPECT_EQ(f.builder->segmentList(n)->size(), expected[static_cast<size_t>(n)]) << n;
        EXPECT_EQ(f.builder->segmentList(5), nullptr);
    }
}

// Kinds 1 and 2 take the two mirrored templates in turn, turned to the road; kind 5 also flips
// the turn.
TEST(RoadBuilder, MirroredCrossingsAlternateAndTurnWithThePiece) {
    for (uint64_t seed : {1u, 2u, 3u, 4u}) {
        RoadBuilderFixture f(seed);
        f.lay({0, 0, 0, 1, 2, 3, 12, 0}, {1, 1, 1, 1, 2, 2, 5, 1});
        const auto& made = f.container("Crossings")->children();
        ASSERT_EQ(made.size(), 8u);
        struct Want {
            int first, second;  // template when the flag is on, off
            float onAngle;      // angle of the "on" template
        };
        const Want want[] = {{1, 0, 90}, {1, 0, 90},  {1, 0, 90}, {1, 0, -90},
                             {3, 2, 90}, {3, 2, -90}, {4, 4, 0},  {1, 0, 90}};
        const bool startOn = f.crossingTemplateOf(*made[0]) == 1;
        bool on = startOn;
        for (size_t i = 0; i < made.size(); ++i) {
            SCOPED_TRACE(i);
            const int k = f.crossingTemplateOf(*made[i]);
            EXPECT_EQ(k, on ? want[i].first : want[i].second);
            if (i != 6) {
                const float angle =
                    made[i]->getComponent<CrossingControl>()->Sign->transform().localRotation();
                EXPECT_EQ(angle, on ? want[i].onAngle : -want[i].onAngle);
            } else {
                // Kind 5 on code 12 stands 0.7 to the left of the piece.
                EXPECT_NEAR(made[i]->transform().position().x,
                            f.pieces()[6]->transform().position().x - 0.7f, 1e-4f);
            }
            on = !on;
        }
    }
}

// The location labels: which pieces get one, the side they alternate between, the shift for a
// line on the piece, and the fixed points of turns.
TEST(RoadBuilder, PlainLabelsAlternateSidesAndMakeRoomForLines) {
    for (uint64_t seed : {1u, 5u, 9u}) {
        RoadBuilderFixture f(seed);
        // Three plain pieces (none blocked: the rules look at neighbours from the third piece
        // on, and never at the last), the first with a pick-up point.
        f.lay({0, 0, 0}, {3, 0, 0});
        const auto labels = f.labels();
        ASSERT_TRUE(labels.size() == 4u || labels.size() == 5u) << labels.size();
        const size_t first = labels.size() - 4;  // after the initial label, when there is one
        const auto pieces = f.pieces();
        float previousSide = 0;
        for (size_t u = 0; u < 3; ++u) {
            const eng::Vec3 d =
                labels[first + u]->transform().position() - pieces[u]->transform().position();
            EXPECT_NEAR(std::fabs(d.x), 1.9f, 1e-4f);
            if (u == 0) {
                EXPECT_GE(d.y, 1.6f + 0.25f + 0.75f - 1e-4f);
                EXPECT_LE(d.y, 1.6f + 0.5f + 0.75f + 1e-4f);
            } else {
                EXPECT_LE(std::fabs(d.y), 0.5f + 1e-4f);
            }
            const float side = d.x > 0 ? 1.0f : -1.0f;
            if (u > 0) {
                EXPECT_EQ(side, -previousSide);
            }
            previousSide = side;
            // Names to the right of a sign on the right, to the left on the left.
            EXPECT_EQ(labels[first + u]->getComponent<LocationControl>()->textAllignMent,
                      side < 0 ? 2 : 0);
        }
    }
}

TEST(RoadBuilder, LabelsFollowTheRules) {
    struct Case {
        const char* what;
        std::vector<int32_t> codes, crossings;
        size_t labelsOnPieces;  // labels besides the initial and the last one
    };
    const RoadCatalog& roads = levelcontent::roads();
    const size_t turnIn = roads.at(4).labels.fixedPoints.size();
    const size_t turnOut = roads.at(5).labels.fixedPoints.size();
    const Case cases[] = {
        {"transition pieces and suppressing kinds get none", {0, 8, 0, 0, 0}, {0, 4, 37, 80, 0}, 2},
        {"a turn after a plain piece gets its fixed points",
         {0, 4, 5, 0},
         {0, 0, 0, 0},
         2 + turnIn},
        {"a turn after a turn needs 76", {0, 4, 5, 0}, {0, 0, 76, 0}, 2 + turnIn + turnOut},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RoadBuilderFixture f;
        f.lay(c.codes, c.crossings);
        const size_t n = f.labels().size();
        EXPECT_TRUE(n == c.labelsOnPieces + 1 || n == c.labelsOnPieces + 2) << n;
    }
}

TEST(RoadBuilder, ReplayedLayoutsKeepTheStoredLevelForThemeAndEnding) {
    RoadBuilderFixture f;
    f.build(61);
    EXPECT_EQ(f.store->getInt("CurrentLevel"), 61);
    EXPECT_EQ(f.table->RoadType, f.table->RoadTypes[2 * 21 - 2]);
    EXPECT_EQ(f.builder->GetCityInfoIndex(), 7);
    EXPECT_EQ(f.builder->GetLastLoctionIndex(), 0);
    EXPECT_EQ(f.last->FinalorNormal, 0);

    RoadBuilderFixture g;
    g.build(70);
    EXPECT_EQ(g.builder->GetLastLoctionIndex(), 1);
    EXPECT_EQ(g.last->FinalorNormal, 1);
    EXPECT_EQ(g.last->savedCityIndex, 7);
}

TEST(RoadBuilder, FirstCityMonumentAlternatesButKeepsItsEnding) {
    for (int32_t shown : {0, 1}) {
        RoadBuilderFixture f;
        f.store->setInt("NewYorkShown", shown);
        f.last->PlacementType[0] = 3;
        f.last->PlacementType[10] = 0;
        f.build(5);
        const int32_t m = shown ? 10 : 0;
        EXPECT_EQ(f.last->savedCityIndex, m);
        EXPECT_EQ(f.last->Monument->getComponent<eng::SpriteRenderer>()->sprite,
                  f.last->monumentSprite[static_cast<size_t>(m)]);
        // The road still ends as monument 0 says: a left turn, then three pieces heading left.
        EXPECT_TRUE(startsWith(f.pieces().back()->name, "StraightRoadLeft"));
    }
}

// One second after laying, as many pedestrian crossings and traffic lights as the level's row
// asks for are switched on, only on plain pieces that follow a turn or a hairpin.
TEST(RoadBuilder, PedestrianCrossingsAndLightsComeOnASecondLater) {
    for (int32_t level : {1, 30, 60}) {
        SCOPED_TRACE(level);
        RoadBuilderFixture f;
        f.build(level);
        auto countOn = [](const std::vector<eng::Ref<eng::GameObject>>& list, const char* child) {
            int n = 0;
            for (auto& p : list)
                if (p && p->findChild(child)->activeSelf()) ++n;
            return n;
        };
        for (auto& p : f.builder->CrossingRoad) EXPECT_TRUE(startsWith(p->name, "StraightRoad"));
        for (auto& p : f.builder->StreeLightRoad) EXPECT_TRUE(startsWith(p->name, "StraightRoad"));
        EXPECT_EQ(countOn(f.builder->CrossingRoad, "Pedestrian"), 0);
        f.tick(1.05f);
        const LevelData& row = GameDataManager::Instance()->LevelRow(level);
        const int pedestrians = countOn(f.builder->CrossingRoad, "Pedestrian");
        const int lights = countOn(f.builder->StreeLightRoad, "streetlight");
        EXPECT_LE(pedestrians, row.crossing);
        EXPECT_LE(lights, row.streeLigt);
        if (f.builder->CrossingRoad.size() > 1 && row.crossing > 0) {
            EXPECT_GE(pedestrians, 1);
        }
        if (f.builder->CrossingRoad.empty()) {
            EXPECT_EQ(pedestrians, 0);
        }
    }
}

}  // namespace

namespace {

// The city around the road: lots of the level's theme, none on a road or a sign.
TEST(RoadBuilder, CityLotsStandBesideTheRoadNeverOnIt) {
    RoadBuilderFixture f;
    auto* city = roadcontent::makeCityScenery(f.world)->getComponent<CityScenery>();
    f.build(31);  // Paris, with hairpins whose legs run close
    f.tick(0.06f);
    ASSERT_GT(city->lotsMade, 100);
    eng::GameObject* lots = f.world.find("City");
    ASSERT_NE(lots, nullptr);
    auto& physics = f.world.system<eng::Physics2D>();
    std::vector<eng::BoxCollider2D*> hits;
    int standing = 0;
    for (eng::GameObject* lot : lots->children()) {
        if (!lot->activeSelf()) continue;
        ++standing;
        hits.clear();
        physics.overlapCollider(*lot->getComponent<eng::BoxCollider2D>(), hits);
        for (eng::BoxCollider2D* h : hits)
            EXPECT_FALSE(h->gameObject().compareTag("Road") ||
                         h->gameObject().compareTag("Builind"))
                << lot->transform().position().x << "," << lot->transform().position().y << " "
                << h->gameObject().name;
        if (eng::GameObject* b = lot->findChild("Building")) {
            const std::string picture = b->getComponent<eng::SpriteRenderer>()->sprite.name();
            EXPECT_EQ(picture.rfind("places/buildings/paris/", 0), 0u) << picture;
            // Windows light up only at night, and level 31 is a day level.
            EXPECT_FALSE(b->findChild("Windows") && b->findChild("Windows")->activeSelf());
        }
    }
    EXPECT_EQ(standing, city->lotsMade);
}

}  // namespace

namespace {

// A player's car samples each piece's curve when it reaches it: the curve is there from the
// laying on, and is the one the piece's nodes give where they stand in play.
TEST(RoadBuilder, EveryLaidPiecesCurveIsBuiltWithTheRoadWhereItsNodesStay) {
    for (int32_t level : {1, 20, 60}) {
        SCOPED_TRACE(level);
        RoadBuilderFixture f;
        f.build(level);
        std::vector<std::vector<eng::Vec3>> laid;
        for (eng::GameObject* piece : f.pieces()) {
            FollowPath* path = piece->getComponent<PathPoints>()->m_pathController.get();
            ASSERT_NE(path, nullptr) << piece->name;
            ASSERT_NE(path->path, nullptr) << piece->name << " was laid without its curve";
            laid.push_back(path->GetBerzierPoints(path->segmentsForCurve));
        }
        f.tick(2);
        size_t i = 0;
        for (eng::GameObject* piece : f.pieces()) {
            FollowPath* path = piece->getComponent<PathPoints>()->m_pathController.get();
            path->InitializeBerzierPath();
            const std::vector<eng::Vec3> now = path->GetBerzierPoints(path->segmentsForCurve);
            ASSERT_EQ(now.size(), laid[i].size()) << piece->name;
            for (size_t k = 0; k < now.size(); ++k)
                EXPECT_LT(eng::Vec3::distance(now[k], laid[i][k]), 1e-4f)
                    << piece->name << " " << k;
            ++i;
        }
    }
}

}  // namespace
