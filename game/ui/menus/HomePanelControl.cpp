/*
 * Plays the home screen's entrance and exit as staggered tweens and keeps its two notice markers
 * up to date. start() runs EnableHomePanel(), which brings the buttons in one after another and
 * finishes with CheckForButtonState(). DiableHomePanel() stops the tagged tweens, fades the
 * buttons out in the same order and leaves it to DisableHomeScreen() to switch the object off. The
 * tag strings tie the two halves together and must stay equal in both.
 */
#include "game/ui/menus/HomePanelControl.h"

#include <algorithm>

#include "engine/store/Store.h"
#include "engine/time/Scheduler.h"
#include "engine/tween/Tween.h"
#include "engine/ui/UiTweens.h"
#include "game/control/GameData.h"
#include "game/control/ServiceLinks.h"
#include "game/data/GameDataManager.h"
#include "game/data/GarageLayout.h"
#include "game/data/StoreKey.h"
#include "game/sound/AudioManager.h"

namespace {
constexpr float kShownY = 250;

// Returns null for a missing object or one without an image; fade() ignores null, so callers need
// not check.
eng::ui::Image* imageOf(eng::GameObject* o) {
    return o ? o->getComponent<eng::ui::Image>() : nullptr;
}
// Wider than imageOf(): it finds whatever kind of Graphic the object carries, not just an Image.
eng::ui::Graphic* graphicOf(eng::GameObject* o) {
    return o ? o->getComponent<eng::ui::Graphic>() : nullptr;
}
void fade(eng::ui::Graphic* g, float to, float duration, float delay = 0) {
    if (g) eng::ui::tweenAlpha(g, to, duration).delay(delay);
}
// Only these moves carry the button tag, so killing it stops the movement and leaves the fades
// running.
void moveY(eng::ui::Image* img, float y, float duration, float delay, eng::Ease ease) {
    if (!img) return;
    if (auto* rt = img->rectTransform())
        eng::ui::tweenAnchorPosY(rt, y, duration)
            .delay(delay)
            .ease(ease)
            .tag("ButtonAppearAnimation");
}
}  // namespace

void HomePanelControl::awake() {
    Instance = this;
}

void HomePanelControl::onDestroy() {
    if (Instance.get() == this) Instance = nullptr;
}

void HomePanelControl::start() {
    EnableHomePanel();
}

void HomePanelControl::EnableHomePanel() {
    gameObject().setActive(true);
    if (taptext) {
        // Pulses the text between full and half opacity, one second each way, until
        // DiableHomePanel() kills it by its tag.
        eng::sequence()
            .append(eng::ui::tweenAlpha(taptext.get(), 1, 1))
            .append(eng::ui::tweenAlpha(taptext.get(), 0.5f, 1))
            .loops(-1, eng::LoopType::Yoyo)
            .tag("TaptextAnimation");
    }
    const float n = static_cast<float>(LeftSideButtons.size());
    for (size_t i = 0; i < LeftSideButtons.size(); ++i) {
        eng::ui::Image* b = LeftSideButtons[i].get();
        // Each button starts 0.05 s after the one before it, so the third waits 0.1 s. Empty
        // entries are harmless here, but still take up their place in the delay.
        const float d = 0.05f * static_cast<float>(i);
        fade(b, 1, 0.3f);
        moveY(b, kShownY, 0.5f, d, eng::Ease::OutBack);
        // Hiding fades the pictures on the button too; showing brings them back with it.
        if (b && b->gameObject().childCount() > 0)
            for (eng::GameObject* c : b->gameObject().child(0)->children())
                fade(imageOf(c), 1, 0.3f);
    }
    // The right side is addressed by position: entry 0 keeps its pictures under child 1, entry 1
    // has a single picture as child 0. The child counts are checked before each access, so a
    // button built with fewer children is just animated less.
    if (RightSideButtons.size() > 0 && RightSideButtons[0]) {
        eng::ui::Image* r0 = RightSideButtons[0].get();
        fade(r0, 1, 0.3f);
        if (r0->gameObject().childCount() > 3) r0->gameObject().child(3)->setActive(false);
        if (r0->gameObject().childCount() > 1)
            for (eng::GameObject* c : r0->gameObject().child(1)->children())
                fade(imageOf(c), 1, 0.3f);
        // Follows the whole left side: with four buttons there it starts after 0.2 s.
        moveY(r0, kShownY, 0.5f, 0.05f * n, eng::Ease::OutBack);
    }
    if (RightSideButtons.size() > 1 && RightSideButtons[1]) {
        eng::ui::Image* r1 = RightSideButtons[1].get();
        fade(r1, 1, 0.3f);
        if (r1->gameObject().childCount() > 0) fade(imageOf(r1->gameObject().child(0)), 1, 0.3f);
    }
    if (IndicatorAchievementPanel)
        for (size_t i = 0; i < 2 && i < IndicatorAchievementPanel->childCount(); ++i)
            fade(imageOf(IndicatorAchievementPanel->child(i)), 1, 0.5f);
    // Decides whether the markers are active at all; the fade above only sets how opaque the
    // achievement marker's pictures are.
    CheckForButtonState();
}

void HomePanelControl::DiableHomePanel() {
    // An entrance still under way would compete with the exit moves below for the same anchor
    // position.
    eng::tweens().killByTag("ButtonAppearAnimation");
    // The pulse repeats without end, so it has to be stopped before the text can fade to 0 and
    // stay there.
    eng::tweens().killByTag("TaptextAnimation");
    const float n = static_cast<float>(LeftSideButtons.size());
    for (size_t i = 0; i < LeftSideButtons.size(); ++i) {
        eng::ui::Image* b = LeftSideButtons[i].get();
        if (!b) continue;
        const float d = 0.05f * static_cast<float>(i);
        moveY(b, kShownY, 0.25f, d, eng::Ease::InBack);
        fade(b, 0, 0.5f, d);
        eng::GameObject& o = b->gameObject();
        if (o.childCount() > 0)
            for (eng::GameObject* c : o.child(0)->children()) fade(imageOf(c), 0, 0.5f, d);
    }
    const float d = 0.05f * n;
    if (RightSideButtons.size() > 0 && RightSideButtons[0]) {
        eng::ui::Image* r0 = RightSideButtons[0].get();
        moveY(r0, kShownY, 0.25f, d, eng::Ease::InBack);
        fade(r0, 0, 0.5f, d);
        eng::GameObject& o = r0->gameObject();
        if (o.childCount() > 0) fade(graphicOf(o.child(0)), 0, 0.5f, d);
        if (o.childCount() > 1)
            for (eng::GameObject* c : o.child(1)->children()) fade(imageOf(c), 0, 0.5f, d);
    }
    if (RightSideButtons.size() > 1 && RightSideButtons[1]) {
        eng::ui::Image* r1 = RightSideButtons[1].get();
        fade(r1, 0, 0.5f, d);
        if (r1->gameObject().childCount() > 0) {
            if (IndicatorAchievementPanel)
                for (size_t i = 0; i < 2 && i < IndicatorAchievementPanel->childCount(); ++i)
                    fade(imageOf(IndicatorAchievementPanel->child(i)), 0, 0.5f);
            fade(imageOf(r1->gameObject().child(0)), 0, 0.5f, d);
        }
    }
    fade(taptext.get(), 0, 0.25f);
    // The object stays active for another half second, since the exit is played on its own
    // buttons.
    eng::invoke(
        this, [this] { DisableHomeScreen(); }, 0.5f);
}

void HomePanelControl::DisableHomeScreen() {
    gameObject().setActive(false);
}

// Every car the random draw can give has been given. (Only normal cars are drawn, and the
// garage holds twelve of them, ids 1 to 12, beside its video and VIP cars.)
bool HomePanelControl::getNumberOfUnlockedCar() const {
    return GarageLayout::AllNormalCarsUnlocked(eng::store());
}

void HomePanelControl::CheckForButtonState() {
    eng::Store& s = eng::store();
    if (IndicatorPanel) {
        // The VIP flag shows the marker whatever the cash. Otherwise it takes at least 500 cash
        // and a normal car still locked: 500 with one car left shows it, 499 does not, and once
        // all are unlocked no amount does.
        bool show = s.getInt(StoreKey::IndicatorForVIP) == 1 ||
                    (s.getInt(StoreKey::Cash) >= 500 && !getNumberOfUnlockedCar());
        IndicatorPanel->setActive(show);
    }
    if (IndicatorAchievementPanel) {
        // Reached and not claimed: a claim in this scene takes its row off the marker at once.
        const auto& receive = GameData().achievementReceive;
        // With an empty list any_of gives false and the marker is hidden. Entries are dereferenced
        // unchecked, so the list must not hold null.
        IndicatorAchievementPanel->setActive(std::any_of(
            receive.begin(), receive.end(), [](const AchievementData* a) { return !a->finish; }));
    }
}

void HomePanelControl::OnLeaderBoardButtonPressed() {
    // Without a current ServiceLinks the press only makes its sound.
    if (ServiceLinks* links = ServiceLinks::Current()) links->ShowLeaderBoard();
    AudioManager::Play("Button", 0.5f);
}
