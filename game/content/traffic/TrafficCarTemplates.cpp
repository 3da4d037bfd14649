// The traffic vehicles as templates: cars, buses and trucks in the order the level lets them in,
// and the train.
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/audio/SoundBank.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/content/traffic/HintUpright.h"
#include "game/content/traffic/TrafficTemplates.h"
#include "game/traffic/EnemyCarControl.h"
#include "game/traffic/EnemyCarFollowScript.h"

namespace trafficcontent {

namespace {

using eng::GameObject;
using eng::Sprite;
using eng::SpriteRenderer;
using eng::Vec2;

constexpr int kShadowOrder = 5;
constexpr int kBodyOrder = 6;
constexpr int kLightOrder = 11;
constexpr int kHintOrder = 20;

// Models in the order the rotation takes them: plain cars first, bigger vehicles later; the last
// entry is the truck that spawners with spawnTruck add.
constexpr const char* kModels[] = {
    "car01", "car02",   "car03", "car04",   "car05",   "car06", "car07", "car08",
    "car09", "car10",   "car11", "truck01", "car12",   "car13", "bus01", "car14",
    "car15", "truck02", "car16", "car17",   "bus02",   "car18", "car19", "truck03",
    "car20", "car21",   "bus03", "car22",   "truck04",
};

SpriteRenderer* addPicture(GameObject& o, const Sprite& s, int order, Vec2 size = {}) {
    auto* r = o.addComponent<SpriteRenderer>(s);
    r->sortingOrder = order;
    r->size = size;
    return r;
}

void addShadow(eng::World& world, GameObject& body, Vec2 size) {
    // Child 0 of every vehicle: a flyover draws it just under the body.
    GameObject* shadow = world.create("Shadow", &body);
    shadow->transform().setLocalPosition(Vec2{0.08f, -0.1f});
    addPicture(*shadow, Sprite::load("cars/shadow"), kShadowOrder, size + Vec2{0.12f, 0.12f});
}

void addLights(eng::World& world, GameObject& car, const std::string& model, Vec2 size) {
    GameObject* light = world.create("CarLight", &car);
    GameObject* head = world.create("Head", light);
    head->transform().setLocalPosition(Vec2{0, size.y * 0.5f});
    addPicture(*head, Sprite::load("traffic/" + model + "_head"), kLightOrder)->pivot = {0.5f, 0};
    GameObject* tail = world.create("Tail", light);
    tail->transform().setLocalPosition(Vec2{0, -size.y * 0.5f});
    addPicture(*tail, Sprite::load("traffic/" + model + "_tail"), kLightOrder);
    light->setActive(false);
}

void addHint(eng::World& world, GameObject& car) {
    // "Take care": a warning over the car and an arrow along its way, upright whatever way the
    // car drives; the spawner flips the arrow for traffic from the right.
    GameObject* hint = world.create("TakeCare", &car);
    GameObject* mark = world.create("Mark", hint);
    addPicture(*mark, Sprite::load("ui/hints/takecare"), kHintOrder, {0.9f, 0.9f});
    mark->addComponent<HintUpright>()->worldOffset = {0, 1.3f};
    GameObject* arrow = world.create("Arrow", hint);
    addPicture(*arrow, Sprite::load("ui/hints/takecare_arrow"), kHintOrder, {0.45f, 0.75f});
    auto* up = arrow->addComponent<HintUpright>();
    up->alongAxis = true;  // points right (or up); flipped, the other way
    up->worldOffset = {0, 2.2f};
    hint->setActive(false);
}

GameObject* makeVehicle(eng::World& world, const std::string& model, int layer) {
    const Sprite body = Sprite::load("traffic/" + model);
    const Vec2 size = body.size();
    GameObject* car = world.create("EnemyCar " + model);
    car->makeTemplate();
    car->setTag("EnemyCar");
    car->layer = layer;
    addPicture(*car, body, kBodyOrder);
    addShadow(world, *car, size);
    car->addComponent<eng::Rigidbody2D>(eng::Rigidbody2D::BodyType::Kinematic);
    car->addComponent<eng::BoxCollider2D>(Vec2{size.x * 0.92f, size.y * 0.95f});
    car->addComponent<EnemyCarControl>();
    car->addComponent<EnemyCarFollowScript>()->setEnabled(false);
    addLights(world, *car, model, size);
    addHint(world, *car);
    // Copies wait inactive until their spawner has placed them.
    car->setActive(false);
    return car;
}

}  // namespace

std::vector<GameObject*> makeTrafficCarTemplates(eng::World& world) {
    // Traffic never collides with traffic.
    world.system<eng::Physics2D>().ignoreLayerCollision("EnemyCar", "EnemyCar");
    const int layer = world.layerFromName("EnemyCar");
    std::vector<GameObject*> cars;
    for (const char* m : kModels) cars.push_back(makeVehicle(world, m, layer));
    return cars;
}

GameObject* makeTrainTemplate(eng::World& world) {
    world.system<eng::Physics2D>().ignoreLayerCollision("EnemyCar", "EnemyCar");
    const Sprite look1 = Sprite::load("traffic/train_look1");
    const Sprite look2 = Sprite::load("traffic/train_look2");
    const Vec2 size = look1.size();
    GameObject* train = world.create("Train");
    train->makeTemplate();
    train->setTag("EnemyCar");
    train->layer = world.layerFromName("EnemyCar");
    // The object stands at the locomotive's nose; the wagons trail behind it.
    addPicture(*train, look1, kBodyOrder)->pivot = {0.5f, 1.0f};
    GameObject* shadow = world.create("Shadow", train);
    shadow->transform().setLocalPosition(Vec2{0.08f, -size.y * 0.5f - 0.1f});
    addPicture(*shadow, Sprite::load("cars/shadow"), kShadowOrder, size + Vec2{0.12f, 0.12f});
    train->addComponent<eng::Rigidbody2D>(eng::Rigidbody2D::BodyType::Kinematic);
    train->addComponent<eng::BoxCollider2D>(Vec2{size.x * 0.9f, size.y * 0.98f},
                                            Vec2{0, -size.y * 0.5f}, true);
    auto* rumble = train->addComponent<eng::AudioSource>();
    rumble->clip = eng::SoundBank::standard().get("TrainRumble");
    rumble->loop = true;
    rumble->volume = 0;
    rumble->playOnEnable = true;
    auto* control = train->addComponent<EnemyCarControl>();
    control->isTrain = true;
    control->TrainSprite = {look1, look2};
    control->ASTrain = rumble;
    control->TrainHorn = eng::SoundBank::standard().get("TrainHorn");
    train->setActive(false);
    return train;
}

}  // namespace trafficcontent
