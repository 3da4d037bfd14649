/*
 * Runs the settings menu from values kept in the store, where 0 means on and anything else means
 * off. A press on the sound or vibration button flips the stored value and its flag, then
 * ButtonDisplayActivity redraws both buttons from the store. The settings button folds the items
 * in or out with staggered tweens, guarded by animmationRunning and steered by CloseOrOpen.
 */
#include "game/ui/menus/SettingsPanelControl.h"

#include "engine/store/Store.h"
#include "engine/time/Scheduler.h"
#include "engine/tween/Tween.h"
#include "engine/ui/UiTweens.h"
#include "game/data/StoreKey.h"
#include "game/data/Strings.h"
#include "game/sound/AudioManager.h"

namespace {
// Gives null for an unset image, so the fold code can skip buttons the panel lacks.
eng::GameObject* objectOf(const eng::Ref<eng::ui::Image>& img) {
    return img ? &img->gameObject() : nullptr;
}
}  // namespace

void SettingsPanelControl::awake() {
    Instance = this;
    Current = this;
    ButtonDisplayActivity();
}

void SettingsPanelControl::onDestroy() {
    // A newer panel may have claimed these in its own awake, so each is cleared only while it
    // still points here.
    if (Instance.get() == this) Instance = nullptr;
    if (Current.get() == this) Current = nullptr;
}

void SettingsPanelControl::ButtonDisplayActivity() {
    if (AudioManager::Instance) AudioManager::Instance->BGMusicActivity();
    eng::Store& s = eng::store();
    if (s.getInt(StoreKey::Audio) != 0) {
        if (AudioButton) AudioButton->sprite = audioSprites[1];
        AudioOn = false;
    } else {
        if (AudioButton) AudioButton->sprite = audioSprites[0];
        AudioOn = true;
    }
    // Vibration has no second picture: off is shown by drawing the same one at half alpha.
    if (s.getInt(StoreKey::Vibration) != 0) {
        if (VibrationButton) VibrationButton->setAlpha(0.5f);
        VibrationOn = false;
    } else {
        if (VibrationButton) VibrationButton->setAlpha(1);
        VibrationOn = true;
    }
}

void SettingsPanelControl::OnAudioButtonPressed() {
    AudioManager::Play("Button", 0.5f);
    eng::Store& s = eng::store();
    if (s.getInt(StoreKey::Audio) != 0) {
        s.setInt(StoreKey::Audio, 0);
        AudioOn = true;
    } else {
        s.setInt(StoreKey::Audio, 1);
        AudioOn = false;
    }
    // The store and the flag already hold the new state here, so the music call that begins the
    // redraw comes after the change.
    ButtonDisplayActivity();
}

void SettingsPanelControl::OnVibrationButtonPressed() {
    AudioManager::Play("Button", 0.5f);
    eng::Store& s = eng::store();
    if (s.getInt(StoreKey::Vibration) != 0) {
        s.setInt(StoreKey::Vibration, 0);
        VibrationOn = true;
    } else {
        s.setInt(StoreKey::Vibration, 1);
        VibrationOn = false;
    }
    ButtonDisplayActivity();
}

void SettingsPanelControl::OnGDPRButtonPressed() {
    AudioManager::Play("Button", 0.5f);
}

void SettingsPanelControl::OnLanguageButtonPressed() {
    AudioManager::Play("Button", 0.5f);
    // Any language other than Chinese switches to Chinese.
    const Language next =
        Strings::language() == Language::Chinese ? Language::English : Language::Chinese;
    eng::store().setString(StoreKey::Language, language::code(next));
    Strings::setLanguage(next);
}

void SettingsPanelControl::OnSettingsButtonPressed() {
    // A press during a fold is dropped, as it would start opposite tweens on the same objects.
    if (animmationRunning) return;
    AudioManager::Play("Button", 0.5f);
    animmationRunning = true;
    // The tween may outlast the panel, so the callback holds a Ref and tests it before clearing
    // the flag.
    auto done = [self = eng::Ref<SettingsPanelControl>(this)] {
        if (self) self->animmationRunning = false;
    };
    auto scaleTo = [](eng::GameObject* o, float s, float delay, eng::Ease e) {
        return eng::tweenScale(o, {s, s}, 0.2f).delay(delay).ease(e);
    };
    eng::GameObject* bg = objectOf(SettingsBG);
    eng::GameObject* audio = objectOf(AudioButton);
    eng::GameObject* vib = objectOf(VibrationButton);
    eng::GameObject* lang = objectOf(LanguageButton);
    eng::GameObject* gdpr = objectOf(GDPRButton);
    // CloseOrOpen is false while folded. Items start 0.1 s apart and take 0.2 s each, so the last
    // ends at 0.3 + 0.2 = 0.5 s, together with the backdrop and the rotation.
    if (!CloseOrOpen) {
        if (auto* b = objectOf(settingsButton)) eng::tweenLocalRotate(b, -90, 0.5f);
        if (bg)
            eng::tweenScale(bg, {1, bg->transform().localScale().y}, 0.5f).ease(eng::Ease::OutBack);
        if (audio) scaleTo(audio, 1, 0, eng::Ease::OutBack);
        if (vib) scaleTo(vib, 1, 0.1f, eng::Ease::OutBack);
        if (lang) scaleTo(lang, 1, 0.2f, eng::Ease::OutBack);
        // The last item to move releases the guard; if it is absent, the flag is cleared at once
        // so that it cannot stick.
        if (gdpr)
            scaleTo(gdpr, 1, 0.3f, eng::Ease::OutBack).onComplete(done);
        else
            done();
    } else {
        if (auto* b = objectOf(settingsButton)) eng::tweenLocalRotate(b, 0, 0.5f);
        if (bg)
            eng::tweenScale(bg, {0, bg->transform().localScale().y}, 0.5f).ease(eng::Ease::InBack);
        // Folding in runs the order backwards, so here the sound button is last and carries the
        // callback.
        if (gdpr) scaleTo(gdpr, 0, 0, eng::Ease::InBack);
        if (lang) scaleTo(lang, 0, 0.1f, eng::Ease::InBack);
        if (vib) scaleTo(vib, 0, 0.2f, eng::Ease::InBack);
        if (audio)
            scaleTo(audio, 0, 0.3f, eng::Ease::InBack).onComplete(done);
        else
            done();
    }
    CloseOrOpen = !CloseOrOpen;
}

void SettingsPanelControl::DisableSettingButton() {
    for (auto* img : {&settingsButton, &SettingsBG, &AudioButton, &VibrationButton, &LanguageButton,
                      &GDPRButton})
        if (*img) eng::ui::tweenAlpha(img->get(), 0, 0.25f);
    // The 0.25 s fade is over before the object is switched off at 0.5 s.
    eng::invoke(
        this, [this] { DisableSettings(); }, 0.5f);
}

void SettingsPanelControl::DisableSettings() {
    gameObject().setActive(false);
}
