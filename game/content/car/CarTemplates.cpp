/*
 * Builds the player's car as an object tree in code, along with the templates for its skid marks,
 * coins, cash label, crash debris and flash. makeCarTemplate ties it together: it creates the
 * root, adds components and children, calls the other builders and stores their results in fields
 * of the walker and the changer. Each root becomes a template right after its creation, before it
 * gets components or children, and the later steps rely on that order. The drawing-order constants
 * are shared between builders, so moving one layer shifts its place among the others.
 */
#include "game/content/car/CarTemplates.h"

#include <cstdio>
#include <string>

#include "engine/core/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "game/car/CarChanger.h"
#include "game/car/DestroyAfterTime.h"
#include "game/car/TargetWalker.h"
#include "game/level/ShadowControl.h"
#include "game/traffic/EnemyCarDetector.h"

namespace carcontent {

namespace {

using eng::Color;
using eng::GameObject;
using eng::Sprite;
using eng::SpriteRenderer;
using eng::Vec2;
using eng::Vec3;

// Drawing order on the road: skid marks and the glow lie on the asphalt (roads and lines use
// 0-5), the car's shadow and body just above; crash marks (7) and emojis (8) cover the car.
constexpr int kGroundOrder = 5;
// Shadows and bodies share this value, so the number alone does not put a body over its shadow.
// Wherever both are built, the shadow is created first; keep that order.
constexpr int kCarOrder = 6;
constexpr int kCashTextOrder = 20;
constexpr int kCrashFxOrder = 9;  // over the crash mark and the emoji, under the headlights
// How far the car's shadow falls from it, towards the bottom of the screen.
constexpr float kShadowReach = 0.12f;

// Garage car 0 is the level's own vehicle (taxi, police car...): it keeps the body the level
// gives it. Every other car's model is drawn over that body, so that a normal or VIP car chosen
// in the garage is the car driven; video cars wear their own body sprites instead.
constexpr int kLevelVehicleId = 0;

// Glow colours of the garage cars, used when one is driven as a video car.
constexpr uint32_t kGarageGlow[kGarageCars] = {
    0xff3b30, 0x39d5ff, 0xff3b30, 0xff3b30, 0xff9f0a, 0xff3b30, 0xff3b30, 0xff3b30, 0xff9f0a,
    0xff3b30, 0xff3b30, 0xff9f0a, 0xff3b30, 0x00e5ff, 0xff2bd6, 0x7cff3a, 0xffd54a, 0xffd54a};

// The number is padded to two digits: id 3 with part "off" gives "cars/garage/car03_off". The
// buffer leaves 29 characters for the part, and a longer one would be cut short. The return value
// is a string copy, so the local buffer is not handed out.
std::string garageSprite(int id, const char* part) {
    char name[48];
    std::snprintf(name, sizeof name, "cars/garage/car%02d_%s", id, part);
    return name;
}

// The position is relative to the parent, so the sprite moves and turns with it. Returns the
// renderer; callers that need the object itself go through gameObject().
SpriteRenderer* spriteChild(GameObject* parent, const char* name, std::string_view sprite,
                            Vec3 local, int order) {
    GameObject* o = parent->world().create(name, parent);
    o->transform().setLocalPosition(local);
    auto* sr = o->addComponent<SpriteRenderer>(Sprite::load(sprite));
    sr->sortingOrder = order;
    return sr;
}

eng::ParticleSystem* addExhaust(GameObject* car) {
    GameObject* smoke = car->world().create("CarSmoke", car);
    smoke->transform().setLocalPosition(Vec3{0.22f, -0.95f, 0});
    auto* ps = smoke->addComponent<eng::ParticleSystem>();
    ps->sprite = Sprite::load("cars/exhaust_puff");
    ps->looping = true;
    ps->duration = 1;
    // At 14 puffs a second, each living 0.8 s at most, about 11 are alive at once, well under the
    // cap of 24. Raise the cap if the rate or lifetime grows.
    ps->rateOverTime = 14;
    ps->startLifetime = {0.5f, 0.8f};
    ps->startSpeed = {0.4f, 0.9f};
    ps->startSize = {0.18f, 0.28f};
    ps->sizeOverLifetimeStart = 0.8f;
    ps->sizeOverLifetimeEnd = 2.0f;
    ps->startColorA = Color::rgb(0xb9bcc2, 0.55f);
    ps->startColorB = Color::rgb(0x8d9199, 0.45f);
    ps->colorOverLifetime = eng::Gradient::between(Color::white(), Color::white().withAlpha(0));
    ps->direction = -90;  // out of the back of the car
    ps->spread = 30;
    ps->drag = 1.5f;
    ps->maxParticles = 24;
    ps->sortingOrder = kGroundOrder;
    return ps;
}

GameObject* addHeadlights(GameObject* car) {
    GameObject* lights = car->world().create("CarLight", car);
    for (float side : {-0.25f, 0.25f}) {
        SpriteRenderer* beam = spriteChild(lights, side < 0 ? "HeadlightLeft" : "HeadlightRight",
                                           "cars/headlight_beam", Vec3{side, 0.82f, 0}, 10);
        // The pivot sits at the middle of the beam's bottom edge, so the light stretches forward
        // from the lamp instead of being centred on it.
        beam->pivot = {0.5f, 0};
    }
    // Both beams hang under this one object, so a single switch turns the pair on or off. They
    // start dark.
    lights->setActive(false);
    return lights;
}

// Fills parallel lists: in the garage loop, each list gets exactly one entry per pass, so index id
// means the same car in all of them. Skipping a push for one car would shift all later ones.
void addLooks(CarChanger& changer, GameObject* car) {
    for (const char* look : kLooks) {
        changer.spritesCarLigheOff.push_back(Sprite::load(std::string("cars/") + look + "_off"));
        changer.spritesCarLigheOn.push_back(Sprite::load(std::string("cars/") + look + "_on"));
    }
    GameObject* models = car->world().create("Models", car);
    for (int id = 0; id < kGarageCars; ++id) {
        changer.VideoCarLightOffSprites.push_back(Sprite::load(garageSprite(id, "off")));
        changer.VideoCarLightOnSprites.push_back(Sprite::load(garageSprite(id, "on")));
        changer.VideoCarShadowSprites.push_back(Sprite::load(garageSprite(id, "shadow")));
        changer.VideoCarBottomLightColors.push_back(Color::rgb(kGarageGlow[id], 0.55f));
        // Cars 0 to 12 get -0.05, the height the glow child has in makeCarTemplate; from 13 on it
        // lies lower, at -0.15.
        changer.VideoCarBottomLightPosition.push_back(id >= 13 ? -0.15f : -0.05f);

        char name[16];
        std::snprintf(name, sizeof name, "Model%02d", id);
        GameObject* model = car->world().create(name, models);
        // The level's own vehicle still gets a model object, but an empty one: switching it on
        // draws nothing over the level's body, and the list keeps its numbering.
        if (id != kLevelVehicleId) {
            SpriteRenderer* shadow = spriteChild(model, "Shadow", garageSprite(id, "shadow"),
                                                 Vec3{0, -kShadowReach, 0}, kCarOrder);
            auto* sun = model->addComponent<ShadowControl>();
            sun->CarShadow = &shadow->gameObject();
            sun->shadowMagnitude = kShadowReach;
            spriteChild(model, "Body", garageSprite(id, "off"), Vec3{}, kCarOrder);
        }
        model->setActive(false);
        changer.VIPOObjectToActivate.emplace_back(model);
    }
    changer.NormalSkidMarkColor = skidMarkGradient();
}

}  // namespace

eng::GameObject* makeSkidMarkTemplate(eng::World& world) {
    GameObject* mark = world.create("SkidMark");
    // A template from the start, so that building it runs no hooks.
    mark->makeTemplate();
    auto* trail = mark->addComponent<eng::TrailRenderer>();
    trail->time = 6;
    trail->startWidth = 0.14f;
    trail->endWidth = 0.12f;
    trail->minVertexDistance = 0.12f;
    trail->colorGradient = skidMarkGradient();
    trail->autodestruct = true;
    // Points lie at least 0.12 apart, so 160 of them cover at least about 19 units of road. A
    // finer spacing needs more points for the same length.
    trail->maxPoints = 160;
    trail->sortingOrder = kGroundOrder;
    return mark;
}

eng::Gradient skidMarkGradient() {
    eng::Gradient g;
    // Colour and alpha have separate keys. Alpha drops only from 0.7 to 0.5 over the first 70
    // percent, then goes to nothing in the last 30.
    g.setKeys({{0, Color::rgb(0x202124)}, {1, Color::rgb(0x3a3b3f)}},
              {{0, 0.7f}, {0.7f, 0.5f}, {1, 0}});
    return g;
}

eng::GameObject* makeMoneyParticleTemplate(eng::World& world) {
    GameObject* fx = world.create("MoneyParticle");
    fx->makeTemplate();
    auto* ps = fx->addComponent<eng::ParticleSystem>();
    ps->sprite = Sprite::load("fx/coin");
    ps->duration = 0.6f;
    ps->addBurst(0, 14);
    ps->startLifetime = {0.6f, 1.0f};
    ps->startSpeed = {2.5f, 5.0f};
    ps->startSize = {0.25f, 0.4f};
    ps->startRotation = {0, 360};
    ps->angularVelocity = {-360, 360};
    // Even a coin thrown straight up at 5 turns round after at most 5 / 9 = 0.56 s, within the
    // shortest lifetime of 0.6 s, so the coins are seen to fall.
    ps->gravity = {0, -9};
    ps->drag = 0.5f;
    ps->direction = 90;
    ps->spread = 120;
    ps->colorOverLifetime.setKeys({{0, Color::white()}}, {{0, 1}, {0.75f, 1}, {1, 0}});
    ps->sizeOverLifetimeEnd = 0.7f;
    ps->maxParticles = 20;
    // One below the cash label, so the amount stays readable over the coins.
    ps->sortingOrder = kCashTextOrder - 1;
    // The coins all start at once and live 1 s at most, so this cuts none off. The walker's count
    // of two pop-up copies rests on this limit; a longer duration may need more copies.
    fx->addComponent<DestroyAfterTime>()->duration = 2;
    return fx;
}

// Bits of car flying from a crash: sparks and grey chips thrown all round, falling back and
// fading, with a puff of smoke.
eng::GameObject* makeCrashDebrisTemplate(eng::World& world) {
    GameObject* fx = world.create("CrashDebris");
    fx->makeTemplate();
    struct Layer {
        const char* sprite;
        int count;
        eng::Vec2 speed, size, life;
        Color tint;
    };
    // Speed, size and life are low and high limits, copied below as x and y. Sparks are fast and
    // brief, chips slower and longer-lived, smoke slow and large.
    const Layer layers[] = {
        {"fx/spark_white", 18, {4, 8}, {0.12f, 0.22f}, {0.25f, 0.5f}, Color::rgb(0xFFE9A8)},
        {"fx/spark_dot", 12, {2, 5}, {0.14f, 0.26f}, {0.5f, 0.9f}, Color::rgb(0x6B7480)},
        {"fx/smoke", 5, {0.5f, 1.2f}, {0.6f, 1.0f}, {0.6f, 1.0f}, Color{0.8f, 0.8f, 0.82f, 0.8f}},
    };
    for (const Layer& l : layers) {
        GameObject* o = world.create(l.sprite, fx);
        auto* ps = o->addComponent<eng::ParticleSystem>();
        ps->sprite = Sprite::load(l.sprite);
        ps->duration = 0.5f;
        ps->addBurst(0, l.count);
        ps->startLifetime = {l.life.x, l.life.y};
        ps->startSpeed = {l.speed.x, l.speed.y};
        ps->startSize = {l.size.x, l.size.y};
        ps->startRotation = {0, 360};
        ps->angularVelocity = {-540, 540};
        ps->drag = 2.5f;
        ps->direction = 90;
        ps->spread = 360;
        ps->colorOverLifetime.setKeys({{0, l.tint}}, {{0, 1}, {0.6f, 1}, {1, 0}});
        ps->sizeOverLifetimeEnd = 0.6f;
        // Derived from the burst so that the cap can never trim it: 18 sparks get room for 20.
        ps->maxParticles = l.count + 2;
        ps->sortingOrder = kCrashFxOrder;
    }
    // One timer on the root serves all three layers, whose longest particle life is 1 s.
    fx->addComponent<DestroyAfterTime>()->duration = 2;
    return fx;
}

// A white flash where the cars met, over everything on the road.
eng::GameObject* makeCrashFlashTemplate(eng::World& world) {
    // Unlike the debris, the flash carries no timer, so fading and removing a copy is left to the
    // code that makes it.
    GameObject* fx = world.create("CrashFlash");
    fx->makeTemplate();
    auto* sr = fx->addComponent<eng::SpriteRenderer>(Sprite::load("fx/spark_white"));
    sr->size = {3.2f, 3.2f};
    sr->color = Color{1, 1, 1, 0.9f};
    sr->sortingOrder = kCrashFxOrder;
    return fx;
}

eng::GameObject* makeCashTextTemplate(eng::World& world) {
    GameObject* label = world.create("CashText");
    label->makeTemplate();
    auto* text = label->addComponent<eng::TextRenderer>("+0");
    text->size = 0.6f;
    text->bold = true;
    text->color = Color::rgb(0xffd21f);
    text->sortingOrder = kCashTextOrder;
    // Scales the text down as well: size 0.6 at scale 0.4 shows as 0.24.
    label->transform().setLocalScale(0.4f);
    return label;
}

eng::GameObject* makeCarTemplate(eng::World& world) {
    GameObject* car = world.create("Car");
    car->makeTemplate();
    car->setTag("Car");
    car->addComponent<eng::Rigidbody2D>(eng::Rigidbody2D::BodyType::Kinematic);
    // The box reaches 0.38 to each side and 0.88 to front and back. The exhaust (-0.95),
    // headlights (0.82) and detector (0.9) are placed to match these edges, so a change of length
    // concerns them too.
    car->addComponent<eng::BoxCollider2D>(Vec2{0.76f, 1.76f});

    auto* walker = car->addComponent<TargetWalker>();
    walker->Character = true;
    walker->m_running = true;

    SpriteRenderer* glow =
        spriteChild(car, "CarLightShadow", "cars/glow", Vec3{0, -0.05f, 0}, kGroundOrder);
    glow->color = Color::rgb(0xff3b30, 0.55f);
    // The glow belongs to the brake lights, so it starts off, in step with the body's lights-off
    // sprite.
    glow->gameObject().setActive(false);
    SpriteRenderer* shadow =
        spriteChild(car, "CarShadow", "cars/shadow", Vec3{0, -kShadowReach, 0}, kCarOrder);
    // The sun stays where it is while the car turns: the shadow keeps falling the same way.
    auto* sun = car->addComponent<ShadowControl>();
    sun->CarShadow = &shadow->gameObject();
    sun->shadowMagnitude = kShadowReach;
    SpriteRenderer* body = spriteChild(car, "Body", "cars/taxi_off", Vec3{}, kCarOrder);

    // These fields point at the children built above. The lights-off sprite is the one the body
    // already shows, so switching the lights on and off again returns to the same picture.
    walker->SR = body;
    walker->LightOffSprite = Sprite::load("cars/taxi_off");
    walker->LightOnSprite = Sprite::load("cars/taxi_on");
    walker->CarLightShadow = &glow->gameObject();
    walker->CarShadow = shadow;
    walker->SkidMark = makeSkidMarkTemplate(world);
    walker->SkidMarkColor = skidMarkGradient();
    walker->MoneyParticle = makeMoneyParticleTemplate(world);
    walker->CashText = makeCashTextTemplate(world);
    walker->collisoinSprite = Sprite::load("fx/crash_mark");
    walker->CrashDebris = makeCrashDebrisTemplate(world);
    walker->CrashFlash = makeCrashFlashTemplate(world);
    for (const char* e : {"angry", "crying", "dizzy", "grimace", "nervous", "shocked"})
        walker->eMojiSprites.push_back(Sprite::load(std::string("fx/emoji_") + e));
    walker->CarSmoke = addExhaust(car);
    walker->carLight = addHeadlights(car);

    // The beeper looks out from the front bumper.
    GameObject* detector = world.create("EnemyCarDetector", car);
    detector->transform().setLocalPosition(Vec3{0, 0.9f, 0});
    detector->addComponent<EnemyCarDetector>()->Car = walker;

    auto* changer = car->addComponent<CarChanger>();
    changer->Car = walker;
    // Reads the exhaust through the walker, so addExhaust must have run and been stored before
    // this line.
    changer->CarSmoke = &walker->CarSmoke->gameObject();
    addLooks(*changer, car);

    return car;
}

}  // namespace carcontent
