#include "game/autopilot/Autopilot.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "engine/app/App.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/store/Store.h"
#include "engine/time/Scheduler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "game/car/TargetWalker.h"
#include "game/content/scene/GameManager.h"
#include "game/control/GameStateManager.h"
#include "game/data/AttemptReport.h"
#include "game/data/StoreKey.h"
#include "game/passengers/ManController.h"
#include "game/services/AndriodRatingManager.h"
#include "game/services/GDPRConsentManager.h"
#include "game/traffic/CarSpawner.h"
#include "game/traffic/CrossingControl.h"
#include "game/ui/level/GameCanvasControl.h"
#include "game/ui/level/GameOverPanelControl.h"
#include "game/ui/menus/VIPGiftPanelControl.h"

namespace {

// CURBSIDE_AUTOPILOT_LOG=1 says on stderr what it saw when the car was wrecked.
bool logging() {
    static const bool on = [] {
        const char* v = std::getenv("CURBSIDE_AUTOPILOT_LOG");
        return v && *v && *v != '0';
    }();
    return on;
}

// CURBSIDE_AUTOPILOT_TRACE=FILE appends every choice the planner makes (frame, hold, and what
// it expected, in hex so that two runs compare exactly) and every press and lift of the finger:
// a change meant to make the autopilot faster diffs two traces to show it decides the same.
std::FILE* traceFile() {
    static std::FILE* file = [] {
        const char* v = std::getenv("CURBSIDE_AUTOPILOT_TRACE");
        return v && *v ? std::fopen(v, "a") : nullptr;
    }();
    return file;
}

constexpr int kHoldFinger = 0;
constexpr int kTapFinger = 1;
// A player looks this far around the car.
constexpr float kSight = 30;

eng::Vec2 centreOf(eng::GameObject* o) {
    auto* rt = o->getComponent<eng::ui::RectTransform>();
    return rt ? rt->canvasToScreen(rt->localToCanvas({0, 0})) : eng::Vec2{};
}

bool shownAtFullSize(eng::GameObject* o) {
    return o && o->activeInHierarchy() && o->transform().localScale().x >= 0.99f;
}

}  // namespace

Autopilot::Autopilot(Config config) : config_(config) {
    startAttempts_ = AttemptReport::finishedAttempts;
}

bool Autopilot::touchPoint(eng::World& world, eng::Vec2& pixel) {
    // Somewhere low on the screen that only the touch area takes (no button lies over it).
    auto& layer = world.system<eng::ui::UiSystem>();
    layer.layout();
    const eng::Vec2 screen = eng::Input::screenSize();
    for (float fy : {0.8f, 0.7f, 0.6f, 0.5f, 0.9f}) {
        for (float fx : {0.5f, 0.3f, 0.7f}) {
            const eng::Vec2 p{screen.x * fx, screen.y * fy};
            eng::GameObject* hit = layer.raycast(p);
            if (hit && hit->name == "TouchArea") {
                pixel = p;
                return true;
            }
        }
    }
    return false;
}

eng::GameObject* Autopilot::serviceAnswer() {
    if (GDPRConsentManager::HasInstance()) {
        eng::GameObject* window = GDPRConsentManager::Instance()->consentWindow.get();
        if (window && window->activeInHierarchy() && window->childCount() > 0)
            for (eng::GameObject* c : window->child(0)->children())
                if (c->name == "GiveConsentButton") return c;
    }
    AndriodRatingManager* rating = AndriodRatingManager::Instance.get();
    if (rating && rating->gameObject().activeInHierarchy() && rating->Later)
        return &rating->Later->gameObject();
    VIPGiftPanelControl* gift = VIPGiftPanelControl::Instance.get();
    if (gift && gift->gameObject().activeInHierarchy() && gift->CollectButton &&
        gift->CollectButton->interactable())
        return &gift->CollectButton->gameObject();
    return nullptr;
}

void Autopilot::hold(eng::World& world, bool on) {
    if (on == holding_) return;
    if (on) {
        if (!havePixel_) havePixel_ = touchPoint(world, holdPixel_);
        if (!havePixel_) return;
        eng::Input::pointerDown(kHoldFinger, holdPixel_);
    } else {
        eng::Input::pointerUp(kHoldFinger, holdPixel_);
    }
    holding_ = on;
    if (std::FILE* f = traceFile())
        std::fprintf(f, "%llu %s\n", static_cast<unsigned long long>(world.clock().frameCount),
                     on ? "press" : "lift");
}

void Autopilot::tap(eng::GameObject* element) {
    if (!element || tapUpIn_ >= 0 || cooldown_ > 0) return;
    tapPixel_ = centreOf(element);
    eng::Input::pointerDown(kTapFinger, tapPixel_);
    tapUpIn_ = 2;
    cooldown_ = 20;
}

void Autopilot::handlePanel(GameOverPanelControl& panel) {
    ++resultFrames_;
    if (panel.ResultShown()) {
        // Let the buttons land before pressing one, as a player would.
        eng::GameObject* next = nullptr;
        if (panel.CollectedCashButton &&
            panel.CollectedCashButton->gameObject().activeInHierarchy())
            next = &panel.CollectedCashButton->gameObject();
        else if (panel.LevelCompleteButton && panel.LevelCompleteButton->activeInHierarchy())
            next = panel.LevelCompleteButton.get();
        if (shownAtFullSize(next)) tap(next);
        return;
    }
    // The second chance is never taken: no thanks, as soon as it can be pressed.
    if (panel.activateTimer && shownAtFullSize(panel.NoThanksButton.get()))
        tap(panel.NoThanksButton.get());
}

void Autopilot::drive(eng::World& world, TargetWalker& car) {
    if (road_.Empty() && !road_.Build(car)) {
        hold(world, true);
        return;
    }
    const RoadTrack::Cursor at = road_.FromCar(car);
    if (!at.valid) {
        hold(world, false);
        return;
    }
    const eng::Vec2 carPos = at.position;
    const float carS = road_.Distance(at);
    if (sceneFrames_ % planEvery_ == 0 || !view_.AnyHazard()) {
        const double now = world.clock().time;
        view_.Look(world, now, road_, carS, carPos, kSight);
        DrivePlanner::CarModel model;
        model.speed = car.m_speed;
        model.law = car.speedLaw();
        if (auto* box = car.gameObject().getComponent<eng::BoxCollider2D>()) {
            const eng::Vec2 scale = car.transform().lossyScale();
            model.half = {std::fabs(box->size.x * scale.x) * 0.5f,
                          std::fabs(box->size.y * scale.y) * 0.5f};
        }
        wantHold_ = planner_.Decide(road_, view_, at, model, now);
        if (std::FILE* f = traceFile())
            std::fprintf(f, "%llu plan %d %a %a\n",
                         static_cast<unsigned long long>(world.clock().frameCount), wantHold_,
                         static_cast<double>(planner_.ExpectedContact()),
                         static_cast<double>(planner_.ExpectedRisk()));
        if (logging()) {
            Trace& t = trace_[traceNext_++ % trace_.size()];
            t = {now,
                 carS,
                 car.m_speed,
                 wantHold_,
                 planner_.ExpectedContact(),
                 planner_.ExpectedRisk(),
                 static_cast<int>(view_.Movers().size())};
        }
    }
    hold(world, wantHold_);
}

// What the autopilot saw when the attempt ended short of the finish (a wreck or the clock).
void Autopilot::logWreck(eng::World& world, TargetWalker& car) {
    GameManager* gm = GameManager::Instance.get();
    const eng::Vec2 p = car.transform().position().xy();
    eng::log(eng::LogLevel::Info,
             "autopilot: wrecked at t=%.2f s=%.1f pos=(%.1f,%.1f) v=%.1f holding=%d "
             "expected=%.2f cause=%s%s%s light=%d crossing=%s",
             world.clock().time, road_.Distance(road_.FromCar(car)), p.x, p.y, car.m_speed,
             holding_, planner_.ExpectedContact(), gm && gm->DeadCrossing ? "traffic " : "",
             gm && gm->PedestrianCrossing ? "pedestrian " : "",
             gm && gm->StreetLightCrossing ? "light" : "",
             static_cast<int>(GameStateManager::Instance()->streetLightState),
             gm && gm->DeadCrossing ? gm->DeadCrossing->gameObject().name.c_str() : "-");
    for (size_t k = 0; k < trace_.size(); ++k) {
        const Trace& t = trace_[(traceNext_ + k) % trace_.size()];
        if (t.time > 0)
            eng::log(eng::LogLevel::Info,
                     "  plan t=%.2f s=%.1f v=%.1f hold=%d contact=%.2f risk=%.2f movers=%d", t.time,
                     t.s, t.v, t.hold, t.contact, t.risk, t.movers);
    }
    for (const auto& m : view_.Movers())
        eng::log(eng::LogLevel::Info,
                 "  mover (%.1f,%.1f) v=(%.1f,%.1f) half=(%.2f,%.2f) up=(%.2f,%.2f) path=%d",
                 m.box.c.x, m.box.c.y, m.velocity.x, m.velocity.y, m.box.half.x, m.box.half.y,
                 m.box.up.x, m.box.up.y, m.path ? m.node : -1);
    for (const auto& f : view_.Figures())
        eng::log(eng::LogLevel::Info, "  figure (%.1f,%.1f) start=(%.1f,%.1f) cycle=%.2f",
                 f.box.c.x, f.box.c.y, f.start.x, f.start.y, f.cycleStart);
    for (const auto& src : view_.Sources())
        eng::log(eng::LogLevel::Info, "  source (%.1f,%.1f) dir=(%.1f,%.1f) last=%.2f",
                 src.origin.x, src.origin.y, src.direction.x, src.direction.y, src.lastSpawn);
    std::vector<CarSpawner*> spawners;
    world.findObjectsOfType(spawners);
    for (CarSpawner* cs : spawners) {
        const eng::Vec2 o = cs->transform().position().xy();
        if (eng::Vec2::distance(o, p) > 20) continue;
        eng::log(eng::LogLevel::Info,
                 "  spawner (%.1f,%.1f) active=%d path=%d fly=%d invoking=%d car=%d", o.x, o.y,
                 cs->isActiveAndEnabled(), cs->followPath, cs->isFlyOver, eng::isInvoking(cs),
                 cs->EnemyCar ? 1 : 0);
    }
    for (const auto& l : view_.LightLines())
        eng::log(eng::LogLevel::Info, "  light (%.1f,%.1f)", l.c.x, l.c.y);
    eng::log(eng::LogLevel::Info, "  next stop %.2f", view_.NextStop());
    eng::log(eng::LogLevel::Info,
             "  car man=%d picked=%d dropped=%d stop=%d pick=%d drop=%d running=%d",
             car.currentManIndex, car.menPicked, car.MenDropped, car.stopAction, car.pickUpAction,
             car.dropAction, car.m_running);
    for (size_t i = 0; i < car.MenToPickUpList.size(); ++i) {
        auto* m = static_cast<ManController*>(car.MenToPickUpList[i].get());
        if (!m) continue;
        const eng::Vec2 q = m->transform().position().xy();
        eng::log(eng::LogLevel::Info, "  man %zu (%.1f,%.1f) picked=%d walking=%d active=%d", i,
                 q.x, q.y, m->PickedByCar, m->walking, m->gameObject().activeInHierarchy());
    }
}

void Autopilot::frame(eng::World& world) {
    if (tapUpIn_ >= 0 && tapUpIn_-- == 0) eng::Input::pointerUp(kTapFinger, tapPixel_);
    if (cooldown_ > 0) --cooldown_;

    finished_ = AttemptReport::finishedAttempts - startAttempts_;
    if (config_.attempts > 0 && finished_ >= config_.attempts) {
        hold(world, false);
        done_ = true;
        return;
    }

    GameCanvasControl* hud = GameCanvasControl::Instance.get();
    TargetWalker* car = hud ? hud->Car.get() : nullptr;
    if (!car) {
        holding_ = false;  // a scene load forgot the finger with everything else
        return;
    }
    if (car != car_.get()) {
        car_ = car;
        road_ = RoadTrack{};
        view_.Forget();
        sceneFrames_ = 0;
        resultFrames_ = 0;
        havePixel_ = false;
        loggedWreck_ = false;
        if (holding_) eng::Input::pointerUp(kHoldFinger, holdPixel_);
        holding_ = false;
        if (std::FILE* f = traceFile()) std::fprintf(f, "a new car\n");
    }
    ++sceneFrames_;

    // A fresh start asks for consent once, now and then a result asks for a rating, and a VIP
    // player back after a day finds a gift: accept, put off and collect, as a player would,
    // before anything else.
    if (eng::GameObject* answer = serviceAnswer()) {
        hold(world, false);
        tap(answer);
        return;
    }

    GameOverPanelControl* shown = hud->GOPC.get();
    if (logging() && !loggedWreck_ && !car->LevelComplete && hud->LevelStarted() && shown &&
        shown->gameObject().activeInHierarchy()) {
        loggedWreck_ = true;
        logWreck(world, *car);
    }
    GameOverPanelControl* panel = hud->GOPC.get();
    if (panel && panel->gameObject().activeInHierarchy()) {
        hold(world, false);
        handlePanel(*panel);
        return;
    }
    if (!hud->LevelStarted()) {
        hold(world, false);
        // The road is laid with the level: its track is read now, while the level is still being
        // shown, rather than in the first frame of driving.
        if (road_.Empty()) road_.Build(*car);
        // A level chosen (on the command line or in the list) starts by itself a second after
        // it is built; otherwise tap the screen as the home screen asks, at once: the car
        // creeps on towards the first crossing while the city panel waits.
        const bool startsItself = eng::store().getInt(StoreKey::SelectLevel) > 0;
        if (!startsItself && hud->permitTouching && sceneFrames_ > 2 && sceneFrames_ % 15 == 3) {
            eng::Vec2 p;
            if (touchPoint(world, p)) {
                eng::Input::pointerDown(kTapFinger, p);
                tapPixel_ = p;
                tapUpIn_ = 2;
            }
        }
        return;
    }
    if (car->LevelComplete || car->GameOver || GameStateManager::Instance()->eGameSate != GAMEING) {
        hold(world, false);
        return;
    }
    drive(world, *car);
}

void installAutopilot(eng::App& app, int levels) {
    auto pilot = std::make_shared<Autopilot>(Autopilot::Config{levels});
    eng::App* host = &app;
    app.beforeFrame.push_back([pilot, host](eng::World& world) {
        pilot->frame(world);
        if (pilot->done() && !host->quitting()) host->quit(0);
    });
}
