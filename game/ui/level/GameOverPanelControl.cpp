/*
 * Takes an attempt from its end to the next scene load. Enabling the panel starts OpeningSequence,
 * which works out progress, waits, and then opens the result or a timed second-chance offer. The
 * offer ends through update or the no-thanks button, and both lead through CloseSecondChance to
 * OpenLevelCompleteButton, which settles the attempt once: it shows the result, saves a pass and
 * writes the report. ResetPanel returns the panel to its hidden state, both when the level is
 * prepared and when the panel is disabled.
 */
#include "game/ui/level/GameOverPanelControl.h"

#include <cmath>
#include <string>

#include "engine/core/World.h"
#include "engine/render/ParticleSystem.h"
#include "engine/store/Store.h"
#include "engine/time/Scheduler.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiTweens.h"
#include "game/car/TargetWalker.h"
#include "game/control/GameData.h"
#include "game/control/GameStateManager.h"
#include "game/control/ServiceLinks.h"
#include "game/control/TimerManager.h"
#include "game/data/AttemptReport.h"
#include "game/data/GameDataManager.h"
#include "game/data/StoreKey.h"
#include "game/sound/AudioManager.h"
#include "game/ui/level/CashAnimation.h"
#include "game/ui/level/DeviceSupport.h"
#include "game/ui/level/GameCanvasControl.h"
#include "game/ui/menus/SettingsPanelControl.h"
#include "game/ui/text/LocalizedText.h"

namespace {

// These tags are used where the tweens are made and in both places that cancel them. A tween
// tagged otherwise would survive the cancel and bring the button up over the result.
constexpr const char* kNoThanksFade = "NoThanksButtonFade";
constexpr const char* kNoThanksBig = "NoThanksButtonBig";
constexpr float kSoundVolume = 0.5f;

eng::Store& prefs() {
    return eng::store();
}

void sound(const char* name) {
    AudioManager::Play(name, kSoundVolume);
}

eng::ui::Graphic* graphicOf(eng::GameObject* o) {
    return o ? o->getComponent<eng::ui::Graphic>() : nullptr;
}

// Gives null for a missing object as well as for one without children; the helpers below accept
// null, so callers need not test.
eng::ui::Graphic* firstChildGraphic(eng::GameObject* o) {
    return o && o->childCount() > 0 ? graphicOf(o->child(0)) : nullptr;
}

void setAlpha(eng::ui::Graphic* g, float a) {
    if (g) g->setAlpha(a);
}

void fade(eng::ui::Graphic* g, float to, float seconds) {
    if (g) eng::ui::tweenAlpha(g, to, seconds);
}

void setInteractable(eng::GameObject* o, bool on) {
    if (!o) return;
    if (auto* b = o->getComponent<eng::ui::Button>()) b->setInteractable(on);
}

// Scale 0, then up to 1 with a bounce after a short wait: how the result's buttons arrive.
void popIn(eng::GameObject* o, float delay) {
    if (!o) return;
    // Set at once, not by the tween, so the object is not seen at full size while the delay runs.
    o->transform().setLocalScale(0);
    eng::tweenScale(o, {1, 1}, 0.25f).delay(delay).ease(eng::Ease::OutBack);
}

int32_t currentLevel() {
    return prefs().getInt(StoreKey::CurrentLevel);
}

}  // namespace

// Rates the share of the level's time that was used. Of 60 seconds, 40 give three stars, 45 give
// two and 50 give one. A level time of zero would make the division meaningless, so it gives one
// star, as does a ratio that is not a number.
int32_t GameOverPanelControl::StarsFor(float playSeconds, float levelSeconds) {
    if (levelSeconds == 0) return 1;
    const float r = playSeconds / levelSeconds;
    if (std::isnan(r)) return 1;
    if (r <= 0.7f) return 3;
    if (r <= 0.8f) return 2;
    return 1;
}

bool GameOverPanelControl::OffersSecondChance(bool levelComplete, bool alreadyTaken, float progress,
                                              bool videosAllowed) {
    // Progress must be above 0.4, not equal to it: 4 of 10 roads get no offer, 5 of 10 do.
    return !levelComplete && !alreadyTaken && progress > 0.4f && videosAllowed;
}

void GameOverPanelControl::awake() {
    Instance = this;
}

void GameOverPanelControl::onDestroy() {
    if (Instance.get() == this) Instance = nullptr;
}

bool GameOverPanelControl::levelComplete() const {
    return Car && Car->LevelComplete;
}

void GameOverPanelControl::onEnable() {
    // A consent switch left off withdraws consent again each time the panel shows.
    if (ServiceLinks* links = ServiceLinks::Current()) links->RecheckConsent();
    // Stays true through the waiting time of the sequence and drops when the panel's background
    // appears, or when the panel is disabled first.
    opening_ = true;
    eng::startRoutine(this, OpeningSequence());
}

void GameOverPanelControl::onDisable() {
    opening_ = false;
    ResetPanel();
}

eng::Routine GameOverPanelControl::OpeningSequence() {
    // The gauge shows the share of time left: with a maximum of 5 and 2 seconds gone it would
    // stand at 0.6.
    if (FillCircle)
        FillCircle->setFillAmount((SecondChanceMaxTime - SeceondChanceCounter) /
                                  SecondChanceMaxTime);
    // A missing car counts as zero roads, so the one test on roads guards both the division and
    // the use of Car.
    const int32_t roads = Car ? Car->RoadCount() : 0;
    fProgress = roads > 0 ? static_cast<float>(Car->nextRoad) / static_cast<float>(roads) : 0;

    // Every sixth opening asks the host for an interstitial.
    const int32_t openings = prefs().addInt(StoreKey::CallInterstialAD, 1);
    // The count starts again even when there is no host to ask.
    if (openings > 5) {
        if (Host) Host->callInterstitialAd();
        prefs().setInt(StoreKey::CallInterstialAD, 0);
    }

    // Read before the wait and used after it, so the outcome is the one that held when the panel
    // opened.
    const bool complete = levelComplete();
    co_await eng::WaitSeconds{complete ? 1.6f : 1.25f};
    setAlpha(graphicOf(&gameObject()), 0.75f);
    opening_ = false;

    if (complete) {
        if (Host) Host->analyticsEvent("CallVedioRewardADX3Cash");
        OpenLevelCompleteButton(true);
        co_return;
    }
    const bool videos = Host && Host->videosOffered();
    // The first argument is simply false because a completed level has already returned above.
    // Without a host no videos are on offer, and the result opens directly.
    if (!OffersSecondChance(false, secondChanceTaken, fProgress, videos)) {
        OpenLevelCompleteButton(false);
        co_return;
    }

    if (Host) Host->analyticsEvent("CallVedioRewardADResurgence");
    GameStateManager::Instance()->SetGameState(RESURGENCE);
    const int32_t collected = GCC ? GCC->CashCollectedInThisRun : 0;
    // A run without cash leaves both texts at the zero alpha ResetPanel gave them.
    if (collected > 0) {
        if (RestartCollectedText) RestartCollectedText->setText(std::to_string(collected));
        fade(RestartCollectedText.get(), 1, 0.25f);
        fade(RestratEarnedText.get(), 1, 0.25f);
    }
    if (SecondChancePanel) {
        eng::Ref<GameOverPanelControl> self(this);
        // The countdown starts only when the panel is fully open, so the player does not lose time
        // to the animation.
        eng::tweenScale(SecondChancePanel.get(), {0.9f, 0.9f}, 0.25f)
            .ease(eng::Ease::OutBack)
            .onComplete([self] {
                if (!self) return;
                self->activateTimer = true;
                eng::GameObject* no = self->NoThanksButton.get();
                if (eng::ui::Graphic* label = firstChildGraphic(no))
                    eng::ui::tweenAlpha(label, 1, 0.5f).delay(0.5f).tag(kNoThanksFade);
                // A tween of zero length with a delay works as a timed switch: the button jumps to
                // full size after half a second, just as its label starts to fade in.
                if (no) eng::tweenScale(no, {1, 1}, 0).delay(0.5f).tag(kNoThanksBig);
            });
    }
    // Counts as taken once offered, whatever the player answers. ResetPanel does not clear it, so
    // a second end with the same panel goes straight to the result.
    secondChanceTaken = true;
}

void GameOverPanelControl::update() {
    if (DoubleEarningButton) {
        eng::GameObject& button = DoubleEarningButton->gameObject();
        // Written every frame from Money2XCollected, so that flag is what controls the button; a
        // state set on the button directly lasts only until the next update.
        setInteractable(&button, !Money2XCollected);
        const float a = Money2XCollected ? 0.5f : 1;
        for (size_t i = 0; i < 2 && i < button.childCount(); ++i)
            setAlpha(graphicOf(button.child(i)), a);
    }
    if (!activateTimer) {
        if (ASContinue) ASContinue->setEnabled(false);
        return;
    }
    if (ASContinue && SettingsPanelControl::SoundOn()) ASContinue->setEnabled(true);
    SeceondChanceCounter += eng::world().clock().deltaTime;
    if (FillCircle)
        FillCircle->setFillAmount((SecondChanceMaxTime - SeceondChanceCounter) /
                                  SecondChanceMaxTime);
    if (SeceondChanceCounter >= SecondChanceMaxTime) {
        // Cleared before closing, so the next frame does not close the offer again and a late
        // no-thanks press finds nothing to end.
        activateTimer = false;
        CloseSecondChance();
    }
}

void GameOverPanelControl::CloseSecondChance() {
    if (SecondChancePanel)
        eng::tweenScale(SecondChancePanel.get(), {0, 0}, 0.25f).ease(eng::Ease::InBack);
    eng::Ref<GameOverPanelControl> self(this);
    // Both branches below run this after 0.25 s, when the offer has finished shrinking. The
    // label's fade serves as the timer where there is a label, and a plain delayed call stands in
    // where there is none.
    auto done = [self] {
        if (!self) return;
        if (self->NoThanksButton) self->NoThanksButton->transform().setLocalScale(0);
        self->OpenLevelCompleteButton(false);
    };
    if (eng::ui::Graphic* label = firstChildGraphic(NoThanksButton.get()))
        eng::ui::tweenAlpha(label, 0, 0.25f).onComplete(done);
    else
        eng::invoke(this, done, 0.25f);
}

void GameOverPanelControl::OnNoThanksButtonPressed() {
    sound("Button");
    // A second press while the offer closes would open the result twice.
    if (!activateTimer) return;
    activateTimer = false;
    CloseSecondChance();
}

void GameOverPanelControl::OnSecondChanceButtonPressed() {
    sound("Button");
    // The host is asked with 0 from here and with 1 from the extra-cash button; the two numbers
    // must stay distinct.
    if (Host) Host->callRewardedVideo(0);
}

void GameOverPanelControl::OnCollect2XbuttonPressed() {
    if (Host) Host->callRewardedVideo(1);
}

void GameOverPanelControl::OpenLevelCompleteButton(bool complete) {
    // Once per attempt: the countdown's end and a late no-thanks must not both open it.
    if (resultShown_) return;
    // Only ResetPanel clears this, so the panel has to be reset before it can show another result.
    resultShown_ = true;
    // The attempt's count and a pass's progress reach the store as one change.
    eng::Store::Batch result(prefs());
    sound("Button");
    GameStateManager* state = GameStateManager::Instance();
    state->bResurgence = true;
    state->SetGameState(IDLE);
    // The no-thanks button may still be waiting for its delayed entrance; stopping both tweens
    // keeps it from appearing over the result.
    eng::tweens().killByTag(kNoThanksFade);
    eng::tweens().killByTag(kNoThanksBig);

    if (CollectedCashPanel)
        eng::tweenScale(&CollectedCashPanel->gameObject(), {1, 1}, 0.25f).ease(eng::Ease::OutBack);
    const int32_t collected = GCC ? GCC->CashCollectedInThisRun : 0;
    if (CashEarnedText)
        if (auto* anim = CashEarnedText->gameObject().getComponent<CashAnimation>())
            anim->endValue = collected;
    sound("MoneyCollect");

    // Read before PassLevel chooses the next level, because the title, the star event and the
    // report must all name the level just played.
    const int32_t level = currentLevel();
    if (CompleteLevelText) {
        localize(CompleteLevelText.get(), "result.title", {std::to_string(level)});
        fade(CompleteLevelText.get(), 1, 0.25f);
    }
    if (LoseTitleTransform) LoseTitleTransform->gameObject().setActive(!complete);
    if (WinTitleTransform) WinTitleTransform->gameObject().setActive(complete);
    if (DoubleEarningButton) DoubleEarningButton->gameObject().setActive(complete);
    if (CollectedCashButton) CollectedCashButton->gameObject().setActive(complete);

    if (complete) {
        if (DoubleEarningButton) {
            eng::GameObject* b = &DoubleEarningButton->gameObject();
            // The button was switched on above, and popIn then hides it by scale until its delay
            // is over.
            popIn(b, 0.4f);
            setInteractable(b, true);
            for (size_t i = 0; i < 2 && i < b->childCount(); ++i)
                fade(graphicOf(b->child(i)), 1, 0.3f);
        }
        if (CollectedCashButton) {
            eng::GameObject* b = &CollectedCashButton->gameObject();
            popIn(b, 0.4f);
            setInteractable(b, true);
            fade(firstChildGraphic(b), 1, 0.3f);
        }
        // Must come before the report is filled in below, since it sets the iStar that the report
        // stores.
        PassLevel();
    } else {
        // The card's cash box shows the run's cash, as after a pass: the figure shown over a
        // second-chance offer gives way to it, so the same figure is not shown twice.
        fade(RestartCollectedText.get(), 0, 0.25f);
        fade(RestratEarnedText.get(), 0, 0.25f);
        if (LevelCompleteButton) {
            LevelCompleteButton->setActive(true);
            popIn(LevelCompleteButton.get(), 0.4f);
        }
        for (auto& star : StarsTransform)
            if (star) star->gameObject().setActive(false);
        iStar = 0;
        if (Host) Host->analyticsEvent("LevelStar_" + std::to_string(level) + "_0Star");
    }

    // One count is kept in the store and one on the device object. OnLevelCOmpleteButtonPressed
    // compares the two to time the rating request.
    prefs().addInt(StoreKey::GamesPlayed, 1);
    DeviceSupport::Get().GamesPlayed += 1;

    AttemptResult r;
    r.level = level;
    // A failed attempt counts as wrecked only if the car says the game is over; any other failure,
    // a missing car included, is reported as a timeout.
    r.outcome = complete ? "passed" : (Car && Car->GameOver ? "wrecked" : "timeout");
    r.stars = complete ? iStar : 0;
    r.cash = collected;
    TimerManager& timer = TimerManager::Get();
    // A wreck and the finish stop the play clock; running out of time does not.
    r.time =
        (complete || (Car && Car->GameOver))
            ? timer.gameTime
            : static_cast<float>(eng::world().clock().realtimeSinceStartup()) - timer.recordedTime;
    r.passengers = Car ? Car->MenDropped : 0;
    r.of = Car ? static_cast<int32_t>(Car->MenToPickUpList.size()) : 0;
    AttemptReport::Write(r);
}

void GameOverPanelControl::PassLevel() {
    const int32_t n = currentLevel();
    if (Host) Host->analyticsEvent("Level_" + std::to_string(n));
    GameDataManager& data = GameData();
    iStar = StarsFor(TimerManager::Get().gameTime, data.LevelRow(n).time);
    if (Host)
        Host->analyticsEvent("LevelStar_" + std::to_string(n) + "_" + std::to_string(iStar) +
                             "Star");
    for (size_t i = 0; i < StarsTransform.size(); ++i) {
        if (!StarsTransform[i]) continue;
        // With two stars earned, indexes 0 and 1 are shown, landing after 0.45 s and 0.63 s, and
        // index 2 is switched off.
        const bool on = static_cast<int32_t>(i) < iStar;
        eng::GameObject& star = StarsTransform[i]->gameObject();
        star.setActive(on);
        // Each earned star lands a moment after the one before it.
        if (on) popIn(&star, 0.45f + 0.18f * static_cast<float>(i));
    }
    data.RecordLevelPass(n, iStar);
    data.ChooseNextLevel();
}

void GameOverPanelControl::Give3XMoney() {
    // Set first, because update reads it every frame and would otherwise enable the button again.
    Money2XCollected = true;
    if (DoubleEarningButton) {
        eng::GameObject& b = DoubleEarningButton->gameObject();
        b.transform().setLocalScale(1);
        setInteractable(&b, false);
    }
    // The HUD pays the run's cash once more and shows three times it as collected.
    if (GCC) GCC->updateCashAmount(GCC->CashCollectedInThisRun);
    // Read again after the payment, so the cash animation counts up to the raised figure.
    const int32_t collected = GCC ? GCC->CashCollectedInThisRun : 0;
    if (CashEarnedText)
        if (auto* anim = CashEarnedText->gameObject().getComponent<CashAnimation>())
            anim->endValue = collected;
    sound("RewardedButton");
    if (MoneyParticle && DoubleEarningButton) {
        const eng::Vec2 at = DoubleEarningButton->rectTransform()->worldPosition();
        eng::GameObject* fx = eng::world().instantiate(*MoneyParticle, {at.x, at.y, 0}, 0);
        fx->setActive(true);
        if (auto* ps = fx->getComponent<eng::ParticleSystem>()) ps->sortingOrder = 21;
    }
}

// Decides whether to ask for a rating, then reloads the scene. A tenth stored game that is also
// the fourth on the device counter only sets the flag, and a later press asks; any other tenth
// game asks at once.
void GameOverPanelControl::OnLevelCOmpleteButtonPressed() {
    sound("Button");
    DeviceSupport& device = DeviceSupport::Get();
    const int32_t g = device.GamesPlayed;
    const int32_t h = prefs().getInt(StoreKey::GamesPlayed) % 10;
    if (g == 4 && h == 0) {
        device.showRateOnNextSession = true;
    } else if (h == 0 || device.showRateOnNextSession) {
        // Appearance counts 0, 1 and 2 pass, so counting from zero gives at most three requests,
        // and none once a review has been given or while the network is out of reach.
        if (prefs().getInt(StoreKey::AndroidReviewAppearNum) <= 2 &&
            prefs().getInt(StoreKey::AndroidReviewGiven) != 1 && Host && Host->networkReachable()) {
            prefs().addInt(StoreKey::AndroidReviewAppearNum, 1);
            if (ServiceLinks* links = ServiceLinks::Current()) links->AskForRating();
        }
        // The postponed request is dropped even if the conditions above refused it, so it is not
        // tried again at every press.
        device.showRateOnNextSession = false;
    }
    eng::World& w = eng::world();
    // A retry and a next level take the same way: the scene loads again and the new canvas reads
    // the level to play from the store.
    w.loadScene(w.sceneIndex());
}

void GameOverPanelControl::ResetPanel() {
    // The tweens are stopped before the scales and alphas are set, or a delayed one could show the
    // no-thanks button again after the reset.
    eng::tweens().killByTag(kNoThanksFade);
    eng::tweens().killByTag(kNoThanksBig);
    if (SecondChancePanel) SecondChancePanel->transform().setLocalScale(0);
    if (NoThanksButton) NoThanksButton->transform().setLocalScale(0);
    setAlpha(firstChildGraphic(NoThanksButton.get()), 0);
    setAlpha(graphicOf(&gameObject()), 0);
    setAlpha(RestartCollectedText.get(), 0);
    setAlpha(RestratEarnedText.get(), 0);
    activateTimer = false;
    resultShown_ = false;
}
