/*
 * Moves a passenger between the road and the car, with trigger contacts as the turning points. A
 * walk routine steps the figure towards a fixed spot until a contact stops it: touching the car
 * boards, crossing the drop detector pays and shows the talk bubble, reaching the drop point ends
 * the walk. PickedByCar, set on boarding, decides which of these contacts count. Boarding and
 * paying also write the car's state directly, which sets it running again. The bubble's line comes
 * from stored praise texts or the car type's talk list.
 */
#include "game/passengers/ManController.h"

#include <algorithm>
#include <vector>

#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/physics/TriggerContact.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "engine/tween/Tween.h"
#include "game/car/TargetWalker.h"
#include "game/control/GameSounds.h"
#include "game/control/LevelHud.h"
#include "game/control/PassengerBar.h"
#include "game/data/GameDataManager.h"
#include "game/data/StoreKey.h"
#include "game/data/Strings.h"
#include "game/data/VehicleKind.h"
#include "game/level/IndexControl.h"
#include "game/level/LastDestinationControl.h"
#include "game/passengers/BubbleText.h"
#include "game/passengers/SpriteAnimator.h"
#include "game/util/Reshuffle.h"

namespace {

constexpr int kFareMin = 20;
constexpr int kFareMax = 44;  // inclusive
constexpr float kBubbleSide = 0.25f;
constexpr float kBubbleRiseMiddle = 2.0f;
constexpr float kBubbleRiseSide = 1.25f;
constexpr float kCashAboveMiddle = 2.25f;
constexpr float kCashAboveSide = 1.25f;
constexpr float kBubbleShrink = 0.5f;
// Room kept between a balloon and the screen's side (world units).
constexpr float kScreenMargin = 0.12f;
constexpr int kBubbleTextOrder = 21;
// Bytes kept for a bubble's line: the longest talk lines are under a hundred.
constexpr size_t kBubbleLineRoom = 256;

eng::Tween fadeSprite(eng::SpriteRenderer* sr, float to, float duration) {
    return eng::tweenAlpha(sr, &sr->color, to, duration);
}

// The talk list of a vehicle kind and the first row drawn from it; null for other kinds.
const std::vector<TalkListData*>* talkList(std::string_view car, int& firstRow) {
    GameDataManager& data = *GameDataManager::Instance();
    firstRow = 7;
    // Known is asked before Index, so an unknown car type takes the default branch and gets null
    // instead of whatever index it would map to.
    switch (VehicleKind::Known(car) ? VehicleKind::Index(car) : -1) {
        case 0:
            return &data.talkListTaxiData;
        case 1:
            return &data.talkListPoliceData;
        case 2:
            return &data.talkListTruckData;
        case 3:
            firstRow = 5;
            return &data.talkListAmbulanceData;
        case 4:
            return &data.talkListFireControlData;
        default:
            return nullptr;
    }
}

std::string levelCarType() {
    GameDataManager& data = *GameDataManager::Instance();
    return data.LevelRow(data.GetDataInt(StoreKey::CurrentLevel)).car;
}

}  // namespace

void ManController::start() {
    if (!animator) animator = gameObject().getComponent<SpriteAnimator>();
    bubbleLine_.reserve(kBubbleLineRoom);
    if (InspireText) {
        gameObject().reserveChildren(gameObject().childCount() + 1);
        bubbles_.Fill(gameObject().world(), *InspireText, 1);
        for (const eng::Ref<eng::GameObject>& b : bubbles_.Copies())
            if (b->childCount() > 0)
                if (auto* tr = b->child(0)->getComponent<eng::TextRenderer>())
                    tr->reserveText(kBubbleLineRoom);
    }
}

// The multipliers don't stack, and the last passenger's wins: a base of 30 pays 30, 60 for a VIP
// and 90 for the final passenger, VIP or not.
int ManController::Fare(int base, bool vip, bool finalPassenger) {
    return base * (finalPassenger ? 3 : (vip ? 2 : 1));
}

void ManController::PlayDoorOpenSound() {
    GameSounds::Play("DoorOpen", 0.5f);
}

void ManController::playDoorCloseSound() {
    GameSounds::Play("DoorClose", 0.5f);
}

// --- walking ---

void ManController::PlayAnimations(bool on) {
    auto apply = [on](SpriteAnimator* a) {
        if (!a) return;
        if (on)
            a->PlayWalkingAnimation();
        else
            a->StopWalkingAnimation();
    };
    apply(animator ? animator.get() : gameObject().getComponent<SpriteAnimator>());
    for (eng::GameObject* child : gameObject().children())
        apply(child->getComponent<SpriteAnimator>());
}

void ManController::StartWalk(eng::Vec2 destination) {
    PlayAnimations(true);
    walking = true;
    eng::stopRoutine(walkRoutine);
    walkRoutine = eng::startRoutine(this, WalkRoutine(destination));
}

void ManController::StopWalk() {
    eng::stopRoutine(walkRoutine);
    walkRoutine = {};
}

// Runs until walking is cleared or the routine is stopped, not until arrival: a figure that gets
// there is put on the destination again each frame. At speed 2 and a frame of 0.02 s the step is
// 0.04, so 0.5 away it covers 0.08 of the remaining vector, and from 0.03 away it lands exactly.
// The len <= step test also keeps a zero length out of the division.
eng::Routine ManController::WalkRoutine(eng::Vec2 destination) {
    while (walking) {
        eng::Transform& t = transform();
        eng::Vec3 p = t.position();
        eng::Vec2 d = destination - p.xy();
        float step = speed * eng::world().clock().deltaTime;
        float len = d.length();
        eng::Vec2 next = len <= step ? destination : p.xy() + d * (step / len);
        t.setPosition(eng::Vec3{next, p.z});
        co_await eng::nextFrame();
    }
}

// The car's position is read once, here; a car that moves on afterwards is not followed.
void ManController::walk() {
    if (!Car) return;
    StartWalk(Car->transform().position().xy());
}

void ManController::walkTowardsDropPoint() {
    if (auto* sr = gameObject().getComponent<eng::SpriteRenderer>()) fadeSprite(sr, 1, kFadeTime);
    for (eng::GameObject* child : gameObject().children())
        if (auto* sr = child->getComponent<eng::SpriteRenderer>())
            fadeSprite(sr, 1, kFadeTime).delay(kFadeDelay);
    // Moved before the destination is read: without a drop point the target is the figure's own
    // position, which by then is the car's, so it stays there.
    if (Car) transform().setPosition(Car->transform().position());
    if (ManDropPoint) transform().setRotation(ManDropPoint->transform().rotation());
    eng::Vec2 to =
        ManDropPoint ? ManDropPoint->transform().position().xy() : transform().position().xy();
    StartWalk(to);
}

// --- contacts ---

void ManController::onTriggerEnter(const eng::TriggerContact& c) {
    if (c.compareTag("Car")) {
        // Stepping out starts at the car's position, so its trigger may be touched again;
        // PickedByCar stays set after the ride and keeps that from boarding twice.
        if (!PickedByCar) Board();
    } else if (c.compareTag("ManDropDetector")) {
        if (PickedByCar) Pay();
    } else if (c.compareTag("ManDropPoint")) {
        if (PickedByCar) Arrive();
    }
}

void ManController::Board() {
    StopWalk();
    PlayDoorOpenSound();
    eng::invoke(
        this, [this] { playDoorCloseSound(); }, kDoorCloseDelay);
    // Pay compares this count with the length of MenToPickUpList to tell the last passenger.
    if (Car) Car->menPicked += 1;
    if (PassengerBar* bar = PassengerBar::Current.get()) bar->ProgressBarActivity(false);
    walking = false;
    PickedByCar = true;
    PlayAnimations(false);

    // The callback holds its own Ref to the car and tests it when it runs, since that is after 0.1
    // s of delay and 0.25 s of fading: the car is released 0.35 s after the contact.
    eng::Ref<TargetWalker> car = Car;
    auto release = [car] {
        if (!car) return;
        car->m_running = true;
        car->pickUpAction = false;
        car->stopAction = false;
        car->m_speed = 1;
    };
    // The car waits for the fade to end. A figure without a sprite has no fade, so it releases the
    // car at once; otherwise no release would come.
    if (auto* sr = gameObject().getComponent<eng::SpriteRenderer>())
        fadeSprite(sr, 0, kFadeTime).delay(kFadeDelay).onComplete(release);
    else
        release();
    for (eng::GameObject* child : gameObject().children())
        if (auto* sr = child->getComponent<eng::SpriteRenderer>())
            fadeSprite(sr, 0, kFadeTime).delay(kFadeDelay);
}

void ManController::Pay() {
    TargetWalker* car = Car.get();
    if (car) {
        car->MenDropped += 1;
        if (PassengerBar* bar = PassengerBar::Current.get()) bar->ProgressBarActivity(true);
        car->currentManIndex += 1;
        car->m_running = true;
        car->pickUpAction = false;
        car->stopAction = false;
        car->DontShowLocation = false;
        car->DistanceTraveled = 0;
    }

    const int base = eng::rand(kFareMin, kFareMax + 1);
    const bool vip = GameDataManager::Instance()->GetDataInt(StoreKey::VIP) == 1;

    ShowBubble();

    bool finalPassenger = false;
    // Holds once all listed passengers have boarded: with three in the list, the third boarding
    // makes menPicked 3. A level whose FinalorNormal is not 1 gives no triple fare.
    if (car && car->menPicked == static_cast<int32_t>(car->MenToPickUpList.size()) && LDC &&
        LDC->FinalorNormal == 1) {
        LDC->ActivateFireWorks();
        finalPassenger = true;
    }

    const bool middle = ManDropPoint && ManDropPoint->middle;
    eng::Vec3 at =
        transform().position() + eng::Vec3{0, middle ? kCashAboveMiddle : kCashAboveSide, 0};
    if (car) car->GiveMoney(at, Fare(base, vip, finalPassenger));
}

void ManController::Arrive() {
    PlayAnimations(false);
    StopWalk();
    walking = false;
}

// --- the talk bubble ---

const std::string& ManController::NextBubbleText() {
    std::string& text = bubbleLine_;
    text.clear();
    // The praise text is taken and its stored index advanced even when a talk line replaces it
    // below.
    if (GCC && GCC->InspirationTexts && !GCC->InspirationTexts->empty()) {
        std::vector<std::string>& texts = *GCC->InspirationTexts;
        GameDataManager& data = *GameDataManager::Instance();
        int k = data.GetDataInt(StoreKey::inspireTextIndex);
        // An index the array no longer reaches (a shorter list than last time) starts over.
        if (k < 0 || k >= static_cast<int>(texts.size())) k = 0;
        // Copied before the list is reshuffled, which could put another text at k.
        text.assign(texts[static_cast<size_t>(k)]);
        // With five texts, index 3 stores 4; index 4 stores 0 and reshuffles, so the next round
        // starts over on the reordered list.
        if (k + 1 < static_cast<int>(texts.size())) {
            data.SetDataInt(StoreKey::inspireTextIndex, k + 1);
        } else {
            data.SetDataInt(StoreKey::inspireTextIndex, 0);
            Reshuffle(texts);
        }
    }
    int first = 0;
    if (const std::vector<TalkListData*>* list = talkList(levelCarType(), first)) {
        const int n = static_cast<int>(list->size());
        // A list no longer than its first row draws from all of it.
        if (n <= first) first = 0;
        if (n > 0) {
            // n is exclusive: a list of 12 with first row 7 draws from rows 7 to 11. A null row
            // leaves the praise text standing.
            const TalkListData* row = (*list)[static_cast<size_t>(eng::rand(first, n))];
            if (row) text.assign(Strings::pick(row->content, row->contentEn));
        }
    }
    return text;
}

size_t ManController::WarmBubbleLines(size_t from, size_t count) {
    const eng::TextRenderer* style = nullptr;
    if (InspireText && InspireText->childCount() > 0)
        style = InspireText->child(0)->getComponent<eng::TextRenderer>();
    if (!style) return 0;
    // The lines NextBubbleText can choose: the level's talk list, or the praise texts for a
    // car type that has none.
    int first = 0;
    const std::vector<TalkListData*>* list = talkList(levelCarType(), first);
    const std::vector<std::string>* praise = GCC ? GCC->InspirationTexts.get() : nullptr;
    const size_t n = list ? list->size() : praise ? praise->size() : 0;
    // The lines are cut into batches: with 5 lines and a count of 2, successive calls return 2, 4
    // and then 0. A start past the end measures nothing and returns 0. count must be above 0, or a
    // call from 0 would report the work done with nothing measured.
    const size_t end = std::min(n, from + count);
    for (size_t i = from; i < end; ++i) {
        if (!list) {
            BubbleText::Warm(*style, (*praise)[i]);
        } else if (const TalkListData* row = (*list)[i]) {
            BubbleText::Warm(*style, Strings::pick(row->content, row->contentEn));
        }
    }
    return end < n ? end : 0;
}

void ManController::ShowBubble() {
    if (!InspireText) {
        // Still called for its effect: the stored praise index moves on at a drop-off, bubble or
        // not.
        NextBubbleText();
        return;
    }
    eng::World& w = gameObject().world();
    const bool right = ManDropPoint && ManDropPoint->right;
    const bool middle = ManDropPoint && ManDropPoint->middle;
    eng::Vec3 at = transform().position() + eng::Vec3{right ? -kBubbleSide : kBubbleSide, 0, 0};
    // This passenger's own copy, placed as a new one would be: at `at`, upright, at the
    // template's scale, then hung under the passenger keeping all of that.
    eng::GameObject* bubble = bubbles_.Take();
    if (bubble) {
        // Detached first, so that the local scale set below is a world scale, whatever the
        // passenger's own scale.
        bubble->setParent(nullptr, false);
        bubble->transform().setPosition(at);
        bubble->transform().setRotation(0);
        bubble->transform().setLocalScale(InspireText->transform().localScale());
    } else {
        bubble = w.instantiate(*InspireText, at, 0);
    }
    bubble->setActive(true);
    bubble->setParent(&gameObject(), true);
    lastBubble = bubble;

    const float rise = middle ? kBubbleRiseMiddle : kBubbleRiseSide;
    eng::Transform* bt = &bubble->transform();
    const float targetY = bt->position().y + rise;
    // The rise drives world y alone; x and z are read afresh at each step, so the bubble keeps
    // moving sideways with the walking passenger.
    eng::tweenFloat(
        bubble, [bt] { return bt->position().y; },
        [bt](float y) {
            eng::Vec3 p = bt->position();
            bt->setPosition(eng::Vec3{p.x, y, p.z});
        },
        targetY, kBubbleRise);
    // The bubble is a child, so its scale is divided by the passenger's: at 0.5 the local scale is
    // 1.9, which shows as 0.95. A zero scale skips the division.
    const float ownScale = transform().localScale().x;
    const float s = ownScale != 0 ? kBubbleWorldScale / ownScale : kBubbleWorldScale;
    eng::tweenScale(bubble, {s, s}, kBubbleRise).ease(eng::Ease::OutBack);

    const std::string& text = NextBubbleText();
    if (bubble->childCount() > 0) {
        eng::GameObject* label = bubble->child(0);
        if (auto* tr = label->getComponent<eng::TextRenderer>()) {
            const eng::Vec2 box = BubbleText::Fit(*tr, text);
            tr->sortingOrder = kBubbleTextOrder;
            // A passenger near the screen's side: the balloon slides in along its tail, which
            // still points at the passenger, wherever on its way to the drop point the
            // passenger walks while it shows. The car waits at the drop-off, so the view it is
            // shown in is the view of now.
            float bodyLeft = BubbleText::kBodyLeft;
            if (const eng::Camera* cam = eng::Camera::main()) {
                const eng::Bounds view = cam->view().worldRect();
                // The walk's end plus the bubble's side offset: a drop point at x 3 with the
                // bubble 0.25 to the left gives 2.75.
                const float walkTo = ManDropPoint ? ManDropPoint->transform().position().x +
                                                        (at.x - transform().position().x)
                                                  : at.x;
                bodyLeft =
                    BubbleText::BodyLeft(at.x, walkTo, kBubbleWorldScale,
                                         view.min.x + kScreenMargin, view.max.x - kScreenMargin);
            }
            BubbleText::Arrange(*bubble, box, bodyLeft);
        }
    }
    // Both scale tweens are set up in this call: growth ends at 0.5 s, this one begins at 1.5 s
    // and ends at 2 s, so they don't overlap. The bubble is left at zero scale, not destroyed
    // here.
    eng::tweenScale(bubble, {0, 0}, kBubbleShrink).delay(kBubbleShown).ease(eng::Ease::InBack);
}
