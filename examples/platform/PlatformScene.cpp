/*
 * Builds a demo world in one pass: buildPlatformScene() makes the camera, the sprites, the trail,
 * the particle effects and the world texts, and screen() adds the canvas last. The helpers create
 * objects, place them and set up their components; sprite() and text() also return the object so
 * that the caller can adjust it further. Overlap in the world is settled by sortingOrder, from -10
 * for the road to 22 for the fireworks. Once built, the scene is kept moving by its components and
 * looping tweens, and the button's callback counts taps.
 */
#include "examples/platform/PlatformScene.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/tween/Tween.h"
#include "engine/ui/UiBuild.h"
#include "examples/platform/Orbiter.h"
#include "examples/platform/Spinner.h"

namespace demo {
namespace {

using eng::Color;
using eng::GameObject;
using eng::Sprite;
using eng::Vec2;

GameObject* sprite(eng::World& w, const char* name, const char* picture, Vec2 at, int order,
                   Color tint = Color::white()) {
    GameObject* o = w.create(name);
    o->transform().setPosition(at);
    auto* sr = o->addComponent<eng::SpriteRenderer>(Sprite::load(picture));
    sr->sortingOrder = order;
    sr->color = tint;
    return o;
}

// The default order of 20 lies above the sprites, which use -10 to 8, and below the particles at
// 21 and 22.
GameObject* text(eng::World& w, const char* s, Vec2 at, float size, eng::TextAnchor anchor, Color c,
                 int order = 20) {
    GameObject* o = w.create("Text");
    o->transform().setPosition(at);
    auto* t = o->addComponent<eng::TextRenderer>(s);
    t->size = size;
    t->anchor = anchor;
    t->color = c;
    t->sortingOrder = order;
    return o;
}

// Each 1.5 s cycle opens with a burst of 60. A particle lives 1.3 s at most, so one burst is gone
// before the next, and the limit of 120 leaves room for two.
void fireworks(eng::World& w, Vec2 at, Color a, Color b) {
    GameObject* o = w.create("Fireworks");
    o->transform().setPosition(at);
    auto* ps = o->addComponent<eng::ParticleSystem>();
    ps->duration = 1.5f;
    ps->looping = true;
    ps->addBurst(0, 60);
    ps->startLifetime = {0.8f, 1.3f};
    ps->startSpeed = {1.5f, 3.5f};
    ps->startSize = {0.12f, 0.22f};
    ps->startColorA = a;
    ps->startColorB = b;
    ps->gravity = {0, -2.5f};
    ps->drag = 0.8f;
    // The colour keys stay white and only alpha changes: full until 0.6 of the lifetime, then
    // falling to 0 at its end, so particles fade instead of popping out.
    ps->colorOverLifetime.setKeys({{0, Color::white()}, {1, Color::white()}},
                                  {{0, 1}, {0.6f, 1}, {1, 0}});
    ps->sizeOverLifetimeEnd = 0.4f;
    ps->maxParticles = 120;
    ps->sortingOrder = 22;
}

void cashBurst(eng::World& w, Vec2 at) {
    GameObject* o = w.create("Cash");
    o->transform().setPosition(at);
    auto* ps = o->addComponent<eng::ParticleSystem>();
    ps->sprite = Sprite::load("demo/coin");
    ps->duration = 2.0f;
    ps->looping = true;
    ps->addBurst(0, 14);
    ps->startLifetime = {1.0f, 1.4f};
    ps->startSpeed = {2.5f, 4.0f};
    // Coins are thrown upwards and pulled back by gravity. Under gravity alone, one sent straight
    // up at speed 4 turns after 4 / 7, about 0.57 s, well inside the shortest lifetime of 1 s, so
    // the fall is seen too.
    ps->direction = 90;
    ps->spread = 70;
    ps->startSize = {0.35f, 0.45f};
    ps->angularVelocity = {-180, 180};
    ps->gravity = {0, -7};
    ps->colorOverLifetime.setKeys({{0, Color::white()}}, {{0, 1}, {0.7f, 1}, {1, 0}});
    ps->maxParticles = 40;
    ps->sortingOrder = 21;
}

void screen(eng::World& w) {
    namespace ui = eng::ui;
    GameObject* root = ui::makeCanvas(w, "Screen");
    // The anchor {0.5, 1} is the top middle, so y = -120 goes down from the top edge. The ring and
    // the button use {0.5, 0} and go up from the bottom.
    auto* top = ui::makeImage(root, "Top", "demo/panel", {0, -120}, {1000, 180}, {0.5f, 1});
    top->color = Color::rgb(0x1d2733, 0.85f);
    auto* title = ui::makeLabel(&top->gameObject(), "Title", "平台测试 · Platform test", 64,
                                {0, 20}, {960, 90});
    title->bold = true;
    auto* sub = ui::makeLabel(&top->gameObject(), "Subtitle", "sprites · trails · particles · 文字",
                              40, {0, -48}, {960, 60});
    sub->color = Color::rgb(0xb8c7d9);

    // Has the same place and size as Bar, so it shows as the part not yet filled; change both
    // together.
    auto* barBack = ui::makeImage(root, "BarBack", "", {0, -260}, {800, 36}, {0.5f, 1});
    barBack->color = Color::rgb(0x000000, 0.45f);
    auto* bar = ui::makeImage(root, "Bar", "", {0, -260}, {800, 36}, {0.5f, 1});
    bar->color = Color::rgb(0x4cd964);
    bar->type = ui::ImageType::Filled;
    bar->fillMethod = ui::FillMethod::Horizontal;
    bar->fillOrigin = ui::FillOrigin::Left;
    // Fills from 0 to 1 in 3 s and, with Yoyo, empties again over the next 3 s, so a full swing
    // takes 6 s.
    eng::tweenFloat(
        bar, [bar] { return bar->fillAmount(); }, [bar](float v) { bar->setFillAmount(v); }, 1.0f,
        3.0f)
        .from({0.0f})
        .loops(-1, eng::LoopType::Yoyo)
        .ease(eng::Ease::Linear);

    auto* ring = ui::makeImage(root, "Ring", "demo/ring", {-400, 260}, {200, 200}, {0.5f, 0});
    ring->color = Color::rgb(0xffcc00);
    ring->type = ui::ImageType::Filled;
    ring->fillMethod = ui::FillMethod::Radial360;
    ring->fillOrigin = ui::FillOrigin::Top;
    // Runs down from 1 to 0 in 4 s. Linear easing makes it a steady countdown: 0.75 is left after
    // one second, 0.5 after two.
    eng::tweenFloat(
        ring, [ring] { return ring->fillAmount(); }, [ring](float v) { ring->setFillAmount(v); },
        0.0f, 4.0f)
        .from({1.0f})
        .loops(-1)
        .ease(eng::Ease::Linear);
    ui::makeLabel(&ring->gameObject(), "RingText", "倒计时", 40, {0, 0}, {200, 80});

    auto* button = ui::makeButton(root, "Button", "demo/panel", {200, 260}, {480, 150}, {0.5f, 0});
    button->gameObject().getComponent<ui::Image>()->color = Color::rgb(0xff8a1f);
    auto* label = ui::makeLabel(&button->gameObject(), "Label", "TAP 点我", 60, {0, 0}, {460, 140});
    label->bold = true;
    // Static, so the count outlives the scene: after a rebuild the new label shows its first text
    // until a tap, then carries on from the old total.
    static int taps = 0;
    // Captures the label by raw pointer, so the label, a child of the button, must live as long as
    // the button can be clicked.
    button->onClick.add([label] {
        ++taps;
        label->text = "TAPS " + std::to_string(taps);
    });
}

}  // namespace

void buildPlatformScene(eng::World& w) {
    GameObject* cam = w.create("Main Camera");
    cam->setTag("MainCamera");
    cam->transform().setPosition(eng::Vec3{0, 0, -10});
    auto* c = cam->addComponent<eng::Camera>();
    c->backgroundColor = Color::rgb(0x29323c);

    // A road running up the middle, tiled.
    for (int i = -3; i <= 3; ++i) {
        // Seven tiles with centres 4 apart, from y = -12 to 12. Each is 4 high, so they meet edge
        // to edge and cover -14 to 14; change the step and the height together.
        GameObject* tile = sprite(w, "Road", "demo/road", {0, static_cast<float>(i) * 4}, -10);
        tile->getComponent<eng::SpriteRenderer>()->size = {3, 4};
    }
    const Color tints[] = {Color::rgb(0xf7c21b), Color::rgb(0xe8412c), Color::rgb(0x2f80ed),
                           Color::rgb(0x27ae60)};
    for (int i = 0; i < 4; ++i) {
        // i % 2 picks the column and the whole-number i / 2 the row: car 3 lands at x = -3.2 + 6.4
        // = 3.2 and y = 5.2 - 2.8 = 2.4.
        GameObject* car = sprite(w, "Car", "demo/car",
                                 {-3.2f + (i % 2) * 6.4f, 5.2f - (i / 2) * 2.8f}, 5, tints[i]);
        auto* spin = car->addComponent<Spinner>();
        spin->degreesPerSecond = 30.0f + 25.0f * static_cast<float>(i);
        // Only the last car pulses, starting its colour range at its own tint.
        if (i == 3) {
            spin->pulse = true;
            spin->from = tints[3];
            spin->to = Color::rgb(0x9b59b6);
        }
    }
    sprite(w, "Tree", "demo/tree", {-3.6f, -1.2f}, 6);
    GameObject* flipped = sprite(w, "Tree", "demo/tree", {3.6f, -1.2f}, 6);
    flipped->getComponent<eng::SpriteRenderer>()->flipX = true;
    flipped->transform().setLocalScale(0.7f);
    sprite(w, "Missing", "demo/not_there", {3.6f, -3.2f}, 6);

    // The moving car leaves a trail that shades from yellow to clear red.
    GameObject* runner = sprite(w, "Runner", "demo/car", {0, -3.5f}, 8, Color::rgb(0xffffff));
    runner->transform().setLocalScale(0.6f);
    // Orbiter takes its centre from the position set above. With its default radius the path spans
    // x from -2.5 to 2.5 and y from -4.5 to -2.5, as the vertical radius is halved.
    runner->addComponent<Orbiter>();
    GameObject* trailObj = w.create("Trail", runner);
    // The offset is in the runner's space, scaled by 0.6, so the trail starts 0.3 behind the car's
    // centre and turns with it.
    trailObj->transform().setLocalPosition(Vec2{0, -0.5f});
    auto* trail = trailObj->addComponent<eng::TrailRenderer>();
    trail->time = 1.2f;
    trail->startWidth = 0.35f;
    trail->endWidth = 0.05f;
    // Just under the runner at 8, but over the parked cars at 5 and the trees at 6.
    trail->sortingOrder = 7;
    trail->colorGradient.setKeys({{0, Color::rgb(0xffe14d)}, {1, Color::rgb(0xe8412c)}},
                                 {{0, 0.9f}, {1, 0}});

    fireworks(w, {-2.4f, 1.6f}, Color::rgb(0xff4d6d), Color::rgb(0xffe14d));
    fireworks(w, {2.4f, 2.4f}, Color::rgb(0x4dd2ff), Color::rgb(0xb388ff));
    cashBurst(w, {0, -6.2f});

    text(w, "Curbside 出租车", {0, 0.6f}, 0.8f, eng::TextAnchor::MiddleCenter, Color::white());
    text(w, "左 left", {-4.3f, -4.5f}, 0.45f, eng::TextAnchor::MiddleLeft, Color::rgb(0xffe14d));
    text(w, "right 右", {4.3f, -4.5f}, 0.45f, eng::TextAnchor::MiddleRight, Color::rgb(0x4dd2ff));
    GameObject* tilted = text(w, "你好，世界", {0, -0.5f}, 0.5f, eng::TextAnchor::MiddleCenter,
                              Color::rgb(0xff8a1f));
    tilted->transform().setRotation(8);

    screen(w);
}

}  // namespace demo
