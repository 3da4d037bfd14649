// Labels, pick-up and drop lines, the last destination and the start line, made from the real
// templates.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/TriggerContact.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "engine/store/Store.h"
#include "game/content/roads/RoadContent.h"
#include "game/data/Strings.h"
#include "game/level/DropLineControl.h"
#include "game/level/IndexControl.h"
#include "game/level/LastDestinationControl.h"
#include "game/level/LocationControl.h"
#include "game/level/LocationGenerator.h"
#include "game/level/PickUpLineControl.h"
#include "game/level/StartLineControl.h"
#include "game/ui/level/GameCanvasControl.h"

namespace {

// The store is declared before the world, so it exists while components are made and is destroyed
// only after them.
struct Scene {
    std::unique_ptr<eng::Store> store = eng::Store::inMemory();
    eng::World world;
    // Runs whole steps of 0.02 s until the sum reaches the given time, so 0.02 gives exactly one
    // frame. Rounding in the sum can add a step to longer times.
    void tick(float seconds) {
        for (float t = 0; t < seconds; t += 0.02f) world.tick(0.02f);
    }
};

eng::Vec2 worldOf(eng::GameObject* o) {
    return o->transform().position().xy();
}

TEST(Markers, LabelNamePlacementFollowsItsAlignment) {
    Scene s;
    eng::GameObject* tpl = roadcontent::makeLocationLabelTemplate(s.world);
    struct Case {
        int32_t alignment;
        eng::TextAnchor anchor;
        eng::Vec3 at;
    };
    // Centred labels must keep the template's own position, so it is read here as the expected
    // value for alignment 1.
    const eng::Vec3 untouched = tpl->findChild("Name")->transform().localPosition();
    // Alignment 2 anchors the text by its right end at x 0.3 and alignment 0 by its left end at x
    // -0.3, so the name runs back across the sign in both cases.
    const Case cases[] = {{2, eng::TextAnchor::MiddleRight, {0.3f, -0.7f, 0}},
                          {0, eng::TextAnchor::MiddleLeft, {-0.3f, -0.7f, 0}},
                          {1, eng::TextAnchor::MiddleCenter, untouched}};
    const eng::Sprite sign = eng::Sprite::load("places/locations/bank");
    for (const Case& c : cases) {
        auto* label = s.world.instantiate(*tpl)->getComponent<LocationControl>();
        // Each copy starts from the same place, so any move seen afterwards comes from
        // setSpriteAndName.
        label->textMesh->gameObject().transform().setLocalPosition(untouched);
        label->textAllignMent = c.alignment;
        label->setSpriteAndName(sign, "City Bank");
        EXPECT_EQ(label->LocationIndiator->sprite, sign);
        EXPECT_EQ(label->textMesh->text(), "City Bank");
        EXPECT_EQ(label->textMesh->anchor, c.anchor) << c.alignment;
        EXPECT_EQ(label->textMesh->gameObject().transform().localPosition(), c.at) << c.alignment;
    }
}

TEST(Markers, LocationGeneratorNamesEveryLabelFromItsShuffledList) {
    Scene s;
    eng::Random::seed(3);
    eng::GameObject* labelTpl = roadcontent::makeLocationLabelTemplate(s.world);
    auto* generator = s.world.instantiate(*roadcontent::makeLocationGeneratorTemplate(s.world))
                          ->getComponent<LocationGenerator>();
    // Fewer names than labels: names repeat, each with its own picture.
    generator->Paris_Locations = {"Old Library", "Fish Market"};
    // This list runs parallel to the names: "Old Library" uses locationSprite[7] and "Fish Market"
    // locationSprite[9]. Entries must be added to both lists together.
    generator->Location_Index = {7, 9};
    // The labels are made as children of the generator before the first tick, because it names the
    // children it finds there.
    for (int i = 0; i < 6; ++i) s.world.instantiate(*labelTpl, &generator->gameObject());
    s.tick(0.02f);
    std::set<std::string> seen;
    for (eng::GameObject* child : generator->gameObject().children()) {
        auto* label = child->getComponent<LocationControl>();
        const std::string& name = label->textMesh->text();
        seen.insert(name);
        // Works back from the name to its picture, so a name shuffled apart from its index would
        // fail below.
        const size_t picture = name == "Old Library" ? 7 : 9;
        ASSERT_TRUE(name == "Old Library" || name == "Fish Market") << name;
        EXPECT_EQ(label->LocationIndiator->sprite, generator->locationSprite[picture]);
    }
    EXPECT_GE(seen.size(), 1u);
}

TEST(Markers, PickUpAndDropLinesCarryWhatTheCarAndPassengersMeet) {
    Scene s;
    const eng::Sprite building = eng::Sprite::load("places/buildings/paris/building2");
    for (eng::GameObject* tpl : roadcontent::makePickUpLineTemplates(s.world)) {
        SCOPED_TRACE(tpl->name);
        auto* line = s.world.instantiate(*tpl)->getComponent<PickUpLineControl>();
        // The number is set before setIndex, which passes it on to the line's IC together with
        // putting the building on the platform.
        line->IndexNumber = 2;
        line->setIndex(building);
        EXPECT_EQ(line->IC->IndexNumber, 2);
        eng::GameObject* platform = line->gameObject().findChild("Platform (1)");
        ASSERT_NE(platform, nullptr);
        EXPECT_EQ(platform->getComponent<eng::SpriteRenderer>()->sprite, building);
        EXPECT_EQ(platform->transform().localScale(), (eng::Vec2{0.7f, 0.7f}));
        std::set<std::string> tags;
        // Only direct children with a trigger box count, and the set folds repeated tags into one.
        // A new trigger child with another tag changes what the car or passengers can meet and
        // fails here.
        for (eng::GameObject* c : line->gameObject().children())
            if (auto* box = c->getComponent<eng::BoxCollider2D>(); box && box->isTrigger)
                tags.insert(c->tag());
        // The stop hint bursts by itself; the car takes no notice of it.
        EXPECT_EQ(tags, (std::set<std::string>{"PickUp", "Stop", "Builind", "Untagged"}));
    }
    for (eng::GameObject* tpl : roadcontent::makeDropLineTemplates(s.world)) {
        SCOPED_TRACE(tpl->name);
        auto* line = s.world.instantiate(*tpl)->getComponent<DropLineControl>();
        // The platform sits 0.65 to one side of the line or the other, depending on the template.
        const float y = line->Platfrom->transform().localPosition().y;
        EXPECT_TRUE(y == 0.65f || y == -0.65f) << y;
        // As with the pick-up line, the number must be in place before setIndex hands it to the
        // marker.
        line->IndexNumber = 1;
        line->setIndex(building);
        EXPECT_EQ(line->IG->IndexNumber, 1);
        EXPECT_EQ(line->IG->gameObject().tag(), "ManDropPoint");
        EXPECT_EQ(line->Shade->getComponent<eng::SpriteRenderer>()->sprite, building);
        std::set<std::string> tags;
        for (eng::GameObject* c : line->gameObject().children())
            if (auto* box = c->getComponent<eng::BoxCollider2D>(); box && box->isTrigger)
                tags.insert(c->tag());
        EXPECT_EQ(tags, (std::set<std::string>{"Drop", "Stop", "ManDropDetector", "ManDropPoint",
                                               "Builind"}));
        // At the last stop the ordinary building, platform and joining path are hidden, but the
        // drop marker has to stay active.
        line->SpawnLastPosition();
        EXPECT_FALSE(line->Shade->activeSelf());
        EXPECT_FALSE(line->Platfrom->activeSelf());
        EXPECT_FALSE(line->joiningPath->activeSelf());
        EXPECT_TRUE(line->IG->gameObject().activeSelf());
    }
}

// The passenger walks out from the car's side to the marker and crosses the detector on the way;
// the marker's side is where the talk bubble leans from.
TEST(Markers, DropMarkersLieOffTheRoadOnTheirSide) {
    Scene s;
    const auto lines = roadcontent::makeDropLineTemplates(s.world);
    // One entry for each drop line template, in the order they are made. The loop indexes it by
    // template, so a sixth template needs a sixth entry.
    const bool screenRight[5] = {true, false, false, false, false};
    for (size_t i = 0; i < lines.size(); ++i) {
        auto* line = s.world.instantiate(*lines[i])->getComponent<DropLineControl>();
        const eng::Vec2 centre = worldOf(&line->gameObject());
        const eng::Vec2 marker = worldOf(&line->IG->gameObject());
        const eng::Vec2 detector = worldOf(line->gameObject().findChild("Drop Detector"));
        // Distances from the line's own centre, rather than along one axis, hold for templates
        // facing any way.
        const float markerOff = (marker - centre).length();
        const float detectorOff = (detector - centre).length();
        EXPECT_GT(markerOff, 1.64f) << i;  // past the pavement's edge
        // The detector must be nearer than the marker, or a passenger walking outwards would reach
        // the marker first.
        EXPECT_LT(detectorOff, markerOff) << i;
        EXPECT_EQ(line->IG->right, screenRight[i]) << i;
    }
}

TEST(Markers, LastDestinationIsPlacedOnceFromTheDropPoint) {
    Scene s;
    // Nothing here links the HUD to the destination by hand, yet the destination takes its city
    // index and monument name from it, so the HUD is made first.
    auto* hud = s.world.create("HUD")->addComponent<GameCanvasControl>();
    hud->lastLocation[3] = "The Colosseum";
    hud->cityInfoIndex = 3;
    auto* last = s.world.instantiate(*roadcontent::makeLastDestinationTemplate(s.world))
                     ->getComponent<LastDestinationControl>();
    // A fresh copy stays hidden until it is placed.
    EXPECT_FALSE(last->gameObject().activeSelf());
    EXPECT_EQ(last->gameObject().tag(), "LastDestination");
    // The gap is looked up by city and added to the drop point: (10, 20) plus (0, 1) puts the
    // destination at (10, 21).
    last->locationGap[3] = {0, 1, 0};
    last->PlaceLastPosition({10, 20, 0}, 1);
    EXPECT_TRUE(last->set);
    EXPECT_EQ(last->savedCityIndex, 3);
    EXPECT_EQ(last->transform().position(), (eng::Vec3{10, 21, 0}));
    EXPECT_EQ(last->Monument->getComponent<eng::SpriteRenderer>()->sprite, last->monumentSprite[3]);
    EXPECT_EQ(last->LocationName->locationText->text(), "The Colosseum");
    // Once set, a further call must change nothing, so the position is still (10, 21).
    last->PlaceLastPosition({-5, -5, 0}, 0);
    EXPECT_EQ(last->transform().position(), (eng::Vec3{10, 21, 0}));

    // An ordinary destination by the stored kind.
    s.store->setInt("NormalLocationCount", 2);
    auto* other = s.world.instantiate(*roadcontent::makeLastDestinationTemplate(s.world))
                      ->getComponent<LastDestinationControl>();
    // With 0 as first argument the ending comes from the ordinary list at the stored count, and
    // the city is ignored. With 1 it comes from PlacementType at the city index.
    EXPECT_EQ(other->returnPlacementType(0, 3), other->NormalPlacementType[2]);
    EXPECT_EQ(other->returnPlacementType(1, 3), other->PlacementType[3]);
    other->PlaceLastPosition({0, 0, 0}, 0);
    // Ordinary names are held as keys and looked up through Strings, whereas the monument's name
    // above is shown just as the HUD holds it.
    EXPECT_EQ(other->LocationName->locationText->text(),
              Strings::get(other->NormalMonumentName[2]));
    EXPECT_EQ(other->Monument->getComponent<eng::SpriteRenderer>()->sprite,
              other->NormalMonumentSprite[2]);
}

TEST(Markers, FireworksGoOffAroundTheMonumentEveryOneAndAHalfSeconds) {
    Scene s;
    auto* last = s.world.instantiate(*roadcontent::makeLastDestinationTemplate(s.world))
                     ->getComponent<LastDestinationControl>();
    // The copy starts inactive and PlaceLastPosition is not called here, so activity, position and
    // city are set by hand.
    last->gameObject().setActive(true);
    last->transform().setPosition({4, 8, 0});
    last->savedCityIndex = 2;
    // For this city, x is how far to the side the bursts appear and y the greatest height above
    // the monument.
    last->ParticlePadding[2] = {1.0f, 2.0f, 0};
    // Finds the bursts alive now: untagged objects without a parent whose name starts with
    // "FireWork". Searching backwards from position 0 can match only at the start of the name.
    auto fireworks = [&] {
        std::vector<eng::GameObject*> all, out;
        s.world.findGameObjectsWithTag("Untagged", all);
        for (eng::GameObject* o : all)
            if (o->name.rfind("FireWork", 0) == 0 && !o->parent()) out.push_back(o);
        return out;
    };
    last->ActivateFireWorks();
    // Each burst is made at a time of its own and clears itself away once burnt out.
    std::vector<eng::Ref<eng::GameObject>> known;  // a burnt-out burst's memory may be reused
    std::vector<float> madeAt;
    float t = 0;
    // 200 frames of 0.02 s make 4 s, enough for the third burst at 3.2 s but not for a fourth at
    // 4.7 s.
    for (int frame = 0; frame < 200; ++frame) {
        s.world.tick(0.02f);
        t += 0.02f;
        for (eng::GameObject* o : fireworks()) {
            bool seen = false;
            for (auto& k : known) seen = seen || k.get() == o;
            // A burst lives for many frames, so only its first sighting is timed and measured.
            if (seen) continue;
            known.emplace_back(o);
            madeAt.push_back(t);
            const eng::Vec2 d = worldOf(o) - eng::Vec2{4, 8};
            // The sideways offset is 1.0 give or take 0.35, on either side of the monument, while
            // the height runs from 0 up to 2.
            EXPECT_GE(std::fabs(d.x), 1.0f - 0.35f - 1e-4f);
            EXPECT_LE(std::fabs(d.x), 1.0f + 0.35f + 1e-4f);
            EXPECT_GE(d.y, 0.0f);
            EXPECT_LE(d.y, 2.0f + 1e-4f);
        }
    }
    ASSERT_EQ(madeAt.size(), 3u);  // at 0.2, 1.7 and 3.2 s
    EXPECT_NEAR(madeAt[0], 0.2f, 0.03f);
    EXPECT_NEAR(madeAt[1] - madeAt[0], 1.5f, 0.03f);
    EXPECT_NEAR(madeAt[2] - madeAt[1], 1.5f, 0.03f);
    // Three were made, so fewer than three left at the end shows that at least one removed itself.
    EXPECT_LT(fireworks().size(), 3u);
}

TEST(Markers, StartLineFadesWhenTheCarCrossesIt) {
    Scene s;
    eng::GameObject* line = roadcontent::makeStartLine(s.world);
    auto* control = line->getComponent<StartLineControl>();
    auto* text = line->child(0)->getComponent<eng::TextRenderer>();
    ASSERT_NE(text, nullptr);
    auto* fade = control->FadeObject->getComponent<eng::SpriteRenderer>();
    // An unusual colour on the fading object makes it plain that the text copies it on the first
    // frame.
    fade->color = eng::Color::rgb(0xff8800);
    s.tick(0.02f);
    EXPECT_EQ(text->color, fade->color);

    eng::TriggerContact other;
    // Contact with anything not tagged "Car" must not start the fade, so the line is still opaque
    // 0.1 s later.
    other.tag = "Untagged";
    control->onTriggerEnter(other);
    s.tick(0.1f);
    EXPECT_EQ(line->getComponent<eng::SpriteRenderer>()->color.a, 1.0f);

    eng::TriggerContact car;
    car.tag = "Car";
    control->onTriggerEnter(car);
    // The extra 0.05 s lets the last step of the animation land, so the alphas can be compared
    // with exactly 0.
    s.tick(control->TimeToAnimate + 0.05f);
    EXPECT_EQ(line->getComponent<eng::SpriteRenderer>()->color.a, 0.0f);
    EXPECT_EQ(fade->color.a, 0.0f);
    EXPECT_EQ(text->color.a, 0.0f);
    // The text also changes size while it fades, ending at a scale of 0.25.
    EXPECT_NEAR(line->child(0)->transform().localScale().x, 0.25f, 1e-4f);
}

}  // namespace
