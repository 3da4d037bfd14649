/*
 * Checks the road templates the game lays: their headings, names, path joints, shapes, sample
 * spacing, pictures, label posts and child positions, and then how parsing refuses bad data.
 * Expected values sit in two tables, headings by code and hairpin sides, while familyOf sorts a
 * template by code and headings so that a test can pick the rule for its shape. The geometry rests
 * on one convention: placeGap leads from a piece's entry joint to its origin, nextPlaceGap from
 * the origin to its exit joint. The tests share the loaded catalog read-only, and the parsing test
 * fills catalogs of its own, so their order does not matter.
 */
#include "game/level/RoadCatalog.h"

#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>

#include "tests/game/level/LevelContent.h"
#include "tests/game/level/RoadGeometry.h"

namespace {

using levelcontent::roads;
using roadtest::insideAny;

// Headings each code enters and leaves in, read from the level table (unused codes left out).
const char* kHeadings[49] = {
    "UU",    "DD", "RR", "LL", "UR", "RU",    "LU",    "UL", "UU",    "DD",     // 0-9
    "RR",    "LL", "LR", "RL", "UR", "UL",    "RD",    "DU", nullptr, "DL",     // 10-19
    "UD",    "DR", "LR", "RL", "DU", "UD",    "UD",    "LD", "RD",    "RU",     // 20-29
    nullptr, "DR", "LU", "UD", "LR", nullptr, nullptr, "RL", "DU",    nullptr,  // 30-39
    "UR",    "UL", "UL", "UR", "LU", nullptr, "RR",    "LL", "UU",              // 40-48
};

// Where a hairpin's second leg lies from its first.
struct Side {
    int code;
    // Unit vector from the entry joint to the exit joint, in world axes and not relative to the
    // driver.
    eng::Vec2 side;
} const kHairpinSides[] = {
    {12, {0, 1}},  {13, {0, 1}},  {34, {0, 1}},  {37, {0, 1}}, {22, {0, -1}},
    {23, {0, -1}}, {17, {1, 0}},  {25, {1, 0}},  {33, {1, 0}}, {38, {1, 0}},
    {20, {-1, 0}}, {24, {-1, 0}}, {26, {-1, 0}},
};

// Worked out by familyOf from a template's code and headings; the tests then hold names, children
// and geometry against it.
enum class Family { Straight, Transition, Turn, Hairpin, Rail };

// Straights, transitions and rails all leave in the heading they enter, so headings cannot tell
// them apart and the code ranges must be tested first. The remaining codes are split by the dot
// product of their headings: code 4 goes up then right, giving 0, a turn; code 12 goes left then
// right, giving -1, a hairpin.
Family familyOf(const RoadTemplate& t) {
    if (t.code <= 3) return Family::Straight;
    if (t.code >= 8 && t.code <= 11) return Family::Transition;
    if (t.code >= 46) return Family::Rail;
    // Equal headings give a dot product of 1 and would pass silently as a turn. ADD_FAILURE
    // records the error without stopping, so the caller still gets a family back.
    if (t.enter == t.leave) ADD_FAILURE() << t.code << " runs straight among the turns";
    eng::Vec2 a = roadheading::direction(t.enter), b = roadheading::direction(t.leave);
    return eng::Vec2::dot(a, b) < -0.5f ? Family::Hairpin : Family::Turn;
}

// The tolerance applies to x and y separately, and a mismatch does not stop the test, so one run
// reports the faults of all templates.
void expectNear(eng::Vec2 a, eng::Vec2 b, float tol, const char* what) {
    EXPECT_NEAR(a.x, b.x, tol) << what;
    EXPECT_NEAR(a.y, b.y, tol) << what;
}

TEST(RoadCatalog, EveryCodeWithItsHeadings) {
    // Stops here on a wrong count, because the loop below indexes the 49-entry heading table by
    // code.
    ASSERT_EQ(roads().size(), 49u);
    for (const RoadTemplate& t : roads().all()) {
        SCOPED_TRACE(t.code);
        ASSERT_TRUE(roads().has(t.code));
        // A null entry skips just the heading comparison; codes such as 18 and 30 still go through
        // the geometry tests below.
        if (const char* h = kHeadings[t.code]) {
            EXPECT_EQ(roadheading::letter(t.enter), h[0]);
            EXPECT_EQ(roadheading::letter(t.leave), h[1]);
        }
    }
    // Ties the two tables together: a heading edited so that a listed code no longer doubles back
    // fails here.
    for (const Side& s : kHairpinSides) EXPECT_EQ(familyOf(roads().at(s.code)), Family::Hairpin);
}

// Names are how pedestrian crossings, traffic lights and rail crossings find their pieces: only
// the plain straights may read as "StraightRoad", since only they carry the two children.
TEST(RoadCatalog, NamesCarryTheirFamily) {
    for (const RoadTemplate& t : roads().all()) {
        SCOPED_TRACE(t.name);
        Family f = familyOf(t);
        // Comparing two booleans checks both directions: a straight must carry the word, and a
        // piece of another family must not.
        EXPECT_EQ(t.nameContains("StraightRoad"), f == Family::Straight);
        EXPECT_EQ(t.nameContains("Rail"), f == Family::Rail);
        EXPECT_EQ(t.nameContains("FullBlendyRoad"), f == Family::Hairpin);
        if (f == Family::Turn) {
            // "FullBlendyRoad" contains "BlendyRoad", so this check alone would accept a hairpin's
            // name on a turn; the hairpin comparison above rules that out.
            EXPECT_TRUE(t.nameContains("BlendyRoad") || t.nameContains("UnusualBlendRoad"));
        }
        if (f == Family::Transition || f == Family::Rail) {
            EXPECT_FALSE(t.nameContains("Blend"));
        }
        EXPECT_EQ(t.pedestrian.has_value(), f == Family::Straight);
        EXPECT_EQ(t.streetlight.has_value(), f == Family::Straight);
        EXPECT_EQ(t.rail.has_value(), f == Family::Rail);
    }
}

TEST(RoadCatalog, PathRunsFromJointToJoint) {
    for (const RoadTemplate& t : roads().all()) {
        SCOPED_TRACE(t.name);
        // Must stop the test when it fails, since front() and back() on an empty list are
        // undefined.
        ASSERT_GE(t.nodes.size(), 2u);
        EXPECT_FALSE(t.loop);
        const PathNode &first = t.nodes.front(), &last = t.nodes.back();
        // The entry joint, seen from the piece's origin, is placeGap reversed. If path and gaps
        // disagreed, consecutive pieces would meet while their curves did not.
        expectNear(first.position.xy(), (eng::Vec3{} - t.placeGap).xy(), 1e-4f, "entry joint");
        expectNear(last.position.xy(), t.nextPlaceGap.xy(), 1e-4f, "exit joint");
        expectNear(roadtest::leavingDirection(first), roadheading::direction(t.enter), 1e-4f,
                   "entry heading");
        expectNear(roadtest::arrivingDirection(last), roadheading::direction(t.leave), 1e-4f,
                   "exit heading");
        // Inner nodes are smooth: the curve leaves along the line it arrived on.
        for (size_t i = 1; i + 1 < t.nodes.size(); ++i)
            expectNear(roadtest::arrivingDirection(t.nodes[i]),
                       roadtest::leavingDirection(t.nodes[i]), 1e-4f, "inner node");
    }
}

TEST(RoadCatalog, ShapesOfTurnsAndHairpins) {
    for (const RoadTemplate& t : roads().all()) {
        SCOPED_TRACE(t.name);
        eng::Vec2 in = roadheading::direction(t.enter), out = roadheading::direction(t.leave);
        // The origin cancels out of this sum: entry to origin plus origin to exit.
        eng::Vec2 run = (t.placeGap + t.nextPlaceGap).xy();  // entry joint to exit joint
        switch (familyOf(t)) {
            case Family::Straight:
            case Family::Rail:
                expectNear(run, in * 8.32f, 1e-4f, "straight");
                break;
            case Family::Transition:
                // A quarter of a straight's 8.32, so four transitions cover the length of one
                // straight.
                expectNear(run, in * 2.08f, 1e-4f, "transition");
                break;
            case Family::Turn:
                // Equal steps along both headings: up then right gives (0,1) + (1,0), so the exit
                // lies at (4.16, 4.16) from the entry.
                expectNear(run, (in + out) * 4.16f, 1e-3f, "quarter turn");
                break;
            case Family::Hairpin: {
                // The legs stand 6 apart, the second one on the side the table gives.
                eng::Vec2 side = run * (1.0f / 6.0f);
                EXPECT_NEAR(run.length(), 6.0f, 1e-3f);
                // Code 12 has side (0, 1), so its run must be (0, 6). A hairpin absent from the
                // table gets no side check, just the length and right-angle checks.
                for (const Side& s : kHairpinSides)
                    if (s.code == t.code) expectNear(side, s.side, 1e-4f, "hairpin side");
                // The exit lies level with the entry, straight across from it, so a hairpin makes
                // no net progress along its entry heading.
                EXPECT_NEAR(eng::Vec2::dot(run, in), 0.0f, 1e-3f);
                break;
            }
        }
    }
}

TEST(RoadCatalog, SamplesLieOnTheRoadAndSuitTheCar) {
    for (const RoadTemplate& t : roads().all()) {
        SCOPED_TRACE(t.name);
        std::vector<eng::Vec3> pts = roadtest::sample(t.nodes, t.segmentsForCurve);
        // One starting point plus segmentsForCurve points for each stretch between neighbouring
        // nodes: 3 nodes with 10 segments give 1 + 10 * 2 = 21.
        ASSERT_EQ(pts.size(), 1 + t.segmentsForCurve * (t.nodes.size() - 1));
        float total = 0, shortest = 1e9f, longest = 0;
        for (size_t i = 1; i < pts.size(); ++i) {
            float d = eng::Vec3::distance(pts[i - 1], pts[i]);
            total += d;
            shortest = std::min(shortest, d);
            longest = std::max(longest, d);
        }
        for (const eng::Vec3& p : pts) EXPECT_TRUE(insideAny(t.surface, p.xy(), {}, 1e-3f));
        // The stored length is compared with the sum of the straight legs between samples, not
        // with the exact arc length, so changing segmentsForCurve can change the length expected
        // here.
        EXPECT_NEAR(total, t.length, 0.01f);
        // The car takes at most one sample a physics step: at top speed (20 per s, 0.02 s) a
        // leg shorter than 0.4 would hold it back; long legs make it cut corners.
        EXPECT_GE(shortest, 0.4f);
        EXPECT_LE(longest, 0.9f);
        // Keeps the spacing even within a piece. It is often the tighter limit: with a shortest
        // leg of 0.4 the longest must stay under 0.52, although 0.9 is allowed above.
        EXPECT_LT(longest / shortest, 1.3f);
    }
}

TEST(RoadCatalog, PictureCoversTheRoad) {
    for (const RoadTemplate& t : roads().all()) {
        SCOPED_TRACE(t.name);
        // rfind with position 0 can match at the very start alone, which makes this a prefix test.
        EXPECT_EQ(t.sprite.name.rfind("roads/", 0), 0u);
        // The picture turns with the piece's object.
        eng::Vec2 lo{1e9f, 1e9f}, hi{-1e9f, -1e9f};
        for (eng::Vec2 corner :
             {eng::Vec2{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}}) {
            // Corners are offset from the picture's centre before rotating, so the rotation turns
            // about the piece's origin and carries an off-centre picture round with it.
            eng::Vec2 c = (t.sprite.center +
                           eng::Vec2{corner.x * t.sprite.size.x, corner.y * t.sprite.size.y})
                              .rotated(t.rotation);
            lo = {std::min(lo.x, c.x), std::min(lo.y, c.y)};
            hi = {std::max(hi.x, c.x), std::max(hi.y, c.y)};
        }
        lo += eng::Vec2{-1e-3f, -1e-3f};
        hi += eng::Vec2{1e-3f, 1e-3f};
        // Surface points are compared unrotated with the turned picture, so the surface data must
        // already be given as the piece lies in the world.
        for (const auto& poly : t.surface)
            for (eng::Vec2 p : poly) {
                EXPECT_GE(p.x, lo.x);
                EXPECT_GE(p.y, lo.y);
                EXPECT_LE(p.x, hi.x);
                EXPECT_LE(p.y, hi.y);
            }
        std::string svg = levelcontent::readAsset("sprites/" + t.sprite.name + ".svg");
        ASSERT_FALSE(svg.empty()) << t.sprite.name;
        // 100 picture units a world unit.
        char size[64];
        // Uses the size before rotation, because the file holds the unturned picture: a side of
        // 8.32 must read 832.
        std::snprintf(size, sizeof size, "width=\"%.0f\" height=\"%.0f\"", t.sprite.size.x * 100,
                      t.sprite.size.y * 100);
        EXPECT_NE(svg.find(size), std::string::npos) << size;
    }
}

TEST(RoadCatalog, LabelsAndChildrenStandWhereTheyShould) {
    for (const RoadTemplate& t : roads().all()) {
        SCOPED_TRACE(t.name);
        std::vector<eng::Vec3> path = roadtest::sample(t.nodes, t.segmentsForCurve);
        const RoadLabelPoints& l = t.labels;
        std::vector<eng::Vec3> posts = {l.left, l.right, l.leftCrossing, l.rightCrossing};
        posts.insert(posts.end(), l.fixedPoints.begin(), l.fixedPoints.end());
        for (const eng::Vec3& p : posts) {
            EXPECT_FALSE(insideAny(t.surface, p.xy(), {}, 0.3f)) << p.x << "," << p.y;
            EXPECT_GE(roadtest::distanceToPolyline(path, p.xy()), 1.7f) << p.x << "," << p.y;
        }
        // The flag and the list are stored separately and must agree, or a piece could claim fixed
        // labels and have no points for them.
        EXPECT_EQ(l.fixed, !l.fixedPoints.empty());
        // Turns name their places at fixed points; plain runs beside the road.
        Family f = familyOf(t);
        EXPECT_EQ(l.fixed, f == Family::Turn || f == Family::Hairpin);
        if (t.pedestrian) {
            EXPECT_LT(roadtest::distanceToPolyline(path, t.pedestrian->position.xy()), 1e-3f);
            // Walkers start and end off the asphalt, about three units apart.
            EXPECT_FALSE(insideAny(t.surface, t.pedestrian->from.xy(), {}, -0.05f));
            EXPECT_FALSE(insideAny(t.surface, t.pedestrian->to.xy(), {}, -0.05f));
            EXPECT_NEAR(eng::Vec3::distance(t.pedestrian->from, t.pedestrian->to), 3.0f, 0.15f);
        }
        if (t.streetlight) {
            EXPECT_LT(roadtest::distanceToPolyline(path, t.streetlight->position.xy()), 1e-3f);
            EXPECT_FALSE(insideAny(t.surface, t.streetlight->pole.xy(), {}, 0.0f));
            // On the driver's right.
            eng::Vec2 ahead = roadheading::direction(t.enter);
            eng::Vec2 toPole = (t.streetlight->pole - t.streetlight->position).xy();
            // A negative cross product means clockwise from the heading: driving up (0, 1) with a
            // pole at (1.5, 0) gives 0 * 0 - 1 * 1.5 = -1.5, on the right.
            EXPECT_LT(eng::Vec2::cross(ahead, toPole), 0.0f);
        }
        if (t.rail) {
            // The track crosses the road at right angles through its middle.
            eng::Vec2 along = eng::Vec2{1, 0}.rotated(t.rail->rotation);
            EXPECT_NEAR(eng::Vec2::dot(along, roadheading::direction(t.enter)), 0.0f, 1e-4f);
            EXPECT_LT(roadtest::distanceToPolyline(path, t.rail->position.xy()), 1e-3f);
            EXPECT_GE(t.rail->reach, 6.0f);  // trains enter 6 from their spawner
        }
    }
}

TEST(RoadCatalog, FirstPieceJoinsTheInitialRoad) {
    // Made from its template and moved up by the builder's first gap, any piece starts where
    // the first initial road (code 0 at the origin) ends.
    eng::Vec3 top = roads().at(0).nextPlaceGap;
    for (const RoadTemplate& t : roads().all()) {
        SCOPED_TRACE(t.name);
        // Subtracting placeGap steps back from the raised origin to the entry joint. A template's
        // position therefore depends on its placeGap, and changing one means changing the other.
        eng::Vec3 entry = t.position + eng::Vec3{0, 6.5f, 0} - t.placeGap;
        expectNear(entry.xy(), top.xy(), 1e-4f, "first joint");
    }
    // Runs turn with their heading, so a finish line laid along a piece turns with it.
    EXPECT_EQ(roads().at(2).rotation, -90.0f);
    EXPECT_EQ(roads().at(3).rotation, 90.0f);
}

TEST(RoadCatalog, RejectsMalformedData) {
    // The cases pick roads by array position but expect messages that name codes, as when erasing
    // position 7 must report road 7. The content file therefore has to list its roads in code
    // order.
    nlohmann::json full = nlohmann::json::parse(levelcontent::readAsset("content/roads.json"));
    struct Case {
        const char* what;
        std::function<void(nlohmann::json&)> change;
        // A fragment that must occur in the error, so the rest of the message may be reworded
        // freely.
        const char* says;
    } cases[] = {
        {"missing code", [](auto& j) { j["roads"].erase(j["roads"].begin() + 7); },
         "road 7: missing"},
        {"code twice", [](auto& j) { j["roads"][8]["code"] = 7; }, "given twice"},
        {"code too big", [](auto& j) { j["roads"][3]["code"] = 49; }, "outside 0..48"},
        {"heading", [](auto& j) { j["roads"][4]["enter"] = "N"; }, "road 4, member \"enter\""},
        {"one node", [](auto& j) { j["roads"][5]["path"]["nodes"].erase(1); }, "path nodes; 2 to"},
        {"bad vector", [](auto& j) { j["roads"][6]["placeGap"] = {1}; }, "\"placeGap\""},
        {"no surface", [](auto& j) { j["roads"][9].erase("surface"); },
         "member \"surface\": missing"},
        {"label types", [](auto& j) { j["roads"][4]["labels"]["fixedPointTypes"].push_back(1); },
         "differ in length"},
        {"no list",
         [](auto& j) {
             j = {{"road", 1}};
         },
         "no \"roads\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh copy per case, so that one case's damage cannot cause the error another case
        // expects.
        nlohmann::json doc = full;
        c.change(doc);
        RoadCatalog catalog;
        std::string error;
        EXPECT_FALSE(catalog.parse(doc.dump(), &error));
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
        // A road that fails late must not leave the ones read before it in the catalog.
        EXPECT_TRUE(catalog.empty());
    }
    RoadCatalog catalog;
    std::string error;
    // Truncated text needs its own check, because dump() on a json value writes well-formed JSON
    // and the table above cannot produce it.
    EXPECT_FALSE(catalog.parse("{\"roads\": [", &error));
    EXPECT_NE(error.find("not JSON"), std::string::npos);
}

}  // namespace
