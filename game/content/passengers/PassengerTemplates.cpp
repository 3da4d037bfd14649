#include "game/content/passengers/PassengerTemplates.h"

#include <array>
#include <cmath>
#include <string>

#include "engine/core/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "game/level/RoadTemplate.h"
#include "game/passengers/BubbleText.h"
#include "game/passengers/ManController.h"
#include "game/passengers/Pedestrian.h"
#include "game/passengers/SpriteAnimator.h"

namespace passengercontent {

namespace {

using eng::GameObject;
using eng::Sprite;
using eng::SpriteRenderer;
using eng::Vec2;
using eng::Vec3;

// Who rides with each vehicle kind, in kind order.
constexpr std::array<const char*, kPassengerKinds> kRiders = {
    "taxi_rider", "police_case", "cargo_client", "patient", "resident"};
constexpr int kPedestrianLooks = 8;

// A person's body: the standing picture, the four walk frames and a small box for contacts.
constexpr Vec2 kPersonBox{0.4f, 0.4f};
// People are drawn a size up from their pictures (0.6 across), so that a passenger walking to
// the car reads clearly on a phone.
constexpr float kPersonSize = 0.95f;
// How far one step takes a person of that size; the walk's four frames are two steps.
constexpr float kStride = 0.3f;
constexpr float kFramesPerStep = 2;
// The tail's tip in its picture (people/talk_tail, 46 x 36).
constexpr Vec2 kTailTip{18.0f / 46.0f, 1.0f - 32.0f / 36.0f};
// Walkers keep to the zebra, one on each half of it.
constexpr float kLaneOffset = 0.18f;
// The street lamp stands on the kerb at the walkers' start; its head leans over the road.
constexpr Vec3 kLampAt{-1.05f, 0.95f, 0};
constexpr Vec3 kLampHead{0.34f, 0.38f, 0};

std::string person(const std::string& who, const char* frame) {
    return "people/" + who + "_" + frame;
}

// The walk animation's frame rate for a person walking at `speed`: the frames turn over as fast
// as the steps would carry them.
float stepFrames(float speed) {
    return speed / kStride * kFramesPerStep;
}

// Sprite, walk animation and trigger box of a person on `o`, who walks at `speed`.
SpriteAnimator* addBody(GameObject& o, const std::string& who, float alpha, float speed) {
    auto* sr = o.addComponent<SpriteRenderer>(Sprite::load(person(who, "stand")));
    sr->sortingOrder = kPersonOrder;
    sr->setAlpha(alpha);
    sr->size = {kPersonSize, kPersonSize};
    auto* anim = o.addComponent<SpriteAnimator>();
    anim->FPS = stepFrames(speed);
    for (int f = 0; f < 4; ++f)
        anim->sprites[static_cast<size_t>(f)] =
            Sprite::load(person(who, ("walk" + std::to_string(f)).c_str()));
    anim->sp = sr;
    o.addComponent<eng::BoxCollider2D>(kPersonBox, Vec2{}, true);
    return anim;
}

}  // namespace

std::string portraitFor(int kind) {
    if (kind < 0 || kind >= kPassengerKinds) kind = 0;
    return std::string("people/portrait_") + kRiders[static_cast<size_t>(kind)];
}

GameObject* makeTalkBubbleTemplate(eng::World& world) {
    // The tail on the balloon itself, its tip at the origin; the text, then the body's three
    // pictures, which BubbleText sizes to the text and slides along the tail.
    GameObject* bubble = world.create("InspireText");
    auto* tail = bubble->addComponent<SpriteRenderer>(Sprite::load("people/talk_tail"));
    tail->pivot = kTailTip;
    tail->sortingOrder = kBubbleOrder;
    bubble->transform().setLocalScale(0);  // pops up from nothing
    GameObject* text = world.create("Text", bubble);
    auto* tr = text->addComponent<eng::TextRenderer>();
    tr->size = BubbleText::kTextSize;
    tr->bold = true;
    tr->color = eng::Color::rgb(0x2d3436);
    tr->sortingOrder = kBubbleTextOrder;
    for (const char* piece : {"BodyBottom", "BodyMiddle", "BodyTop"}) {
        GameObject* o = world.create(piece, bubble);
        const std::string picture = std::string("people/talk_") + (piece[4] == 'B'   ? "bottom"
                                                                   : piece[4] == 'M' ? "middle"
                                                                                     : "top");
        o->addComponent<SpriteRenderer>(Sprite::load(picture))->sortingOrder = kBubbleBodyOrder;
    }
    BubbleText::Arrange(*bubble, {0, 0}, BubbleText::kBodyLeft);
    bubble->makeTemplate();
    return bubble;
}

GameObject* makePassengerTemplate(eng::World& world, int kind, GameObject* bubble) {
    if (kind < 0 || kind >= kPassengerKinds) kind = 0;
    const std::string who = kRiders[static_cast<size_t>(kind)];
    GameObject* man = world.create("Passenger " + who);
    man->setTag("Man");
    SpriteAnimator* anim = addBody(*man, who, 1, 0);
    // A kinematic body so the walking passenger meets the drop markers, which stand still.
    man->addComponent<eng::Rigidbody2D>(eng::Rigidbody2D::BodyType::Kinematic);
    auto* mc = man->addComponent<ManController>();
    anim->FPS = stepFrames(mc->speed);
    mc->InspireText = bubble;
    mc->popUpManSprite = portraitFor(kind);
    man->makeTemplate();
    return man;
}

std::vector<GameObject*> makePassengerTemplates(eng::World& world) {
    GameObject* bubble = makeTalkBubbleTemplate(world);
    std::vector<GameObject*> out;
    for (int k = 0; k < kPassengerKinds; ++k)
        out.push_back(makePassengerTemplate(world, k, bubble));
    return out;
}

void addPedestrians(eng::World& world, GameObject& group, const RoadPedestrianSpot& spot) {
    // Road pieces are laid in a fixed order, so cycling the looks keeps neighbours different
    // without a random draw at build time.
    static int nextLook = 0;
    // In the group's frame the walkers cross along +x: the spot's ends, turned into it.
    const Vec2 from = (spot.from - spot.position).xy().rotated(-spot.rotation);
    const Vec2 to = (spot.to - spot.position).xy().rotated(-spot.rotation);
    const Vec2 across = to - from;
    const float facing = eng::kRad2Deg * std::atan2(-across.x, across.y);

    auto* ped = group.addComponent<Pedestrian>();
    for (int i = 0; i < 2; ++i) {
        // The second walker crosses the other way on the other half of the zebra.
        const Vec2 lane =
            Vec2{-across.y, across.x}.normalized() * (i == 0 ? -kLaneOffset : kLaneOffset);
        const Vec2 start = (i == 0 ? from : to) + lane;
        const Vec2 end = (i == 0 ? to : from) + lane;
        const std::string who = "pedestrian" + std::to_string(nextLook % kPedestrianLooks + 1);
        ++nextLook;
        GameObject* walker = world.create("Walker " + std::to_string(i), &group);
        walker->setTag("Pedestrian");
        walker->transform().setLocalPosition(Vec3{start, 0});
        walker->transform().setLocalRotation(i == 0 ? facing : facing + 180);
        addBody(*walker, who, 0, ped->speed);  // hidden until the first walk fades it in
        GameObject* target = world.create("Target " + std::to_string(i), &group);
        target->transform().setLocalPosition(Vec3{end, 0});
        ped->pedestrian.emplace_back(walker);
        ped->targetPos.emplace_back(target);
    }

    GameObject* lamp = world.create("Street Lamp", &group);
    lamp->transform().setLocalPosition(kLampAt);
    auto* post = lamp->addComponent<SpriteRenderer>(Sprite::load("traffic/street_lamp"));
    post->sortingOrder = kLampOrder;
    GameObject* glow = world.create("Lamp Light", lamp);
    glow->transform().setLocalPosition(kLampHead);
    auto* light = glow->addComponent<SpriteRenderer>(Sprite::load("traffic/street_lamp_glow"));
    light->sortingOrder = kLampOrder;
    glow->setActive(false);
    ped->roadLight = glow;
}

}  // namespace passengercontent
